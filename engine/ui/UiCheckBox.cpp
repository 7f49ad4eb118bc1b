/*
 * Draws a two-picture toggle with a caption, and swaps the button's plain activation for a change
 * of state. The checked flag picks the picture and GetStateFrame the frame within it, so both
 * pictures share the button's normal, focused, pressed and disabled logic. GetSize works out the
 * area from pictures and caption, and HitTest uses that same area. Activate flips the flag and
 * reports it to the parent; the next Draw then shows the other picture.
 */
#include "engine/ui/UiCheckBox.h"

#include <algorithm>

#include "engine/core/Rect.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/CheckBoxDesc.h"
#include "engine/ui/UiDrawing.h"

CUiCheckBox::~CUiCheckBox() {
    checkedPicture.Release();
}

bool CUiCheckBox::InitFromLayout() {
    if (!CUiButton::InitFromLayout()) return false;
    const auto* desc = static_cast<const CCheckBoxDesc*>(description);
    if (!checkedPicture.Set(owner, desc->checkedPicture)) return false;
    textAlign = static_cast<int8_t>(desc->textAlign);
    textOffset = desc->textOffset;
    pressShift = true;
    return true;
}

int32_t CUiCheckBox::GetTextOffset() {
    // The sentinel, not zero, marks an offset as not given, so a layout can ask for a distance of
    // 0.
    if (textOffset != kNoTextOffset) return textOffset;
    if (textAlign != 1 || style.font == nullptr) return 0;
    return style.font->GetTextWidth(" ");
}

CSurface* CUiCheckBox::StateSurface(int32_t stateFrame) {
    const CImageResource* image = checked ? checkedPicture.image : picture.image;
    if (image == nullptr || image->frameCount <= 0) return nullptr;
    // A picture with fewer frames than states shows its last one: state 3 with two frames gives
    // frame 1.
    int32_t frame = std::min(stateFrame, image->frameCount - 1);
    if (frame > 0 && IsFadeBlocked()) frame = 0;
    return image->GetFrame(frame);
}

void CUiCheckBox::Draw() {
    CSurface* target = BackBufferOf(*this);
    CSurface* box = StateSurface(GetStateFrame());
    const UiPoint center = GetCenter();
    const int32_t shift = pressShift && PressShifted() ? 1 : 0;
    const int32_t boxW = box != nullptr ? box->GetWidth() : 0;
    if (box != nullptr) {
        const int32_t left = textAlign == 1 ? x : center.x - boxW / 2;
        const int32_t top = textAlign == 1 ? y : center.y - box->GetHeight() / 2;
        box->Draw(target, left + shift, top + shift, boxW, box->GetHeight(), 0, AlphaOffset(effectiveAlpha));
    }
    if (caption.IsEmpty() || style.font == nullptr) return;
    const int32_t textX =
        (textAlign == 1 ? x + boxW : center.x - style.font->GetTextWidth(caption.CStr()) / 2) +
        GetTextOffset();
    // The caption is centred on the element's height, while a box beside it starts at the
    // element's top.
    const int32_t textY = center.y - style.font->GetLineHeight() / 2;
    const int32_t textShift = PressShifted() ? 1 : 0;
    style.font->DrawText(target, textX + textShift, textY + textShift, caption.CStr(), style.r, style.g,
                         style.b, style.effect, TextAlpha(effectiveAlpha), nullptr);
}

UiSize CUiCheckBox::GetSize() {
    // A width or height of 1 or less means it was not given and is measured below.
    if (w > 1 && h > 1) return UiSize{w, h};
    int32_t normalW = 0;
    int32_t normalH = 0;
    int32_t checkedW = 0;
    int32_t checkedH = 0;
    picture.GetFrameSize(0, normalW, normalH);
    checkedPicture.GetFrameSize(0, checkedW, checkedH);
    const int32_t boxW = std::max(normalW, checkedW);
    const int32_t boxH = std::max(normalH, checkedH);
    int32_t textW = 1;
    int32_t textH = 1;
    if (style.font != nullptr) {
        textW = (caption.IsEmpty() ? 0 : style.font->GetTextWidth(caption.CStr())) + GetTextOffset();
        textH = style.font->GetLineHeight();
    }
    UiSize size{w, h};
    if (size.h <= 1) size.h = std::max(boxH, textH);
    // With a box 16 wide, a caption of 40 and an offset of 4, the width is 60 beside the box but
    // 44 when centred on it.
    if (size.w <= 1) size.w = textAlign == 1 ? boxW + textW : std::max(boxW, textW);
    return size;
}

bool CUiCheckBox::HitTest(int32_t px, int32_t py) {
    const UiSize size = GetSize();
    return PointInRect(px, py, Rect{x, y, size.w, size.h});
}

void CUiCheckBox::Activate() {
    pressed = false;
    // Flipped before sending, so the parent receives the new state.
    checked = !checked;
    SendCommand(parent, kCommandCheckBoxChanged, GetName(), checked ? 1 : 0);
}
