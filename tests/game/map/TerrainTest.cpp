/*
 * Checks the terrain of a map from its tiles up to the queries on it. The first tests load the
 * tileset and look at corner codes, names and failed loads; the next retile cells and compare the
 * stack of layers each corner combination gives. The rest change or read corner points and follow
 * the effect on neighbouring cells, passability, shores, track rows and irrigation. Maps are
 * mostly written as pictures with one character a corner point, so a picture of 5 x 4 points makes
 * a map of 4 x 3 cells. A point inside the map is stored once in each of the four cells around it,
 * and those copies have to stay equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/Application.h"
#include "game/common/Footprint.h"
#include "game/map/TerrainTable.h"
#include "game/map/TerrainTile.h"
#include "game/map/TerrainTileset.h"
#include "game/map/TerrainType.h"
#include "tests/game/map/MapPicture.h"

namespace {

// A tile's corner codes as 0/1 characters, top-left first.
std::string CodeText(const TerrainTile& tile) {
    // Codes hold 0 or the number of the terrain type, so any nonzero code becomes '1' and the text
    // can be compared across types.
    std::string text;
    for (int8_t code : tile.codes)
        text += code != 0 ? '1' : '0';
    return text;
}

// The layers of a cell as "<type char><codes>" separated by spaces: "g1111 w1000".
std::string LayerText(const MapCell& cell) {
    std::string text;
    for (int32_t k = 0; k < cell.layerCount; ++k) {
        const TerrainTile& tile = *cell.layers[k];
        int32_t number = 0;
        // The type is read off the codes themselves: a nonzero code is the type's number, and the
        // corners of one tile share it. A water tile with only its first code set gives "w1000".
        for (int8_t code : tile.codes)
            number = code != 0 ? code : number;
        if (!text.empty()) text += ' ';
        text += TerrainChar(number) + CodeText(tile);
    }
    return text;
}

TEST(TerrainTileset, EveryTypeHasItsTilesWithCodesScaledByItsNumber) {
    CTestMap test;
    ASSERT_TRUE(test.map.Init());
    const CTerrainTileset& tiles = *test.map.tileset;
    EXPECT_EQ(tiles.listCount, 18);
    // Types are numbered from 1 while the table and tileCounts start at 0, hence number - 1 for
    // both.
    for (int32_t number = 1; number <= kTerrainTypeCount; ++number) {
        const TerrainRecord& record = kTerrainTable[number - 1];
        ASSERT_EQ(tiles.tileCounts[number - 1], record.tileCount) << record.name;
        int32_t bases = 0;
        for (int32_t j = 0; j < record.tileCount; ++j) {
            const TerrainTile* tile = tiles.GetTile(number, j);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(std::string(tile->name.CStr()), record.name + std::to_string(j));
            EXPECT_NE(tile->frame, nullptr);
            for (int8_t code : tile->codes)
                EXPECT_TRUE(code == 0 || code == number) << record.name << j;
            // Adding the base flags and expecting 1 proves that a type has exactly one base tile.
            bases += tile->base;
        }
        EXPECT_EQ(bases, 1) << record.name;
        EXPECT_EQ(CodeText(*tiles.GetTile(number, record.baseTile)), "1111") << record.name;
        EXPECT_EQ(tiles.GetTile(number, record.tileCount), nullptr);
    }
    // The list at index 17 exists but holds no tiles, and numbers outside 1 to 18 or a negative
    // index have to give null instead of reading past the lists.
    EXPECT_EQ(tiles.tileCounts[17], 0);
    EXPECT_EQ(tiles.GetTile(0, 0), nullptr);
    EXPECT_EQ(tiles.GetTile(19, 0), nullptr);
    EXPECT_EQ(tiles.GetTile(1, -1), nullptr);
}

TEST(TerrainTileset, PatternFamiliesSpellTheirCorners) {
    CTestMap test;
    ASSERT_TRUE(test.map.Init());
    const CTerrainTileset& tiles = *test.map.tileset;
    struct Case {
        int32_t number;
        int32_t index;
        const char* codes;
    };
    // The codes run top-left, top-right, bottom-left, bottom-right, so tile 1 of type 9, "1110",
    // leaves out just the bottom-right corner. The same tile index spells different corners in
    // different types: index 1 is "0001" in type 14.
    for (const Case& c :
         {Case{1, 4, "1111"}, Case{9, 0, "1111"}, Case{9, 1, "1110"}, Case{9, 7, "1000"}, Case{9, 14, "0001"},
          Case{9, 15, "1111"}, Case{3, 18, "1111"}, Case{14, 1, "0001"}, Case{14, 2, "0011"},
          Case{15, 5, "1100"}, Case{16, 6, "1000"}, Case{17, 15, "1111"}}) {
        EXPECT_EQ(CodeText(*tiles.GetTile(c.number, c.index)), c.codes) << c.number << "/" << c.index;
    }
    // The base tile need not be the first one: for type 17 it is tile 15.
    EXPECT_EQ(tiles.GetTile(17, 15)->base, 1);
    EXPECT_EQ(tiles.GetTile(17, 0)->base, 0);
}

TEST(TerrainTileset, MissingOrUnloadedSetFailsTheLoad) {
    CTestMap missing;
    missing.app.bank.Remove("terrain_bridge");
    EXPECT_FALSE(missing.map.Init());

    CTestMap unloaded;
    CImageResource* set = unloaded.app.bank.Find("terrain_rock");
    ASSERT_NE(set, nullptr);
    // The sprite set is in the bank but counts as not loaded, which has to fail the load just like
    // a set that is absent. The count is restored afterwards so the set leaves the test as it
    // came.
    set->loadedCount = 0;
    EXPECT_FALSE(unloaded.map.Init());
    set->loadedCount = set->frameCount;
}

// Layers of two tiles are merged when their names match, so the tileset must tell whether any names do.
TEST(TerrainTileset, TellsWhetherTwoTilesShareAName) {
    CTestMap shipped;
    ASSERT_TRUE(shipped.map.Init());
    EXPECT_FALSE(shipped.map.tileset->namesShared);

    struct Case {
        const char* first;
        const char* second;
        bool shared;
    };
    // The second type takes the table's second record, eighteen tiles, so "dirt" spells dirt0 .. dirt17.
    for (const Case& c :
         {Case{"dirt", "dryrock", false}, Case{"dirt", "dirt", true}, Case{"reddirt", "dirt", false}}) {
        // A type's tiles are named by the type's name plus an index, so two types called "dirt"
        // both make a dirt0. "reddirt" and "dirt" share an ending but no whole name.
        CLinkedList<TerrainType*> types;
        types.AddTail(new TerrainType(c.first, true, true));
        types.AddTail(new TerrainType(c.second, true, true));
        CTerrainTileset tiles(&shipped.map);
        EXPECT_TRUE(tiles.Load(&shipped.app, types)) << c.first << "/" << c.second;
        EXPECT_EQ(tiles.namesShared, c.shared) << c.first << "/" << c.second;
        // Freeing clears the flag too, so a later load does not start from an old answer.
        tiles.Free();
        EXPECT_FALSE(tiles.namesShared);
        // The list holds plain pointers and the types belong to the test. They are deleted after
        // the tileset is freed, and Next() steps on before the returned type is gone.
        for (LinkedListIter<TerrainType*> it = CLinkedList<TerrainType*>::Begin(&types); it.IsValid();)
            delete it.Next();
    }
}

TEST(TerrainRetile, CornerCombinationsGiveTheirLayers) {
    struct Case {
        const char* corners;
        const char* layers;
    };
    // Two points a line, top-left then top-right over bottom-left then bottom-right.
    const Case cases[] = {
        {"gg\ngg", "g1111 g1111 g1111 g1111"},
        {"wg\ngg", "g1111 g1111 g1111 w1000"},
        {".g\ng.", ".1111 .1111 g0110 g0110"},
        {"..\n.w", ".1111 .1111 .1111 w0001"},
        {".g\nwR", ".1111 g0100 R0001 w0010"},
        {"Rw\nk.", ".1111 k0010 R1000 w0100"},
        // Track has no picture for two opposite corners, so the layering stops below it.
        {"t.\n.t", ".1111 .1111"},
        {"tt\n..", ".1111 .1111 t1100 t1100"},
    };
    for (const Case& c : cases) {
        CTestMap test;
        ASSERT_TRUE(test.CreateFromCorners(c.corners)) << c.corners;
        // Two points each way enclose a single cell, so the whole result is in cell (0, 0).
        const MapCell& cell = *test.map.GetCell(0, 0);
        EXPECT_EQ(LayerText(cell), c.layers) << c.corners;
    }
}

TEST(TerrainRetile, FullLayersDrawTheBaseTileOrAVariant) {
    CTestMap test;
    ASSERT_TRUE(test.Create(40, 40));
    int32_t base = 0;
    int32_t layers = 0;
    for (int32_t row = 0; row < 40; ++row) {
        for (int32_t column = 0; column < 40; ++column) {
            MapCell& cell = *test.map.GetCell(column, row);
            // The corners are written straight into the cell and then retiled, so neighbouring
            // cells play no part in the count.
            for (uint8_t& corner : cell.corners)
                corner = kTerrainGrass;
            test.map.RetileCell(cell);
            ASSERT_EQ(cell.layerCount, 4);
            for (const TerrainTile* tile : cell.layers) {
                ASSERT_EQ(CodeText(*tile), "1111");
                base += tile->base;
                ++layers;
            }
        }
    }
    // Half the layers take the base tile outright; the rest pick among the four full tiles (the base
    // among them), so about five in eight are the base.
    EXPECT_GT(base, layers * 5 / 8 - layers / 10);
    EXPECT_LT(base, layers * 5 / 8 + layers / 10);
}

// The tile a layer takes, and the random draws spent on it, are those of going through the type's tiles in
// their order: the base tile when the variant draw misses, else one of the first 32 that show the layer on
// its corners. Every layer type against corners of the types around it, each from the same seed.
TEST(TerrainRetile, ALayerTakesItsTileFromTheTypesTilesInTheirOrder) {
    CTestMap test;
    ASSERT_TRUE(test.map.Init());
    const CTerrainTileset& tiles = *test.map.tileset;
    // A plain scan that serves as the reference for FindTileLayer. Once every corner is of this
    // type or higher the layer counts as covered and needs a full tile; otherwise a tile's code
    // must be set just where the corner is of this type.
    auto scanned = [&](int32_t type, const int32_t corners[4]) -> const TerrainTile* {
        const bool covered = std::all_of(corners, corners + 4, [type](int32_t c) { return c >= type; });
        std::vector<const TerrainTile*> matches;
        const TerrainTile* base = nullptr;
        for (int32_t j = 0; j < tiles.tileCounts[type - 1] && matches.size() < 32; ++j) {
            const TerrainTile* tile = tiles.GetTile(type, j);
            bool fits = true;
            for (int32_t k = 0; k < 4; ++k)
                fits = fits && tile->codes[k] == (covered || corners[k] == type ? type : 0);
            if (!fits) continue;
            matches.push_back(tile);
            if (tile->base != 0) base = tile;
        }
        // With no match the scan leaves before drawing a random number, so a failed search must
        // not use one up either.
        if (matches.empty()) return nullptr;
        // The order of the two conditions matters: the draw out of 1000 comes first and is spent
        // even when there is no base tile. A second draw follows only when picking among the
        // matches.
        if (CApplication::RandomInt(1000) >= TerrainType::kVariantChance || base == nullptr)
            return matches[static_cast<size_t>(
                CApplication::RandomInt(static_cast<int32_t>(matches.size())))];
        return base;
    };
    int32_t found = 0;
    for (int32_t type = 1; type <= kTerrainTypeCount; ++type) {
        // Values below, at and above the type, and 0 for no terrain. For type 1 the first two are
        // both 0.
        const int32_t near[4] = {0, type - 1, type, type + 1};
        for (int32_t pick = 0; pick < 256; ++pick) {
            // pick is read as four digits of two bits, so 0 to 255 covers each combination of the
            // four values. For pick 27 the digits are 3, 2, 1, 0, which gives type + 1, type, type
            // - 1 and 0.
            const int32_t corners[4] = {near[pick & 3], near[(pick >> 2) & 3], near[(pick >> 4) & 3],
                                        near[pick >> 6]};
            std::srand(static_cast<unsigned>(type * 256 + pick));
            const TerrainTile* expected = scanned(type, corners);
            // The number that comes next depends on how many were drawn before it. Comparing it
            // after both searches shows that they spent the same number of draws, even where they
            // chose the same tile.
            const int nextExpected = std::rand();
            // Seeding again with the same value lets the second search start from the same random
            // sequence.
            std::srand(static_cast<unsigned>(type * 256 + pick));
            const TerrainTile* tile =
                tiles.FindTileLayer(type, corners[0], corners[1], corners[2], corners[3]);
            ASSERT_EQ(tile, expected) << "type " << type << " corners " << pick;
            ASSERT_EQ(std::rand(), nextExpected) << "type " << type << " corners " << pick;
            found += tile != nullptr ? 1 : 0;
        }
    }
    // Guards against a test that passes because both searches find nothing.
    EXPECT_GT(found, kTerrainTypeCount * 100);
}

TEST(TerrainCorners, PointChangeRetilesExactlyTheCellsSharingIt) {
    struct Case {
        int32_t x;
        int32_t y;
        const char* touched;
    };
    const Case cases[] = {
        {2, 1, "\n.xx.\n.xx.\n...."}, {0, 0, "\nx...\n....\n...."}, {4, 3, "\n....\n....\n...x"},
        {4, 1, "\n...x\n...x\n...."}, {1, 3, "\n....\n....\nxx.."},
    };
    for (const Case& c : cases) {
        CTestMap test;
        ASSERT_TRUE(test.Create(4, 3));
        // With the layer counts cleared, a cell that has layers afterwards must have been retiled
        // by the change.
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 4; ++column)
                test.map.GetCell(column, row)->layerCount = 0;
        // SetCornerTerrain takes the type counted from 0, unlike the corners themselves, which
        // hold it counted from 1. Point (2, 1) is shared by columns 1 and 2 of rows 0 and 1; point
        // (0, 0) belongs to one cell.
        test.map.SetCornerTerrain(c.x, c.y, kTerrainWater - 1);
        EXPECT_EQ(CellPicture(test.map, [](const MapCell& cell) { return cell.layerCount > 0 ? 'x' : '.'; }),
                  c.touched)
            << c.x << "," << c.y;
        EXPECT_TRUE(CornersAgree(test.map));
        // Points run one further than cells in both directions, so the last ones are brought back
        // to the last cell: (4, 3) looks at cell (3, 2).
        EXPECT_EQ(test.map.GetCell(std::min(c.x, 3), std::min(c.y, 2))->layerCount, 4);
    }
}

TEST(TerrainCorners, PictureRoundTripsAndEveryCopyAgrees) {
    const char* corners = R"(
        ..gww
        kgwwR
        ttttt
        yBFDp)";
    CTestMap test;
    ASSERT_TRUE(test.CreateFromCorners(corners));
    EXPECT_EQ(CornerPicture(test.map), Picture(corners));
    EXPECT_TRUE(CornersAgree(test.map));
}

TEST(TerrainPassability, CornerTypesBlockCoverOrFreeTheirHalfCells) {
    CTestMap test;
    ASSERT_TRUE(test.CreateFromCorners(R"(
        .wR
        kDF
        tg.)"));
    // A half-cell takes the terrain of the corner it touches, so 3 x 3 points give 4 x 4
    // half-cells and the middle point D fills the four in the centre. '#' blocks, while '+' and
    // '.' can be walked on.
    EXPECT_EQ(GridPicture(test.map), Picture(R"(
        .##+
        +###
        +###
        +...)"));
    EXPECT_TRUE(test.map.IsHalfCellWalkable(0, 0));
    EXPECT_FALSE(test.map.IsHalfCellWalkable(1, 0));
    EXPECT_TRUE(test.map.IsHalfCellWalkable(3, 0));
    EXPECT_FALSE(test.map.IsHalfCellWalkable(2, 2));
    // The grid is four half-cells wide, so column 4 is the first one outside; outside answers -1,
    // distinct from the values of the terrain.
    EXPECT_EQ(test.map.GetHalfCellTerrainPassability(4, 0), -1);
    EXPECT_EQ(test.map.GetHalfCellTerrainPassability(0, -1), -1);
}

TEST(TerrainQueries, CornerBuildableTakesOneCornerFlag) {
    CTestMap test;
    ASSERT_TRUE(test.CreateFromCorners("gR\nwb"));
    struct Case {
        int32_t flag;
        bool buildable;
    };
    // Bits 1, 2, 4 and 8 stand for the corners in their usual order, here g, R, w and b. A mix
    // such as 3, no bit, or a bit beyond the fourth is refused, even where one of the corners
    // could be built on.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{4, false}, Case{8, true}, Case{3, false},
                          Case{0, false}, Case{16, false}}) {
        EXPECT_EQ(test.map.IsCornerBuildable(0, 0, c.flag), c.buildable) << c.flag;
    }
    EXPECT_FALSE(test.map.IsCornerBuildable(1, 0, 1));
    // A corner number past the last type that has tiles counts as not buildable.
    test.map.GetCell(0, 0)->corners[kCornerTopLeft] = 18;
    EXPECT_FALSE(test.map.IsCornerBuildable(0, 0, 1));
}

TEST(TerrainQueries, CountCornersAndWaterCells) {
    CTestMap test;
    ASSERT_TRUE(test.CreateFromCorners(R"(
        www.
        ww..
        ....)"));
    // The count is over the copies of one point in the four cells around it, so an inner water
    // point gives 4. Points on the border give 0 even when they are water, as (0, 1) and (1, 0)
    // show.
    EXPECT_EQ(test.map.CountCornersOfTerrain(1, 1, "water"), 4);
    EXPECT_EQ(test.map.CountCornersOfTerrain(2, 1, "water"), 0);
    EXPECT_EQ(test.map.CountCornersOfTerrain(2, 1, "dirt"), 4);
    EXPECT_EQ(test.map.CountCornersOfTerrain(0, 1, "water"), 0);
    EXPECT_EQ(test.map.CountCornersOfTerrain(1, 0, "water"), 0);
    EXPECT_EQ(test.map.CountCornersOfTerrain(1, 1, "lava"), 0);
    // Changes a single copy of point (1, 1), the one in cell (1, 1), so three water copies are
    // left.
    test.map.GetCell(1, 1)->corners[kCornerTopLeft] = 1;
    EXPECT_EQ(test.map.CountCornersOfTerrain(1, 1, "water"), 3);
    EXPECT_TRUE(test.map.IsWaterCell(1, 0));
    // One water corner is enough: cell (2, 0) has water at its top left alone.
    EXPECT_TRUE(test.map.IsWaterCell(2, 0));
    EXPECT_FALSE(test.map.IsWaterCell(2, 1));
}

TEST(TerrainQueries, ShorePointsByTheWaterAround) {
    struct Case {
        const char* corners;
        int32_t worldX;
        int32_t worldY;
        int32_t shore;
    };
    // A 2 x 2 map; its one inner point (1, 1) lies at world (20, 20), with (2, 1) to the east and (1, 2)
    // to the south.
    const Case cases[] = {
        {"...\n.w.\n...", 20, 20, 3},
        {"...\n..w\n...", 20, 20, 4},
        {"...\n.ww\n...", 20, 20, 1},
        {"...\n...\n.w.", 20, 20, 2},
        {"...\n.ww\n.w.", 20, 20, 0},
        {"...\n...\n...", 20, 20, 0},
        {"...\n.w.\n...", 25, 25, 3},
        // Points on the border are taken inwards to (1, 1).
        {"...\n.w.\n...", 0, 0, 3},
        {"...\n.w.\n...", 39, 39, 3},
        {"...\n.w.\n...", 15, 15, 3},
    };
    for (const Case& c : cases) {
        CTestMap test;
        ASSERT_TRUE(test.CreateFromCorners(c.corners));
        EXPECT_EQ(test.map.ClassifyShorePoint(c.worldX, c.worldY), c.shore)
            << c.corners << " at " << c.worldX << "," << c.worldY;
    }
}

TEST(TerrainQueries, TrackRowsAreThoseStartingWithTrackOnTop) {
    CTestMap test;
    ASSERT_TRUE(test.CreateFromCorners(R"(
        ...
        ttt
        .t.
        ...)"));
    CDynArray<int32_t> rows;
    test.map.CollectTrackRows(rows);
    // Rows are returned as world distances, not indices. Row 2 counts although its leftmost point
    // is dirt, because the next point is track; row 0 has track below it only and does not count.
    ASSERT_EQ(rows.count, 2);
    EXPECT_EQ(rows[0], 1 * CMapTestApp::kCellSize);
    EXPECT_EQ(rows[1], 2 * CMapTestApp::kCellSize);
}

TEST(TerrainIrrigation, DryGroundAroundThePatternTurnsToGrass) {
    CFootprint pattern;
    ASSERT_TRUE(pattern.Create(1, 1));
    pattern.rowPointers[0][0] = 1;
    CTestMap test;
    ASSERT_TRUE(test.CreateFromCorners(R"(
        kkkkkk
        kkkkkk
        kkkkkk
        kkkkkk
        kkkkkk
        kkkkkk)"));
    // Half-cell (6, 6) is in cell (3, 3); the pattern starts two cells up and left, at (1, 1).
    test.map.ApplyTerrainPattern(pattern, 6, 6);
    // The one pattern cell at (1, 1) turns its four corners to grass, which are the points 1 and 2
    // both ways.
    EXPECT_EQ(CornerPicture(test.map), Picture(R"(
        kkkkkk
        kggkkk
        kggkkk
        kkkkkk
        kkkkkk
        kkkkkk)"));
    EXPECT_TRUE(CornersAgree(test.map));
}

TEST(TerrainIrrigation, NearTheEdgeThePatternStartsAtTheClampedCell) {
    CFootprint pattern;
    ASSERT_TRUE(pattern.Create(2, 3));
    const uint8_t bytes[2][3] = {{1, 0, 1}, {0, 0, 1}};
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 3; ++j)
            pattern.rowPointers[i][j] = bytes[i][j];
    CTestMap test;
    ASSERT_TRUE(test.CreateFromCorners(R"(
        RRRRR
        RDDkR
        RDwwR
        RRRRR)"));
    // Half-cell (1, 2) lies in cell (0, 1). Two cells up and left would be (-2, -1), so the start
    // is clamped to (0, 0), and the pattern's first cell turns the four points at the map's top
    // left.
    test.map.ApplyTerrainPattern(pattern, 1, 2);
    EXPECT_EQ(CornerPicture(test.map), Picture(R"(
        ggRRR
        ggDkR
        RDwwR
        RRRRR)"));
}

}  // namespace
