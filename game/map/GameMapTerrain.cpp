/*
 * Reads and edits the terrain stored at the corners of map cells. A cell holds four terrain
 * numbers, one a corner, and neighbouring cells hold their own copies of the grid point they
 * share, so a change to a point has to reach up to four cells. Numbers count from 1 and 0 means no
 * terrain. Queries turn a number into its TerrainType to learn what may be walked or built on,
 * while edits go through SetCornerTerrain, which writes the copies and then refreshes the layers
 * and passability of the cells around the point.
 */
#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/common/Footprint.h"
#include "game/map/GameMap.h"
#include "game/map/TerrainTable.h"
#include "game/map/TerrainTileset.h"
#include "game/map/TerrainType.h"

namespace {

// The grounds that ApplyTerrainPattern turns into grass; a point of other terrain makes it change
// nothing.
bool IsDryGround(uint8_t number) {
    return number == kTerrainDryrock || number == kTerrainRock || number == kTerrainDrybed;
}

}  // namespace

// Number 1 is the list's item 0. Zero and numbers past the end give null, so callers can pass a
// corner's number unchecked.
TerrainType* CGameMap::GetTerrainType(int32_t number) const {
    if (number <= 0 || number > terrainTypes.count) return nullptr;
    return terrainTypes.GetAt(number - 1);
}

// Counts along with the iterator to return a 1-based number that fits GetTerrainType directly;
// SetCornerTerrain wants one less. With duplicate names the first wins, and 0 means not found.
int32_t CGameMap::FindTerrainIndex(const char* name) const {
    int32_t number = 1;
    for (LinkedListIter<TerrainType*> it = CLinkedList<TerrainType*>::Begin(&terrainTypes); it.IsValid();
         ++number) {
        if (it.Next()->name.Equals(name)) return number;
    }
    return 0;
}

// The layers are cleared before the tileset test, so a cell without a tileset keeps no pointers
// from an earlier tiling.
void CGameMap::RetileCell(MapCell& cell) {
    cell.layerCount = 0;
    std::fill(std::begin(cell.layers), std::end(cell.layers), nullptr);
    if (tileset == nullptr) return;
    static_assert(MapCell::kMaxLayers == 4, "a layer for each corner");
    cell.layerCount = static_cast<uint8_t>(tileset->FindCellLayers(cell.corners, cell.layers));
}

// The corner comes as a single bit (1, 2, 4 or 8); zero or a combination of bits is answered with
// false.
bool CGameMap::IsCornerBuildable(int32_t column, int32_t row, int32_t cornerFlag) const {
    int32_t corner = -1;
    switch (cornerFlag) {
        case 1:
            corner = kCornerTopLeft;
            break;
        case 2:
            corner = kCornerTopRight;
            break;
        case 4:
            corner = kCornerBottomLeft;
            break;
        case 8:
            corner = kCornerBottomRight;
            break;
        default:
            return false;
    }
    const MapCell* cell = GetCell(column, row);
    if (cell == nullptr || cell->corners[corner] > kTerrainNumberLimit) return false;
    const TerrainType* type = GetTerrainType(cell->corners[corner]);
    return type != nullptr && type->buildable != 0;
}

// The upper bits of a half-cell coordinate give the cell, the lowest bit the side. Half cell (5,
// 2) lies in cell (2, 1) and reads corner 0 * 2 + 1 = 1. Off the map the answer is 0, which has no
// terrain type.
uint8_t CGameMap::CornerOfHalfCell(int32_t halfColumn, int32_t halfRow) const {
    const MapCell* cell = GetCell(halfColumn >> 1, halfRow >> 1);
    if (cell == nullptr) return 0;
    return cell->corners[(halfRow & 1) * 2 + (halfColumn & 1)];
}

bool CGameMap::IsHalfCellWalkable(int32_t halfColumn, int32_t halfRow) const {
    const TerrainType* type = GetTerrainType(CornerOfHalfCell(halfColumn, halfRow));
    return type != nullptr && type->walkable != 0;
}

// Answers -1 off the map, 1 where nobody can walk, 2 where one can walk but not build, and 0 where
// both are possible. A corner without a terrain type counts as blocked.
int32_t CGameMap::GetHalfCellTerrainPassability(int32_t halfColumn, int32_t halfRow) const {
    if (!grid.Contains(halfColumn, halfRow) || GetCell(halfColumn >> 1, halfRow >> 1) == nullptr) return -1;
    const TerrainType* type = GetTerrainType(CornerOfHalfCell(halfColumn, halfRow));
    if (type == nullptr || type->walkable == 0) return 1;
    return type->buildable != 0 ? 0 : 2;
}

// One water corner is enough.
bool CGameMap::IsWaterCell(int32_t column, int32_t row) const {
    const MapCell* cell = GetCell(column, row);
    if (cell == nullptr) return false;
    return std::any_of(std::begin(cell->corners), std::end(cell->corners),
                       [](uint8_t number) { return number == kTerrainWater; });
}

// Counts among the four copies of the single point (x, y), not among the corners of one cell.
// Points on the map's outer edge give 0, because they lack cells on some side.
int32_t CGameMap::CountCornersOfTerrain(int32_t x, int32_t y, const char* terrainName) const {
    if (x < 1 || y < 1 || x >= columns || y >= rows) return 0;
    const int32_t number = FindTerrainIndex(terrainName);
    if (number == 0) return 0;
    const uint8_t looks[4] = {
        GetCell(x, y)->corners[kCornerTopLeft], GetCell(x, y - 1)->corners[kCornerBottomLeft],
        GetCell(x - 1, y - 1)->corners[kCornerBottomRight], GetCell(x - 1, y)->corners[kCornerTopRight]};
    return static_cast<int32_t>(std::count(std::begin(looks), std::end(looks), number));
}

int32_t CGameMap::ClassifyShorePoint(int32_t worldX, int32_t worldY) const {
    // The nearest corner point must have cells on every side of it.
    if (columns < 2 || rows < 2) return 0;
    // Rounds to the nearest grid point: a position in the second half of cell 3 has an odd half
    // cell, 7, and gives point 4. The size test above also keeps the clamp's upper bound from
    // falling below 1.
    const int32_t x = std::clamp(WorldToCell(worldX) + (WorldToHalfCell(worldX) & 1), 1, columns - 1);
    const int32_t y = std::clamp(WorldToCell(worldY) + (WorldToHalfCell(worldY) & 1), 1, rows - 1);
    auto water = [this](int32_t column, int32_t row, int32_t corner) {
        return GetCell(column, row)->corners[corner] == kTerrainWater;
    };
    // Across the point eastwards: A and C describe point (x, y), B and D point (x + 1, y).
    const bool a = water(x, y - 1, kCornerBottomLeft);
    const bool b = water(x, y - 1, kCornerBottomRight);
    const bool c = water(x, y, kCornerTopLeft);
    const bool d = water(x, y, kCornerTopRight);
    // Exactly two wet looks, both at the same point, make a shore: 3 has water at the west point
    // and 4 at the east one. A diagonal pair means that the copies of a point disagree, and ends
    // the search with 0.
    if (a + b + c + d == 2) {
        if ((a && d) || (b && c)) return 0;
        if (a && c) return 3;
        if (b && d) return 4;
    }
    // Southwards: E and C describe point (x, y), F and G point (x, y + 1).
    const bool e = water(x - 1, y, kCornerTopRight);
    const bool f = water(x - 1, y, kCornerBottomRight);
    const bool g = water(x, y, kCornerBottomLeft);
    // Reached only when the eastward test found no shore, so that one wins where both would fit.
    // Here 1 has water at the north point and 2 at the south one.
    if (e + c + f + g == 2) {
        if ((e && g) || (c && f)) return 0;
        if (e && c) return 1;
        if (f && g) return 2;
    }
    return 0;
}

// Only the upper corners of the first column are looked at, so a track must reach the map's left
// edge to be found. The world y of the row's top is appended; what the list already holds stays.
void CGameMap::CollectTrackRows(CDynArray<int32_t>& out) const {
    for (int32_t row = 0; row < rows; ++row) {
        const MapCell* first = GetCell(0, row);
        if (first == nullptr) continue;
        if (first->corners[kCornerTopLeft] == kTerrainTrack ||
            first->corners[kCornerTopRight] == kTerrainTrack)
            out.Add(row * cellSize);
    }
}

// Takes a zero-based type index, one less than the number stored. The null tests let points on the
// map's edge through, where fewer than four cells share the point.
void CGameMap::SetCornerTerrain(int32_t x, int32_t y, int32_t typeIndex) {
    const auto number = static_cast<uint8_t>(typeIndex + 1);
    struct Share {
        int32_t column;
        int32_t row;
        int32_t corner;
    };
    const Share shares[4] = {{x, y, kCornerTopLeft},
                             {x, y - 1, kCornerBottomLeft},
                             {x - 1, y - 1, kCornerBottomRight},
                             {x - 1, y, kCornerTopRight}};
    for (const Share& share : shares) {
        if (MapCell* cell = GetCell(share.column, share.row)) cell->corners[share.corner] = number;
    }
    // Retiling picks layers from a cell's corners, so it has to come after the writes.
    const int32_t retileOrder[4][2] = {{x, y}, {x - 1, y}, {x, y - 1}, {x - 1, y - 1}};
    for (const auto& at : retileOrder) {
        if (MapCell* cell = GetCell(at[0], at[1])) RetileCell(*cell);
    }
    const int32_t passOrder[4][2] = {{x, y}, {x - 1, y}, {x - 1, y - 1}, {x, y - 1}};
    for (const auto& at : passOrder) {
        if (GetCell(at[0], at[1]) != nullptr) RecomputeCellPassability(at[0], at[1]);
    }
}

void CGameMap::ApplyTerrainPattern(const CFootprint& pattern, int32_t halfColumn, int32_t halfRow) {
    if (pattern.rowPointers == nullptr || columns < 1 || rows < 1) return;
    // The pattern begins two cells up and left of the given half cell: half column 10 is cell 5,
    // so five pattern columns cover cells 3 to 7.
    const int32_t startColumn = (halfColumn >> 1) - 2;
    const int32_t startRow = (halfRow >> 1) - 2;
    const int32_t firstColumn = halfColumn < 4 ? 0 : std::min(startColumn, columns - 1);
    const int32_t firstRow = halfRow < 4 ? 0 : std::min(startRow, rows - 1);
    // The ends are exclusive and stop at the last column and row, so cell (c + 1, r + 1) used
    // below still lies on the map.
    const int32_t endColumn = std::clamp(startColumn + pattern.columns, 0, columns - 1);
    const int32_t endRow = std::clamp(startRow + pattern.rows, 0, rows - 1);
    for (int32_t i = 0; firstRow + i < endRow && i < pattern.rows; ++i) {
        for (int32_t j = 0; firstColumn + j < endColumn && j < pattern.columns; ++j) {
            if (pattern.rowPointers[i][j] != 1) continue;
            const int32_t c = firstColumn + j;
            const int32_t r = firstRow + i;
            // Four looks at the point below-right of the cell, each through one of the cells sharing it;
            // every dry look turns one of the four points around the cell's lower-right corner into grass.
            const int32_t looks[4][5] = {{c, r, kCornerBottomRight, c, r},
                                         {c, r + 1, kCornerTopRight, c, r + 1},
                                         {c + 1, r, kCornerBottomLeft, c + 1, r},
                                         {c + 1, r + 1, kCornerTopLeft, c + 1, r + 1}};
            // The order matters: the last look overwrites the very point that all four read, and
            // placed earlier it would show grass to the others. Going row by row also keeps later
            // squares from reading grass laid by earlier ones.
            for (const auto& look : looks) {
                const MapCell* cell = GetCell(look[0], look[1]);
                if (cell != nullptr && IsDryGround(cell->corners[look[2]]))
                    SetCornerTerrain(look[3], look[4], kTerrainGrass - 1);
            }
        }
    }
    InvalidateTileCache();
}

// Cell (3, 2) covers half cells (6, 4) to (7, 5); those outside the grid are skipped.
void CGameMap::RecomputeCellPassability(int32_t column, int32_t row) {
    const int32_t order[4][2] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    for (const auto& at : order) {
        if (grid.Contains(2 * column + at[0], 2 * row + at[1]))
            RecomputeHalfCellPassability(2 * column + at[0], 2 * row + at[1]);
    }
}
