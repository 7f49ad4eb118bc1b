/*
 * Draws a bottom-bar button centred on its own middle at the strength of its current fade, with
 * the caption on top. IsBarButton is the separate test that tells from an element's description
 * whether it counts as such a button.
 */
#include "game/play/FadingButton.h"

#include <cstring>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/ButtonDesc.h"
#include "engine/ui/ElementDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/UiDrawing.h"

namespace {

constexpr const char* kBarButtonNames[] = {"btn_bottom_menu", "btn_bottom_action", "btn_bottom_build",
                                           "btn_bottom_use",  "btn_bottom_cancel", "btn_bottom_harvest",
                                           "btn_bottom_show", "btn_bottom_tool"};

}  // namespace

CFadingButton::~CFadingButton() = default;

bool CFadingButton::IsBarButton(const CElementDesc* desc) {
    if (desc == nullptr || desc->type != kElementButton) return false;
    // The type test above has to come first, because it makes this cast valid; strcmp below needs
    // a name that is not null.
    if (static_cast<const CButtonDesc*>(desc)->shoulder == 0 || desc->name.CStr() == nullptr) return false;
    for (const char* name : kBarButtonNames)
        if (std::strcmp(name, desc->name.CStr()) == 0) return true;
    return false;
}

void CFadingButton::Draw() {
    if (effectiveAlpha <= 0) return;
    int32_t frameNumber = pressed ? 1 : 0;
    // The pressed picture would jump out of a fade; a half-faded button shows its normal picture.
    if (picture.image == nullptr || frameNumber >= picture.image->frameCount || effectiveAlpha < kOpaque)
        frameNumber = 0;
    picture.frame = static_cast<int16_t>(frameNumber);
    if (CSurface* frame = picture.GetFrame()) {
        // Centring lets frames of different sizes share one middle: a frame 31 wide at centre 100
        // starts at 85.
        const UiPoint center = GetCenter();
        frame->Draw(BackBufferOf(*this), center.x - frame->GetWidth() / 2, center.y - frame->GetHeight() / 2,
                    frame->GetWidth(), frame->GetHeight(), 0, AlphaOffset(effectiveAlpha));
    }
    DrawCaption();
}
