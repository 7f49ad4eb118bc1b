/*
 * Takes caption and style from the element's description once, when the layout is initialised, and
 * draws from these copies afterwards. Later changes to caption or style therefore show at the next
 * Draw without another lookup.
 */
#include "engine/ui/UiText.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/TextDesc.h"
#include "engine/ui/UiDrawing.h"

CUiText::CUiText(CUiNode* parentNode, CScreenLayout* screenLayout, CElementDesc* elementDesc,
                 const Placement* elementPlacement)
    : CUiElement(parentNode, screenLayout, elementDesc, elementPlacement) {
    // White holds until a style or a colour of the text's own replaces it.
    style.r = 255;
    style.g = 255;
    style.b = 255;
}

CUiText::~CUiText() = default;

bool CUiText::InitFromLayout() {
    if (!CUiElement::InitFromLayout() || description == nullptr) return false;
    const TextDesc& text = static_cast<const CTextDesc*>(description)->text;
    caption = text.caption;
    ChooseStyle(owner, text, style);
    return true;
}

void CUiText::ChooseStyle(CApplication* app, const TextDesc& text, TextStyle& style) {
    CStyleSheet* sheet = app != nullptr ? app->GetStyleSheet() : nullptr;
    if (sheet != nullptr) {
        const TextStyle* found = sheet->FindStyle(text.style);
        if (found == nullptr) found = sheet->GetFirstStyle();
        if (found != nullptr) style = *found;
    }
    // Must come after the style copy, which would overwrite the text's own colour and effect.
    if ((text.flags & TextDesc::kColorGiven) != 0) {
        style.r = text.r;
        style.g = text.g;
        style.b = text.b;
    }
    if ((text.flags & TextDesc::kEffectGiven) != 0) style.effect = text.effect;
}

// A width or height of 1 or less counts as not given and is measured from the font; larger values
// win over the text's real extent.
UiSize CUiText::GetSize() {
    UiSize size{w, h};
    if (size.w <= 1 && style.font != nullptr && !caption.IsEmpty())
        size.w = style.font->GetTextWidth(caption.CStr());
    if (size.h <= 1 && style.font != nullptr) size.h = style.font->GetLineHeight();
    return size;
}

void CUiText::Draw() {
    if (effectiveAlpha <= 0 || caption.IsEmpty() || style.font == nullptr) return;
    style.font->DrawText(BackBufferOf(*this), x, y, caption.CStr(), style.r, style.g, style.b, style.effect,
                         TextAlpha(effectiveAlpha), nullptr);
}
