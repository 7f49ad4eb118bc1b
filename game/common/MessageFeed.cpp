/*
 * Turns status texts into centred lines and draws them as one block in the middle of the play
 * area. Layout has to succeed first, since it supplies the font and the wrap width without which
 * Post refuses a text. Post wraps the text, appends the lines and fixes the block height that
 * places the block; Tick then ages the lines and deletes expired ones, and Draw works out each
 * line's fade from its age.
 */
#include "game/common/MessageFeed.h"

#include <algorithm>
#include <new>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TextBlock.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"

namespace {

const char* TextOf(const CHeapString& text) {
    return text.IsEmpty() ? "" : text.CStr();
}

}  // namespace

CMessageFeed::CMessageFeed(CApplication* application) : app(application) {}

bool CMessageFeed::Layout() {
    CBitmapFont* mainFont = app != nullptr ? app->GetDefaultFont() : nullptr;
    if (mainFont == nullptr) return false;
    SetFont(mainFont);
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    GetPlayArea(top, width, height);
    // Half the width of a "c" is held back: a play area of 800 with a 10-pixel "c" wraps at 795.
    // SetFont does not measure this again.
    wrapWidth = width - font->GetTextWidth("c") / 2;
    return true;
}

void CMessageFeed::SetFont(CBitmapFont* newFont) {
    if (newFont == nullptr) return;
    font = newFont;
    lineHeight = font->GetLineHeight();
}

bool CMessageFeed::Post(const char* text) {
    if (text == nullptr || font == nullptr || wrapWidth <= 0) return false;
    CTextBlock block;
    if (!block.SetText(wrapWidth, font, text)) return false;
    for (int32_t i = 0; i < block.GetLineCount(); ++i) {
        auto* line = new (std::nothrow) MessageFeedLine;
        if (line == nullptr) return false;
        line->text = *block.GetLine(i);
        line->x = static_cast<int16_t>((wrapWidth - font->GetTextWidth(TextOf(line->text))) / 2);
        line->gap = static_cast<int16_t>(i == 0 ? FirstLineGap() : 0);
        // Until the list accepts the line it still belongs to this method, which must delete it on
        // failure.
        if (!lines.Add(line)) {
            delete line;
            return false;
        }
    }
    // Counted again over all stored lines, including those of earlier messages, so height left by
    // expired lines drops out here.
    totalHeight = 0;
    for (const MessageFeedLine* line : lines)
        totalHeight += line->gap + lineHeight;
    return true;
}

void CMessageFeed::Tick() {
    // Runs backwards so that removing a line does not shift an unvisited one past the index.
    for (int32_t i = lines.count - 1; i >= 0; --i) {
        MessageFeedLine* line = lines.items[i];
        ++line->age;
        if (line->age >= lifetime) {
            lines.RemoveAt(i);
            delete line;
        }
    }
}

void CMessageFeed::Draw() {
    // The box goes first so that the text lies on top of it.
    if (boxed != 0) DrawBackground();
    CSurface* surface = app != nullptr ? app->backBuffer : nullptr;
    if (font == nullptr || surface == nullptr) return;
    int32_t y = BlockTop();
    for (const MessageFeedLine* line : lines) {
        const int32_t remaining = lifetime - line->age;
        // Opaque until fewer than 16 ticks remain, then 16 alpha steps per tick: 15 left gives
        // 240, 1 left gives 16.
        const int32_t alpha = remaining < kFadeTicks ? remaining * kFadeTicks : 255;
        if (!line->text.IsEmpty()) {
            font->DrawText(surface, line->x, y, line->text.CStr(), r, g, b, effect, alpha, nullptr);
        }
        y += line->gap + lineHeight;
    }
}

void CMessageFeed::DrawBackground() {
    CSurface* surface = app != nullptr ? app->backBuffer : nullptr;
    if (font == nullptr || surface == nullptr) return;
    const int32_t top = BlockTop();
    // Both edges start at the middle of the surface and move only outwards, to the leftmost start
    // and the rightmost end among the lines.
    int32_t left = surface->GetWidth() / 2;
    int32_t right = left;
    int32_t bottom = top;
    for (const MessageFeedLine* line : lines) {
        left = std::min<int32_t>(left, line->x);
        right = std::max(right, line->x + LineWidth(*line));
        bottom += line->gap + lineHeight;
    }
    const int32_t cell = font->GetCellWidth();
    // Pads by one cell at each side and one line height above and below: lines from 300 to 500
    // with a cell of 10 give a box from 290, 220 wide.
    FillRectOriented(surface, left - cell, top - lineHeight, right - left + 2 * cell,
                     bottom - top + 2 * lineHeight, 0, 0, 0, kBoxAlpha);
}

void CMessageFeed::GetPlayArea(int32_t& top, int32_t& width, int32_t& height) const {
    CGameServices* services = FindGameServices(app);
    Rect view;
    if (services != nullptr && services->GetGameplayView(view)) {
        top = view.y;
        width = view.w;
        height = view.h;
        return;
    }
    // Without a surface the width is 0, which leaves no usable wrap width, so Post refuses texts.
    const CSurface* surface = app != nullptr ? app->backBuffer : nullptr;
    top = 0;
    width = surface != nullptr ? surface->GetWidth() : 0;
    height = surface != nullptr ? surface->GetHeight() : 0;
}

int32_t CMessageFeed::BlockTop() const {
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    GetPlayArea(top, width, height);
    // With a view at 40, 400 high, and a block of 60, the top is 40 + 340 / 2 = 210.
    return top + (height - totalHeight) / 2;
}

int32_t CMessageFeed::LineWidth(const MessageFeedLine& line) const {
    return font->GetTextWidth(TextOf(line.text));
}

int32_t CMessageFeed::FirstLineGap() const {
    const CGameServices* services = FindGameServices(app);
    return services != nullptr ? static_cast<int16_t>(services->GetHudMetric(kHudFeedFirstLineGap)) : 0;
}
