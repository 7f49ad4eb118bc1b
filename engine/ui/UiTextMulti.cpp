/*
 * Keeps a wrapped copy of the caption in a text block it owns, and measures and draws from that
 * copy. A changed caption, font or wrap width takes effect only once BuildTextBlock has run again,
 * which Align does.
 */
#include "engine/ui/UiTextMulti.h"

#include <new>

#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/TextBlock.h"
#include "engine/ui/TextMultiDesc.h"
#include "engine/ui/UiDrawing.h"

CUiTextMulti::~CUiTextMulti() {
    ReleaseOwned(textBlock);
}

bool CUiTextMulti::InitFromLayout() {
    if (!CUiText::InitFromLayout()) return false;
    const auto* desc = static_cast<const CTextMultiDesc*>(description);
    alignment = desc->mt_align;
    rowGap = desc->row_add_dy;
    // A width of 0 means none was given.
    wrapWidth = desc->width != 0 ? desc->width : kDefaultWrapWidth;
    return BuildTextBlock();
}

bool CUiTextMulti::BuildTextBlock() {
    ReleaseOwned(textBlock);
    textBlock = new (std::nothrow) CTextBlock();
    if (textBlock == nullptr) return false;
    textBlock->alignment = alignment;
    textBlock->width = wrapWidth;
    // The block stays in place without a font, but holds no lines; Draw and GetSize test for both.
    if (style.font == nullptr) return false;
    if (caption.IsEmpty()) return true;
    return textBlock->SetText(wrapWidth, style.font, caption.CStr());
}

void CUiTextMulti::Align() {
    // The new caption is wrapped first: a text aligned by its bottom or middle is placed by its own height.
    BuildTextBlock();
    ResetPosition();
    ApplyAlignment();
}

UiSize CUiTextMulti::GetSize() {
    if (caption.IsEmpty() || style.font == nullptr || textBlock == nullptr) return UiSize{5, 5};
    // The gap counts after the last line too: three lines of height 12 with a gap of 2 give 42.
    return UiSize{wrapWidth, textBlock->GetLineCount() * (style.font->GetLineHeight() + rowGap)};
}

void CUiTextMulti::Draw() {
    if (effectiveAlpha <= 0 || caption.IsEmpty() || style.font == nullptr || textBlock == nullptr) return;
    textBlock->Draw(BackBufferOf(*this), x, y, style.font, style.r, style.g, style.b, style.effect,
                    TextAlpha(effectiveAlpha), rowGap);
}
