/*
 * Draws the map in two stages: RefreshTileCache composes pictures of the visible cells from
 * terrain, buildings, props and fog, and Draw copies them to the buffer and puts overlays,
 * characters and markers on top. The refresh has to come first for the same camera, because Draw
 * passes over cells without a valid picture and because composing uses the buffer's top-left
 * corner as scratch space. Both stages share clipRect, which is the cell's square while a picture
 * is composed and the view while a frame is drawn.
 */
#include <algorithm>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/Owner.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/LevelHost.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTile.h"
#include "game/map/TerrainTileset.h"
#include "game/map/WorldObject.h"

namespace {

constexpr int32_t kFogTerrainNumber = 17;
// The props of cells this far around a cell, either way, are drawn into its picture: a prop's picture may
// reach that far from its own cell.
constexpr int32_t kPropReachColumns = 5;
constexpr int32_t kPropReachRows = 4;
// Buildings are looked for this many cells around the cell being composed.
constexpr int32_t kBuildingReach = 5;
// Objects are looked for this many half-cells beyond the view on every side.
constexpr int32_t kObjectMargin = 10;
// Frames of the level's "BubbleHero" set.
constexpr int32_t kIconBubble = 0;
constexpr int32_t kIconHomeless = 1;
constexpr int32_t kIconJobless = 2;
constexpr int32_t kIconHungry = 3;

CSurface* FirstFrame(const PropType* type) {
    return type != nullptr && type->spriteSet != nullptr ? type->spriteSet->GetFrame(0) : nullptr;
}

// The fog tile whose fogged corners are the quarters of the edge mask (bit 3 top-left .. bit 0
// bottom-right); null for a mask without fog.
TerrainTile* FogTileForMask(const CTerrainTileset* tileset, int32_t mask) {
    // Terrain numbers are 1-based, so terrain 17 has its count at index 16 and the tileset must
    // hold at least 17 lists.
    if (tileset == nullptr || mask <= 0 || kFogTerrainNumber > tileset->listCount) return nullptr;
    const int32_t count = tileset->tileCounts[kFogTerrainNumber - 1];
    for (int32_t i = 0; i < count; ++i) {
        TerrainTile* tile = tileset->GetTile(kFogTerrainNumber, i);
        if (tile == nullptr) continue;
        // Corner 0 sets bit 8 and corner 3 sets bit 1: a tile with codes on its two top corners
        // gives 8 + 4 = 12 and serves only mask 12.
        int32_t corners = 0;
        for (int32_t corner = 0; corner < 4; ++corner)
            corners |= tile->codes[corner] != 0 ? 8 >> corner : 0;
        if (corners == mask) return tile;
    }
    return nullptr;
}

// Null when the host, the set or the frame is missing; the callers store that as "no picture".
CSurface* LevelFrame(CLevelHost* host, const char* setName, int32_t frame) {
    CImageResource* set = host != nullptr ? host->GetLevelSprites(setName) : nullptr;
    return set != nullptr ? set->GetFrame(frame) : nullptr;
}

// The kind test has to precede the downcast. A null entry is accepted, so callers can pass the
// result of GetEntry straight in.
CMapBuilding* BuildingOn(const GridEntry* entry) {
    CWorldObject* object = entry != nullptr ? entry->object : nullptr;
    return object != nullptr && object->IsBuilding() ? static_cast<CMapBuilding*>(object) : nullptr;
}

// Characters have their own slot in the entry, so a half-cell can hold one together with a
// building.
CMapCharacter* CharacterOn(const GridEntry* entry) {
    CWorldObject* object = entry != nullptr ? entry->character : nullptr;
    return object != nullptr && object->IsCharacter() ? static_cast<CMapCharacter*>(object) : nullptr;
}

}  // namespace

bool CGameMap::CreateTileCache(int32_t viewWidth, int32_t viewHeight) {
    // The cells' pointers would outlive the entries they point to.
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column)
            cellRows[row][column].image = nullptr;
    }
    return tileCache.Create(app, viewWidth, viewHeight, cellSize);
}

// The cells forget their entries before the takeover, so none of them is left with a pointer into
// a cache that has changed hands.
void CGameMap::HandCellImagesTo(CCellImageCache& other) {
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column)
            cellRows[row][column].image = nullptr;
    }
    other.TakeOver(tileCache);
}

// The cells keep their pointers; RefreshTileCache and DrawCellImages ask Holds before they use
// one.
void CGameMap::InvalidateTileCache() {
    tileCache.DiscardAll();
}

void CGameMap::InvalidateCellImage(int32_t column, int32_t row) {
    MapCell* cell = GetCell(column, row);
    if (cell == nullptr || cell->image == nullptr) return;
    // An entry that has moved on to another cell keeps that cell's picture.
    if (cell->image->Holds(column, row)) cell->image->Discard();
    cell->image = nullptr;
}

// The cell itself and its eight neighbours. Positions for which GetCell gives no cell are skipped,
// so callers need not check for the map's edge.
void CGameMap::InvalidateCellArea(int32_t column, int32_t row) {
    static constexpr int32_t kOrder[9][2] = {{0, 0},  {-1, 0}, {1, 0}, {-1, -1}, {0, -1},
                                             {1, -1}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& d : kOrder)
        InvalidateCellImage(column + d[0], row + d[1]);
}

// Both ends are inclusive, and a camera wholly off the map gives a last index below the first, so
// loops over the span do nothing. The extra cell covers a camera that starts inside a cell: with
// 64-pixel cells, x 63 and width 127 reach pixel 189 in column 2, which is 0 + 1 + 1.
CGameMap::CellSpan CGameMap::VisibleCells(const Rect& camera) const {
    const int32_t column = WorldToCell(camera.x);
    const int32_t row = WorldToCell(camera.y);
    return CellSpan{std::max(column, 0), std::min(column + WorldToCell(camera.w) + 1, columns - 1),
                    std::max(row, 0), std::min(row + WorldToCell(camera.h) + 1, rows - 1)};
}

// False when there is nothing to draw on or the cache has no entry left; cells composed before
// that keep their pictures.
bool CGameMap::RefreshTileCache(CSurface* buffer, int32_t viewX, int32_t viewY, const Rect& camera) {
    clipRect = Rect{viewX, viewY, camera.w, camera.h};
    if (buffer == nullptr || cellRows == nullptr) return false;
    const CellSpan span = VisibleCells(camera);
    tileCache.BeginRefresh();
    for (int32_t row = span.firstRow; row <= span.lastRow; ++row) {
        for (int32_t column = span.firstColumn; column <= span.lastColumn; ++column) {
            MapCell& cell = cellRows[row][column];
            if (cell.image != nullptr && cell.image->Holds(column, row)) {
                // A picture that is still valid is not composed again, only marked as needed by
                // this view.
                cell.image->used = 1;
                continue;
            }
            // The stale pointer goes first: if TakeEntry then fails, the cell has no picture
            // instead of one that belongs to another cell.
            cell.image = nullptr;
            TileCacheEntry* entry = tileCache.TakeEntry();
            if (entry == nullptr) return false;
            // The picture is built in the buffer's top-left square and must be copied out before
            // the next cell is composed over it.
            ComposeCell(buffer, column, row);
            CopySurfaceOriented(app, buffer, entry->surface, 0, 0, cellSize, cellSize);
            entry->dirty = 0;
            entry->used = 1;
            entry->column = column;
            entry->row = row;
            cell.image = entry;
        }
    }
    tileCache.EndRefresh();
    return true;
}

// Builds the picture from the bottom up: ground layers, buildings, props, fog edge. A fully hidden
// cell gets the fog edge alone.
void CGameMap::ComposeCell(CSurface* buffer, int32_t column, int32_t row) {
    const MapCell& cell = cellRows[row][column];
    // Nothing of the last cell composed here, or of the last frame, may show through: a fully fogged cell
    // whose fog picture leaves gaps, or one without a ground tile.
    buffer->FillRect(0, 0, cellSize, cellSize, 0, 0, 0);
    if (cell.fogMask != MapCell::kFullyHidden) {
        // The clamp keeps the loop inside the fixed layers array whatever the count says.
        const int32_t layerCount = std::min<int32_t>(cell.layerCount, MapCell::kMaxLayers);
        for (int32_t k = 0; k < layerCount; ++k) {
            const TerrainTile* tile = cell.layers[k];
            if (tile == nullptr) continue;
            // Only the layer directly beneath is compared: names A, A, B draw two tiles, while A,
            // B, A draw all three.
            if (k > 0 && cell.layers[k - 1] != nullptr && tile->name == cell.layers[k - 1]->name) continue;
            tile->Draw(buffer);
        }
        DrawBuildingsIntoCell(buffer, column, row);
        clipRect = Rect{0, 0, cellSize, cellSize};
        const int32_t lastRow = std::min(row + kPropReachRows, rows - 1);
        const int32_t lastColumn = std::min(column + kPropReachColumns, columns - 1);
        // Rows run from top to bottom, so a prop lower on the map is painted over those behind it.
        // Away from the map's edges this visits 9 rows of 11 cells.
        for (int32_t r = std::max(row - kPropReachRows, 0); r <= lastRow; ++r) {
            for (int32_t c = std::max(column - kPropReachColumns, 0); c <= lastColumn; ++c)
                DrawPropIntoCell(buffer, c, r, column * cellSize, row * cellSize);
        }
    }
    // Last, so that the fog lies over props and buildings too.
    DrawFogEdge(buffer, column, row);
}

void CGameMap::DrawPropIntoCell(CSurface* surface, int32_t column, int32_t row, int32_t originX,
                                int32_t originY) {
    const MapProp* prop = GetPropAt(column, row);
    int32_t x = 0;
    int32_t y = 0;
    // Success is taken to mean that the prop, its type and its first frame exist, since none of
    // them is checked again below.
    if (!GetPropSpriteOrigin(prop, x, y)) return;
    CSurface* frame = FirstFrame(prop->type);
    // The origin is the composed cell's top-left world pixel. With 64-pixel cells, a sprite at
    // world x 150 drawn into column 3 lands at 150 - 192 = -42, and the clip cuts off its left 42
    // pixels.
    DrawImageClipped(app, surface, frame, x - originX, y - originY, frame->GetWidth(), frame->GetHeight(), 0,
                     0, 0, clipRect);
}

void CGameMap::DrawBuildingsIntoCell(CSurface* surface, int32_t column, int32_t row) {
    clipRect = Rect{0, 0, cellSize, cellSize};
    // Each building draws itself once into a cell picture, and this picture is a new one.
    for (CMapBuilding* building : buildings) {
        if (building != nullptr) building->ResetDrawnFlag();
    }
    const int32_t x0 = 2 * (column - kBuildingReach);
    const int32_t y0 = 2 * (row - kBuildingReach);
    // The end is measured from the unclamped start, so clamping at the left edge does not shift
    // it. Column 10 scans half-columns 10 to 30; column 2 starts at -6, ends at 14 and scans 0 to
    // 14.
    const int32_t x1 = std::min(x0 + 4 * kBuildingReach, 2 * columns - 1);
    const int32_t y1 = std::min(y0 + 4 * kBuildingReach, 2 * rows - 1);
    for (int32_t y = std::max(y0, 0); y <= y1; ++y) {
        for (int32_t x = std::max(x0, 0); x <= x1; ++x) {
            CMapBuilding* building = BuildingOn(grid.GetEntry(x, y));
            if (building != nullptr) building->Draw(surface, column * cellSize, row * cellSize, clipRect);
        }
    }
}

void CGameMap::DrawFogEdge(CSurface* surface, int32_t column, int32_t row) {
    if (surface == nullptr) return;
    const CFogOfWar fog(this);
    const TerrainTile* tile = FogTileForMask(tileset, fog.GetEdgeMask(column, row));
    // A cell without fog on its corners has mask 0, for which there is no tile, and ends here.
    if (tile == nullptr || tile->frame == nullptr) return;
    tile->frame->DrawMaskColored(surface, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void CGameMap::DrawCellImages(CSurface* buffer, int32_t viewX, int32_t viewY, const Rect& camera) {
    const CellSpan span = VisibleCells(camera);
    for (int32_t row = span.firstRow; row <= span.lastRow; ++row) {
        // Exact for any camera: within one cell past the top or left edge this is the view position less the
        // camera's remainder, as the cells further in are.
        const int32_t y = viewY + row * cellSize - camera.y;
        for (int32_t column = span.firstColumn; column <= span.lastColumn; ++column) {
            const MapCell& cell = cellRows[row][column];
            // The entry may have passed to another cell since this one was composed; drawing it
            // would show the wrong piece of map.
            if (cell.image == nullptr || !cell.image->Holds(column, row)) continue;
            const int32_t x = viewX + column * cellSize - camera.x;
            Rect part;
            if (!ClipRect(Rect{x, y, cellSize, cellSize}, clipRect, part)) {
                cell.image->surface->DrawRegion(buffer, x, y, cellSize, cellSize, 0, 0, 0);
                continue;
            }
            // The source offset and the size must shrink together. A 64-pixel cell at x -20 in a
            // view starting at 0 is drawn at 0 from picture column 20, 44 pixels wide.
            const int32_t w = std::min(part.w, cellSize - (part.x - x));
            const int32_t h = std::min(part.h, cellSize - (part.y - y));
            if (w > 0 && h > 0)
                cell.image->surface->DrawRegion(buffer, part.x, part.y, w, h, part.x - x, part.y - y, 0);
        }
    }
}

void CGameMap::Draw(CSurface* buffer, int32_t viewX, int32_t viewY, const Rect& camera) {
    for (CMapCharacter* character : characters) {
        if (character != nullptr) character->drawn = false;
    }
    clipRect = Rect{viewX, viewY, camera.w, camera.h};
    if (buffer == nullptr || cellRows == nullptr) return;
    DrawCellImages(buffer, viewX, viewY, camera);

    // Subtracting the offset turns a world pixel into a buffer pixel: with camera x 500 and view x
    // 100 it is 400, so world x 500 appears at 100.
    const int32_t offsetX = camera.x - viewX;
    const int32_t offsetY = camera.y - viewY;
    const int32_t hx0 = WorldToHalfCell(camera.x) - kObjectMargin;
    const int32_t hy0 = WorldToHalfCell(camera.y) - kObjectMargin;
    const int32_t firstX = std::max(hx0, 0);
    const int32_t firstY = std::max(hy0, 0);
    // Twice the margin, because the start already lies one margin before the view. For a camera at
    // half-column 30 that is 20 wide, the scan runs from 20 to 60, ten past the view's end at 50.
    const int32_t lastX = std::min(hx0 + WorldToHalfCell(camera.w) + 2 * kObjectMargin, grid.width - 1);
    const int32_t lastY = std::min(hy0 + WorldToHalfCell(camera.h) + 2 * kObjectMargin, grid.height - 1);
    for (int32_t y = firstY; y <= lastY; ++y) {
        for (int32_t x = firstX; x <= lastX; ++x)
            DrawHalfCellBuilding(buffer, x, y, offsetX, offsetY);
    }
    // The dead lie under everything else, wherever they are.
    for (CMapCharacter* character : characters) {
        if (character == nullptr || !character->IsDead()) continue;
        character->Draw(buffer, offsetX, offsetY, clipRect);
        // The mark makes DrawHalfCellCharacter skip the body, which would otherwise be painted
        // again among the living.
        character->drawn = true;
    }
    const CFogOfWar fog(this);
    for (int32_t y = firstY; y <= lastY; ++y) {
        // Trains come before the characters of the same half-row and after those of the rows
        // above, which gives the overlap from back to front.
        if (host != nullptr) host->DrawTrainsOnRow(buffer, y, offsetX, offsetY, clipRect);
        for (int32_t x = firstX; x <= lastX; ++x) {
            // Most half-cells hold nobody: the fog is only looked at under a character.
            if (CharacterOn(grid.GetEntry(x, y)) != nullptr && !fog.IsHidden(x, y))
                DrawHalfCellCharacter(buffer, x, y, offsetX, offsetY);
        }
    }
    // Bubbles and markers wait until all rows are done, so no character or train covers them.
    if (host != nullptr) host->DrawSpeechBubbles(buffer, offsetX, offsetY);
    DrawMarkers(buffer, camera.x, camera.y, clipRect);
}

void CGameMap::DrawHalfCellBuilding(CSurface* surface, int32_t halfColumn, int32_t halfRow, int32_t offsetX,
                                    int32_t offsetY) {
    // The building draws its overlays, status icon and bubble included, once a frame of its own accord; the
    // bubble it shows, and that a tap on it hits, is the speech bubble while it speaks.
    CMapBuilding* building = BuildingOn(grid.GetEntry(halfColumn, halfRow));
    if (building == nullptr) return;
    // Written on every visit, null included, so a bubble goes away once the building has stopped
    // speaking. It must be set before DrawOverlays, which shows it.
    building->overheadImage =
        building->HasSpeechBubble() ? LevelFrame(host, "BubbleHero", kIconBubble) : nullptr;
    building->DrawOverlays(surface, offsetX, offsetY, clipRect);
}

void CGameMap::DrawHalfCellCharacter(CSurface* surface, int32_t halfColumn, int32_t halfRow, int32_t offsetX,
                                     int32_t offsetY) {
    CMapCharacter* character = CharacterOn(grid.GetEntry(halfColumn, halfRow));
    // A character found on several half-cells is drawn at the first one that is not hidden by fog.
    if (character == nullptr || character->drawn) return;
    // Icon and selection images are picked anew before Draw, which reads them from the character.
    character->statusIcon = StatusIconOf(*character);
    PickSelectionImages(*character);
    character->Draw(surface, offsetX, offsetY, clipRect);
    character->drawn = true;
}

// One icon at most, in order of priority: speech, homeless, hungry, jobless. A disabled alert lets
// the next one through, so a homeless and hungry character of the player's shows hunger once the
// homeless alert is off. Only hunger depends on the owner.
CSurface* CGameMap::StatusIconOf(const CMapCharacter& character) const {
    int32_t icon = -1;
    if (character.HasSpeechBubble()) {
        icon = kIconBubble;
    } else if (!AlertDisabled(kAlertKindHomeless) && character.SeeksHome() &&
               character.GetHome() == nullptr) {
        icon = kIconHomeless;
    } else if (!AlertDisabled(kAlertKindFood) && character.owner == kOwnerPlayer && character.IsHungry()) {
        icon = kIconHungry;
    } else if (!AlertDisabled(kAlertKindEmploy) && character.SeeksJob() && character.GetJob() == nullptr) {
        icon = kIconJobless;
    }
    return icon >= 0 ? LevelFrame(host, "BubbleHero", icon) : nullptr;
}

// Without a host no alert counts as disabled.
bool CGameMap::AlertDisabled(int32_t alertKind) const {
    return host != nullptr && host->IsAlertDisabled(alertKind);
}

void CGameMap::PickSelectionImages(CMapCharacter& character) const {
    // A reference to the character's own array. Every path below writes both slots, so nothing of
    // the last frame's choice remains.
    CSurface*(&images)[2] = character.selectionImages;
    if (host != nullptr && host->IsSelected(&character)) {
        images[0] = LevelFrame(host, "Selections", 1);
        // Picking up wins over attacking when both are true.
        if (character.IsPickingUp()) {
            images[1] = LevelFrame(host, "gameplay_cursors", 3);
        } else if (character.IsAttacking()) {
            images[1] = LevelFrame(host, "gameplay_cursors", 2);
        } else {
            images[1] = LevelFrame(host, "Selections", 2);
        }
    } else {
        // Unselected characters of the player still get an image of their own; those of other
        // owners get none.
        images[0] = character.owner == kOwnerPlayer ? LevelFrame(host, "Selections", 0) : nullptr;
        images[1] = nullptr;
    }
}
