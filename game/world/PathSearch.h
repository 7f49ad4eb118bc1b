#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/DynArray.h"
#include "engine/core/Vec2.h"
#include "game/map/GameMap.h"
#include "game/world/PathOpenEntry.h"

// The two searches of a character's path over the map's half-cell grid. Both number the half-cells they
// reach in the grid's search mask (1 for the start) and walk back from the goal over falling numbers; the
// mask is left all zero again whatever the outcome. Paths run from the first half-cell after the start to the
// goal: a step is the column in the low byte and the row in the high byte, its waypoint the half-cell's
// centre in 24.8.
class CPathSearch {
public:
    struct Cell {
        int32_t column = 0;
        int32_t row = 0;
        bool operator==(const Cell&) const = default;
    };

    // The mask holds a step number in one byte beside the border's 255.
    static constexpr int32_t kMaxStep = 254;
    static constexpr int32_t kMaxWagonRing = 75;

    explicit CPathSearch(CGameMap& gameMap);

    // No character stands there and neither the terrain's nor a building's byte blocks it.
    bool IsPassable(int32_t column, int32_t row) const;
    // The terrain of the half-cell's corner of its cell can be walked on (as CGameMap::IsHalfCellWalkable).
    bool IsWalkable(int32_t column, int32_t row) const;
    // Each of the four side neighbours lies inside the grid and is passable: the covered wagon needs room.
    bool IsWagonClear(int32_t column, int32_t row) const;
    Vec2 HalfCellCentre(int32_t column, int32_t row) const;

    // Greedy best-first search: always expands the open half-cell nearest to the goal by Manhattan distance,
    // the newest among equally near ones. `open` is any list with that order of taking (Clear, IsEmpty, Push,
    // Pop). A step number past kMaxStep is never written, so a detour longer than that fails instead of
    // wrapping the mask byte. `expanded`, when given, receives every half-cell taken from the list in order.
    template <typename OpenList>
    bool BestFirst(OpenList& open, Cell start, Cell goal, CDynArray<uint16_t>& steps,
                   CDynArray<Vec2>& waypoints, std::vector<uint16_t>* expanded = nullptr);
    // Ring-limited breadth-first wavefront over wagon-clear half-cells, at most kMaxWagonRing rings.
    bool Wavefront(Cell start, Cell goal, CDynArray<uint16_t>& steps, CDynArray<Vec2>& waypoints);

    static uint16_t PackStep(int32_t column, int32_t row) {
        return static_cast<uint16_t>((column & 0xff) | ((row & 0xff) << 8));
    }

private:
    // Numbers the half-cell when it can be entered and is not numbered yet; the border reads as numbered.
    bool Claim(int32_t column, int32_t row, int32_t step);
    // Fills both lists from the numbered goal back to the half-cell numbered 2.
    bool BackTrack(Cell goal, CDynArray<uint16_t>& steps, CDynArray<Vec2>& waypoints);
    static int32_t Manhattan(int32_t column, int32_t row, Cell goal) {
        return std::abs(column - goal.column) + std::abs(row - goal.row);
    }

    CGameMap& map;
    CCellGrid& grid;
    // Walkability by terrain number: a search asks it of every half-cell it offers, and the map's terrain
    // types sit in a list.
    bool walkableTerrain[256] = {};
};

template <typename OpenList>
bool CPathSearch::BestFirst(OpenList& open, Cell start, Cell goal, CDynArray<uint16_t>& steps,
                            CDynArray<Vec2>& waypoints, std::vector<uint16_t>* expanded) {
    open.Clear();
    int32_t left = start.column;
    int32_t right = start.column;
    int32_t top = start.row;
    int32_t bottom = start.row;
    bool found = false;
    bool grown = true;
    grid.MaskAt(start.column, start.row) = 1;
    PathOpenEntry taken{0, static_cast<uint8_t>(start.column), static_cast<uint8_t>(start.row), 1};
    // The start never enters the list, so a search towards it would flood the map for nothing.
    if (start == goal) grown = false;
    while (grown) {
        if (taken.step < kMaxStep) {
            const int32_t nextStep = taken.step + 1;
            // West, east, north, south, south-west, south-east, north-west, north-east.
            static constexpr int32_t kOffers[8][2] = {{-1, 0}, {1, 0}, {0, -1},  {0, 1},
                                                      {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
            for (const auto& offer : kOffers) {
                const int32_t column = taken.column + offer[0];
                const int32_t row = taken.row + offer[1];
                if (!Claim(column, row, nextStep)) continue;
                const PathOpenEntry entry{static_cast<uint16_t>(Manhattan(column, row, goal)),
                                          static_cast<uint8_t>(column), static_cast<uint8_t>(row),
                                          static_cast<uint16_t>(nextStep)};
                if (!open.Push(entry)) {
                    grown = false;
                    break;
                }
            }
        }
        if (!grown || open.IsEmpty()) break;
        taken = open.Pop();
        if (expanded != nullptr) expanded->push_back(PackStep(taken.column, taken.row));
        left = std::min<int32_t>(left, taken.column);
        right = std::max<int32_t>(right, taken.column);
        top = std::min<int32_t>(top, taken.row);
        bottom = std::max<int32_t>(bottom, taken.row);
        if (taken.column == goal.column && taken.row == goal.row) {
            found = true;
            break;
        }
    }
    open.Clear();
    const bool tracked = found && BackTrack(goal, steps, waypoints);
    grid.ClearMaskRect(left - 1, top - 1, right + 1, bottom + 1);
    return tracked;
}
