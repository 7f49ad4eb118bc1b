#pragma once

#include "engine/ui/UiButton.h"

class CElementDesc;
struct Placement;

// A bottom-bar button: its picture fades with the element and shows only the normal and the pressed frame,
// without the focused frame or the one-pixel press shift of a plain button.
class CFadingButton : public CUiButton {
public:
    using CUiButton::CUiButton;
    ~CFadingButton() override;

    void Draw() override;

    // The bottom bar's own buttons are made as fading buttons; every other element is not.
    static bool IsBarButton(const CElementDesc* desc);
};
