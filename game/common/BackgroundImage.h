#pragma once

#include "engine/ui/UiElement.h"

class CSurface;
class CUiDialog;

// A full-screen menu picture. It is not kept per screen: it is decoded into the application's one shared
// background surface, so that only one such picture is in memory at a time.
class CBackgroundImage : public CUiElement {
public:
    using CUiElement::CUiElement;

    bool InitFromLayout() override;
    void Draw() override;
    // A side the layout leaves at 1 or less takes the picture's size.
    UiSize GetSize() override;

    // An Image description under one of the background names.
    static bool IsBackgroundDesc(const CElementDesc* desc);
    // Made as a child of the container and initialised; null when that fails.
    static CUiElement* Create(CUiDialog& container, CElementDesc* desc, const Placement* placement);

    // The application's shared background; not owned.
    CSurface* image = nullptr;
};
