/*
 * Draws the terrain sets into tile sheets and reads pixels back, holding the drawings to the set
 * order, tile counts and corner codes written here. The first test pins each set's place in
 * TerrainSets(), and the last one, which picks sets by index, relies on that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/art/Terrain.h"

namespace {

constexpr int kCell = 20;

TEST(TerrainArt, EverySetHasTheMapsTileCount) {
    const std::pair<const char*, size_t> counts[] = {
        {"dirt", 5},          {"dryrock", 18},     {"desert", 19},  {"reddirt", 16}, {"reddesert", 17},
        {"buildingdirt", 17}, {"forestfloor", 17}, {"prairie", 18}, {"grass", 18},   {"drygrass", 15},
        {"rock", 17},         {"water", 16},       {"drybed", 15},  {"track", 7},    {"trainbridge", 7},
        {"bridge", 7},        {"fogofwar", 16}};
    // Asserted, not just expected, since the loop below indexes TerrainSets() by the table's
    // length.
    ASSERT_EQ(TerrainSets().size(), std::size(counts));
    for (size_t i = 0; i < std::size(counts); ++i) {
        const TerrainSet& set = TerrainSets()[i];
        EXPECT_EQ(set.name, counts[i].first);
        EXPECT_EQ(set.corners.size(), counts[i].second) << set.name;
        const CCanvas sheet = DrawTerrainSheet(set, kCell);
        // Tiles lie side by side in one row: dirt's 5 tiles make a sheet 100 wide and 20 high.
        EXPECT_EQ(sheet.Width(), kCell * static_cast<int>(counts[i].second)) << set.name;
        EXPECT_EQ(sheet.Height(), kCell) << set.name;
    }
}

// Each tile must show its type exactly at the corners its code names, or the map's layers would stack the
// wrong tiles: opaque near a '1' corner, clear near a '0' corner.
TEST(TerrainArt, TilesShowTheirTypeAtTheCornersTheirCodesName) {
    // With kCell 20 the probes sit at 1 and 18, one pixel in from the edges, in the order of a
    // code's digits: top left, top right, bottom left, bottom right.
    const int inset = 1, far = kCell - 1 - inset;
    const std::pair<int, int> corners[4] = {{inset, inset}, {far, inset}, {inset, far}, {far, far}};
    for (const TerrainSet& set : TerrainSets()) {
        const CCanvas sheet = DrawTerrainSheet(set, kCell);
        for (size_t tile = 0; tile < set.corners.size(); ++tile) {
            for (int k = 0; k < 4; ++k) {
                const int x = static_cast<int>(tile) * kCell + corners[k].first;
                const uint8_t alpha = sheet.Get(x, corners[k].second).a;
                const bool shown = set.corners[tile][static_cast<size_t>(k)] == '1';
                // The two checks leave a gap between them: an alpha from 56 to 200 fails one or
                // the other whichever digit the code has, so a half-clear corner is refused.
                EXPECT_EQ(alpha > 200, shown)
                    << set.name << " tile " << tile << " corner " << k << " alpha " << int(alpha);
                EXPECT_EQ(alpha < 56, !shown) << set.name << " tile " << tile << " corner " << k;
            }
        }
    }
}

TEST(TerrainArt, PartialCodesFollowTheMapsOrder) {
    const TerrainSet& grass = TerrainSets()[8];
    EXPECT_EQ(grass.corners[0], "1111");
    EXPECT_EQ(grass.corners[7], "1000");
    EXPECT_EQ(grass.corners[14], "0001");
    EXPECT_EQ(grass.corners[15], "1111");
    // Index 13 is track in the first test's table; its code 0011 shows the type along the bottom
    // edge, 1100 along the top.
    const TerrainSet& track = TerrainSets()[13];
    const std::vector<std::string> linear = {"1111", "0001", "0011", "0010", "0100", "1100", "1000"};
    EXPECT_EQ(track.corners, linear);
}

}  // namespace
