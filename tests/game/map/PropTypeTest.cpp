/*
 * Checks the table of prop types and the PropType objects filled from it. The table tests walk the
 * rows by index and hold them to common rules on footprint text, sprite names, remains chains and
 * pickups. The type tests load chosen rows with LoadFromTable and compare the finished values, the
 * half-cells a footprint covers and the sprite set's reference count. Most checks name the row or
 * type they failed on, because one loop covers the whole table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/graphics/ImageResource.h"
#include "game/common/Footprint.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/PropTypeTable.h"
#include "tests/game/map/WorldTestApp.h"

namespace {

// The length is taken from columns, so the bytes of a row need no terminating zero.
std::string RowText(const CFootprint& footprint, int32_t row) {
    return std::string(reinterpret_cast<const char*>(footprint.rowPointers[row]),
                       static_cast<size_t>(footprint.columns));
}

TEST(PropTypeTable, EveryRowLoadsWithAWellFormedFootprint) {
    // insert() answers false in its second part for a name already in the set, which is how a
    // duplicate shows up.
    std::set<std::string> names;
    for (int32_t i = 0; i < kPropTypeCount; ++i) {
        PropType type(nullptr);
        ASSERT_TRUE(type.LoadFromTable(i, 256)) << "row " << i;
        EXPECT_EQ(type.index, i);
        EXPECT_TRUE(names.insert(type.name).second) << "duplicate " << type.name;
        EXPECT_TRUE(type.kind == 0 || type.kind == 1 || type.kind == 2 || type.kind == 5) << type.name;
        EXPECT_GE(type.resource, -1);
        EXPECT_LE(type.resource, 2);
        // Every row text of the footprint is exactly as wide as the footprint and holds only '0', '1', '2'.
        const PropTypeRecord* record = GetPropTypeRecord(i);
        // The rows are joined by one separator character, hence columns + 1 for a row and one less
        // at the end: a 6 x 4 footprint takes 6 * 5 - 1 = 29 characters.
        EXPECT_EQ(std::strlen(record->footprint),
                  static_cast<size_t>(record->footprintRows * (record->footprintColumns + 1) - 1))
            << type.name;
        ASSERT_NE(type.footprint, nullptr);
        // The loop below reads through rowPointers up to rows, so a footprint that was not filled
        // to its last row must stop the test here.
        ASSERT_EQ(type.footprint->nextRow, type.footprint->rows) << type.name;
        ASSERT_GT(type.footprint->rows, 0);
        for (int32_t r = 0; r < type.footprint->rows; ++r) {
            EXPECT_EQ(RowText(*type.footprint, r).find_first_not_of("012"), std::string::npos)
                << type.name << " row " << r;
        }
    }
    // Valid indices run from 0 to kPropTypeCount - 1. The neighbours on both sides give null, and
    // loading the upper one has to fail.
    EXPECT_EQ(GetPropTypeRecord(-1), nullptr);
    EXPECT_EQ(GetPropTypeRecord(kPropTypeCount), nullptr);
    PropType outside(nullptr);
    EXPECT_FALSE(outside.LoadFromTable(kPropTypeCount, 256));
}

// A sprite name is the type's name, that name without its "goodie_" prefix or without its underscores, or
// one of the few shared sprites.
TEST(PropTypeTable, SpriteNamesFollowTheirTypeNames) {
    // Rows exempt from the naming rules, since their sprites are shared or named differently.
    const std::set<std::string> renamed = {"goodie_treasure2",  "goodie_crate_food",  "goodie_crate_gold",
                                           "goodie_crate_wood", "goodie_crate_empty", "cow_left",
                                           "goodie_cow",        "tree_crow"};
    for (int32_t i = 0; i < kPropTypeCount; ++i) {
        const PropTypeRecord* record = GetPropTypeRecord(i);
        const std::string name = record->name;
        const std::string sprite = record->spriteName;
        std::string withoutUnderscores = name;
        std::erase(withoutUnderscores, '_');
        // A row that gets past this line can match by its prefix alone: with sprite "x" its name
        // has to be "goodie_x".
        if (renamed.count(name) != 0 || name == sprite || sprite == withoutUnderscores) continue;
        EXPECT_EQ("goodie_" + sprite, name) << "row " << i;
    }
}

TEST(PropTypeTable, RemainsNameTypesOfTheTableAndEveryChainEnds) {
    int32_t withRemains = 0;
    for (int32_t i = 0; i < kPropTypeCount; ++i) {
        const PropTypeRecord* record = GetPropTypeRecord(i);
        if (record->remainsName == nullptr) continue;
        ++withRemains;
        EXPECT_TRUE(record->kind == 1 || record->kind == 2) << record->name;
        const char* next = record->name;
        int32_t steps = 0;
        // The step limit ends a chain that runs in a circle. Without a repeat, a chain inside a
        // table of n types takes at most n - 1 steps, so reaching n means a loop. From "appletree"
        // the walk goes to "noappletree", then "applestump", then null, which is 2 steps.
        while ((next = GetPropRemainsName(next)) != nullptr && steps < kPropTypeCount) {
            ASSERT_NE(FindPropTypeRecord(next), nullptr) << record->name << " leaves " << next;
            ++steps;
        }
        EXPECT_LT(steps, kPropTypeCount) << record->name;
    }
    // Pins how many rows leave something behind, so a row that gains or loses its remains is
    // noticed even when its chain is sound.
    EXPECT_EQ(withRemains, 12);
    EXPECT_STREQ(GetPropRemainsName("appletree"), "noappletree");
    EXPECT_STREQ(GetPropRemainsName("noappletree"), "applestump");
    EXPECT_EQ(GetPropRemainsName("applestump"), nullptr);
    EXPECT_EQ(GetPropRemainsName("nosuchprop"), nullptr);
    EXPECT_EQ(GetPropRemainsName(nullptr), nullptr);
}

TEST(PropTypeTable, PickupsAreGoodiesAndGiveAtMostOneResource) {
    for (int32_t i = 0; i < kPropTypeCount; ++i) {
        const PropTypeRecord* record = GetPropTypeRecord(i);
        // The rule runs one way: kind 5 or a resource makes a pickup, but a pickup may have
        // neither. The second rule keeps pickups from being clearable.
        if (record->kind == 5 || record->resource >= 0) {
            EXPECT_EQ(record->pickup, 1) << record->name;
        }
        if (record->pickup != 0) {
            EXPECT_EQ(record->clearable, 0) << record->name;
        }
    }
    // A pickup that is not of kind 5: the apple tree is kind 1 and still gives resource 2.
    const PropTypeRecord* apple = FindPropTypeRecord("appletree");
    EXPECT_EQ(apple->kind, 1);
    EXPECT_EQ(apple->pickup, 1);
    EXPECT_EQ(apple->resource, 2);
}

TEST(PropType, CompletedValuesAndOffsetsScaledByTheDisplay) {
    struct Case {
        int32_t index;
        const char* name;
        int32_t scale;
        int32_t rows, columns;
        const char* firstRow;
        int32_t offsetX, offsetY;
    };
    // The cases mix three scales with positive, negative and zero offsets, and compare whole
    // numbers, so a change in how a scaled offset is rounded shows up here.
    for (const Case& c :
         {Case{87, "bandit_propdownright", 256, 2, 2, "11", 2, -4},
          Case{88, "bandit_propdownleft", 256, 2, 2, "11", 2, -4},
          Case{58, "waterfall_07", 256, 4, 2, "11", 0, 0}, Case{4, "treestumb1", 102, 1, 2, "01", -10, 0},
          Case{110, "wallcorner", 205, 2, 2, "11", 8, 20}, Case{6, "treestumb3", 102, 1, 2, "01", -13, 3}}) {
        PropType type(nullptr);
        ASSERT_TRUE(type.LoadFromTable(c.index, c.scale));
        EXPECT_STREQ(type.name, c.name);
        EXPECT_EQ(type.footprint->rows, c.rows) << c.name;
        EXPECT_EQ(type.footprint->columns, c.columns) << c.name;
        EXPECT_EQ(RowText(*type.footprint, 0), c.firstRow) << c.name;
        EXPECT_EQ(type.drawOffsetX, c.offsetX) << c.name;
        EXPECT_EQ(type.drawOffsetY, c.offsetY) << c.name;
    }
}

TEST(PropType, UnknownNameKeepsAnEmptyFootprint) {
    PropType type(nullptr);
    // The name is set by hand, without a table row. ApplyProperties still succeeds and leaves a
    // footprint of no rows, so callers can use the pointer without a null check.
    type.name = "nosuchprop";
    ASSERT_TRUE(type.ApplyProperties());
    ASSERT_NE(type.footprint, nullptr);
    EXPECT_EQ(type.footprint->rows, 0);
    EXPECT_EQ(type.drawOffsetX, 0);
    EXPECT_EQ(type.amount, 50);
    EXPECT_EQ(type.FootprintCovers(0, 0, 0, 0), 0);
}

// A tree on the cell at column 5, row 5: its 6 x 4 footprint lies on half-rows 6 to 11 and half-columns 10
// to 13, solid at half-columns 11 and 12 of half-rows 8 to 11.
TEST(PropType, FootprintIsAnchoredOnTheLowerLeftHalfCellOfItsCell) {
    PropType tree(nullptr);
    ASSERT_TRUE(tree.LoadFromTable(0, 256));
    MapProp prop{&tree, tree.amount, 5, 5};
    const char* expected[] = {
        "2222",  // half-row 6
        "2222",  // 7
        "2112",  // 8
        "2112",  // 9
        "2112",  // 10
        "2112",  // 11
    };
    // The loops reach two half-cells beyond the footprint on each side, so an anchor shifted by
    // one shows up as a wrong answer at both edges.
    for (int32_t halfRow = 4; halfRow <= 13; ++halfRow) {
        for (int32_t halfColumn = 8; halfColumn <= 15; ++halfColumn) {
            const bool inside = halfRow >= 6 && halfRow <= 11 && halfColumn >= 10 && halfColumn <= 13;
            // Outside the footprint the answer is the number 0, not the character '0'. Inside,
            // half-cell (11, 8) reads expected[2][1], which is '1'.
            const char want = inside ? expected[halfRow - 6][halfColumn - 10] : 0;
            EXPECT_EQ(prop.CoversHalfCell(halfColumn, halfRow), want) << halfColumn << "," << halfRow;
        }
    }
    // A '0' answers 0, and a clearable type (a stump) covers nothing at all.
    PropType stump(nullptr);
    ASSERT_TRUE(stump.LoadFromTable(4, 256));
    EXPECT_EQ(stump.FootprintCovers(11, 11, 5, 5), 0);
    // With the flag off, the 1 x 2 footprint "01" of the same stump shows: on cell (5, 5) it lies
    // on half-row 11, with '0' at half-column 10 and '1' at 11.
    stump.clearable = 0;
    EXPECT_EQ(stump.FootprintCovers(10, 11, 5, 5), 0);
    EXPECT_EQ(stump.FootprintCovers(11, 11, 5, 5), '1');
    // A default MapProp has to answer 0 as well.
    EXPECT_EQ(MapProp{}.CoversHalfCell(0, 0), 0);
}

TEST(PropType, GivesBackOneReferenceOfItsSpriteSet) {
    CWorldTestApp app;
    ASSERT_TRUE(app.AddSprite("tree1", {{4, 4, 0, 128, 0}}));
    CImageResource* sprites = app.bank.Find("tree1");
    // Takes by hand the reference that the type will give back, since the pointer is assigned
    // directly below.
    ASSERT_TRUE(sprites->Acquire());
    {
        // The inner scope ends the type's life before the count is read.
        PropType type(nullptr);
        type.spriteSet = sprites;
    }
    EXPECT_EQ(sprites->refCount, 1);
}

}  // namespace
