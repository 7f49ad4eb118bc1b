/*
 * Checks the character type table in the stages it goes through. Creation fills in values, flags,
 * action names and animation frames, but leaves the anchors at 0, 0 and the distances unscaled.
 * SetCharacterSpriteAnchors and ScaleCharacterTypes then change the same table in place, so the
 * tests for them call these first and read the results through the table. Anchors are addressed by
 * sprite set name and facing, and reach the other facings that start on the same frame, which is
 * why the frame layout tested here also decides the anchor results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/CharacterSpriteAnchors.h"
#include "game/common/CharacterTypeTable.h"

namespace {

class CharacterTypeTableTest : public ::testing::Test {
protected:
    // Stops a test before its body runs when the table can't be created, since Type and Anim
    // dereference entries without a check.
    void SetUp() override { ASSERT_TRUE(CreateCharacterTypes(table)); }
    const CharacterType& Type(int32_t index) const { return *table[index]; }
    // The enum value is used directly as an array index, so the order of CharacterAnimKind has to
    // match the order of the animations array.
    const CharacterAnimation& Anim(int32_t index, CharacterAnimKind kind) const {
        return Type(index).animations[static_cast<int32_t>(kind)];
    }

    CCharacterTypeTable table;
};

// Copies the texts out of the list of string pointers; comparing the pointers themselves would
// compare addresses, not names.
std::vector<std::string> Names(const COwningArray<CHeapString>& list) {
    std::vector<std::string> names;
    for (const CHeapString* name : list)
        names.emplace_back(name->CStr());
    return names;
}

// Copies the first frame of each facing into a vector, which lets a whole layout be compared with
// one list of eight numbers.
std::vector<int32_t> Frames(const CharacterAnimation& animation) {
    return std::vector<int32_t>(animation.firstFrame, animation.firstFrame + kFacingCount);
}

TEST_F(CharacterTypeTableTest, ThirtyTwoTypesInOrderWithTwoFlagged) {
    ASSERT_EQ(table.count, kCharacterTypeCount);
    for (int32_t i = 0; i < table.count; ++i)
        EXPECT_EQ(Type(i).index, i);
    // The table keeps its own count of flagged entries, which has to agree with the tableFlag set
    // on types 7 and 8.
    EXPECT_EQ(table.flaggedCount, 2);
    EXPECT_EQ(Type(7).tableFlag, 1);
    EXPECT_EQ(Type(8).tableFlag, 1);
}

TEST(CharacterTypeLookup, FindsKeysByHash) {
    struct Case {
        int32_t hash;
        int32_t index;
    };
    // Lookup goes by key, not by display name: types 26 and 30 are both shown as "Chicken", and
    // "chicken2" finds 30. An unknown key and a hash of 0 both give -1.
    const Case cases[] = {
        {67221134, 14},   // "covered_wagon", hash worked out by hand
        {109595396, 0},   // "bandit"
        {153667606, 31},  // "banditfem_sheriff"
        {251272834, 30},  // "chicken2"
        {HashName("settler_female"), 8},
        {HashName("horse"), -1},
        {0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCharacterTypeIndex(c.hash), c.index) << c.hash;
}

TEST_F(CharacterTypeTableTest, ValuesMatchTheirRows) {
    // Only the upkeep and population slots that these types use have a column; the check loop maps
    // them to their array positions.
    struct Case {
        int32_t index;
        const char* name;
        int32_t sex;
        const char* brain;
        int32_t hire, health, damage, interval, range, threat, reveal, walk, upkeepGold, upkeepFood,
            population;
        int32_t contact;
        const char* portrait;
    };
    const Case cases[] = {
        {0, "Bandit", 1, "bandit", 0, 70, 1, 2541, 210, 250, 260, 20480, 0, 0, 0, 128, "banditmale_portrait"},
        {1, "Bandit", 2, "bandit", 0, 80, 4, 5082, 240, 260, 270, 20480, 0, 0, 0, 128, "banditfem_portrait"},
        {2, "Gunslinger", 1, "combat", 75, 65, 3, 2112, 220, 250, 300, 20480, 0, 0, 0, 128,
         "gunslinger_portrait"},
        {4, "Female Citizen", 2, "civilian", 0, 1, 1, 0, 75, 100, 320, 20480, 0, 1, 1, 128,
         "civfemale_portrait"},
        {7, "Male Settler", 1, "settler", 0, 1, 1, 0, 75, 100, 300, 23040, 0, 1, 1, 128,
         "settlermale_portrait"},
        {11, "Sheriff", 1, "combat", 150, 200, 2, 1683, 240, 260, 320, 30720, 0, 1, 0, 128,
         "sheriff_portrait"},
        {13, "Crooked Deputy", 1, "combat", 100, 115, 2, 4224, 250, 260, 310, 20480, 0, 0, 0, 128,
         "deputy_portrait"},
        {14, "Covered Wagon", 1, "none", 0, 1, 1, 0, 75, 100, 330, 20480, 0, 0, 0, 256, "wagon_portrait"},
        {16, "Deputy", 1, "combat", 100, 320, 5, 4224, 290, 310, 360, 20480, 0, 0, 0, 128, "deputy_portrait"},
        {18, "Drunk", 1, "drunk", 0, 25, 5, 8448, 150, 300, 200, 8960, 2, 1, 1, 128, "drunk_portrait"},
        {20, "Villain", 1, "civilian", 0, 1, 1, 0, 75, 100, 300, 20480, 0, 0, 0, 128, "madrussian_portrait"},
        {21, "Prospector", 1, "civilian", 0, 1, 1, 0, 75, 100, 300, 20480, 0, 1, 1, 128,
         "prospector_portrait"},
        {25, "Disguised Bandit", 2, "combat", 0, 250, 7, 4224, 250, 300, 310, 20480, 0, 0, 0, 128,
         "banditfem_portrait"},
        {26, "Chicken", 0, "smallanimal", 0, 1, 0, 0, 0, 150, 50, 7680, 0, 0, 0, 128, "chicken_portrait"},
        {29, "Rabbit", 0, "bandit", 0, 40, 1, 2541, 180, 250, 260, 12800, 0, 0, 0, 128, "rabbit_portrait"},
        {30, "Chicken", 0, "smallanimal", 0, 40, 0, 0, 0, 100, 80, 30720, 0, 0, 0, 128, "chicken_portrait"},
    };
    for (const Case& c : cases) {
        const CharacterType& t = Type(c.index);
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(t.displayName.CStr(), c.name);
        EXPECT_EQ(t.sex, c.sex);
        // Asserted because the next line reads the first brain name, which an empty list would not
        // have.
        ASSERT_EQ(t.brainNames.count, 1);
        EXPECT_STREQ(t.brainNames[0]->CStr(), c.brain);
        EXPECT_EQ(t.hireCost, c.hire);
        EXPECT_EQ(t.maxHealth, c.health);
        EXPECT_EQ(t.damage, c.damage);
        EXPECT_EQ(t.attackInterval, c.interval);
        EXPECT_EQ(t.attackRange, c.range);
        EXPECT_EQ(t.threatRadius, c.threat);
        EXPECT_EQ(t.revealRadius, c.reveal);
        EXPECT_EQ(t.walkSpeed, c.walk);
        EXPECT_EQ(t.upkeep[0], c.upkeepGold);
        EXPECT_EQ(t.upkeep[2], c.upkeepFood);
        // The upkeep slots other than 0 and 2 have no column in the rows and are expected to be 0.
        EXPECT_EQ(t.upkeep[1] + t.upkeep[3] + t.upkeep[4], 0);
        EXPECT_EQ(t.populationShare[4], c.population);
        // The wagon, type 14, is the only row with 256; the others have 128.
        EXPECT_EQ(t.contactFactor, c.contact);
        EXPECT_STREQ(t.portraitSprite.CStr(), c.portrait);
        // The square does not follow the radius yet: type 0 has a threat radius of 250, whose
        // square is 62500, but still holds 100 * 100. Code that compares squared distances needs
        // ScaleCharacterTypes to have run.
        EXPECT_EQ(t.threatRadiusSq, 10000);  // squared again only when scaled
    }
}

TEST_F(CharacterTypeTableTest, FlagBytes) {
    struct Case {
        int32_t index;
        int32_t tableFlag, seeksHome, seeksJob, mayFlee, mayTurnDrunk, isWagon, isPrey;
    };
    // The values follow the member order of Case, not the order of the checks below. Type 20
    // expects all flags clear, and type 8 has tableFlag and seeksHome set together.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1, 0, 0},  {3, 0, 0, 1, 1, 1, 0, 0},  {4, 0, 0, 1, 1, 0, 0, 0},
        {8, 1, 1, 0, 1, 1, 0, 0},  {9, 0, 0, 0, 1, 1, 0, 0},  {14, 0, 0, 0, 0, 1, 1, 0},
        {17, 0, 0, 0, 1, 0, 0, 0}, {20, 0, 0, 0, 0, 0, 0, 0}, {21, 0, 0, 1, 1, 0, 0, 0},
        {27, 0, 0, 0, 1, 1, 0, 1}, {28, 0, 0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const CharacterType& t = Type(c.index);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(t.seeksHome, c.seeksHome);
        EXPECT_EQ(t.seeksJob, c.seeksJob);
        EXPECT_EQ(t.mayFlee, c.mayFlee);
        EXPECT_EQ(t.mayTurnDrunk, c.mayTurnDrunk);
        EXPECT_EQ(t.isWagon, c.isWagon);
        EXPECT_EQ(t.isPrey, c.isPrey);
        EXPECT_EQ(t.tableFlag, c.tableFlag);
    }
}

TEST_F(CharacterTypeTableTest, ActionsInSlotOrder) {
    using List = std::vector<std::string>;
    // Slot order is part of the expectation. Type 10 below has pickup before repair and lacks
    // reform, so the two lists are not interchangeable.
    EXPECT_EQ(Names(Type(3).actionNames),
              (List{"move", "build", "repair", "pickup", "reform", "fightfire", "awaitorders"}));
    EXPECT_EQ(Names(Type(21).actionNames), Names(Type(3).actionNames));
    EXPECT_EQ(Names(Type(10).actionNames),
              (List{"move", "build", "pickup", "repair", "fightfire", "awaitorders"}));
    EXPECT_EQ(Names(Type(12).actionNames),
              (List{"reform", "move", "attack", "arrest", "pickup", "fightfire", "awaitorders"}));
    // Holds the same seven actions as type 12 in another order, which a comparison of sorted names
    // would miss.
    EXPECT_EQ(Names(Type(15).actionNames),
              (List{"move", "arrest", "reform", "attack", "pickup", "fightfire", "awaitorders"}));
    EXPECT_EQ(Names(Type(13).actionNames), (List{"reform", "move", "attack"}));
    EXPECT_EQ(Names(Type(19).actionNames), (List{"move", "build", "repair", "fightfire", "pickup"}));
    EXPECT_EQ(Names(Type(31).actionNames), (List{"move", "attack", "awaitorders", "pickup"}));
    EXPECT_EQ(Names(Type(30).actionNames), (List{"move", "awaitorders"}));
    // An empty action list is a valid state, so code that reads the first action has to check the
    // count.
    EXPECT_TRUE(Type(18).actionNames.count == 0);
}

TEST_F(CharacterTypeTableTest, AnimationsAndFrameLayout) {
    using Kind = CharacterAnimKind;
    const CharacterAnimation& fall = Anim(0, Kind::Fall);
    // Asserted because the set is dereferenced next, and a type without an animation has a null
    // set, as GetUp shows below.
    ASSERT_NE(fall.spriteSet, nullptr);
    EXPECT_STREQ(fall.spriteSet->CStr(), "banditmale_fall");
    EXPECT_EQ(fall.framesPerDirection, 3);
    // The set has only two directions of three frames, so even facings start at 18 and odd ones at
    // 18 + 3 = 21.
    EXPECT_EQ(Frames(fall), (std::vector<int32_t>{18, 21, 18, 21, 18, 21, 18, 21}));
    // Here each facing has its own run of four frames, so facing 5 starts at 5 * 4 = 20.
    EXPECT_EQ(Frames(Anim(0, Kind::Walk)), (std::vector<int32_t>{0, 4, 8, 12, 16, 20, 24, 28}));
    EXPECT_EQ(Anim(0, Kind::GetUp).spriteSet, nullptr);

    // The wagon's still pose reuses the first walking frame of each direction.
    EXPECT_STREQ(Anim(14, Kind::Idle).spriteSet->CStr(), "wagon_walk");
    EXPECT_EQ(Frames(Anim(14, Kind::Idle)), Frames(Anim(14, Kind::Walk)));
    // Even facings may start after the odd ones: 6 against 1. A layout can't be assumed to rise
    // with the facing.
    EXPECT_EQ(Frames(Anim(21, Kind::Idle)), (std::vector<int32_t>{6, 1, 6, 1, 6, 1, 6, 1}));
    EXPECT_EQ(Frames(Anim(16, Kind::Fall)), (std::vector<int32_t>{12, 15, 12, 15, 12, 15, 12, 15}));
    EXPECT_EQ(Frames(Anim(30, Kind::Fall)), (std::vector<int32_t>{4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(Frames(Anim(26, Kind::Walk)), (std::vector<int32_t>{0, 2, 4, 6, 8, 10, 12, 14}));

    const CharacterAnimation& rabbitFall = Anim(28, Kind::Fall);
    EXPECT_STREQ(rabbitFall.spriteSet->CStr(), "rabbit_fall");
    // A set can be present with 0 frames per direction; the facings then all start on frame 0.
    EXPECT_EQ(rabbitFall.framesPerDirection, 0);
    // The parentheses matter: they make eight zeros, while braces would make a list of the two
    // numbers 8 and 0.
    EXPECT_EQ(Frames(rabbitFall), std::vector<int32_t>(8, 0));
    EXPECT_EQ(Frames(Anim(29, Kind::Idle)), (std::vector<int32_t>{0, 3, 6, 9, 12, 15, 18, 21}));

    EXPECT_STREQ(Anim(18, Kind::GetUp).spriteSet->CStr(), "drunk_getup");
    EXPECT_EQ(Anim(18, Kind::GetUp).framesPerDirection, 4);
    // Types may borrow another type's set, so an anchor set under one name can reach several
    // types.
    EXPECT_STREQ(Anim(24, Kind::Fight).spriteSet->CStr(), "banditmale_fight");
    EXPECT_STREQ(Anim(23, Kind::Idle).spriteSet->CStr(), "banditfem_idle");
    EXPECT_EQ(Anim(7, Kind::Fight).spriteSet, nullptr);
}

struct AnchorCase {
    int32_t type;
    CharacterAnimKind kind;
    int32_t facing;
    int32_t x, y;
};

// Compares the anchors at the listed type, animation and facing. The table must already have been
// given its anchors, and facing must be below kFacingCount, since it indexes the anchor arrays
// directly.
void ExpectAnchors(const CCharacterTypeTable& table, const AnchorCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const AnchorCase& c = cases[i];
        const CharacterAnimation& a = table[c.type]->animations[static_cast<int32_t>(c.kind)];
        SCOPED_TRACE(testing::Message() << "type " << c.type << " facing " << c.facing);
        EXPECT_EQ(a.anchorX[c.facing], c.x);
        EXPECT_EQ(a.anchorY[c.facing], c.y);
    }
}

TEST_F(CharacterTypeTableTest, AnchorsOnTheLargeScreen) {
    // A scale of 256 stands for 1, so the anchors appear as they were entered.
    SetCharacterSpriteAnchors(table, 256);
    using Kind = CharacterAnimKind;
    // Facings that share a first frame share an anchor. The fall of type 0 starts on 18 for
    // facings 0 and 4, so both expect 18, 53, while facings 1 and 5 start on 21 and expect 49, 51.
    const AnchorCase cases[] = {
        // Two-direction falls: every even facing takes facing 6's anchor, every odd one facing 7's.
        {0, Kind::Fall, 0, 18, 53},
        {0, Kind::Fall, 4, 18, 53},
        {0, Kind::Fall, 1, 49, 51},
        {0, Kind::Fall, 5, 49, 51},
        {12, Kind::Fall, 2, 21, 41},
        {12, Kind::Fall, 3, 44, 36},
        // The last entry for a shared frame set wins.
        {21, Kind::Idle, 0, 26, 47},
        {21, Kind::Idle, 2, 26, 47},
        {21, Kind::Idle, 1, 19, 41},
        {21, Kind::Idle, 5, 19, 41},
        // One sprite set serves two animations.
        {14, Kind::Idle, 0, 85, 39},
        {14, Kind::Walk, 0, 85, 39},
        {14, Kind::Idle, 5, 70, 67},
        {14, Kind::Walk, 7, 72, 72},
        {11, Kind::Idle, 5, 53, 81},
        {1, Kind::Fight, 2, 17, 70},
        {18, Kind::GetUp, 1, 29, 47},
        // Facings that no entry reaches keep 0, 0.
        {3, Kind::Fight, 3, 68, 58},
        {3, Kind::Fight, 4, 0, 0},
        {3, Kind::Fight, 7, 0, 0},
        {21, Kind::Fight, 2, 13, 61},
        {21, Kind::Fight, 0, 0, 0},
        {27, Kind::Fall, 0, 1, 1},
        {27, Kind::Fall, 7, 1, 1},  // every facing shares frame 0
        {26, Kind::Fall, 3, 11, 13},
    };
    // The array becomes a pointer in the call, so its length has to be passed beside it.
    ExpectAnchors(table, cases, std::size(cases));
}

TEST_F(CharacterTypeTableTest, AnchorsOnTheSmallScreensAreHalved) {
    SetCharacterSpriteAnchors(table, 128);
    using Kind = CharacterAnimKind;
    // Halving drops the fraction: the full-size anchor 18, 53 becomes 9, 26, and 49, 51 becomes
    // 24, 25.
    const AnchorCase cases[] = {
        {0, Kind::Fall, 2, 9, 26},
        {0, Kind::Fall, 3, 24, 25},
        {22, Kind::Walk, 6, 8, 25},
        {14, Kind::Walk, 1, 43, 20},
    };
    ExpectAnchors(table, cases, std::size(cases));
}

TEST_F(CharacterTypeTableTest, AnchorOfAnUnusedSpriteSetChangesNothing) {
    // The coordinates are not 0 and the scale is 256, so a write to any entry would show up in the
    // scan below.
    SetCharacterSpriteAnchor(table, "horse_idle", 2, 73, 55, 256);
    // Differs from the wagon's real set "wagon_walk" only in the capital letter, so names have to
    // match in case too.
    SetCharacterSpriteAnchor(table, "Wagon_walk", 0, 10, 10, 256);
    for (const CharacterType* type : table) {
        for (const CharacterAnimation& a : type->animations) {
            // The whole table is scanned, since a wrong match could land on any type or facing.
            // The two coordinates joined with | are 0 only when both are 0.
            for (int32_t d = 0; d < kFacingCount; ++d)
                EXPECT_EQ(a.anchorX[d] | a.anchorY[d], 0);
        }
    }
}

TEST_F(CharacterTypeTableTest, DistancesScaleToTheDisplay) {
    ScaleCharacterTypes(table, 102);
    EXPECT_EQ(Type(0).threatRadius, 99);  // 250 * 102 >> 8
    // The square is taken from the radius after rounding down, 99 * 99 = 9801, and replaces the
    // 10000 from creation.
    EXPECT_EQ(Type(0).threatRadiusSq, 99 * 99);
    EXPECT_EQ(Type(0).revealRadius, 103);
    EXPECT_EQ(Type(0).attackRange, 83);
    // A range of 0 stays 0, so a type without an attack range doesn't gain one by scaling.
    EXPECT_EQ(Type(26).attackRange, 0);
    EXPECT_EQ(Type(27).revealRadius, 3);
    EXPECT_EQ(Type(0).maxHealth, 70);  // not a distance

    // Scaling overwrites its input, so the second factor needs an unscaled table: 250 * 205 >> 8
    // is 200, while starting from the 99 above would give 79.
    CCharacterTypeTable vga;
    ASSERT_TRUE(CreateCharacterTypes(vga));
    ScaleCharacterTypes(vga, 205);
    EXPECT_EQ(vga[0]->revealRadius, 208);
    EXPECT_EQ(vga[16]->threatRadius, 248);  // 310 * 205 >> 8
    EXPECT_EQ(vga[16]->threatRadiusSq, 248 * 248);
}

}  // namespace
