/*
 * Lists the ground types as constant rows and works out which corners of a tile picture show its
 * type. A row's pattern decides how a tile index becomes a four-bit number, which is then split
 * into one 0/1 value per corner.
 */
#include "game/map/TerrainTable.h"

const TerrainRecord kTerrainTable[kTerrainTypeCount] = {
    {"dirt", true, true, 5, TilePattern::kFullOnly, 0},
    {"dryrock", false, true, 18, TilePattern::kAllCorners, 0},
    {"desert", true, true, 19, TilePattern::kAllCorners, 0},
    {"reddirt", true, true, 16, TilePattern::kAllCorners, 0},
    {"reddesert", true, true, 17, TilePattern::kAllCorners, 0},
    {"buildingdirt", true, true, 17, TilePattern::kAllCorners, 0},
    {"forestfloor", true, true, 17, TilePattern::kAllCorners, 0},
    {"prairie", true, true, 18, TilePattern::kAllCorners, 0},
    {"grass", true, true, 18, TilePattern::kAllCorners, 0},
    {"drygrass", true, true, 15, TilePattern::kAllCorners, 0},
    {"rock", false, true, 17, TilePattern::kAllCorners, 0},
    {"water", false, false, 16, TilePattern::kAllCorners, 0},
    {"drybed", false, false, 15, TilePattern::kAllCorners, 0},
    {"track", false, true, 7, TilePattern::kTrackPieces, 0},
    {"trainbridge", false, true, 7, TilePattern::kTrackPieces, 0},
    {"bridge", false, true, 7, TilePattern::kTrackPieces, 0},
    // The fog's plain tile is the last of its full variants.
    {"fogofwar", false, false, 16, TilePattern::kAllCorners, 15},
};

namespace {

// Rail and bridge pieces as four-bit numbers, top-left the highest bit.
constexpr uint8_t kTrackPieceBits[7] = {0b1111, 0b0001, 0b0011, 0b0010, 0b0100, 0b1100, 0b1000};

}  // namespace

void TileCornerBits(const TerrainRecord& record, int32_t index, int8_t bits[4]) {
    // Stays full for kFullOnly and for indexes beyond a pattern's range, so the extra tiles of a
    // type become more full variants.
    uint8_t value = 0b1111;
    if (record.pattern == TilePattern::kAllCorners && index >= 0 && index <= 14) {
        // Tile 5 gives 10, binary 1010: top-left and bottom-left. Index 14 is the limit because 15
        // would give 0, a tile without corners.
        value = static_cast<uint8_t>(15 - index);
    } else if (record.pattern == TilePattern::kTrackPieces && index >= 0 && index < 7) {
        value = kTrackPieceBits[index];
    }
    for (int32_t corner = 0; corner < 4; ++corner)
        bits[corner] = static_cast<int8_t>((value >> (3 - corner)) & 1);
}
