#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "game/common/AlertKind.h"

class CApplication;
class CGameplayScreen;
class CUiElement;
class CWorldObject;

// The row of small buttons above the bottom HUD, one for each kind that some object raises, ordered by
// kind and sliding sideways to stay centred as buttons come and go. Pressing one picks the next object of
// its kind in turn. The buttons are children of the gameplay screen, which deletes what is left of them.
class CHudAlertBar {
public:
    static constexpr const char* kLayoutFile = "hud_ui.txt";
    // A one-second fade-in, in 24.8 seconds.
    static constexpr int32_t kFadeInDuration = 256;
    // 10 pixels a frame in 24.8, the glide of the camera to an alert's object.
    static constexpr int32_t kCentreSpeed = 10 * 256;

    // The gameplay screen is the application's.
    explicit CHudAlertBar(CApplication* application);
    CHudAlertBar(const CHudAlertBar&) = delete;
    CHudAlertBar& operator=(const CHudAlertBar&) = delete;
    virtual ~CHudAlertBar() = default;

    // The row's place from the HUD metrics; false without an application or a screen.
    bool Layout();
    // Makes the kind's button, fading in, in its place by kind; false for a kind outside 0-9 or when the
    // button cannot be made or stored.
    bool AddButton(int32_t kind);
    void RemoveButton(int32_t kind);
    // The shown button of a kind, or null.
    CUiElement* FindButton(int32_t kind) const;
    // Moves each button towards its target by at most the slide speed.
    void Slide();
    // Every frame while the world runs: a button for each kind raised, none for the others, then the slide.
    void Update();

    // The objects that raise the kind now; 0 for a kind outside 0-9.
    int32_t CountAlert(int32_t kind) const;
    // Advances the kind's cycle and answers the object it lands on, in the order of the map's lists: the
    // first press of several picks the second. Null when nothing raises the kind.
    CWorldObject* NextAlertObject(int32_t kind);
    // An alert button's press: the tool buttons go and the bar shows its menu again, a placement is
    // cancelled, and the kind's next object is made the only selection (info: only looked at); the camera
    // centres on it.
    void CycleAlert(int32_t kind);
    // True when the name is an alert button's, whose press was then handled.
    bool HandleCommand(const char* name);

    CDynArray<CUiElement*> buttons{1};
    CDynArray<uint8_t> kinds{1};
    CDynArray<int32_t> targets{1};
    CApplication* app;
    CGameplayScreen* screen = nullptr;
    int32_t y = 0;
    int32_t centre = 0;
    int32_t spacing = 0;
    // Per kind: the position in the kind's objects last picked.
    uint8_t alertCycle[kAlertKindCount] = {};

private:
    void ComputeTargets();
    void SetHudSlot(int32_t kind, CUiElement* button);
    int32_t SlideSpeed() const;
    // The position'th object raising the kind, or null; with position -1, how many there are in count.
    CWorldObject* VisitRaising(int32_t kind, int32_t position, int32_t& count) const;
    bool IsDisabled(int32_t kind) const;
    void CentreCameraOn(const CWorldObject* object);
};
