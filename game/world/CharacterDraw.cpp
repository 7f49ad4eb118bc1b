/*
 * Paints a character on the map or in a panel and tests taps against the same geometry. Draw lays
 * down ring, target sign, figure, health bar and icon, then repaints the buildings and props
 * standing in front, using the figure and the ring as masks so that just the covered pixels
 * change. Screen positions come from the character's centre in world pixels less the origin of the
 * view; the hit tests stay in world pixels. The figure must be on the surface before the
 * occluders, and the mark that limits map drawing to once a frame must be cleared before the next
 * one.
 */
#include <algorithm>

#include "engine/core/DynArray.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/WorldHost.h"

namespace {

// Stands in for the fade taken from alpha, so a portrait looks the same however far the character
// on the map has faded.
constexpr int32_t kPanelFade = -100;

// Half sizes round down: an image 33 pixels wide centred on 100 starts at 84. A null image draws
// nothing, which lets callers pass a frame without testing it.
void DrawCentredImage(CApplication* app, CSurface* surface, CSurface* image, int32_t cx, int32_t cy,
                      int32_t fade, const Rect& view) {
    if (image == nullptr) return;
    const int32_t w = image->GetWidth();
    const int32_t h = image->GetHeight();
    DrawImageClipped(app, surface, image, cx - w / 2, cy - h / 2, w, h, 0, 0, fade, view);
}

// A building's picture as it stands now and where it is drawn, in world pixels; null when it shows none.
CSurface* BuildingPicture(const CBuilding& building, int32_t& x, int32_t& y) {
    // The position is written only together with a picture, so the caller must test the result
    // before it uses x and y.
    const BuildingType* type = building.type;
    if (type == nullptr) return nullptr;
    CSurface* picture = nullptr;
    if (building.state == kBuildingUnderConstruction) {
        picture = building.constructionSprites != nullptr
                      ? building.constructionSprites->GetFrame(type->constructionFrame)
                      : nullptr;
    } else if (building.state == kBuildingDestroyed) {
        picture =
            building.rubbleSprites != nullptr ? building.rubbleSprites->GetFrame(type->rubbleFrame) : nullptr;
    } else if (building.sprites != nullptr) {
        int32_t frame = type->intactFrame;
        const bool worn = building.state == kBuildingDamaged || building.state == kBuildingRepairing;
        // A set without a damaged picture keeps showing the intact one.
        if (worn && type->damagedFrame < building.sprites->frameCount) frame = type->damagedFrame;
        picture = building.sprites->GetFrame(frame);
        if (picture != nullptr) {
            // Bounds are 24.8 fixed point, so 25600 is pixel 100. The sprite offset is in whole
            // pixels and is added after the shift.
            x = (building.bounds.x >> 8) + building.spriteOffsetX;
            y = (building.bounds.y >> 8) + building.spriteOffsetY;
        }
        return picture;
    }
    // Construction and rubble pictures have no offset of their own and are centred on the
    // building.
    if (picture != nullptr) {
        x = building.CentreX() - picture->GetWidth() / 2;
        y = building.CentreY() - picture->GetHeight() / 2;
    }
    return picture;
}

}  // namespace

// A panel gets the first walking frame of the current facing, so a portrait does not run through
// the animation. If that frame is missing, or on the map, the current frame is used. The call can
// change the character: when the current frame has no image, the facing's frame is selected anew
// and stored.
CSurface* CCharacter::CurrentFrame(bool forPanel) {
    CImageResource* set = animSprites[anim];
    if (set == nullptr || set->frames == nullptr || frame < 0 || frame >= set->frameCount) return nullptr;
    if (forPanel && type != nullptr) {
        CImageResource* walk = animSprites[static_cast<int32_t>(CharacterAnimKind::Walk)];
        const int32_t first =
            type->animations[static_cast<int32_t>(CharacterAnimKind::Walk)].firstFrame[facing];
        if (walk != nullptr && walk->GetFrame(first) != nullptr) return walk->GetFrame(first);
    }
    CSurface* image = set->GetFrame(frame);
    if (image != nullptr) return image;
    SelectFacingFrame();
    // The high bits of frameTime count whole frames from baseFrame: with baseFrame 8 and frameTime
    // 640 the frame is 8 + 2 = 10.
    frame = static_cast<int8_t>(baseFrame + (frameTime >> 8));
    set = animSprites[anim];
    return set != nullptr ? set->GetFrame(frame) : nullptr;
}

void CCharacter::DrawRing(CSurface* surface, int32_t x, int32_t y, int32_t fade, const Rect& view) {
    CSurface* ring = selectionImages[0];
    if (ring == nullptr) return;
    if (wagonFlag == 0) {
        DrawCentredImage(app, surface, ring, x, y, fade, view);
        return;
    }
    // The wagon's ring is stretched to half as large again and drawn whole.
    const int32_t w = ring->GetWidth() + ring->GetWidth() / 2;
    const int32_t h = ring->GetHeight() + ring->GetHeight() / 2;
    const int32_t offset = HudMetric(kHudWagonRingOffset);
    // A ring of 40 by 20 becomes 60 by 30 and starts 30 pixels left of the centre. The fade is not
    // handed on, so a wagon's ring does not fade with it.
    StretchDrawOriented(surface, ring, x - w / 2, y - h / 2 + offset, w, h, 0, 0, 0, 0);
}

void CCharacter::DrawTargetSign(CSurface* surface, int32_t originX, int32_t originY, int32_t fade,
                                const Rect& view) {
    // The sign needs a path as well as time left, so it goes as soon as the walk is dropped, even
    // if its timer still runs.
    if (selectionImages[1] == nullptr || path == nullptr || targetSignTime <= kSignHidden) return;
    DrawCentredImage(app, surface, selectionImages[1], targetX - originX, targetY - originY, fade, view);
}

void CCharacter::DrawHealthBar(CSurface* surface, int32_t x, int32_t y, const Rect& view) {
    // Unarmed characters and those without an owner show no bar.
    if (!IsArmed() || !HasOwner(owner)) return;
    CWorldHost* host = Host();
    CImageResource* bar = host != nullptr ? host->GetLevelSprites("char_heathbar") : nullptr;
    CSurface* back = bar != nullptr ? bar->GetFrame(0) : nullptr;
    CSurface* fill = bar != nullptr ? bar->GetFrame(1) : nullptr;
    if (back == nullptr || fill == nullptr) return;
    const int32_t left = x - back->GetWidth() / 2;
    const int32_t top = y - barOffsetY - back->GetHeight();
    // Back and fill share their left edge. With a back 40 pixels wide and healthBarWidth at 25,
    // the fill covers the left 25 and the back shows in the other 15; at zero or below only the
    // back is drawn.
    DrawImageClipped(app, surface, back, left, top, back->GetWidth(), back->GetHeight(), 0, 0, 0, view);
    if (healthBarWidth > 0)
        DrawImageClipped(app, surface, fill, left, top, healthBarWidth, back->GetHeight(), 0, 0, 0, view);
}

void CCharacter::Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& /*clip*/) {
    if (surface == nullptr) return;
    if (!inPanel) {
        // A character may be reached more than once while a frame is drawn; the mark makes later
        // calls return at once. Panel drawing neither tests nor sets it, so a portrait does not
        // use up the map's turn.
        if (drawnThisFrame != 0) return;
        drawnThisFrame = 1;
    }
    CWorldHost* host = Host();
    const Rect view =
        host != nullptr ? host->GetViewRect() : Rect{0, 0, surface->GetWidth(), surface->GetHeight()};
    // Zero is fully opaque and -255 the faintest. An alpha 25600 below kOpaque gives -100; the
    // shift rounds down, so even one step below gives -1.
    const int32_t fade = inPanel ? kPanelFade : std::clamp((alpha - kOpaque) >> 8, -255, 0);
    const int32_t x = CentreX() - originX;
    const int32_t y = CentreY() - originY;
    if (!inPanel) {
        // Both go down before the figure, which then covers them where they overlap.
        DrawRing(surface, x, y, fade, view);
        DrawTargetSign(surface, originX, originY, fade, view);
    }
    CSurface* image = CurrentFrame(inPanel);
    // Without a frame there is nothing to anchor or to mask with, so bar, icon and occluders are
    // left out too; the ring and sign are already drawn.
    if (image == nullptr) return;
    // The anchor is the point of the frame that falls on the character's centre. It differs by
    // facing, and using another facing's anchor would make the figure jump when it turns.
    const int32_t frameX = x - curAnchorX[facing];
    const int32_t frameY = y - curAnchorY[facing];
    DrawImageClipped(app, surface, image, frameX, frameY, image->GetWidth(), image->GetHeight(), 0, 0, fade,
                     view);
    // Taken once from the facing first drawn and then kept while positive, so the bar holds its
    // height when the character turns. DrawHealthBar depends on it, hence the order.
    if (barOffsetY <= 0) barOffsetY = curAnchorY[facing];
    if (!inPanel) DrawHealthBar(surface, x, y, view);
    // A status icon hides the overhead image. DrawOverlay and IconRect choose in the same way and
    // must stay in step.
    CSurface* icon = statusIcon != nullptr ? statusIcon : overheadImage;
    CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    if (icon != nullptr && map != nullptr) {
        const int32_t cell = map->cellSize;
        // The coordinates are already on the screen, so the origin passed is zero. With a cell of
        // 40 and an icon 20 high, the top lies 10 + 20 + 40 = 70 pixels above the centre, the
        // place IconRect gives for a character that is not a task unit.
        DrawOverheadImage(surface, 0, 0, fade, icon, x - icon->GetWidth() / 2,
                          y - icon->GetHeight() / 2 - cell / 2 - cell);
    }
    // Must follow the figure, because the occluders are painted over it. Panels have no
    // surroundings, and wagons are not masked.
    if (!inPanel && wagonFlag == 0 && map != nullptr)
        DrawOccluders(*map, surface, image, frameX, frameY, originX, originY, view);
}

void CCharacter::DrawOccluders(CGameMap& map, CSurface* surface, CSurface* image, int32_t frameX,
                               int32_t frameY, int32_t originX, int32_t originY, const Rect& view) {
    if (map.cellSize <= 0) return;
    // Clearing the lowest bit gives the first half cell of the whole cell: 13 becomes 12, and 12
    // and 13 are then tested together.
    const int32_t halfX = map.WorldToHalfCell(CentreX()) & ~1;
    const int32_t halfY = map.WorldToHalfCell(CentreY()) & ~1;
    CFogOfWar fog(&map);
    // Occluders are skipped only if all four quarters of the cell are hidden; one visible quarter
    // is enough to draw them.
    if (fog.IsHidden(halfX, halfY) && fog.IsHidden(halfX + 1, halfY) && fog.IsHidden(halfX, halfY + 1) &&
        fog.IsHidden(halfX + 1, halfY + 1))
        return;
    // Mask rectangles are kept in screen pixels, where the frame and the ring were drawn.
    const Rect frameRect{frameX, frameY, image->GetWidth(), image->GetHeight()};
    DrawOccludingBuildings(map, surface, image, frameRect, originX, originY, view);
    DrawOccludingProps(map, surface, image, frameRect, originX, originY, view);
    // The ring can reach beyond the figure's frame, so it needs a pass with its own mask and
    // rectangle. Without it the ring would show on top of a building in front.
    CSurface* ring = selectionImages[0];
    if (ring == nullptr) return;
    const Rect ringRect{CentreX() - originX - ring->GetWidth() / 2,
                        CentreY() - originY - ring->GetHeight() / 2, ring->GetWidth(), ring->GetHeight()};
    DrawOccludingBuildings(map, surface, ring, ringRect, originX, originY, view);
    DrawOccludingProps(map, surface, ring, ringRect, originX, originY, view);
}

// Repaints the buildings in front of the character, but only through the mask's pixels. The mask
// rectangle is in screen pixels, the grid search in half cells.
void CCharacter::DrawOccludingBuildings(const CGameMap& map, CSurface* surface, CSurface* mask,
                                        const Rect& maskRect, int32_t originX, int32_t originY,
                                        const Rect& view) {
    const int32_t cellX = map.WorldToCell(CentreX());
    const int32_t cellY = map.WorldToCell(CentreY());
    // The window reaches five cells to the left and right and ten down from the character's own
    // row; rows above are not searched. For cellX 12 it runs from half cell 14 to 34. Near the
    // edge only the left side is cut: cellX 3 gives 0 to 16.
    const int32_t left = std::max(0, 2 * (cellX - 5));
    const int32_t top = std::max(0, 2 * cellY);
    const int32_t right = std::min(map.grid.width - 1, 2 * (cellX - 5) + 20);
    const int32_t bottom = std::min(map.grid.height - 1, 2 * cellY + 20);
    // The overlap of view and mask. For a view ending at 800 and a mask 40 wide at 780, the width
    // is 800 - 780 = 20; rectangles that do not meet give zero or less and end the pass.
    const Rect clip{std::max(view.x, maskRect.x), std::max(view.y, maskRect.y),
                    std::min(view.x + view.w, maskRect.x + maskRect.w) - std::max(view.x, maskRect.x),
                    std::min(view.y + view.h, maskRect.y + maskRect.h) - std::max(view.y, maskRect.y)};
    if (clip.w <= 0 || clip.h <= 0) return;
    // Each object of the grid is looked at once, in the order the cells first show it; a building covers
    // runs of cells, so the cell before usually names the same one.
    CDynArray<const CWorldObject*> seen(8);
    for (int32_t y = top; y <= bottom; ++y) {
        const CWorldObject* previous = nullptr;
        for (int32_t x = left; x <= right; ++x) {
            const GridEntry* entry = map.grid.GetEntry(x, y);
            const CWorldObject* object = entry != nullptr ? entry->object : nullptr;
            if (object == nullptr || object == previous) continue;
            previous = object;
            if (std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
            // An object that cannot be remembered ends the search, since it could otherwise be
            // painted again from a later row.
            if (!seen.Add(object)) return;
            const auto* building = dynamic_cast<const CBuilding*>(object);
            // Other objects stay in the list as well, so the cast is tried once for each of them.
            if (building == nullptr) continue;
            int32_t px = 0;
            int32_t py = 0;
            CSurface* picture = BuildingPicture(*building, px, py);
            // Only a picture whose top lies lower stands in front of the character.
            if (picture == nullptr || py - originY <= maskRect.y) continue;
            // The mask keeps the screen position at which the figure or ring was drawn; shifting
            // it would cut the picture to the wrong outline.
            DrawImageWithMaskClipped(app, surface, picture, px - originX, py - originY, picture->GetWidth(),
                                     picture->GetHeight(), 0, 0, clip, mask, maskRect.x, maskRect.y);
        }
    }
}

void CCharacter::DrawOccludingProps(const CGameMap& map, CSurface* surface, CSurface* mask,
                                    const Rect& maskRect, int32_t originX, int32_t originY,
                                    const Rect& view) {
    const int32_t cellX = map.WorldToCell(CentreX());
    const int32_t cellY = map.WorldToCell(CentreY());
    const Rect clip{std::max(view.x, maskRect.x), std::max(view.y, maskRect.y),
                    std::min(view.x + view.w, maskRect.x + maskRect.w) - std::max(view.x, maskRect.x),
                    std::min(view.y + view.h, maskRect.y + maskRect.h) - std::max(view.y, maskRect.y)};
    if (clip.w <= 0 || clip.h <= 0) return;
    // Props are looked up by whole cell, unlike buildings, and only in the four rows below the
    // character's own, clipped to the map.
    for (int32_t row = std::max(0, cellY + 1); row <= std::min(map.rows - 1, cellY + 4); ++row) {
        for (int32_t column = std::max(0, cellX - 5); column <= std::min(map.columns - 1, cellX + 5);
             ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop == nullptr) continue;
            int32_t px = 0;
            int32_t py = 0;
            if (!map.GetPropSpriteOrigin(prop, px, py)) return;
            CSurface* picture = prop->type->spriteSet->GetFrame(0);
            const int32_t topOnScreen = py - originY;
            const int32_t bottomOnScreen = topOnScreen + picture->GetHeight();
            // A prop in front must start below the middle of the mask and end below its bottom.
            // For a mask at 100 and 40 high, a prop from 125 to 150 counts, while one from 115 or
            // one ending at 140 does not.
            if (topOnScreen <= maskRect.y + maskRect.h / 2 || bottomOnScreen <= maskRect.y + maskRect.h)
                continue;
            DrawImageWithMaskClipped(app, surface, picture, px - originX, topOnScreen, picture->GetWidth(),
                                     picture->GetHeight(), 0, 0, clip, mask, maskRect.x, maskRect.y);
        }
    }
}

// Draws the icon by itself into the back buffer, unfaded. Here the position is in world pixels and
// the origin is handed on, the reverse of Draw. The top is one cell above the centre, matching
// IconRect for task units.
void CCharacter::DrawOverlay(int32_t originX, int32_t originY) {
    CSurface* icon = statusIcon != nullptr ? statusIcon : overheadImage;
    CGameMap* map = Map();
    if (icon == nullptr || map == nullptr || app == nullptr) return;
    DrawOverheadImage(app->backBuffer, originX, originY, 0, icon, CentreX() - icon->GetWidth() / 2,
                      CentreY() - map->cellSize);
}

// The part of a frame that is drawn: the box of its pixels that are not wholly transparent. A frame leaves
// room around its figure for the other poses of its set, and that room is not the character. The whole frame
// for one without an alpha plane, or without any pixel drawn.
namespace {

Rect DrawnBox(const CSurface& image) {
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    const Rect whole{0, 0, width, height};
    const uint8_t* alpha = image.GetAlpha();
    // The scan reads the alpha plane as upright rows, so an image with another orientation counts
    // as a whole.
    if (alpha == nullptr || image.GetOrientation() != 0) return whole;
    // The edges start inside out, so the first drawn pixel sets all four, and a right edge still
    // at -1 means that none was found.
    int32_t left = width;
    int32_t right = -1;
    int32_t top = height;
    int32_t bottom = -1;
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* line = alpha + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int32_t column = 0; column < width; ++column) {
            if (line[column] == 0) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0) return whole;
    // Both edges are inside the box: columns 10 to 29 make a width of 20.
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// Takes world pixels. It reads the stored frame and chooses no substitute as CurrentFrame does, so
// a frame without an image cannot be hit.
bool CCharacter::HitTest(int32_t x, int32_t y) const {
    const CImageResource* set = animSprites[anim];
    if (set == nullptr || frame < 0) return false;
    const CSurface* image = set->GetFrame(frame);
    if (image == nullptr) return false;
    const int32_t margin = HudMetric(kHudCharacterTapMargin);
    const Rect figure = DrawnBox(*image);
    const int32_t left = CentreX() - curAnchorX[facing] + figure.x - margin;
    const int32_t top = CentreY() - curAnchorY[facing] + figure.y - margin;
    // Left and top already include one margin, so two are added for the far side. With left at
    // 100, a figure 20 wide and a margin of 4, x from 100 to 128 is a hit, both ends included.
    return x >= left && y >= top && x <= left + figure.w + 2 * margin && y <= top + figure.h + 2 * margin;
}

// In world pixels; a width of -1 means that no icon is shown. For a centre at 500, a cell of 40
// and an icon 20 high, the top is 460 in the task unit's place and 430 otherwise. These sums
// repeat those of DrawOverlay and Draw, so a change there must be made here too.
Rect CCharacter::IconRect(bool taskUnitPlace) const {
    const CSurface* icon = statusIcon != nullptr ? statusIcon : overheadImage;
    CGameMap* map = Map();
    if (icon == nullptr || map == nullptr) return Rect{0, 0, -1, -1};
    const int32_t cell = map->cellSize;
    const int32_t w = icon->GetWidth();
    const int32_t h = icon->GetHeight();
    const int32_t top = taskUnitPlace ? CentreY() - cell : CentreY() - h / 2 - cell / 2 - cell;
    return Rect{CentreX() - w / 2, top, w, h};
}

bool CCharacter::HitTestBubble(int32_t x, int32_t y) {
    if (!hasBubble) return false;
    const Rect icon = IconRect(IsTaskUnitType());
    // Without this test the margin could turn the empty rectangle into a target near the world's
    // origin.
    if (icon.w < 0) return false;
    const int32_t margin = HudMetric(kHudBubbleTapMargin);
    return x >= icon.x - margin && y >= icon.y - margin && x <= icon.x + icon.w + margin &&
           y <= icon.y + icon.h + margin;
}
