/*
 * Answers whether a half-cell can be entered and turns a numbered search mask into a path.
 * Wavefront spreads rings of numbers from the start itself, while the best-first search numbers
 * through Claim; both then have BackTrack follow the numbers down from the goal. They share the
 * grid's mask, which must be zero inside the border when a search begins and may be cleared only
 * after BackTrack has read it.
 */
#include "game/world/PathSearch.h"

#include <climits>

#include "game/map/MapCell.h"
#include "game/map/TerrainType.h"

CPathSearch::CPathSearch(CGameMap& gameMap) : map(gameMap), grid(gameMap.grid) {
    // Number 0 is skipped and so stays unwalkable, as does a number the map has no terrain type
    // for.
    for (int32_t number = 1; number < 256; ++number) {
        const TerrainType* type = map.GetTerrainType(number);
        walkableTerrain[number] = type != nullptr && type->walkable != 0;
    }
}

bool CPathSearch::IsWalkable(int32_t column, int32_t row) const {
    const MapCell* cell = map.GetCell(column >> 1, row >> 1);
    // The low bits pick the corner: half-cell (5, 3) lies in cell (2, 1) and reads corner 1 * 2 +
    // 1 = 3.
    return cell != nullptr && walkableTerrain[cell->corners[(row & 1) * 2 + (column & 1)]];
}

bool CPathSearch::IsPassable(int32_t column, int32_t row) const {
    const GridEntry* entry = grid.GetEntry(column, row);
    if (entry == nullptr || entry->character != nullptr) return false;
    return entry->passability != 1 && entry->passability != '1';
}

bool CPathSearch::IsWagonClear(int32_t column, int32_t row) const {
    return IsPassable(column - 1, row) && IsPassable(column + 1, row) && IsPassable(column, row - 1) &&
           IsPassable(column, row + 1);
}

Vec2 CPathSearch::HalfCellCentre(int32_t column, int32_t row) const {
    // With 64-pixel cells, column 3 gives 16 + 3 * 32 = 112 pixels, stored as 28672.
    const int32_t quarter = map.cellSize / 4;
    const int32_t half = map.cellSize / 2;
    return {(quarter + column * half) << 8, (quarter + row * half) << 8};
}

bool CPathSearch::Claim(int32_t column, int32_t row, int32_t step) {
    uint8_t& mark = grid.MaskAt(column, row);
    if (mark != 0 || !IsPassable(column, row) || !IsWalkable(column, row)) return false;
    mark = static_cast<uint8_t>(step);
    return true;
}

bool CPathSearch::BackTrack(Cell goal, CDynArray<uint16_t>& steps, CDynArray<Vec2>& waypoints) {
    const int32_t number = grid.MaskAt(goal.column, goal.row);
    // 0 means the goal was not reached and 1 that it is the start, which leaves no step to take.
    if (number <= 1 || number > kMaxStep) return false;
    steps.RemoveAll();
    waypoints.RemoveAll();
    for (int32_t i = 0; i < number - 1; ++i) {
        if (!steps.Add(0) || !waypoints.Add(Vec2{})) return false;
    }
    Cell at = goal;
    for (int32_t i = number;; --i) {
        // Number n lands at index n - 2, so a goal numbered 4 fills indices 2, 1 and 0. The walk
        // ends at number 2, so the start need not be passable.
        steps[i - 2] = PackStep(at.column, at.row);
        waypoints[i - 2] = HalfCellCentre(at.column, at.row);
        if (i == 2) return true;
        int32_t best = INT32_MAX;
        Cell next = at;
        for (const auto& offset : map.neighbourOffsets) {
            const int32_t column = at.column + offset[0];
            const int32_t row = at.row + offset[1];
            if (!grid.Contains(column, row) || !IsPassable(column, row)) continue;
            if (grid.MaskAt(column, row) != i - 1) continue;
            const int32_t length = offset[0] * offset[0] + offset[1] * offset[1];
            // Among neighbours with the right number a side step (1) beats a diagonal (2); on a
            // tie the earlier offset stays.
            if (length < best) {
                best = length;
                next = {column, row};
            }
        }
        if (best == INT32_MAX) return false;
        at = next;
    }
}

bool CPathSearch::Wavefront(Cell start, Cell goal, CDynArray<uint16_t>& steps, CDynArray<Vec2>& waypoints) {
    grid.MaskAt(start.column, start.row) = 1;
    bool reached = false;
    int32_t ring = 2;
    for (; ring <= kMaxWagonRing && start != goal; ++ring) {
        bool numbered = false;
        const int32_t top = std::max(0, start.row - ring);
        const int32_t bottom = std::min(grid.height - 1, start.row + ring);
        const int32_t left = std::max(0, start.column - ring);
        const int32_t right = std::min(grid.width - 1, start.column + ring);
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column) {
                uint8_t& mark = grid.MaskAt(column, row);
                if (mark != 0 || !IsPassable(column, row) || !IsWalkable(column, row)) continue;
                if (!IsWagonClear(column, row)) continue;
                // Marks made in this pass carry ring, not ring - 1, so the scan order cannot
                // spread a number twice in one pass.
                bool touches = false;
                for (const auto& offset : map.neighbourOffsets)
                    touches = touches || grid.MaskAt(column + offset[0], row + offset[1]) == ring - 1;
                if (!touches) continue;
                mark = static_cast<uint8_t>(ring);
                numbered = true;
                reached = reached || Cell{column, row} == goal;
            }
        }
        if (reached || !numbered) break;
    }
    const bool tracked = reached && BackTrack(goal, steps, waypoints);
    // When the last permitted ring has run, the counter stands at 76 and is cut back to 75.
    const int32_t radius = std::min(ring, kMaxWagonRing);
    grid.ClearMaskRect(start.column - radius, start.row - radius, start.column + radius, start.row + radius);
    return tracked;
}
