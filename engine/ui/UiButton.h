#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/ui/TextStyle.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPoint.h"

// A picture with one frame per state (normal, focused, pressed, disabled) and a caption, both centred on
// the element. The action key and the stylus press it: 601 on the press, 600 on the release over it.
class CUiButton : public CUiImage {
public:
    using CUiImage::CUiImage;
    ~CUiButton() override;

    bool InitFromLayout() override;
    void Draw() override;
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    bool HitTest(int32_t px, int32_t py) override;
    UiSize GetSize() override;
    bool IsEnabled() override;
    bool IsShoulderButton() override;
    int GetShoulderSide() override;
    bool IsFocusable() override;
    bool IsButton() override;

    UiPoint GetCenter();
    // Every ancestor below the application has the child on the way up as its focus.
    bool IsInFocusChain();
    // The same walk from any node; sliders show their focused frame by it.
    static bool IsInFocusChain(CUiNode* start);
    // 0 normal, 1 focused, 2 pressed, 3 disabled, as far as the picture has frames.
    int32_t GetStateFrame();
    // Centred on the button, one pixel right and down while pressed unless it is fading.
    void DrawCaption();
    // A caption wider than the room between the picture's rounded ends has its letters set closer, a
    // pixel at a time up to a little past the font's own extra spacing: how many pixels closer, and the width
    // the caption is drawn at.
    int32_t CaptionTightening();
    int32_t DrawnCaptionWidth();
    // The caption's room: the picture's width less half its height (a quarter at each end); 0 without one.
    int32_t CaptionRoom();

    CHeapString caption;
    TextStyle style;
    // 1 left soft key, 2 right soft key, 0 none.
    int8_t shoulderSide = 0;
    int8_t stateCount = 3;
    // The picture moves one pixel right and down while pressed.
    bool pressShift = false;
    bool pressed = false;
    bool enabled = true;
    // Set and read by game code only: the command a button stands for when it is not its own name.
    const char* commandName = nullptr;

protected:
    // What the release of the action key, or of the stylus over the button, does: 600 to the parent.
    virtual void Activate();
    // Enabled, visible and not fade-blocked.
    bool TakesInput();
    // Pressed and not fade-blocked: the caption moves by a pixel.
    bool PressShifted();
};
