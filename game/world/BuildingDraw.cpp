/*
 * Paints a building in two passes, each limited to one run by its own flag: first the body picture
 * for the current state, then whatever lies over it. bounds holds world positions in 1/256 pixel,
 * so they are shifted right by 8 and the origin is subtracted to reach the surface. A picture that
 * cannot be found is skipped and the rest is still drawn. The health bar is drawn from the
 * selection, so an unselected building shows none. One helper places the bubble for both drawing
 * and hit testing, so the tap area follows the image.
 */
#include <algorithm>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/world/Building.h"
#include "game/world/WorldHost.h"

namespace {

// Type indexes that HealthBarSetName matches to the char_heathbar set.
constexpr int32_t kSmallBuildingTypes[] = {19, 24, 25, 26, 28, 29, 30, 31};

// Accepts a null image, so callers can pass the result of GetFrame straight on.
void DrawWhole(CApplication* app, CSurface* surface, CSurface* image, int32_t x, int32_t y,
               int32_t alphaOffset, const Rect& clip) {
    if (image == nullptr || surface == nullptr) return;
    DrawImageClipped(app, surface, image, x, y, image->GetWidth(), image->GetHeight(), 0, 0, alphaOffset,
                     clip);
}

void DrawCentred(CApplication* app, CSurface* surface, CSurface* image, int32_t cx, int32_t cy,
                 int32_t alphaOffset, const Rect& clip) {
    // The null test has to come before the size is read. The half sizes round down: an image 33
    // wide centred on 100 starts at 84 and ends at 116.
    if (image == nullptr) return;
    DrawWhole(app, surface, image, cx - image->GetWidth() / 2, cy - image->GetHeight() / 2, alphaOffset,
              clip);
}

// A one-pixel line from (x1, y1) to (x2, y2), horizontal or vertical, clipped to the view.
void DrawSegment(CSurface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t g,
                 const Rect& view) {
    // Both ends belong to the line, hence the + 1 in the fill: from 10 to 14 is five pixels. The
    // last visible column is view.x + view.w - 1.
    int32_t left = std::max(std::min(x1, x2), view.x);
    int32_t top = std::max(std::min(y1, y2), view.y);
    const int32_t right = std::min(std::max(x1, x2), view.x + view.w - 1);
    const int32_t bottom = std::min(std::max(y1, y2), view.y + view.h - 1);
    if (right < left || bottom < top) return;
    FillRectOriented(surface, left, top, right - left + 1, bottom - top + 1, 0, g, 0, 255);
}

}  // namespace

void CBuilding::Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) {
    if (drawnThisFrame || surface == nullptr) return;
    // Set before a picture is looked for, so a call that finds none also uses up the draw until
    // ResetDrawnFlag.
    drawnThisFrame = true;
    const int32_t cx = CentreX() - originX;
    const int32_t cy = CentreY() - originY;
    if (state == kBuildingUnderConstruction) {
        if (constructionSprites != nullptr && constructionHeld && type != nullptr)
            DrawCentred(app, surface, constructionSprites->GetFrame(type->constructionFrame), cx, cy, 0,
                        clip);
        return;
    }
    if (state == kBuildingDestroyed) {
        // rubbleAlpha goes in as the alpha offset, so the rubble's fading shows here; the other
        // pictures are drawn with offset 0.
        if (rubbleSprites != nullptr && type != nullptr)
            DrawCentred(app, surface, rubbleSprites->GetFrame(type->rubbleFrame), cx, cy, rubbleAlpha, clip);
        return;
    }
    if (sprites == nullptr || type == nullptr) return;
    int32_t frame = type->intactFrame;
    const bool worn = state == kBuildingDamaged || state == kBuildingRepairing;
    // A set without the damaged picture keeps the intact one: damagedFrame 1 with a frameCount of
    // 1 fails the test.
    if (worn && type->damagedFrame < sprites->frameCount) frame = type->damagedFrame;
    // The body hangs from the top-left corner of the bounds plus the sprite offset, unlike the
    // site and rubble pictures, which are centred.
    DrawWhole(app, surface, sprites->GetFrame(frame), (bounds.x >> 8) + spriteOffsetX - originX,
              (bounds.y >> 8) + spriteOffsetY - originY, 0, clip);
}

void CBuilding::DrawOverlays(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) {
    if (overlaysDrawnThisFrame || surface == nullptr) return;
    overlaysDrawnThisFrame = true;
    DrawConstructionOverlay(surface, originX, originY, clip);
    DrawFlames(surface, originX, originY, clip);
    // splashFrame counts in 1/256 frames, so 600 shows frame 2.
    if (splashActive) {
        CImageResource* bucket = FindLevelSprites("firebucket");
        if (bucket != nullptr)
            DrawCentred(app, surface, bucket->GetFrame(splashFrame >> 8), CentreX() - originX,
                        CentreY() - originY, 0, clip);
    }
    DrawStatusIcon(surface, originX, originY, clip);
    DrawSelection(surface, originX, originY);
    DrawBubble(surface, originX, originY);
}

void CBuilding::DrawConstructionOverlay(CSurface* surface, int32_t originX, int32_t originY,
                                        const Rect& clip) {
    if (state != kBuildingUnderConstruction && state != kBuildingRepairing) return;
    // Only a mine being built gets this picture, not one under repair. It is drawn before the
    // animation, which therefore covers it.
    if (state == kBuildingUnderConstruction && type != nullptr && type->index == kBuildingTypeMine) {
        CImageResource* headframe = FindLevelSprites("mineconstruct");
        if (headframe != nullptr)
            DrawWhole(app, surface, headframe->GetFrame(0),
                      (bounds.x >> 8) + Metric(kHudMineOverlayX) - originX,
                      (bounds.y >> 8) + Metric(kHudMineOverlayY) - originY, 0, clip);
    }
    if (constructionAnim != nullptr)
        DrawCentred(app, surface, constructionAnim->GetFrame(animFrame >> 8), CentreX() - originX,
                    CentreY() - originY, 0, clip);
}

void CBuilding::DrawFlames(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) {
    if (!burning) return;
    CImageResource* fire = FindLevelSprites("fire_effect");
    if (fire == nullptr) return;
    // Points and frames are parallel lists loaded with separate counts, so the loop stops at the
    // shorter one.
    for (int32_t i = 0; i < flamePoints.count && i < flameFrames.count; ++i) {
        CSurface* flame = fire->GetFrame(flameFrames.items[i] >> 8);
        if (flame == nullptr) continue;
        // A flame point is already in whole world pixels and marks the left edge and the vertical
        // middle of the flame.
        DrawWhole(app, surface, flame, flamePoints.items[i].x - originX,
                  flamePoints.items[i].y - flame->GetHeight() / 2 - originY, 0, clip);
    }
}

void CBuilding::DrawStatusIcon(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) {
    // The range test relies on the order of the state constants: every state from intact to
    // repairing must lie between these two.
    if (owner != kOwnerPlayer || state < kBuildingIntact || state > kBuildingRepairing) return;
    int32_t frame = -1;
    // A missing resource source takes precedence over missing workers, because only one icon is
    // shown.
    if (LacksResourceSource())
        frame = 1;
    else if (NeedsWorkers())
        frame = 0;
    CImageResource* icons = frame >= 0 ? FindLevelSprites("helpwanted") : nullptr;
    CSurface* icon = icons != nullptr ? icons->GetFrame(frame) : nullptr;
    if (icon == nullptr) return;
    // The sum is shifted, not its parts, so fractions are kept: 128 + 128 gives pixel 1, while
    // shifting each first would give 0.
    const int32_t right = (bounds.x + bounds.w) >> 8;
    const int32_t bottom = (bounds.y + bounds.h) >> 8;
    DrawWhole(app, surface, icon, right - icon->GetWidth() - originX, bottom - icon->GetHeight() - originY, 0,
              clip);
}

void CBuilding::DrawSelection(CSurface* surface, int32_t originX, int32_t originY) {
    CWorldHost* host = Host();
    if (host == nullptr || state == kBuildingDestroyed || !host->IsSelected(this)) return;
    // Brackets and health bar are cut to the host's view rectangle; the clip handed to
    // DrawOverlays is not used for them.
    const Rect view = host->GetViewRect();
    const int32_t left = (bounds.x >> 8) + spriteOffsetX - originX;
    const int32_t top = (bounds.y >> 8) + spriteOffsetY - originY;
    const int32_t w = bounds.w >> 8;
    const int32_t h = bounds.h >> 8;
    const int32_t len = Metric(kHudBracketCorner);
    const int32_t right = left + w - 1;
    const int32_t bottom = top + h - 1;
    // From the outside in: a dark, a bright and a dark line. With a corner length of 10 their
    // horizontal arms are 10, 9 and 8 pixels long.
    const int32_t greens[3] = {128, 255, 128};
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t g = greens[k];
        // Each inner bracket ends where the outer one ends, so the three read as one thick corner.
        DrawSegment(surface, left + k, top + k, left + len - 1, top + k, g, view);
        DrawSegment(surface, left + k, top + k, left + k, top + len - 1, g, view);
        // The right and lower arms run backwards from the corner, which works because DrawSegment
        // sorts its two ends.
        DrawSegment(surface, right - k, top + k, right - len + 1, top + k, g, view);
        DrawSegment(surface, right - k, top + k, right - k, top + len - 1, g, view);
        DrawSegment(surface, left + k, bottom - k, left + len - 1, bottom - k, g, view);
        DrawSegment(surface, left + k, bottom - k, left + k, bottom - len + 1, g, view);
        DrawSegment(surface, right - k, bottom - k, right - len + 1, bottom - k, g, view);
        DrawSegment(surface, right - k, bottom - k, right - k, bottom - len + 1, g, view);
    }
    DrawHealthBar(surface, left, top, w, view);
}

const char* CBuilding::HealthBarSetName() const {
    // A building without a type gets -1, which is not in the list, and so ends up with
    // bldg_heathbar.
    const int32_t index = type != nullptr ? type->index : -1;
    for (int32_t small : kSmallBuildingTypes) {
        if (small == index) return "char_heathbar";
    }
    return "bldg_heathbar";
}

void CBuilding::DrawHealthBar(CSurface* surface, int32_t left, int32_t top, int32_t width, const Rect& view) {
    CImageResource* bars = FindLevelSprites(HealthBarSetName());
    CSurface* empty = bars != nullptr ? bars->GetFrame(0) : nullptr;
    if (empty == nullptr) return;
    // The bar is centred over the building and stands directly on its top edge: a bar 40 wide over
    // a width of 100 starts 30 pixels in.
    const int32_t x = left + (width - empty->GetWidth()) / 2;
    const int32_t y = top - empty->GetHeight();
    DrawWhole(app, surface, empty, x, y, 0, view);
    CSurface* fill = bars->GetFrame(1);
    // healthBarFill is a width in pixels, cut to the picture so that no column beyond it is read.
    // A missing fill picture gives 0, which also keeps the next line from using the null pointer.
    const int32_t shown = std::min(healthBarFill, fill != nullptr ? fill->GetWidth() : 0);
    if (shown > 0) DrawImageClipped(app, surface, fill, x, y, shown, fill->GetHeight(), 0, 0, 0, view);
}

void CBuilding::BubblePosition(const CSurface& image, int32_t& x, int32_t& y) const {
    CGameMap* map = Map();
    const int32_t cell = map != nullptr ? map->cellSize : 0;
    x = CentreX() - image.GetWidth() / 2;
    // Two and a half cells above the centre. Multiplying first keeps the half: a cell of 33 gives
    // 82 pixels.
    y = CentreY() - image.GetHeight() / 2 - (5 * cell) / 2;
}

void CBuilding::DrawBubble(CSurface* surface, int32_t originX, int32_t originY) {
    if (overheadImage == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    BubblePosition(*overheadImage, x, y);
    DrawOverheadImage(surface, originX, originY, 0, overheadImage, x, y);
}

bool CBuilding::HitTestBubble(int32_t x, int32_t y) {
    // DrawBubble shows any overhead image, but only one flagged by hasBubble reacts to a tap.
    if (!hasBubble || overheadImage == nullptr) return false;
    int32_t left = 0;
    int32_t top = 0;
    BubblePosition(*overheadImage, left, top);
    const int32_t margin = Metric(kHudBubbleTapMargin);
    // The point is in world pixels, like the bubble's position. The far edges are excluded: an
    // image 20 wide at 100 with a margin of 4 is hit from 96 to 123.
    return x >= left - margin && y >= top - margin && x < left + overheadImage->GetWidth() + margin &&
           y < top + overheadImage->GetHeight() + margin;
}
