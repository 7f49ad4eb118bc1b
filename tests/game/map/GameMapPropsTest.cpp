/*
 * Checks how props are put on the map and taken off again, and what each change does to the cells
 * and half-cells around them. A prop is held by one anchor cell; its footprint blocks half-cells
 * in the grid and enters the anchor in the covering list of the cells it reaches. The tests
 * compare text pictures of the grid and of those lists before and after placing, clearing,
 * blasting or releasing. Queries by kind, distance, connection and nearby resource then run over
 * the same two structures, so a change to placing or clearing can show up in them too. Sprites are
 * needed only by the tests that place a picture or make loading fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/common/BuildingType.h"
#include "game/common/Footprint.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"
#include "tests/support/ColourSprite.h"

namespace {

// The name of the prop on a cell, "" for none.
std::string PropName(const CGameMap& map, int32_t column, int32_t row) {
    const MapProp* prop = map.GetPropAt(column, row);
    return prop != nullptr ? prop->type->name : "";
}

// Each cell's covering list as the count of entries naming that anchor cell, '.' for none.
std::string CoveringPicture(const CGameMap& map, int32_t anchorColumn, int32_t anchorRow) {
    // Entries are compared by address with the anchor cell. A cell that listed the same anchor
    // twice would show as 2, so double entries are visible in the picture.
    const MapCell* anchor = map.GetCell(anchorColumn, anchorRow);
    return CellPicture(map, [anchor](const MapCell& cell) {
        int32_t n = 0;
        for (const MapCell* entry : cell.covering)
            n += entry == anchor ? 1 : 0;
        return n == 0 ? '.' : static_cast<char>('0' + n);
    });
}

// The grid picture of a map of that many cells with every half-cell free.
std::string FreeGrid(int32_t columns, int32_t rows) {
    // Each row starts with a newline so that the text equals GridPicture's directly. A map of 4 x
    // 4 cells gives 8 rows of 8 dots, as a cell is two half-cells on a side.
    std::string out;
    for (int32_t y = 0; y < 2 * rows; ++y)
        out += '\n' + std::string(static_cast<size_t>(2 * columns), '.');
    return out;
}

// Counts anchor cells, so a prop that covers several cells counts once.
int32_t CountProps(const CGameMap& map) {
    int32_t n = 0;
    for (int32_t row = 0; row < map.rows; ++row)
        for (int32_t column = 0; column < map.columns; ++column)
            n += map.GetPropAt(column, row) != nullptr;
    return n;
}

// The footprint grows up and to the right from the anchor. For the tree on cell (5, 5) it covers
// cells (5..6, 3..5), which are half-cells (10..13, 6..11), but only the trunk at half-cells
// (11..12, 8..11) is solid.
TEST(MapProps, PlacingATreeBlocksItsSolidHalfCellsAndListsItsCells) {
    CTestMap test;
    ASSERT_TRUE(test.Create(8, 7));
    ASSERT_TRUE(test.map.PlacePropByName("tree1", 5, 5));
    EXPECT_EQ(GridPicture(test.map), Picture(R"(
        ................
        ................
        ................
        ................
        ................
        ................
        ................
        ................
        ...........##...
        ...........##...
        ...........##...
        ...........##...
        ................
        ................)"));
    EXPECT_EQ(CoveringPicture(test.map, 5, 5), Picture(R"(
        ........
        ........
        ........
        .....11.
        .....11.
        .....11.
        ........)"));
    const MapProp* tree = test.map.GetPropAt(5, 5);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->amount, 110);
    EXPECT_EQ(tree->column, 5);
    EXPECT_EQ(tree->row, 5);
    // Covered half-cells count as passable but not buildable once passability is recomputed.
    EXPECT_EQ(test.map.GetHalfCellPropCoverage(10, 6), 2);
    // A solid half-cell answers 1, one outside any footprint 0, and one off the map -1: eight
    // cells end at half-cell 15, so 16 is the first outside.
    EXPECT_EQ(test.map.GetHalfCellPropCoverage(11, 8), 1);
    EXPECT_EQ(test.map.GetHalfCellPropCoverage(14, 8), 0);
    EXPECT_EQ(test.map.GetHalfCellPropCoverage(16, 8), -1);
    // The anchor is at (5, 5), so the tree is found here through the covering list. Cell (7, 3)
    // lies just right of the footprint.
    EXPECT_EQ(test.map.FindPropOfKindAt(6, 3, 1), tree);
    EXPECT_EQ(test.map.FindPropOfKindAt(6, 3, 0), nullptr);
    EXPECT_EQ(test.map.FindPropOfKindAt(7, 3, 1), nullptr);
}

TEST(MapProps, CuttingATreeLeavesItsStumpAndFreesTheGround) {
    CTestMap test;
    ASSERT_TRUE(test.Create(8, 7));
    ASSERT_TRUE(test.map.PlacePropByName("tree1", 5, 5));
    // Kept for comparing addresses only; it must not be followed once the prop has been cleared.
    MapProp* tree = test.map.GetPropAt(5, 5);
    test.map.ClearPropAt(5, 5, true);
    EXPECT_EQ(PropName(test.map, 5, 5), "treestumb3");
    ASSERT_EQ(test.host.departedProps.size(), 1u);
    EXPECT_EQ(test.host.departedProps[0].building, nullptr);
    EXPECT_EQ(test.host.departedProps[0].prop, tree);
    // The stump's own solid half-cell is blocked as it is put down.
    EXPECT_EQ(test.map.grid.GetEntry(11, 11)->passability, 1);
    // These two belonged to the tree's trunk and not to the stump, so they must be free again
    // without a separate recomputation.
    EXPECT_EQ(test.map.grid.GetEntry(12, 11)->passability, 0);
    EXPECT_EQ(test.map.grid.GetEntry(11, 10)->passability, 0);
    EXPECT_EQ(CoveringPicture(test.map, 5, 5), Picture(R"(
        ........
        ........
        ........
        ........
        ........
        .....1..
        ........)"));
    // A stump is clearable, so the next recomputation leaves it out.
    test.map.RecomputeHalfCellPassability(11, 11);
    EXPECT_EQ(test.map.grid.GetEntry(11, 11)->passability, 0);
}

TEST(MapProps, RemainsGoDownTheChainUntilNothingIsLeft) {
    CTestMap test;
    ASSERT_TRUE(test.Create(4, 4));
    ASSERT_TRUE(test.map.PlacePropByName("appletree", 1, 3));
    // One forced clearing takes one step: the apple tree becomes the picked tree, that becomes a
    // stump, and the stump leaves nothing.
    for (const char* next : {"noappletree", "applestump", ""}) {
        test.map.ClearPropAt(1, 3, true);
        EXPECT_EQ(PropName(test.map, 1, 3), next);
    }
    ASSERT_TRUE(test.map.PlacePropByName("tree2", 1, 3));
    // RemoveProp takes the prop without putting down its remains, unlike ClearPropAt, so no stump
    // is left to count or to block.
    test.map.RemoveProp(test.map.GetCell(1, 3), true);
    EXPECT_EQ(CountProps(test.map), 0);
    EXPECT_EQ(GridPicture(test.map), FreeGrid(4, 4));
}

// Without force a prop that is not clearable stays exactly as it was; it is not even turned into
// its remains. Each case gets its own map, so nothing is left over from the one before.
TEST(MapProps, ClearingWithoutForceTakesOnlyClearableProps) {
    struct Case {
        const char* name;
        bool cleared;
    };
    for (const Case& c :
         {Case{"tree1", false}, Case{"rock1", false}, Case{"cliff_01", false}, Case{"treestumb1", true},
          Case{"cacti1", true}, Case{"bones", true}, Case{"log", true}}) {
        CTestMap test;
        ASSERT_TRUE(test.Create(6, 6));
        ASSERT_TRUE(test.map.PlacePropByName(c.name, 2, 4)) << c.name;
        test.map.ClearPropAt(2, 4, false);
        EXPECT_EQ(PropName(test.map, 2, 4), c.cleared ? "" : c.name);
    }
}

TEST(MapProps, PlacingOverATreeLeavesNeitherTreeNorStump) {
    CTestMap test;
    ASSERT_TRUE(test.Create(8, 7));
    ASSERT_TRUE(test.map.PlacePropByName("tree1", 5, 5));
    // The barrel replaces the tree in one call. If the tree were cleared in the usual way first,
    // its stump would compete with the barrel for the cell.
    ASSERT_TRUE(test.map.PlacePropByName("barrel", 5, 5));
    EXPECT_EQ(PropName(test.map, 5, 5), "barrel");
    EXPECT_EQ(CountProps(test.map), 1);
    EXPECT_EQ(CoveringPicture(test.map, 5, 5), Picture(R"(
        ........
        ........
        ........
        ........
        ........
        .....1..
        ........)"));
    // Half-cell (11, 8) was trunk and is free again, while (10, 11) is now blocked by the barrel.
    EXPECT_EQ(test.map.grid.GetEntry(11, 8)->passability, 0);
    EXPECT_EQ(test.map.grid.GetEntry(10, 11)->passability, 1);
}

TEST(MapProps, FootprintOverTheEdgeStopsAtTheMapAndIsRecomputedToTheLastHalfCell) {
    CTestMap test;
    ASSERT_TRUE(test.Create(3, 3));
    // A 4 x 4 rock on the last cell: half its columns lie beyond the map.
    ASSERT_TRUE(test.map.PlacePropByName("rock1", 2, 2));
    EXPECT_EQ(GridPicture(test.map), Picture(R"(
        ......
        ......
        ....##
        ....##
        ....##
        ....##)"));
    EXPECT_EQ(CoveringPicture(test.map, 2, 2), Picture("...\n..1\n..1"));
    // The rock would span half-cell columns 4..7, of which 4 and 5 exist. Clearing has to
    // recompute up to and including column 5 and row 5, or a blocked strip would remain along the
    // edge.
    test.map.ClearPropAt(2, 2, true);
    EXPECT_EQ(GridPicture(test.map), FreeGrid(3, 3));
    EXPECT_EQ(CoveringPicture(test.map, 2, 2), Picture("...\n...\n..."));
}

TEST(MapProps, CellsOutsideTheMapAreRefused) {
    struct Case {
        int32_t type;
        int32_t column;
        int32_t row;
    };
    // The first five cases vary the cell and the last two the type: 123 is the highest type used
    // here, so 124 and -1 must both be refused on a valid cell.
    for (const Case& c : {Case{0, -1, 0}, Case{0, 0, -1}, Case{0, 4, 0}, Case{0, 0, 4}, Case{0, 200, 3},
                          Case{-1, 1, 1}, Case{124, 1, 1}}) {
        CTestMap test;
        ASSERT_TRUE(test.Create(4, 4));
        EXPECT_FALSE(test.map.PlaceProp(c.type, c.column, c.row, true))
            << c.type << " " << c.column << "," << c.row;
        EXPECT_EQ(CountProps(test.map), 0);
        // There is no result to compare here: the clearing calls must simply accept the same
        // cells, off the map or empty, and return.
        test.map.ClearPropAt(c.column, c.row, true);
        test.map.ClearPropsOfKindAt(c.column, c.row, 1, true);
    }
    CTestMap test;
    ASSERT_TRUE(test.Create(4, 4));
    EXPECT_FALSE(test.map.PlacePropByName("", 1, 1));
    EXPECT_FALSE(test.map.PlacePropByName(nullptr, 1, 1));
    // Names are matched with their case, so "Tree1" does not find "tree1".
    EXPECT_FALSE(test.map.PlacePropByName("Tree1", 1, 1));
    EXPECT_EQ(test.map.FindPropTypeIndex("rabbithole"), 123);
    EXPECT_EQ(test.map.FindPropTypeIndex("nothing"), -1);
}

TEST(MapProps, ClearingByKindTakesTheCellsOwnAndTheOnesReachingIn) {
    CTestMap test;
    ASSERT_TRUE(test.Create(8, 8));
    ASSERT_TRUE(test.map.PlacePropByName("tree1", 3, 4));
    ASSERT_TRUE(test.map.PlacePropByName("tree3", 4, 3));
    ASSERT_TRUE(test.map.PlacePropByName("rock3", 2, 7));
    // Cell (4, 3) holds tree3 and lies under tree1's crown.
    test.map.ClearPropsOfKindAt(4, 3, 1, true);
    EXPECT_EQ(PropName(test.map, 3, 4), "treestumb3");
    EXPECT_EQ(PropName(test.map, 4, 3), "treestumb1");
    // The kind is checked even when clearing is forced, so the rock stays.
    test.map.ClearPropsOfKindAt(2, 7, 1, true);
    EXPECT_EQ(PropName(test.map, 2, 7), "rock3");
}

TEST(MapProps, BuildingsClearClearablePropsUnderSolidHalfCellsExceptTheMine) {
    BuildingType store;
    // In a footprint picture 1 is solid and 2 is covered but passable. Laid at half-cell (2, 2),
    // the left half falls on cell (1, 1) and the right half on cell (2, 1).
    MakeBuildingType(store, 3, {"1122", "1122"});
    BuildingType mine;
    MakeBuildingType(mine, 14, {"1111", "1111"});
    struct Case {
        const BuildingType* type;
        const char* left;
        const char* right;
    };
    // The store clears cacti1 under its solid half and leaves cacti2 under its passable half. The
    // mine is solid throughout and still clears nothing, and neither does a building without a
    // type.
    for (const Case& c :
         {Case{&store, "", "cacti2"}, Case{&mine, "cacti1", "cacti2"}, Case{nullptr, "cacti1", "cacti2"}}) {
        CTestMap test;
        ASSERT_TRUE(test.Create(4, 2));
        ASSERT_TRUE(test.map.PlacePropByName("cacti1", 1, 1));
        ASSERT_TRUE(test.map.PlacePropByName("cacti2", 2, 1));
        ASSERT_TRUE(test.map.PlacePropByName("rock2", 0, 0));
        CTestBuilding building(&test.app, c.type);
        test.map.ClearPropsUnderBuilding(&building, 2, 2);
        EXPECT_EQ(PropName(test.map, 1, 1), c.left);
        EXPECT_EQ(PropName(test.map, 2, 1), c.right);
        EXPECT_EQ(PropName(test.map, 0, 0), "rock2");
    }
    CTestMap test;
    ASSERT_TRUE(test.Create(4, 2));
    // A solid half-cell is not enough: the prop must be clearable as well, which a rock is not.
    ASSERT_TRUE(test.map.PlacePropByName("rock1", 1, 1));
    CTestBuilding building(&test.app, &store);
    test.map.ClearPropsUnderBuilding(&building, 2, 2);
    EXPECT_EQ(PropName(test.map, 1, 1), "rock1");
    test.map.ClearPropsUnderBuilding(nullptr, 2, 2);
}

TEST(MapProps, PassabilityUnderABuildingFollowsItsFootprint) {
    BuildingType hut;
    MakeBuildingType(hut, 2, {"2112", "0110"});
    CTestMap test;
    ASSERT_TRUE(test.Create(4, 3));
    auto* building = new CTestBuilding(&test.app, &hut);
    // Its top-left is half-cell (2, 1): world (20, 10) in 24.8.
    building->bounds = Rect{20 << 8, 10 << 8, 40 << 8, 20 << 8};
    ASSERT_TRUE(test.map.AddBuilding(building, 2, 1, 1));
    // A half-cell it holds outside its footprint is solid.
    test.map.grid.GetEntry(7, 5)->object = building;
    // The rectangle is in half-cells and takes in the whole map, 4 x 3 cells being 8 x 6. The
    // hut's 2 becomes '+', its 1 becomes '#', and its 0 leaves the ground free.
    test.map.RecomputePassabilityRect(Rect{0, 0, 8, 6});
    EXPECT_EQ(GridPicture(test.map), Picture(R"(
        ........
        ..+##+..
        ...##...
        ........
        ........
        .......#)"));
    // Water under a covered half-cell still blocks it.
    test.map.SetCornerTerrain(1, 1, kTerrainWater - 1);
    // This half-cell was '+' in the picture above. Corner (1, 1) is the one nearest to it, and
    // setting that corner's terrain updates passability without a further call.
    EXPECT_EQ(test.map.grid.GetEntry(2, 1)->passability, 1);
}

TEST(MapProps, NearestPropTiesKeepTheFirstMet) {
    CTestMap test;
    ASSERT_TRUE(test.Create(6, 6));
    // The bush above is placed first but the one at (1, 2) is expected, so the order of the search
    // decides and not the order of placing.
    ASSERT_TRUE(test.map.PlacePropByName("goodie_bush", 2, 1));
    ASSERT_TRUE(test.map.PlacePropByName("goodie_bush", 1, 2));
    ASSERT_TRUE(test.map.PlacePropByName("goodie_bush", 3, 2));
    ASSERT_TRUE(test.map.PlacePropByName("cacti1", 2, 2));
    MapProp* found = nullptr;
    // From the top-left of cell (2, 2): three bushes one cell away, the lowest column first.
    EXPECT_EQ(test.map.FindNearestProp(found, 40, 40, 0, 2), 5);
    EXPECT_EQ(found, test.map.GetPropAt(1, 2));
    // With a range of 0 only the starting cell is searched. The pointer is set to null when
    // nothing is found, so the earlier answer does not linger.
    EXPECT_EQ(test.map.FindNearestProp(found, 40, 40, 0, 0), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(test.map.FindNearestProp(found, 40, 40, 1, 5), 0);
    EXPECT_EQ(test.map.FindNearestProp(found, 45, 45, 5, -3), 0);

    // Within one cell the props reaching in come before the cell's own.
    CTestMap trees;
    ASSERT_TRUE(trees.Create(6, 6));
    ASSERT_TRUE(trees.map.PlacePropByName("tree1", 2, 3));
    ASSERT_TRUE(trees.map.PlacePropByName("tree3", 2, 2));
    EXPECT_EQ(trees.map.FindNearestProp(found, 40, 40, 1, 1), 1);
    EXPECT_EQ(found, trees.map.GetPropAt(2, 3));
}

TEST(MapProps, ResourceNearSiteLooksForTheSourceOfEachGatheredResource) {
    BuildingType lumberCamp;
    // The second number of a record is the range in cells: 2 for this resource, and 9 for the one
    // added further down.
    lumberCamp.gatherRecords.AddNew(GatherRecord{1, 2});
    BuildingType anything;
    CTestMap test;
    ASSERT_TRUE(test.Create(10, 10));
    // A building that gathers nothing has nothing to look for, so it is accepted even on an empty
    // map.
    EXPECT_TRUE(test.map.HasResourceNearSite(2, 2, &anything));
    EXPECT_FALSE(test.map.HasResourceNearSite(2, 2, &lumberCamp));
    ASSERT_TRUE(test.map.PlacePropByName("tree1", 6, 6));
    // The tree's crown reaches cells (6..7, 4..6); from cell (1, 1) that is more than two cells away.
    EXPECT_FALSE(test.map.HasResourceNearSite(2, 2, &lumberCamp));
    // Half-cell (8, 8) is cell (4, 4), two columns from the crown's edge at column 6 and so just
    // in range.
    EXPECT_TRUE(test.map.HasResourceNearSite(8, 8, &lumberCamp));
    lumberCamp.gatherRecords.AddNew(GatherRecord{0, 9});
    ASSERT_TRUE(test.map.PlacePropByName("goldvein", 0, 9));
    // The tree is still too far from cell (1, 1), but the gold vein is eight rows away with a
    // range of 9. One resource within reach is enough.
    EXPECT_TRUE(test.map.HasResourceNearSite(2, 2, &lumberCamp));
}

TEST(MapProps, ConnectedPropsOfOneKindJoinThroughSides) {
    CTestMap test;
    ASSERT_TRUE(test.Create(6, 6));
    ASSERT_TRUE(PlacePropPicture(test.map, R"(
        ......
        .bb...
        ..bc..
        ...b..
        .....b
        ......)",
                                 {{'b', "goodie_bush"}, {'c', "cacti1"}}));
    CLinkedList<MapProp*> found;
    // The result is (1, 1), (2, 1) and (2, 2), the starting prop included. The bush at (3, 3)
    // touches (2, 2) only at a corner, and the cactus between them is of another kind.
    test.map.CollectConnectedProps(found, test.map.GetPropAt(1, 1));
    EXPECT_EQ(found.count, 3);
    EXPECT_TRUE(found.Contains(test.map.GetPropAt(2, 2)));
    EXPECT_FALSE(found.Contains(test.map.GetPropAt(3, 3)));
    EXPECT_FALSE(found.Contains(test.map.GetPropAt(3, 2)));

    // The 7 is a marker: a null start must return before the visit buffer is reset, and must leave
    // the list as it was.
    test.map.visitBuffer[0] = 7;
    test.map.CollectConnectedProps(found, nullptr);
    EXPECT_EQ(found.count, 3);
    EXPECT_EQ(test.map.visitBuffer[0], 7);
}

TEST(MapProps, CoveringClearableTellsWhetherANeighboursPropMayGo) {
    CTestMap test;
    ASSERT_TRUE(test.Create(6, 6));
    ASSERT_TRUE(test.map.PlacePropByName("tree1", 2, 4));
    ASSERT_TRUE(test.map.PlacePropByName("log", 4, 4));
    // The arguments are half-cells. (6, 5) lies in cell (3, 2) under the tree's crown, (9, 9) in
    // the log's cell (4, 4), and nothing covers (0, 0), which counts as clearable.
    EXPECT_FALSE(test.map.CanClearCoveringProps(6, 5));
    EXPECT_TRUE(test.map.CanClearCoveringProps(9, 9));
    EXPECT_TRUE(test.map.CanClearCoveringProps(0, 0));
    // A listed cell whose prop has gone does not count.
    MapCell* empty = test.map.GetCell(0, 0);
    test.map.GetCell(1, 1)->covering.Add(empty);
    EXPECT_TRUE(test.map.GetCell(1, 1)->AreCoveringPropsClearable());
}

TEST(MapProps, DynamiteRemovesBlastablePropsUnderThePatternRemainsAndAll) {
    CFootprint blast;
    ASSERT_TRUE(blast.Create(2, 3));
    // Rows first, then columns. The 0 in the middle of the second row spares the cell it falls on.
    const uint8_t bytes[2][3] = {{1, 1, 1}, {1, 0, 1}};
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 3; ++j)
            blast.rowPointers[i][j] = bytes[i][j];
    CTestMap test;
    ASSERT_TRUE(test.Create(5, 5));
    ASSERT_TRUE(PlacePropPicture(test.map, R"(
        .....
        .tcr.
        .bbb.
        .....
        .....)",
                                 {{'t', "tree1"}, {'c', "cliff_01"}, {'r', "rock1"}, {'b', "barrel"}}));
    test.map.RemoveBlastableProps(blast, 1, 1);
    // The barrel at (2, 2) survives under the pattern's 0 and the cliff at (2, 1) because it
    // cannot be blasted. The tree leaves no stump.
    EXPECT_EQ(PropPicture(test.map), Picture(".....\n..c..\n..b..\n.....\n....."));
    // Laid over the edge, the pattern's first row and column start at the map's first.
    ASSERT_TRUE(test.map.PlacePropByName("barrel", 0, 0));
    // The first entry, a 1, lands on cell (0, 0). If the pattern were cut off at the edge instead,
    // its middle 0 would land there and the barrel would stay.
    test.map.RemoveBlastableProps(blast, -1, -1);
    EXPECT_EQ(PropName(test.map, 0, 0), "");
}

TEST(MapProps, SpriteOriginStandsThePictureOnItsCellWithTheTypesOffsets) {
    CTestMap test;
    ASSERT_TRUE(AddColourSprite(test.app, test.app.bank, "treestumb1", {ColourFrame{30, 12, 0, 0, 0}}));
    ASSERT_TRUE(AddColourSprite(test.app, test.app.bank, "barrel", {ColourFrame{8, 16, 0, 0, 0}}));
    ASSERT_TRUE(test.Create(6, 6));
    ASSERT_TRUE(test.map.PlacePropByName("barrel", 2, 3));
    ASSERT_TRUE(test.map.PlacePropByName("treestumb1", 4, 1));
    ASSERT_TRUE(test.map.PlacePropByName("cacti1", 0, 0));
    int32_t x = 0;
    int32_t y = 0;
    // With cells of 20 units, column 2 starts at 40 and row 3 ends at 80. The picture stands on
    // that lower edge, so its height of 16 is taken off.
    ASSERT_TRUE(test.map.GetPropSpriteOrigin(test.map.GetPropAt(2, 3), x, y));
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 80 - 16);
    // The stump's offset of -23 at scale 1.0 is -10 on the small devices, so it is drawn 10 pixels right.
    ASSERT_TRUE(test.map.GetPropSpriteOrigin(test.map.GetPropAt(4, 1), x, y));
    EXPECT_EQ(x, 80 + 10);
    EXPECT_EQ(y, 40 - 12);
    // The cactus was placed without a sprite set, so it has no picture to give an origin for; a
    // null prop is refused in the same way.
    EXPECT_FALSE(test.map.GetPropSpriteOrigin(test.map.GetPropAt(0, 0), x, y));
    EXPECT_FALSE(test.map.GetPropSpriteOrigin(nullptr, x, y));
}

TEST(MapProps, ASpriteSetThatCannotLoadFailsThePlacingButStaysForLoading) {
    CTestMap test;
    // Described but with no file behind it, so taking it fails.
    ASSERT_TRUE(test.app.bank.AddSheet("barrel", "props\\missing", "", 1, 1));
    ASSERT_TRUE(test.Create(4, 4));
    EXPECT_FALSE(test.map.PlacePropByName("barrel", 1, 2));
    // The prop is left on its cell, without blocking or covering anything.
    EXPECT_EQ(PropName(test.map, 1, 2), "barrel");
    EXPECT_EQ(test.map.grid.GetEntry(2, 5)->passability, 0);
    EXPECT_EQ(test.map.GetCell(1, 2)->covering.count, 0);
    // Level loading places first and takes the sprites afterwards, which then fails.
    EXPECT_TRUE(test.map.PlaceProp(test.map.FindPropTypeIndex("barrel"), 2, 2, false));
    EXPECT_EQ(test.map.grid.GetEntry(4, 5)->passability, 1);
    EXPECT_FALSE(test.map.AcquirePropSprite(test.map.GetPropAt(2, 2)));
    // No sheet is described for this prop, and that is no failure; only a sheet that is described
    // but cannot be loaded is one.
    ASSERT_TRUE(test.map.PlacePropByName("cacti1", 3, 3));
    EXPECT_TRUE(test.map.AcquirePropSprite(test.map.GetPropAt(3, 3)));
}

TEST(MapProps, CleanUpDeletesEveryPropAndCoveringList) {
    CTestMap test;
    ASSERT_TRUE(test.Create(6, 6));
    ASSERT_TRUE(test.map.PlacePropByName("tree2", 3, 3));
    ASSERT_TRUE(test.map.PlacePropByName("goodie_bush", 0, 0));
    test.map.ReleaseLevel();
    EXPECT_EQ(CountProps(test.map), 0);
    EXPECT_EQ(CellPicture(test.map, [](const MapCell& cell) { return cell.covering.count > 0 ? 'x' : '.'; }),
              Picture("......\n......\n......\n......\n......\n......"));
    // Passability is left as it was.
    EXPECT_EQ(test.map.grid.GetEntry(8, 6)->passability, 1);
    // Unlike clearing a prop during play, releasing the level does not report the departed props
    // to the host.
    EXPECT_TRUE(test.host.departedProps.empty());
}

}  // namespace
