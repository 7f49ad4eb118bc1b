/*
 * Checks the building type table that CreateBuildingTypes fills by comparing picked entries with
 * literal values. Each fixture test starts from a freshly created table and reads one group of
 * fields from it, while the lookup test needs no table because free functions resolve hashes and
 * indices. Expected values sit in local Case rows that are filled by position, so the order of the
 * struct's members and of the row's values has to change together. Scaling is the one step that
 * alters a created table, and it overwrites the reveal radius it starts from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"

namespace {

// gtest makes a new fixture object for each test, so the radii that the scaling test overwrites
// don't reach the other tests.
class BuildingTypeTableTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test reads entries of a table
    // that could not be created.
    void SetUp() override { ASSERT_TRUE(CreateBuildingTypes(types)); }
    // The elements are pointers to the entries, and this adds no range check of its own, so the
    // index must lie between 0 and types.count - 1.
    const BuildingType& Type(int32_t index) const { return *types[index]; }

    COwningArray<BuildingType> types;
};

// Turns one footprint row into text. The length comes from columns, so no terminating zero is
// needed. Cells are compared as characters: a cell written as 2 in the expected text has to hold
// the digit '2', not the number 2. The row must be below footprint.rows.
std::string Row(const CFootprint& footprint, int32_t row) {
    return std::string(reinterpret_cast<const char*>(footprint.rowPointers[row]),
                       static_cast<size_t>(footprint.columns));
}

// Copies the list into a vector so that one EXPECT_EQ compares length, values and order.
std::vector<int8_t> List(const CDynArray<int8_t>& list) {
    return std::vector<int8_t>(list.begin(), list.end());
}

TEST_F(BuildingTypeTableTest, ThirtyThreeTypesInIndexOrderWithTheirKeyHashes) {
    ASSERT_EQ(types.count, kBuildingTypeCount);
    for (int32_t i = 0; i < types.count; ++i) {
        EXPECT_EQ(Type(i).index, i);
        // The hash stored in the entry and the one the free function gives must agree, or an index
        // found by hash would lead to the wrong entry.
        EXPECT_EQ(Type(i).idHash, BuildingTypeHash(i));
    }
    struct Case {
        int32_t index;
        int32_t hash;  // HashName of the key, worked out by hand
    };
    // These literals don't go through HashName, so they also catch a change in the hash function
    // that would shift both sides of the loop above alike. Each pair is checked in both
    // directions, index to hash and hash to index.
    for (const Case& c : {Case{0, 143930581}, Case{4, 127415902}, Case{14, 475205}, Case{30, 54585182},
                          Case{32, 248184011}}) {
        EXPECT_EQ(BuildingTypeHash(c.index), c.hash) << c.index;
        EXPECT_EQ(FindBuildingTypeIndex(c.hash), c.index) << c.index;
    }
}

// The two lookups signal failure differently: a hash without a type gives -1, an index out of
// range gives 0.
TEST(BuildingTypeLookup, MissingHashesAndIndexesFindNothing) {
    EXPECT_EQ(FindBuildingTypeIndex(HashName("barn")), -1);
    // 0 is also what BuildingTypeHash returns for a bad index, so passing that result on must end
    // in -1 and not in a real type.
    EXPECT_EQ(FindBuildingTypeIndex(0), -1);
    EXPECT_EQ(FindBuildingTypeIndex(HashName("Saloon")), -1);  // keys are case-sensitive
    EXPECT_EQ(BuildingTypeHash(-1), 0);
    // The indices run from 0 to 32, so 33 is the first one past the end.
    EXPECT_EQ(BuildingTypeHash(33), 0);
    // A key that does exist, so a lookup that finds nothing at all can't pass this test.
    EXPECT_EQ(FindBuildingTypeIndex(HashName("wagon_camp")), 1);
}

TEST_F(BuildingTypeTableTest, MainValuesMatchTheirRows) {
    // An unused prerequisite holds -1, because 0 is a usable value: type 9 has two prerequisites,
    // 11 and 0. The count and the two fields have to agree, so a count of 1 goes with -1 in
    // prerequisite2.
    struct Case {
        int32_t index;
        const char* name;
        const char* sprite;
        int32_t buildSeconds, gold, wood, maxHealth, minHealth, workers, residents, people, food, water;
        int32_t prerequisites, prerequisite1, prerequisite2, repairAmount, repairGold, repairWood, rubble,
            reveal;
    };
    // The index identifies a row, since names and sprites repeat: types 3 and 32 are both called
    // "Rock", and types 3 and 24 both use "signone".
    const Case cases[] = {
        {0,
         "Sheriff's Office",
         "sheriffoffice",
         25,
         200,
         200,
         200,
         0,
         0,
         0,
         0,
         0,
         0,
         1,
         18,
         -1,
         2,
         3,
         3,
         132,
         350},
        {3, "Rock", "signone", 0, 0, 0, 30000, 0, 0, 0, 0, 0, 0, 0, -1, -1, 1, 0, 0, 33, 0},
        {7, "Bank", "bank", 20, 325, 350, 250, 0, 2, 0, 0, 0, 0, 2, 9, 10, 5, 3, 3, 165, 300},
        {9, "Town Hall", "townhall", 50, 400, 450, 300, 0, 3, 0, 10, 0, 0, 2, 11, 0, 5, 4, 4, 132, 310},
        {14, "Mine", "goldmine", 20, 300, 350, 300, 0, 5, 0, 0, 0, 0, 1, 6, -1, 6, 3, 3, 33, 400},
        {17, "Farm", "farm", 20, 55, 150, 180, 0, 4, 3, 8, 5, 0, 1, 19, -1, 5, 1, 2, 132, 350},
        {18, "Ranch", "ranch", 30, 250, 200, 200, 0, 5, 4, 5, 5, 0, 1, 6, -1, 5, 3, 3, 165, 450},
        {20, "Watertower", "watertower", 20, 80, 80, 100, 0, 0, 0, 0, 0, 15, 1, 11, -1, 5, 2, 2, 33, 100},
        {21, "Windmill", "silo", 20, 200, 100, 120, 0, 0, 0, 0, 15, 0, 1, 17, -1, 5, 4, 2, 33, 180},
        {23, "Train Station", "trainstation", 25, 300, 400, 300, 1, 0, 0, 0, 0, 0, 0, -1, -1, 5, 3, 3, 132,
         100},
        {24, "Cemetery", "signone", 0, 45, 10, 40, 0, 0, 0, 0, 0, 0, 0, -1, -1, 1, 5, 0, 990, 100},
        {30, "Road Sign", "signtwo", 0, 1, 1, 20000, 1, 0, 0, 0, 0, 0, 0, -1, -1, 1, 1, 0, 33, 400},
        {31, "Outhouse", "outhouse", 8, 20, 40, 40, 0, 0, 0, 0, 0, 0, 1, 12, -1, 6, 0, 2, 33, 100},
        {32, "Rock", "bogusrock", 8, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, -1, -1, 0, 0, 0, 33, 2},
    };
    for (const Case& c : cases) {
        const BuildingType& t = Type(c.index);
        // Adds the type index to each failure message in this pass; without it a mismatch would
        // not tell which row it came from.
        SCOPED_TRACE(c.index);
        // STREQ compares the characters, where EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(t.displayName.CStr(), c.name);
        EXPECT_STREQ(t.spriteSetName.CStr(), c.sprite);
        EXPECT_EQ(t.buildSeconds, c.buildSeconds);
        EXPECT_EQ(t.goldCost, c.gold);
        EXPECT_EQ(t.woodCost, c.wood);
        EXPECT_EQ(t.maxHealth, c.maxHealth);
        EXPECT_EQ(t.minHealth, c.minHealth);
        EXPECT_EQ(t.workerCapacity, c.workers);
        EXPECT_EQ(t.residentCapacity, c.residents);
        EXPECT_EQ(t.peopleCapContribution, c.people);
        EXPECT_EQ(t.foodCapContribution, c.food);
        EXPECT_EQ(t.waterCapContribution, c.water);
        EXPECT_EQ(t.prerequisiteCount, c.prerequisites);
        EXPECT_EQ(t.prerequisite1, c.prerequisite1);
        EXPECT_EQ(t.prerequisite2, c.prerequisite2);
        EXPECT_EQ(t.repairAmount, c.repairAmount);
        EXPECT_EQ(t.repairGold, c.repairGold);
        EXPECT_EQ(t.repairWood, c.repairWood);
        EXPECT_EQ(t.rubbleTime, c.rubble);
        EXPECT_EQ(t.revealRadius, c.reveal);
    }
}

TEST_F(BuildingTypeTableTest, LayoutAndSpritesMatchTheirRows) {
    // A null sprite name means the type has no such set, and its frame is then expected to be 0.
    // Type 14 has neither set, while type 3 has only the construction one.
    struct Case {
        int32_t index;
        int32_t hireX, hireY, doorX, doorY, offsetX, offsetY, intact, damaged;
        const char* construction;
        int32_t constructionFrame;
        const char* rubble;
        int32_t rubbleFrame;
        int32_t visitable, notABuilding, workFacing, flammable;
    };
    const Case cases[] = {
        {0, 98, 185, 94, 158, 0, 0, 0, 1, "construction", 1, "destroyed", 1, 1, 0, 0, 1},
        {2, 161, 205, 161, 205, 0, 0, 0, 1, "wagonconstruct", 0, "wagoncamp", 1, 0, 0, 0, 0},
        {3, 0, 0, 0, 0, -30, 0, 0, 1, "construction", 0, nullptr, 0, 0, 1, 0, 0},
        {13, 0, 0, 24, 173, 0, 0, 0, 1, "wagonconstruct", 0, "miningcamp", 1, 0, 0, 2, 1},
        {14, 0, 0, 24, 173, 0, 0, 0, 1, nullptr, 0, nullptr, 0, 1, 0, 2, 1},
        {18, 0, 0, 208, 325, 0, 0, 0, 1, "construction", 2, "destroyed", 2, 1, 0, 3, 1},
        {23, 0, 0, 90, 143, 0, 0, 0, 1, "trainstation", 1, "destroyed", 1, 1, 0, 0, 0},
        {25, 0, 0, 70, 82, 0, 0, 0, 0, "constructionsmall", 0, "destroyedsmall", 0, 0, 0, 0, 1},
        {30, 0, 0, 70, 82, 50, 25, 0, 1, "construction", 0, nullptr, 0, 0, 0, 0, 0},
        {31, 0, 0, 30, 30, 0, 0, 0, 1, "constructionsmall", 0, "destroyedsmall", 0, 1, 0, 0, 1},
        {32, 0, 0, 0, 0, 0, 0, 0, 1, "construction", 0, nullptr, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const BuildingType& t = Type(c.index);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(t.hirePointX, c.hireX);
        EXPECT_EQ(t.hirePointY, c.hireY);
        EXPECT_EQ(t.doorX, c.doorX);
        EXPECT_EQ(t.doorY, c.doorY);
        // Offsets are signed: type 3 expects -30 here.
        EXPECT_EQ(t.spriteOffsetX, c.offsetX);
        EXPECT_EQ(t.spriteOffsetY, c.offsetY);
        EXPECT_EQ(t.intactFrame, c.intact);
        // The damaged frame may equal the intact one, as for type 25, where both are 0.
        EXPECT_EQ(t.damagedFrame, c.damaged);
        // The null case is kept apart so that a missing set has to be a null pointer; an empty
        // string would fail.
        if (c.construction == nullptr)
            EXPECT_EQ(t.constructionSpriteName, nullptr);
        else
            EXPECT_STREQ(t.constructionSpriteName, c.construction);
        EXPECT_EQ(t.constructionFrame, c.constructionFrame);
        if (c.rubble == nullptr)
            EXPECT_EQ(t.rubbleSpriteName, nullptr);
        else
            EXPECT_STREQ(t.rubbleSpriteName, c.rubble);
        EXPECT_EQ(t.rubbleFrame, c.rubbleFrame);
        EXPECT_EQ(t.visitable, c.visitable);
        EXPECT_EQ(t.notABuilding, c.notABuilding);
        // Unlike the fields around it, this one is more than a 0 or 1 switch: types 13 and 14 hold
        // 2, and type 18 holds 3.
        EXPECT_EQ(t.workFacing, c.workFacing);
        EXPECT_EQ(t.flammable, c.flammable);
    }
}

TEST_F(BuildingTypeTableTest, BuilderAndSecondCharacterLists) {
    // The lists hold the same numbers that index the character type table, where 14 is the covered
    // wagon. They are compared in order, so the same numbers in another order would fail.
    const std::vector<int8_t> townsfolk = {3, 4, 5, 6, 7, 8, 9, 10, 21};
    const std::vector<int8_t> firstSettlers = {3, 4, 7, 8};
    const std::vector<int8_t> withWagon = {3, 4, 7, 8, 14};
    const std::vector<int8_t> wagon = {14};
    EXPECT_EQ(List(Type(0).builderCharTypes), townsfolk);
    EXPECT_EQ(List(Type(0).otherCharTypes), wagon);
    EXPECT_EQ(List(Type(1).builderCharTypes), wagon);
    EXPECT_EQ(List(Type(1).otherCharTypes), firstSettlers);
    // Empty builders with a second list: nobody may build it.
    EXPECT_EQ(Type(2).builderCharTypes.count, 0);
    // Same list as firstSettlers with the wagon appended, and type 30 shares it.
    EXPECT_EQ(List(Type(2).otherCharTypes), withWagon);
    EXPECT_EQ(List(Type(30).otherCharTypes), withWagon);
    EXPECT_EQ(List(Type(24).builderCharTypes), firstSettlers);
    EXPECT_EQ(List(Type(29).builderCharTypes), firstSettlers);
    // Both empty: anybody may build it.
    for (int32_t index : {22, 32}) {
        EXPECT_EQ(Type(index).builderCharTypes.count, 0) << index;
        EXPECT_EQ(Type(index).otherCharTypes.count, 0) << index;
    }
}

TEST_F(BuildingTypeTableTest, FootprintsMatchTheirRows) {
    struct Case {
        int32_t index;
        int32_t rows, columns;
        int32_t row;
        const char* text;
    };
    // Each row checks the footprint's size and the text of one grid row. The text must be as long
    // as the column count, because Row returns exactly that many characters: type 0 has 11
    // columns, and "21111112222" has 11 characters.
    const Case cases[] = {
        {0, 9, 11, 0, "21111112222"},
        {0, 9, 11, 8, "00000000000"},
        {1, 9, 13, 8, "0111111111120"},
        {3, 2, 2, 1, "11"},
        {9, 10, 12, 8, "011122211122"},
        {11, 10, 13, 9, "2222222211111"},
        {14, 12, 12, 11, "222221122222"},
        {17, 12, 15, 0, "000000211120000"},
        {18, 13, 15, 12, "022211111111122"},
        {20, 5, 3, 4, "212"},
        {23, 9, 16, 7, "2122222222222122"},
        {24, 8, 13, 0, "0011222211111"},
        {27, 5, 8, 4, "11100111"},
        {28, 4, 1, 0, "2"},
        {29, 4, 2, 1, "22"},
        {32, 1, 1, 0, "1"},
    };
    for (const Case& c : cases) {
        const CFootprint& f = Type(c.index).footprint;
        SCOPED_TRACE(c.index);
        EXPECT_EQ(f.rows, c.rows);
        EXPECT_EQ(f.columns, c.columns);
        // In a finished table nextRow has to equal the row count, which is 9 for type 0.
        EXPECT_EQ(f.nextRow, c.rows);
        // Rows count from 0, so row 8 is the last of type 0's nine.
        EXPECT_EQ(Row(f, c.row), c.text);
    }
}

TEST_F(BuildingTypeTableTest, ProductionGatherAndWorkSpots) {
    const BuildingType& mill = Type(11);
    // The counts in this test are asserted, not just expected, because the lines after them index
    // into the lists and must not run when an entry is absent.
    ASSERT_EQ(mill.productionRecords.count, 2);
    EXPECT_EQ(mill.productionRecords[0]->interval, 990);
    EXPECT_EQ(mill.productionRecords[0]->amount, 60);
    EXPECT_EQ(mill.productionRecords[0]->resource, 1);
    EXPECT_EQ(mill.productionRecords[0]->gathered, 1);
    // The sign tells income from upkeep: this type yields 60 of resource 1 and uses up 8 of
    // resource 3. Only the yield is marked as gathered.
    EXPECT_EQ(mill.productionRecords[1]->amount, -8);
    EXPECT_EQ(mill.productionRecords[1]->resource, 3);
    EXPECT_EQ(mill.productionRecords[1]->gathered, 0);
    ASSERT_EQ(mill.gatherRecords.count, 1);
    // The gather record names the same resource as the production record marked gathered, so the
    // two have to change together.
    EXPECT_EQ(mill.gatherRecords[0]->resource, 1);
    EXPECT_EQ(mill.gatherRecords[0]->radius, 18);
    ASSERT_EQ(mill.workSpots.count, 2);
    EXPECT_EQ(mill.workSpots[1]->x, 131);
    EXPECT_EQ(mill.workSpots[1]->y, 236);

    // The mine's source must lie at the building itself.
    ASSERT_EQ(Type(14).gatherRecords.count, 1);
    EXPECT_EQ(Type(14).gatherRecords[0]->resource, 0);
    EXPECT_EQ(Type(14).gatherRecords[0]->radius, 0);
    ASSERT_EQ(Type(14).workSpots.count, 4);
    EXPECT_EQ(Type(14).workSpots[3]->x, 251);

    const BuildingType& ranch = Type(18);
    ASSERT_EQ(ranch.productionRecords.count, 4);
    // Both arrays are read with the same i, so the ranch yields 15 of resource 2 and uses 4 of
    // resource 3, 2 of resource 1 and 2 of resource 0.
    const int32_t amounts[] = {15, -4, -2, -2};
    const int32_t resources[] = {2, 3, 1, 0};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ranch.productionRecords[i]->amount, amounts[i]);
        EXPECT_EQ(ranch.productionRecords[i]->resource, resources[i]);
    }
    ASSERT_EQ(Type(1).gatherRecords.count, 2);
    EXPECT_EQ(Type(1).gatherRecords[1]->resource, 0);
    EXPECT_EQ(Type(1).gatherRecords[1]->radius, 8);

    // Types with no income, upkeep, sources or spots.
    for (int32_t index : {0, 5, 7, 15, 21, 32}) {
        // These types need lists without entries; a record with an amount of 0 would already fail
        // the count.
        EXPECT_EQ(Type(index).productionRecords.count, 0) << index;
        EXPECT_EQ(Type(index).gatherRecords.count, 0) << index;
        EXPECT_EQ(Type(index).workSpots.count, 0) << index;
    }
}

TEST_F(BuildingTypeTableTest, CommandButtonsBySlot) {
    struct Case {
        // position is the place in the type's command list, while slot is a number stored in the
        // command. They differ: type 0 has Cancel at position 3 with slot 8.
        int32_t index, position, slot;
        const char* label;
        const char* sprite;
        int32_t commandId, flag, value;
        const char* describe;
        const char* upgrade;
    };
    const Case cases[] = {
        {0, 0, 3, "Hire Sheriff", "btn_hire_sheriff", 12, 0, 34, nullptr, nullptr},
        {0, 3, 8, "Cancel", "btn_cancel", 0, -1, 1, nullptr, nullptr},
        {1, 0, 2, "Break Camp", "btn_breakcamp", 23, 0, 2, nullptr, nullptr},
        {2, 1, 4, "Hire Deputy", "btn_hire_deputy", 13, 0, 16, nullptr, nullptr},
        {4, 0, 4, "Hire", "btn_hire_gun", 14, 0, 264, nullptr, nullptr},
        {5, 0, 1, nullptr, "btn_buy", 0, 0, 0, nullptr, nullptr},
        {5, 4, 5, "Sell Food", "btn_sell_food", 10, 0, 256, "describe_sell_food_button(5)", nullptr},
        {6, 1, 3, "Dynamite", "btn_toy_dynamite", 6, 0, 1284, nullptr, nullptr},
        {6, 2, 4, "Bridge", "btn_toy_bridge", 7, 0, 2320, nullptr, nullptr},
        {7, 1, 3, "Borrow 1000 Gold", "btn_loan_1000", 3, 0, 256, nullptr, nullptr},
        {9, 0, 4, "Appoint Mayor", "btn_hire_mayor", 15, 0, 18, nullptr, nullptr},
        {10, 2, 4, "Mining Upgrade", "btn_upgrade_mine", 22, -1, 384, nullptr, "upgrade_mine"},
        {13, 0, 4, "Harvest", "btn_harvest_gold", 17, -1, 2, nullptr, nullptr},
        {15, 0, 7, "Demolish", "btn_destroy", 1, -1, 2, nullptr, nullptr},
        {30, 0, 8, "Cancel", "btn_cancel", 0, -1, 0, nullptr, nullptr},
    };
    // Compares two strings that may be null: null matches only null, and other text matches by
    // content. The actual pointer is tested before std::string is built from it, because building
    // one from null is undefined behaviour.
    auto same = [](const char* actual, const char* expected) {
        return expected == nullptr ? actual == nullptr : actual != nullptr && std::string(actual) == expected;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << "/" << c.position);
        const auto& commands = Type(c.index).commands;
        // Guards the index on the next line. A fatal failure leaves the whole test, so the
        // remaining rows and the counts below are then not checked.
        ASSERT_LT(c.position, commands.count);
        const BuildingCommand& b = *commands[c.position];
        EXPECT_EQ(b.slot, c.slot);
        EXPECT_TRUE(same(b.label, c.label));
        EXPECT_TRUE(same(b.buttonSprite, c.sprite));
        EXPECT_EQ(b.commandId, c.commandId);
        EXPECT_EQ(b.flag, c.flag);
        // The value belongs to the type as well as to the button: Cancel has 1 on type 0 but 0 on
        // type 30.
        EXPECT_EQ(b.value, c.value);
        EXPECT_TRUE(same(b.describeText, c.describe));
        EXPECT_TRUE(same(b.upgradeKey, c.upgrade));
    }
    // The counts catch buttons that the rows above don't look at. Type 5 has eight commands, of
    // which only positions 0 and 4 are compared, and a type such as 3 or 32 may have none.
    struct CountCase {
        int32_t index, count;
    };
    for (const CountCase& c :
         {CountCase{0, 4}, CountCase{1, 5}, CountCase{2, 3}, CountCase{3, 0}, CountCase{5, 8},
          CountCase{22, 0}, CountCase{23, 0}, CountCase{28, 1}, CountCase{31, 2}, CountCase{32, 0}}) {
        EXPECT_EQ(Type(c.index).commands.count, c.count) << c.index;
    }
}

TEST_F(BuildingTypeTableTest, RevealRadiusScalesToTheDisplay) {
    // The factor is in 256ths, so 102 shrinks distances to about 40 percent, and the shift drops
    // the fraction: 450 * 102 >> 8 gives 179.
    ScaleBuildingTypes(types, 102);
    EXPECT_EQ(Type(0).revealRadius, 139);  // 350 * 102 >> 8
    EXPECT_EQ(Type(18).revealRadius, 179);
    // Small radii can vanish: 2 * 102 is 204, which the shift turns into 0. Type 3 below starts at
    // 0 already.
    EXPECT_EQ(Type(32).revealRadius, 0);
    EXPECT_EQ(Type(3).revealRadius, 0);

    // A second table is needed because the first one now holds scaled radii. Scaling it again
    // would start from 139 and give 111 instead of 280.
    COwningArray<BuildingType> vga;
    ASSERT_TRUE(CreateBuildingTypes(vga));
    ScaleBuildingTypes(vga, 205);
    EXPECT_EQ(vga[0]->revealRadius, 280);  // 350 * 205 >> 8
    EXPECT_EQ(vga[19]->revealRadius, 64);
}

}  // namespace
