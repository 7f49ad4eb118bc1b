#pragma once

#include <cstdint>

// A cell of a level's map. The level sources name the cells their scripts use ("spots"); the data build
// writes them into a header per level (level_spots/<Level>Spots.h of the build tree) as constants of this
// type, so a script and its map agree on a cell and a misspelt spot does not compile.
struct CellSpot {
    int32_t x = 0;
    int32_t y = 0;

    // The cell that many cells east (negative: west) and south (negative: north) of this one.
    constexpr CellSpot Offset(int32_t dx, int32_t dy) const { return {x + dx, y + dy}; }
};
