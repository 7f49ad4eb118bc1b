/*
 * Lays out rows of icon and amount once, then lets them rise and fade until none is left. Start
 * takes the font, the icons and the camera position and has AddRow fill five lists that share one
 * index per row. Update moves and fades the rows and ends the group through Reset, and Draw shows
 * those whose alpha is in range. Start must succeed before the other two do anything.
 */
#include "game/world/ResourcePopup.h"

#include <algorithm>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/map/LevelHost.h"
#include "game/map/MapEconomy.h"

namespace {

// A row starting at 255 is down to 3 after 42 ticks and reaches 0 on the 43rd.
constexpr int32_t kFadeStep = -6;
// The scroll metric of the rows' rise per tick (24.8).
constexpr int32_t kRiseMetric = 9;

struct Colour {
    int32_t r, g, b;
};

Colour ResourceColour(int32_t resource) {
    switch (resource) {
        case kResourceGold:
            return {255, 255, 128};
        case kResourceWood:
            return {128, 128, 0};
        case kResourceFood:
            return {255, 0, 0};
        case kResourceWater:
            return {0, 128, 255};
        default:
            return {255, 255, 255};
    }
}

}  // namespace

int32_t ResourceIconFrame(int32_t resource) {
    switch (resource) {
        case kResourceGold:
            return 2;
        case kResourceWood:
            return 3;
        case kResourceFood:
            return 0;
        case kResourceWater:
            return 1;
        default:
            return -1;
    }
}

CResourcePopup::~CResourcePopup() {
    // The pointer is set only after Acquire succeeded, so this release always has its acquire.
    if (iconSprites != nullptr) iconSprites->Release();
}

bool CResourcePopup::Start(int32_t x, int32_t y, int32_t count, const int8_t* resources,
                           const int32_t* amounts) {
    font = app != nullptr ? app->GetDefaultFont() : nullptr;
    if (font == nullptr) return false;
    Vec2 camera;
    if (CLevelHost* host = FindLevelHost(app)) camera = host->GetCamera();
    CGameServices* services = FindGameServices(app);
    riseSpeed = services != nullptr ? services->GetScrollMetric(kRiseMetric) : 0;
    fadeStep = kFadeStep;
    CImageResourceList* bank = app->GetImageList();
    CImageResource* icons = bank != nullptr ? bank->Find("bld_hud_res") : nullptr;
    if (icons == nullptr || !icons->Acquire()) return false;
    // Kept before the checks that follow, so the destructor gives the icons back even when Start
    // fails further down.
    iconSprites = icons;
    if (icons->frames == nullptr) return false;
    // The row count is kept in a byte.
    if (count < 0 || count > INT8_MAX || resources == nullptr || amounts == nullptr) return false;
    int32_t runningY = y;
    for (int32_t i = 0; i < count; ++i) {
        // The camera is in 24.8 and the rows are in whole pixels, hence the shifts. A row that
        // fails returns before alive is set.
        if (!AddRow(i, x, runningY, resources[i], amounts[i], camera.x >> 8, camera.y >> 8)) return false;
    }
    rowCount = static_cast<int8_t>(count);
    alive = count > 0;
    return alive;
}

// Moves runningY up by half the icon's height before placing the row and by half again after it.
// With 20-pixel icons, a source at y = 100 and the camera at 0, the first row is centred on 90
// with its icon's top at 80, and the next is centred on 70.
bool CResourcePopup::AddRow(int32_t index, int32_t x, int32_t& runningY, int8_t resource, int32_t amount,
                            int32_t cameraX, int32_t cameraY) {
    CSurface* icon = iconSprites->GetFrame(ResourceIconFrame(resource));
    if (icon == nullptr) return false;
    CHeapString* text = rowTexts.AddNew();
    if (text == nullptr) return false;
    text->Format("%d", amount);
    const int32_t iw = icon->GetWidth();
    const int32_t ih = icon->GetHeight();
    const int32_t tw = font->GetTextWidth(text->CStr());
    const int32_t lh = font->GetLineHeight();
    PixelPoint iconAt;
    // Icon and text are centred on x as one block: at x = 200 with a 16-pixel icon and 24 pixels
    // of text, the icon starts at 180 and the text at 196.
    iconAt.x = x - (iw + tw) / 2 - cameraX;
    runningY -= ih / 2;
    iconAt.y = runningY - ih / 2 - cameraY;
    const PixelPoint textAt{iconAt.x + iw, runningY - lh / 2 - cameraY};
    runningY -= ih / 2;
    // Each row starts a little above opaque, so the rows show one after the other.
    const int32_t alpha = 255 - fadeStep * index * 2;
    return rowResources.Add(resource) && iconPositions.Add(iconAt) && textPositions.Add(textAt) &&
           rowAlphas.Add(static_cast<int16_t>(std::min(alpha, int32_t{INT16_MAX})));
}

void CResourcePopup::Update() {
    if (!alive) return;
    bool anyVisible = false;
    // The fraction is dropped: a speed of 640 lifts the rows 2 pixels a tick.
    const int32_t rise = riseSpeed >> 8;
    for (int32_t i = 0; i < rowAlphas.count; ++i) {
        // Faded rows stay in the lists, since removing one would shift the index that the lists
        // share.
        if (rowAlphas.items[i] <= 0) continue;
        // Noted before the fade, so the tick that brings the last row to 0 still counts as visible
        // and the group ends on the next Update.
        anyVisible = true;
        rowAlphas.items[i] = static_cast<int16_t>(std::max(rowAlphas.items[i] + fadeStep, 0));
        iconPositions.items[i].y -= rise;
        textPositions.items[i].y -= rise;
    }
    if (!anyVisible) Reset();
}

void CResourcePopup::Draw() {
    if (!alive || font == nullptr || iconSprites == nullptr || app == nullptr) return;
    CSurface* target = app->backBuffer;
    if (target == nullptr) return;
    const Rect clip{0, 0, target->GetWidth(), target->GetHeight()};
    for (int32_t i = 0; i < rowAlphas.count; ++i) {
        const int32_t alpha = rowAlphas.items[i];
        // Later rows wait here for their turn: row 1 starts at 255 + 12 = 267 and is first drawn
        // once two ticks have brought it to 255.
        if (alpha < 1 || alpha > 255) continue;
        CSurface* icon = iconSprites->GetFrame(ResourceIconFrame(rowResources.items[i]));
        if (icon != nullptr) {
            // The image call gets the alpha as an offset from opaque, 0 for 255 and -100 for 155,
            // while the text below takes the alpha itself.
            DrawImageClipped(app, target, icon, iconPositions.items[i].x, iconPositions.items[i].y,
                             icon->GetWidth(), icon->GetHeight(), 0, 0, alpha - 255, clip);
        }
        const Colour colour = ResourceColour(rowResources.items[i]);
        font->DrawText(target, textPositions.items[i].x, textPositions.items[i].y, rowTexts.items[i]->CStr(),
                       colour.r, colour.g, colour.b, kEffectBorder2, alpha, nullptr);
    }
}
