#pragma once

#include <string>
#include <vector>

#include "tools/art/Canvas.h"

// One terrain set: its name (the sprite set is "terrain_" + name) and its tiles' corner patterns, each four
// characters '0' or '1' for top-left, top-right, bottom-left, bottom-right, in the order the map reads them.
struct TerrainSet {
    std::string name;
    std::vector<std::string> corners;
};

// The 17 sets, in the map's order of terrain numbers.
const std::vector<TerrainSet>& TerrainSets();

// A sheet of one row of square tiles, cell pixels each. Partial tiles are transparent where their corners
// show nothing and blend smoothly across the cell towards the corners they show.
CCanvas DrawTerrainSheet(const TerrainSet& set, int cell);
