/*
 * Slides two disaster signs in and out at the top edge of the screen and draws the debt note in
 * the corner of the view. Place sets each sign's column and hides it, Update moves its height by
 * one step, and DrawFlipSigns only reads the result. Place has to come first, because the initial
 * position of zero would show both signs at the left edge. The debt note keeps no state and is
 * worked out afresh at each draw.
 */
#include "game/play/HudSigns.h"

#include <algorithm>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Disaster.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"

namespace {

// The disaster each sign stands for, in the order of the signs' pictures.
constexpr int32_t kSignKinds[2] = {kDisasterFamine, kDisasterDrought};

}  // namespace

CHudSigns::CHudSigns(CGameplayScreen& owner) : screen(owner) {}

void CHudSigns::Place() {
    CImageResource* signs = screen.GetLevelSprites("flipsigns");
    const CSurface* first = signs != nullptr ? signs->GetFrame(0) : nullptr;
    CGameServices* services = screen.Services();
    if (first == nullptr || services == nullptr) return;
    for (int32_t i = 0; i < 2; ++i) {
        // The size of frame 0 serves both signs, and each takes its own centre from consecutive
        // metrics.
        const int32_t x = services->GetHudMetric(kHudFlipSignX + i) - first->GetWidth() / 2;
        flipSignPos[i] = Vec2{x * 256, -first->GetHeight() * 256};
    }
}

void CHudSigns::Update() {
    CImageResource* signs = screen.GetLevelSprites("flipsigns");
    const CSurface* first = signs != nullptr ? signs->GetFrame(0) : nullptr;
    CGameServices* services = screen.Services();
    if (first == nullptr || services == nullptr) return;
    const int32_t speed = services->GetScrollMetric(kScrollFlipSignSpeed);
    const int32_t hidden = -first->GetHeight() * 256;
    for (int32_t i = 0; i < 2; ++i) {
        // A missing disaster manager counts as no disaster, so a sign already out slides back.
        const bool running = screen.disasters != nullptr && screen.disasters->CountActive(kSignKinds[i]) > 0;
        int32_t& y = flipSignPos[i].y;
        // Clamping lets any speed stop exactly at an end: for a sign 40 pixels high, y runs
        // between -10240 and 0, and a step of 512 from -300 stops at 0, not 212.
        y = running ? std::min(y + speed, 0) : std::max(y - speed, hidden);
    }
}

void CHudSigns::DrawFlipSigns(CSurface* surface) const {
    CImageResource* signs = screen.GetLevelSprites("flipsigns");
    if (surface == nullptr || signs == nullptr) return;
    const Rect whole{0, 0, surface->GetWidth(), surface->GetHeight()};
    for (int32_t i = 0; i < 2; ++i) {
        CSurface* sign = signs->GetFrame(i);
        if (sign == nullptr) return;
        const int32_t x = flipSignPos[i].x >> 8;
        const int32_t y = flipSignPos[i].y >> 8;
        // A sign 40 pixels high is skipped at y = -40 and shows its lowest row at -39.
        if (y + sign->GetHeight() <= 0) continue;
        DrawImageClipped(screen.owner, surface, sign, x, y, sign->GetWidth(), sign->GetHeight(), 0, 0, 0,
                         whole);
    }
}

void CHudSigns::DrawLoanIndicator(CSurface* surface) const {
    const CEconomy* economy = screen.economy;
    CImageResource* icons = screen.GetLevelSprites("loan_icon");
    CSurface* icon = icons != nullptr ? icons->GetFrame(0) : nullptr;
    CGameServices* services = screen.Services();
    if (surface == nullptr || economy == nullptr || icon == nullptr || services == nullptr ||
        economy->GetDebt() < 1)
        return;
    const Rect& view = screen.viewRect;
    const int32_t x = view.x + view.w - icon->GetWidth();
    const Rect whole{0, 0, surface->GetWidth(), surface->GetHeight()};
    DrawImageClipped(screen.owner, surface, icon, x, view.y, icon->GetWidth(), icon->GetHeight(), 0, 0, 0,
                     whole);
    const CBitmapFont* font = screen.owner->GetDefaultFont();
    if (font == nullptr) return;
    const char* text = economy->GetDebtText().CStr();
    if (text == nullptr) return;
    // This is a column of the surface, not an offset in the view; the text ends there, so a longer
    // debt grows to the left.
    const int32_t right = services->GetHudMetric(kHudLoanTextRight);
    const int32_t y = view.y + (icon->GetHeight() - font->GetLineHeight()) / 2;
    font->DrawText(surface, right - font->GetTextWidth(text), y, text, 255, 255, 255, kEffectBorder2, 255,
                   nullptr);
}
