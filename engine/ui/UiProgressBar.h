#pragma once

#include <cstdint>

#include "engine/graphics/PictureRef.h"
#include "engine/ui/UiElement.h"

// An empty and a full picture: the full one is shown from its left edge up to the progress, 0 to 256.
class CUiProgressBar : public CUiElement {
public:
    static constexpr int32_t kFull = 256;

    using CUiElement::CUiElement;
    ~CUiProgressBar() override;

    bool InitFromLayout() override;
    UiSize GetSize() override;
    void Draw() override;

    // Clamped to 0..256; nothing changes while the full picture has no frame.
    void SetProgress(int32_t value);

    PictureRef emptyPicture;
    PictureRef fullPicture;
    int16_t fullOffsetX = 0;
    int16_t fullOffsetY = 0;
    // The empty picture is drawn only beyond the fill.
    bool clip = false;
    int32_t progress = 0;
    int32_t fillWidth = 0;

private:
    void DrawEmpty(CSurface* target, int32_t alphaOffset);
    void DrawFull(CSurface* target, int32_t alphaOffset);
};
