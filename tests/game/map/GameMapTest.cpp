/*
 * Checks the map's own groundwork: setting up terrain types and zones, allocating cells,
 * converting world coordinates, and searching the grid for free half-cells. The grid has two
 * half-cells per cell in each direction, and the searches are given as pictures in which '#' is
 * blocked and '.' is free. Init has to succeed before cells are allocated, and CTestMap's Create
 * leaves a map ready for the queries. Random draws are scripted through the test app, so the edge
 * searches run the same way each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/core/Vec2.h"
#include "game/map/TerrainType.h"
#include "tests/game/map/MapPicture.h"

namespace {

TEST(GameMapInit, MakesTheTerrainTypesAndNamesTheZones) {
    CTestMap test;
    ASSERT_TRUE(test.map.Init());
    EXPECT_EQ(test.map.terrainTypes.count, 18);
    EXPECT_EQ(test.map.FindTerrainIndex("dirt"), 1);
    EXPECT_EQ(test.map.FindTerrainIndex("fogofwar"), 17);
    EXPECT_EQ(test.map.FindTerrainIndex("Ordo Tiles"), 18);
    EXPECT_EQ(test.map.FindTerrainIndex("Grass"), 0);
    // Zones start out named after their index; the zone test further down relies on these names.
    for (int32_t i = 0; i < CGameMap::kZoneCount; ++i)
        EXPECT_STREQ(test.map.zoneNames[i].CStr(), ("Zone" + std::to_string(i)).c_str());
}

TEST(GameMapInit, FailsWithoutAHostOrWithAMissingTerrainSet) {
    CMapTestApp app;
    CGameMap orphan(&app, nullptr);
    EXPECT_FALSE(orphan.Init());

    CTestMap test;
    // The sheet has to go before Init runs, since Init is what looks for it.
    test.app.bank.Remove("terrain_water");
    EXPECT_FALSE(test.map.Init());
}

TEST(GameMapCells, SizesOutsideOneTo127AreRefusedBeforeAllocating) {
    struct Case {
        int32_t columns;
        int32_t rows;
        bool made;
    };
    // Each side has to be checked on its own: 65536 x 65536 wraps to 0 in 32 bits, so a test of
    // the product alone could let it through.
    for (const Case& c : {Case{1, 1, true}, Case{127, 127, true}, Case{127, 1, true}, Case{0, 5, false},
                          Case{5, 0, false}, Case{-3, 5, false}, Case{128, 5, false}, Case{5, 128, false},
                          Case{INT32_MAX, INT32_MAX, false}, Case{65536, 65536, false}}) {
        CTestMap test;
        ASSERT_TRUE(test.map.Init());
        // A map of 3 x 3 is made first, so a refused size must be seen to drop it: the sides go to
        // 0 and do not stay at 3.
        ASSERT_TRUE(test.map.AllocateCells(3, 3));
        EXPECT_EQ(test.map.AllocateCells(c.columns, c.rows), c.made) << c.columns << " x " << c.rows;
        EXPECT_EQ(test.map.columns, c.made ? c.columns : 0);
        EXPECT_EQ(test.map.rows, c.made ? c.rows : 0);
        EXPECT_EQ(test.map.cellRows != nullptr, c.made);
        EXPECT_EQ(test.map.visitBufferSize, c.made ? c.columns * c.rows : 0);
    }
}

TEST(GameMapCells, FreshCellsAreDirtUnzonedUnfoggedAndEmpty) {
    CTestMap test;
    // The largest size allowed, so the last row and column are checked as well.
    ASSERT_TRUE(test.Create(127, 127));
    for (int32_t row = 0; row < 127; ++row) {
        for (int32_t column = 0; column < 127; ++column) {
            const MapCell* cell = test.map.GetCell(column, row);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->column, column);
            EXPECT_EQ(cell->row, row);
            for (uint8_t corner : cell->corners)
                EXPECT_EQ(corner, 1);
            EXPECT_EQ(cell->zone, 0);
            EXPECT_EQ(cell->fogMask, 0);
            EXPECT_EQ(cell->prop, nullptr);
            EXPECT_EQ(cell->covering.count, 0);
            EXPECT_EQ(cell->layerCount, 0);
        }
    }
    EXPECT_EQ(test.map.GetCell(127, 0), nullptr);
    EXPECT_EQ(test.map.GetCell(0, -1), nullptr);
    EXPECT_EQ(test.map.GetPropAt(-1, 3), nullptr);
}

TEST(GameMapCells, OneCellMapAnswersEveryQueryInsideAndOut) {
    CTestMap test;
    // Two rows of two corners make one cell, with water along the top. Two water corners are
    // enough for a water cell, yet only the upper half-cells are blocked.
    ASSERT_TRUE(test.CreateFromCorners("\nww\n.."));
    EXPECT_TRUE(test.map.IsWaterCell(0, 0));
    EXPECT_EQ(test.map.ClassifyShorePoint(5, 5), 0);
    EXPECT_EQ(test.map.CountCornersOfTerrain(1, 1, "water"), 0);
    EXPECT_EQ(GridPicture(test.map), Picture("##\n.."));
    // The start lies outside the 2 x 2 grid and is first brought to (1, 1), which is free and so
    // is the answer.
    Vec2 at{5, 5};
    EXPECT_TRUE(test.map.FindFreeHalfCell(at));
    EXPECT_EQ(at.x, 1);
    EXPECT_EQ(at.y, 1);
}

TEST(GameMapCoordinates, ShiftsDivideByTheCellAndHalfCellSizeOverTheWholeMap) {
    CTestMap test;
    const int32_t cell = CMapTestApp::kCellSize;
    // The conversion multiplies and shifts instead of dividing, so rounding could go wrong at any
    // cell border. That is why each coordinate is compared with a true division.
    for (int32_t v = 0; v < CGameMap::kMaxSide * cell; ++v) {
        ASSERT_EQ(test.map.WorldToCell(v), v / cell) << v;
        ASSERT_EQ(test.map.WorldToHalfCell(v), v / (cell / 2)) << v;
    }
    // Left of the map counts down, as a shift does.
    EXPECT_EQ(test.map.WorldToCell(-1), -1);
}

TEST(GameMapCoordinates, ShiftAbove31IsTakenAs31) {
    CMapTestApp app;
    CTestLevelHost host;
    CGameMap map(&app, &host);
    map.coordShifts[2] = 40;
    // The product needs 64 bits. Shifted by 31 it gives 13107, while a real shift by 40 would give
    // 25, so the two cannot be confused.
    EXPECT_EQ(map.WorldToCell(INT32_MAX), static_cast<int32_t>((int64_t{INT32_MAX} * 13108) >> 31));
}

TEST(GameMapFreeHalfCell, StaysOnAFreeHalfCellAndClampsFirst) {
    CTestMap test;
    ASSERT_TRUE(test.Create(3, 2));
    ASSERT_TRUE(SetGridPicture(test.map, R"(
        ##.###
        ######
        ######
        #####.)"));
    Vec2 at{2, 0};
    EXPECT_TRUE(test.map.FindFreeHalfCell(at));
    EXPECT_EQ(at.x, 2);
    EXPECT_EQ(at.y, 0);
    // (40, 99) is brought to the last half-cell, (5, 3), before the search; that one is free, so
    // no ring is walked.
    at.Set(40, 99);
    EXPECT_TRUE(test.map.FindFreeHalfCell(at));
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 3);
}

TEST(GameMapFreeHalfCell, RingsRunLowerRowThenSidesThenUpperRow) {
    struct Case {
        const char* grid;
        bool found;
        int32_t x;
        int32_t y;
    };
    // The start is (2, 2) each time. A ring's upper-left corner is never tried, so a free half-cell there
    // is passed over for one farther out, or not found at all.
    const Case cases[] = {
        {"######\n######\n######\n.#.###\n######\n######", true, 2, 3},
        {"######\n.#####\n######\n###.##\n######\n######", true, 3, 3},
        {"######\n##.###\n###.##\n######\n######\n######", true, 3, 2},
        {"######\n##.###\n######\n######\n######\n######", true, 2, 1},
        {"######\n..####\n######\n######\n######\n######", true, 0, 1},
        {"######\n#.####\n######\n######\n######\n######", false, 2, 2},
    };
    // In the fifth grid (1, 1) is the first ring's upper-left corner and is skipped, so (0, 1) on
    // the second ring is taken. In the sixth only that corner is free: the search fails and the
    // start is unchanged.
    for (const Case& c : cases) {
        CTestMap test;
        ASSERT_TRUE(test.Create(3, 3));
        ASSERT_TRUE(SetGridPicture(test.map, c.grid));
        Vec2 at{2, 2};
        EXPECT_EQ(test.map.FindFreeHalfCell(at), c.found) << c.grid;
        EXPECT_EQ(at.x, c.x) << c.grid;
        EXPECT_EQ(at.y, c.y) << c.grid;
    }
}

TEST(GameMapFreeHalfCell, GivesUpBeyondNineRingsOrOnAFullMap) {
    CTestMap test;
    // One row of cells gives a grid of 24 x 2 with its single free half-cell at (23, 0). That is
    // 23 columns from the first start, beyond nine rings, but 8 from column 15.
    ASSERT_TRUE(test.Create(12, 1));
    std::string row(24, '#');
    std::string top = row;
    top[23] = '.';
    ASSERT_TRUE(SetGridPicture(test.map, top + "\n" + row));
    Vec2 at{0, 1};
    EXPECT_FALSE(test.map.FindFreeHalfCell(at));
    at.Set(15, 1);
    EXPECT_TRUE(test.map.FindFreeHalfCell(at));
    EXPECT_EQ(at.x, 23);
    test.map.grid.GetEntry(23, 0)->passability = '1';
    // The point is brought into the grid even when the search then fails, so the caller gets (0,
    // 1) back and not (-4, 7).
    at.Set(-4, 7);
    EXPECT_FALSE(test.map.FindFreeHalfCell(at));
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 1);
}

TEST(GameMapZones, ACellIsInTheZoneItsByteNames) {
    CTestMap test;
    ASSERT_TRUE(test.Create(3, 2));
    ASSERT_TRUE(SetZonePicture(test.map, "012\n990"));
    // Renaming a zone replaces its default name, so "Zone9" no longer matches a cell whose byte is
    // 9.
    test.map.zoneNames[9] = "canyon";
    EXPECT_TRUE(test.map.IsCellInZone(1, 0, "Zone1"));
    EXPECT_TRUE(test.map.IsCellInZone(1, 1, "canyon"));
    EXPECT_FALSE(test.map.IsCellInZone(1, 1, "Zone9"));
    // The cell is in zone 0, but names are compared with their case. The next cell is off the map
    // and so in no zone.
    EXPECT_FALSE(test.map.IsCellInZone(2, 1, "zone0"));
    EXPECT_FALSE(test.map.IsCellInZone(3, 1, "Zone0"));
}

}  // namespace

namespace {

// Every listed half-cell is free and within one square of that side, and the list runs column by column.
void ExpectEdgeSquare(const CGameMap& map, const CDynArray<Vec2>& found, int32_t side) {
    // The first entry is read right below, so an empty list has to stop here. The assertion leaves
    // only this helper, not the test that called it.
    ASSERT_GT(found.count, 0);
    int32_t minX = found[0].x, maxX = found[0].x, minY = found[0].y, maxY = found[0].y;
    for (int32_t i = 0; i < found.count; ++i) {
        const Vec2& at = found[i];
        ASSERT_NE(map.grid.GetEntry(at.x, at.y), nullptr);
        EXPECT_TRUE(map.grid.GetEntry(at.x, at.y)->IsFree());
        if (i > 0) {
            // Strictly rising order also rules out a half-cell listed twice.
            EXPECT_TRUE(at.x > found[i - 1].x || (at.x == found[i - 1].x && at.y > found[i - 1].y));
        }
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
    }
    // A square of 5 on a side spans at most 4 from its lowest to its highest column.
    EXPECT_LT(maxX - minX, side);
    EXPECT_LT(maxY - minY, side);
}

TEST(GameMapEdgeArea, TakesEveryFreeHalfCellOfTheChosenEdgeSquare) {
    CTestMap test;
    ASSERT_TRUE(test.Create(6, 6));
    ASSERT_TRUE(SetGridPicture(test.map, R"(
        #.#.########
        .#.#########
        ##.#########
        ############
        ############
        ############
        ############
        ############
        ############
        ############
        ############
        ############)"));
    // Both table draws say "the left edge": x is 0 and the row is drawn along it.
    test.app.randomValues = {1, 1};
    CDynArray<Vec2> found;
    // Two free half-cells need a square of 2 x 2 + 1 = 5 on a side; only squares reaching the top rows
    // hold two.
    ASSERT_TRUE(test.map.CollectFreeEdgeArea(2, found));
    ExpectEdgeSquare(test.map, found, 5);
    // The square starts at column 0, so its five columns are 0..4.
    for (const Vec2& at : found)
        EXPECT_LT(at.x, 5);
}

TEST(GameMapEdgeArea, GivesUpWhenNoEdgeSquareCanHoldEnough) {
    CTestMap test;
    ASSERT_TRUE(test.Create(5, 5));
    ASSERT_TRUE(SetGridPicture(test.map, R"(
        ##########
        ##########
        ##########
        ##########
        #####.####
        ##########
        ##########
        ##########
        ##########
        ##########)"));
    test.app.randomValues = {1, 0, 0, 1};
    CDynArray<Vec2> found;
    // One half-cell asks for a square of 2 x 1 + 1 = 3 on a side. Along an edge it reaches indexes
    // 0..2 or 7..9 of the ten, and the free half-cell at (5, 4) lies in neither range.
    EXPECT_FALSE(test.map.CollectFreeEdgeArea(1, found));
    EXPECT_EQ(found.count, 0);
    // Each attempt draws at most two numbers, and the number of attempts is limited, so the search
    // ends even when no square will do.
    EXPECT_LE(test.app.randomCalls, size_t{2 * CGameMap::kEdgeAreaAttempts});
}

TEST(GameMapEdgeArea, SquareLargerThanTheMapCountsOnlyTheGrid) {
    CTestMap test;
    ASSERT_TRUE(test.Create(2, 2));
    test.app.randomValues = {0, 1, 1, 0};
    CDynArray<Vec2> found;
    // Ten half-cells ask for a square of 21 on a side over a grid of 4 x 4: all sixteen count.
    EXPECT_TRUE(test.map.CollectFreeEdgeArea(10, found));
    ASSERT_EQ(found.count, 16);
    EXPECT_EQ(found[0].x, 0);
    EXPECT_EQ(found[0].y, 0);
    EXPECT_EQ(found[15].x, 3);
    EXPECT_EQ(found[15].y, 3);
    CDynArray<Vec2> none;
    // Seventeen are more than the grid's sixteen half-cells, so no square can satisfy it and the
    // list stays empty.
    EXPECT_FALSE(test.map.CollectFreeEdgeArea(17, none));
    EXPECT_EQ(none.count, 0);
}

}  // namespace
