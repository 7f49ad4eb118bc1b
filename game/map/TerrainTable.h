#pragma once

#include <cstdint>

// The built-in ground kinds, in the order of their numbers (number = position + 1).
enum class TilePattern : uint8_t {
    // Full tiles only.
    kFullOnly,
    // Tile k spells 15 - k in corner bits (top-left first) up to tile 14, full tiles after it.
    kAllCorners,
    // The seven pictures of a rail or bridge piece.
    kTrackPieces,
};

struct TerrainRecord {
    const char* name;
    bool buildable;
    bool walkable;
    int32_t tileCount;
    TilePattern pattern;
    // The tile drawn as the plain ground of the type.
    int32_t baseTile;
};

constexpr int32_t kTerrainTypeCount = 17;
extern const TerrainRecord kTerrainTable[kTerrainTypeCount];

// Numbers of the types the map's own operations look for.
enum TerrainNumber : int32_t {
    kTerrainDryrock = 2,
    kTerrainGrass = 9,
    kTerrainRock = 11,
    kTerrainWater = 12,
    kTerrainDrybed = 13,
    kTerrainTrack = 14,
};

// The four corner codes of tile `index` of a type, as 0/1 bits in top-left, top-right, bottom-left,
// bottom-right order.
void TileCornerBits(const TerrainRecord& record, int32_t index, int8_t bits[4]);
