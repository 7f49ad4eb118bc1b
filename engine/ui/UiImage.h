#pragma once

#include "engine/graphics/PictureRef.h"
#include "engine/ui/UiElement.h"

// One picture of a layout, drawn at its natural size at the element's position.
class CUiImage : public CUiElement {
public:
    using CUiElement::CUiElement;
    ~CUiImage() override;

    bool InitFromLayout() override;
    // A side the description leaves at 1 or less takes the current frame's.
    UiSize GetSize() override;
    void Draw() override;

    PictureRef picture;
};
