/*
 * Scrolls a credits text through a box on the page by one 24.8 fixed-point position. Init picks
 * the page by variant, settles the box and only then lays out the text, because the scroll range
 * and fade limits derive from the final box. Update moves the position and wraps it, and Draw
 * turns it into a pixel row for each line.
 */
#include "game/app/AboutScreen.h"

#include <algorithm>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "game/app/MenuLayouts.h"
#include "game/app/TheGameGame.h"
#include "game/common/HudMetric.h"
#include "game/common/LanguageManager.h"

namespace {

// Indexed by variant, in the same order as the credits strings that start at kFirstTextString:
// variant 2 takes the third root and string 8.
constexpr const char* kRoots[CAboutScreen::kVariantCount] = {"root_AboutBrindle", "root_AboutPelmora",
                                                             "root_AboutTorvane"};
constexpr int32_t kFirstTextString = 6;
// The scroll metric of the about text; the keypad cursor starts at the same speed.
constexpr int32_t kScrollSpeedMetric = kScrollCursorStartSpeed;
// Full alpha scaled by 4096: FadeFactor divides by 16 times the line height, which leaves the 8
// fraction bits that LineAlpha shifts out.
constexpr int32_t kFullFade = 255 * 4096;
constexpr int32_t kOutlineEffect = 5;

}  // namespace

CAboutScreen::CAboutScreen(CTheGameGame* app, int32_t aboutVariant)
    : CTheGameScreen(app), variant(aboutVariant) {
    speed = app->metrics.scrollMetrics[kScrollSpeedMetric];
}

int32_t CAboutScreen::FadeFactor(int32_t lineHeight) {
    const int32_t band = (lineHeight * 256) >> 4;
    return band > 0 ? kFullFade / band : 0;
}

// Expects y between the limits, as Draw ensures; outside them the result would be negative. The
// top band is tested first and wins where the two overlap.
int32_t CAboutScreen::LineAlpha(int32_t y, int32_t top, int32_t bottom, int32_t lineHeight, int32_t factor) {
    if (y < top + lineHeight) return ((y - top) * factor) >> 8;
    if (y > bottom - lineHeight) return ((bottom - y) * factor) >> 8;
    return 255;
}

bool CAboutScreen::Init() {
    // Must come before kRoots is indexed.
    if (variant < 0 || variant >= kVariantCount) return false;
    CTheGameGame& game = Game();
    if (!LoadLayout(MenuLayoutFile(game), kRoots[variant])) return false;
    font = game.smallFont;
    if (font == nullptr) return false;
    boxTop = game.GetHudMetric(kHudAboutTextTop);
    boxWidth = game.GetHudMetric(kHudAboutTextWidth);
    boxHeight = game.GetHudMetric(kHudAboutTextHeight);
    // The last variant starts its box lower and loses the same height, so the bottom edge stays
    // where it was.
    if (variant == kVariantCount - 1) {
        const int32_t inset = game.GetHudMetric(kHudAboutThirdExtraTop);
        boxTop += inset;
        boxHeight -= inset;
    }
    KeepTextAboveBack();
    return LayOutText();
}

// The metrics reckon with the screen's full height; on a shorter screen (240 x 240, VGA on its side) the
// page's Back button stands higher, and the scrolling text ends above it.
void CAboutScreen::KeepTextAboveBack() {
    CUiElement* back = FindElement("btnInfoEnd");
    if (back == nullptr || font == nullptr) return;
    const int32_t room = back->GetBounds().y - boxTop;
    // With less room than one line the height stays as the metrics gave it.
    if (room >= font->GetLineHeight()) boxHeight = std::min(boxHeight, room);
}

bool CAboutScreen::LayOutText() {
    if (Game().language == nullptr) return false;
    const CHeapString credits = Game().language->String(kFirstTextString + variant);
    if (!text.SetText(boxWidth, font, credits.IsEmpty() ? "" : credits.CStr())) return false;
    const int32_t lineHeight = font->GetLineHeight();
    // The text starts with its first line just under the box and ends with its last line just
    // above it. For a box at 40 of height 100 and ten lines of 12, the first line goes from 140 to
    // -80.
    startPosition = -boxHeight * 256;
    endPosition = lineHeight * text.GetLineCount() * 256;
    position = startPosition;
    topLimit = boxTop;
    bottomLimit = boxTop + boxHeight - lineHeight;
    fadeFactor = FadeFactor(lineHeight);
    return true;
}

void CAboutScreen::Update() {
    position += speed;
    if (position > endPosition) position = startPosition;
    CGameScreen::Update();
}

void CAboutScreen::Draw() {
    CGameScreen::Draw();
    CSurface* target = Game().backBuffer;
    if (!visible || target == nullptr || font == nullptr) return;
    const int32_t lineHeight = font->GetLineHeight();
    // Subtracting before the shift keeps the fraction of the position in the rounding.
    int32_t lineY = (boxTop * 256 - position) >> 8;
    for (int32_t i = 0; i < text.GetLineCount(); ++i, lineY += lineHeight) {
        const CHeapString* line = text.GetLine(i);
        // Skipped lines still advance lineY in the loop header, so the spacing holds.
        if (lineY < topLimit || lineY > bottomLimit || line == nullptr || line->IsEmpty()) continue;
        const int32_t alpha = LineAlpha(lineY, topLimit, bottomLimit, lineHeight, fadeFactor);
        const int32_t lineX = (target->GetWidth() - font->GetTextWidth(line->CStr())) >> 1;
        font->DrawText(target, lineX, lineY, line->CStr(), 255, 255, 255, kOutlineEffect, alpha, nullptr);
    }
}
