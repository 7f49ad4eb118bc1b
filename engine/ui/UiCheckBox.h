#pragma once

#include <cstdint>

#include "engine/graphics/PictureRef.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCommand.h"

// A button that toggles between two pictures and reports its new state with 604; its caption can stand
// beside the box (text align 1) instead of on it.
class CUiCheckBox : public CUiButton {
public:
    static constexpr int16_t kNoTextOffset = -10000;

    using CUiButton::CUiButton;
    ~CUiCheckBox() override;

    bool InitFromLayout() override;
    void Draw() override;
    bool HitTest(int32_t px, int32_t py) override;
    UiSize GetSize() override;

    // The caption's distance from the box: the given offset, else a space's width beside the box.
    int32_t GetTextOffset();

    bool checked = false;
    PictureRef checkedPicture;
    int8_t textAlign = 1;
    int16_t textOffset = kNoTextOffset;

protected:
    void Activate() override;

private:
    CSurface* StateSurface(int32_t stateFrame);
};
