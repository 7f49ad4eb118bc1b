/*
 * Holds no fog itself: it edits the four-bit masks inside the map's cells and has the map rebuild
 * pictures when a mask changes. Half-cell calls go through FogByte, which finds the cell and the
 * bit; the circle and zone calls walk many cells and skip those already clear. Each change is
 * followed by InvalidateCellArea, since the fog edge of a cell depends on its neighbours' bits
 * too.
 */
#include "game/map/FogOfWar.h"

#include <algorithm>

#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCharacter.h"

uint8_t* CFogOfWar::FogByte(int32_t halfColumn, int32_t halfRow, uint8_t& bit) const {
    // Half-cell (5, 2) belongs to cell (2, 1) and has the bit value 2. Columns and rows that are
    // too large are turned away by GetCell.
    if (map == nullptr || halfColumn < 0 || halfRow < 0) return nullptr;
    MapCell* cell = map->GetCell(halfColumn >> 1, halfRow >> 1);
    if (cell == nullptr) return nullptr;
    bit = QuarterBit(halfColumn, halfRow);
    return &cell->fogMask;
}

bool CFogOfWar::IsHidden(int32_t halfColumn, int32_t halfRow) const {
    uint8_t bit = 0;
    const uint8_t* mask = FogByte(halfColumn, halfRow, bit);
    // Outside counts as clear, so the map's border gets no fog edge from beyond it.
    return mask != nullptr && (*mask & bit) != 0;
}

void CFogOfWar::Hide(int32_t halfColumn, int32_t halfRow) {
    uint8_t bit = 0;
    uint8_t* mask = FogByte(halfColumn, halfRow, bit);
    // The cell pictures around change only when the quarter does.
    if (mask == nullptr || (*mask & bit) != 0) return;
    *mask = static_cast<uint8_t>(*mask | bit);
    map->InvalidateCellArea(halfColumn >> 1, halfRow >> 1);
}

void CFogOfWar::Reveal(int32_t halfColumn, int32_t halfRow) {
    uint8_t bit = 0;
    uint8_t* mask = FogByte(halfColumn, halfRow, bit);
    if (mask == nullptr || (*mask & bit) == 0) return;
    *mask = static_cast<uint8_t>(*mask & ~bit);
    map->InvalidateCellArea(halfColumn >> 1, halfRow >> 1);
}

void CFogOfWar::SetCellMask(int32_t column, int32_t row, uint8_t mask) {
    MapCell* cell = map != nullptr ? map->GetCell(column, row) : nullptr;
    if (cell == nullptr || cell->fogMask == mask) return;
    cell->fogMask = mask;
    map->InvalidateCellArea(column, row);
}

bool CFogOfWar::RevealCircle(int32_t worldX, int32_t worldY, int32_t radius8) {
    if (map == nullptr || map->columns < 1 || map->rows < 1) return false;
    const int32_t hx = map->WorldToHalfCell(worldX);
    const int32_t hy = map->WorldToHalfCell(worldY);
    // The radius is rounded to whole units first: 384, or 1.5, becomes 2. A result of 0 half-cells
    // still reveals the centre one.
    const int32_t r = map->WorldToHalfCell((radius8 + 128) >> 8);
    const int32_t r2 = r * r;
    // Only the loop ranges are clamped. Distances are measured from the true centre, so a centre
    // near or past the border does not shift the circle.
    const int32_t top = map->ClampHalfRow(hy - r);
    const int32_t bottom = map->ClampHalfRow(hy + r);
    const int32_t left = map->ClampHalfColumn(hx - r);
    const int32_t right = map->ClampHalfColumn(hx + r);
    bool changed = false;
    for (int32_t y = top; y <= bottom; ++y) {
        // With r at 2 an offset of (1, 1) gives 2, within 4, and is revealed, while (2, 1) gives 5
        // and is not.
        const int32_t dy2 = (y - hy) * (y - hy);
        // The cells of a row are contiguous, so its first cell is looked up once and indexed by x
        // >> 1, which the clamped range keeps inside the row.
        const MapCell* cells = dy2 <= r2 ? map->GetCell(0, y >> 1) : nullptr;
        if (cells == nullptr) continue;
        for (int32_t x = left; x <= right; ++x) {
            // Most of a circle lies over ground already seen: a cell with no fog left is passed by.
            if (cells[x >> 1].fogMask == 0 || dy2 + (x - hx) * (x - hx) > r2 || !IsHidden(x, y)) continue;
            Reveal(x, y);
            changed = true;
        }
    }
    return changed;
}

bool CFogOfWar::RevealAroundBuilding(const CMapBuilding* building) {
    const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
    if (type == nullptr) return false;
    return RevealCircle(building->CentreX(), building->CentreY(), int32_t{type->revealRadius} << 8);
}

bool CFogOfWar::RevealAroundCharacter(const CMapCharacter* character) {
    const CharacterType* type = character != nullptr ? character->GetType() : nullptr;
    if (type == nullptr) return false;
    return RevealCircle(character->CentreX(), character->CentreY(), int32_t{type->revealRadius} << 8);
}

void CFogOfWar::RevealZone(const char* zoneName) {
    if (map == nullptr) return;
    for (int32_t row = 0; row < map->rows; ++row) {
        for (int32_t column = 0; column < map->columns; ++column) {
            MapCell* cell = map->GetCell(column, row);
            // The mask is tested before the zone, so cells without fog cost no name comparison.
            if (cell->fogMask == 0 || !map->IsCellInZone(column, row, zoneName)) continue;
            cell->fogMask = 0;
            map->InvalidateCellArea(column, row);
        }
    }
}

bool CFogOfWar::AnyHidden(int32_t x0, int32_t y0) const {
    return IsHidden(x0, y0) || IsHidden(x0 + 1, y0) || IsHidden(x0, y0 + 1) || IsHidden(x0 + 1, y0 + 1);
}

int32_t CFogOfWar::GetEdgeMask(int32_t column, int32_t row) const {
    // The four blocks tile the 4 x 4 half-cells with the cell in the middle: cell (3, 2) reads
    // half-columns 5 to 8 and half-rows 3 to 6. Each block holds one of the cell's own half-cells
    // at its inner corner.
    const int32_t x = 2 * column;
    const int32_t y = 2 * row;
    return (AnyHidden(x - 1, y - 1) ? 8 : 0) | (AnyHidden(x + 1, y - 1) ? 4 : 0) |
           (AnyHidden(x - 1, y + 1) ? 2 : 0) | (AnyHidden(x + 1, y + 1) ? 1 : 0);
}
