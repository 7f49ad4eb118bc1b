#pragma once

#include <cstdint>

#include "engine/graphics/PictureRef.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"

class CSurface;

// A slider: a track, the filled part of it up to the handle, and the handle. The value runs from 0 to the
// maximum and snaps to steps when set by the stylus; 603 reports the grab, 602 every change.
class CUiTuner : public CUiElement {
public:
    using CUiElement::CUiElement;
    ~CUiTuner() override;

    bool InitFromLayout() override;
    void Draw() override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    // The increase and decrease keys: right and left, or down and up for a vertical slider.
    bool FocusNext(int key) override;
    bool FocusPrev(int key) override;
    bool IsFocusable() override;
    UiSize GetSize() override;

    // Clamped to 0..maximum; sends nothing.
    void SetValue(int32_t v);
    // 1 for a maximum of 0 or less.
    void SetMaximum(int32_t m);
    void Measure();
    void UpdateHandle();
    // p in pixels from the track's start.
    void SetFromPosition(int32_t p);
    int32_t GetHandleFrame();

    PictureRef trackPicture;
    PictureRef fillPicture;
    PictureRef handlePicture;
    bool grabbed = false;
    int32_t step = 4;
    int32_t value = 50;
    int32_t maximum = 100;
    bool vertical = false;
    // The left and right keys move the slider even when it is vertical.
    bool sideKeys = false;
    // Pixels of the track not used at its start and end.
    int32_t offsetLeft = 0;
    int32_t offsetRight = 0;
    int32_t trackLength = 0;
    int32_t trackThickness = 0;
    // Pixels from the usable start.
    int32_t handlePosition = 0;

private:
    int32_t UsableLength() const;
    // Pixels of `v` along the usable length.
    int32_t PositionOf(int32_t v, int32_t usable) const;
    bool IsHorizontalKeyed() const;
    void ChangeBy(int32_t delta);
    void DrawTrack(CSurface* target, int32_t pos, int32_t alphaOffset);
    void DrawFill(CSurface* target, int32_t pos, int32_t alphaOffset);
    void DrawHandle(CSurface* target, int32_t pos, int32_t alphaOffset);
    // The track's frame, else the fill's: the extents the track and the fill are cut to.
    CSurface* ExtentFrame() const;
};
