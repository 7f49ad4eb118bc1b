#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "game/common/PointerTarget.h"

class CApplication;
class CGameplayScreen;
class CSurface;
class CUiElement;

// The ring of stars that marches clockwise around a HUD button or a top-bar counter to draw the player's
// eye in the tutorials. The level's tasks point it at a target or hide it; the screen draws it over the HUD.
class CTutorialPointer {
public:
    static constexpr const char* kStarPicture = "ui\\task_list_star";

    explicit CTutorialPointer(CApplication* application);
    CTutorialPointer(const CTutorialPointer&) = delete;
    CTutorialPointer& operator=(const CTutorialPointer&) = delete;
    virtual ~CTutorialPointer();

    // The star handed over (which it takes, leaving null) or, without one, the star picture loaded; false
    // when it cannot be loaded.
    bool LoadStar(CSurface*& handed);
    // Shows the pointer at a known target that exists now; any other leaves it hidden.
    void PointAt(int32_t targetKind);
    void Hide() { visible = 0; }
    // Every frame: the pulse bounces between 0 and 255.
    void Pulse();
    void Draw(CSurface* surface);

    CApplication* app;
    // 24.8 screen pixels.
    Rect target;
    int32_t visible = 0;
    int32_t kind = -1;
    int32_t pulseValue = 255;
    int32_t pulseStep = 10;
    int32_t phase = 0;
    // Owned.
    CSurface* star = nullptr;

private:
    CGameplayScreen* Screen() const;
    // The button of a target kind that names one, or null.
    CUiElement* FindTargetButton(int32_t targetKind) const;
    void AimAt(CUiElement* button);
    bool AimAtCounter(int32_t targetKind);
};
