/*
 * Checks how map pickups are found, paid out and removed, and how found goodies are numbered,
 * recorded and streamed. A pickup test places a prop by name on a small map, collects it through a
 * cell, and reads the results where they end up: the economy's amounts, the app's played effects,
 * the host's messages, the map's record of finds and the prop left on the cell. The economy has to
 * be attached to the host before anything is collected, which the shared fixture does while it is
 * built. The last two tests work on the record of finds alone, passing it through a memory stream.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "game/map/Goodies.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"

namespace {

// The result of Create is stored instead of asserted because gtest's fatal assertions cannot be
// used in a constructor.
struct PickupFixture {
    PickupFixture() {
        created = test.Create(6, 6);
        test.host.economy = &economy;
    }
    CGameMap& map() { return test.map; }
    // Gives "" for a cell without a prop, so a test can compare strings without checking for null
    // first.
    const char* PropNameAt(int32_t column, int32_t row) {
        const MapProp* prop = map().GetPropAt(column, row);
        return prop != nullptr ? prop->type->name : "";
    }

    CTestMap test;
    CTestEconomy economy;
    bool created = false;
};

TEST(MapPickups, CollectingGivesTheResourceRecordsReportsAndRemoves) {
    struct Case {
        const char* prop;
        int32_t resource;
        int32_t amount;
        std::vector<int32_t> sounds;
        std::vector<int32_t> recorded;
        const char* message;
        const char* remains;
    };
    const std::vector<Case> cases = {
        {"goodie_treasure", kResourceGold, 75, {13}, {}, "You have found 75 Gold", ""},
        {"goodie_treasure2", kResourceGold, 250, {13}, {9}, "You have found 250 Gold", ""},
        {"goodie_crate_empty", -1, 0, {}, {0}, "You have found nothing", ""},
        {"goodie_woodpile", kResourceWood, 15, {11}, {2}, "You have found 15 Wood", ""},
        {"goodie_tooth", -1, 0, {}, {11}, "You have found a golden tooth", ""},
        {"goodie_mapupleft", -1, 0, {}, {8}, "You have found a map piece", ""},
        {"goodie_cow", -1, 0, {}, {}, "You have found a cow", ""},
        {"appletree", kResourceFood, 50, {12}, {}, "You have found 50 Food", "noappletree"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case starts the sounds, messages and record empty, so they can be
        // compared whole.
        PickupFixture f;
        ASSERT_TRUE(f.created);
        ASSERT_TRUE(f.map().PlacePropByName(c.prop, 2, 4)) << c.prop;
        EXPECT_TRUE(f.map().HasPickupAt(2, 4)) << c.prop;
        f.map().CollectPickup(2, 4);
        // A resource of -1 matches no index, so those cases expect 0 in all five amounts. The
        // apple tree expects 50 under food and 0 in the other four.
        for (int32_t r = 0; r < 5; ++r)
            EXPECT_EQ(f.economy.amounts[r], r == c.resource ? c.amount : 0) << c.prop << " resource " << r;
        EXPECT_EQ(f.test.app.playedEffects, c.sounds) << c.prop;
        std::vector<int32_t> recorded;
        for (int32_t i = 0; i < f.map().GetFoundGoodieCount(); ++i)
            recorded.push_back(f.map().GetFoundGoodie(i));
        EXPECT_EQ(recorded, c.recorded) << c.prop;
        EXPECT_EQ(f.test.host.messages, std::vector<std::string>{c.message}) << c.prop;
        EXPECT_STREQ(f.PropNameAt(2, 4), c.remains) << c.prop;
    }
}

// The cell's own prop decides before any covering one: the rock is no pickup, so the treasure
// reaching in is neither reported nor collected.
TEST(MapPickups, ACellsOwnPropHidesACoveringPickup) {
    PickupFixture f;
    // The treasure's 3 x 3 footprint reaches from (2, 3) into (3, 3), where a rock stands.
    ASSERT_TRUE(f.map().PlacePropByName("goodie_treasure", 2, 3));
    ASSERT_TRUE(f.map().PlacePropByName("rock1", 3, 3));
    EXPECT_FALSE(f.map().HasPickupAt(3, 3));
    f.map().CollectPickup(3, 3);
    EXPECT_STREQ(f.PropNameAt(2, 3), "goodie_treasure");
    EXPECT_TRUE(f.test.host.messages.empty());
}

TEST(MapPickups, AnEmptyCellCoveredByAPickupCollectsItFromItsAnchor) {
    PickupFixture f;
    ASSERT_TRUE(f.map().PlacePropByName("goodie_treasure", 2, 3));
    // The 3 x 3 footprint reaches from the anchor cell up into the cell above and right.
    EXPECT_TRUE(f.map().HasPickupAt(3, 2));
    f.map().CollectPickup(3, 2);
    EXPECT_EQ(f.map().GetPropAt(2, 3), nullptr);
    EXPECT_EQ(f.economy.amounts[kResourceGold], 75);
    // Removing the treasure also ends its hold on the cells it covered, so collecting through the
    // same cell again pays nothing and the gold stays at 75.
    EXPECT_FALSE(f.map().HasPickupAt(3, 2));
    f.map().CollectPickup(3, 2);
    EXPECT_EQ(f.economy.amounts[kResourceGold], 75);
}

TEST(MapPickups, ALevelFilesAmountIsWhatIsFoundAndRepeatsAreRecordedTwice) {
    PickupFixture f;
    ASSERT_TRUE(f.map().PlacePropByName("goodie_woodpile", 1, 1));
    // The amount belongs to the placed prop, not to its type: this woodpile gives 40 and the next
    // one the usual 15, together 55.
    f.map().GetPropAt(1, 1)->amount = 40;
    f.map().CollectPickup(1, 1);
    ASSERT_TRUE(f.map().PlacePropByName("goodie_woodpile", 1, 1));
    f.map().CollectPickup(1, 1);
    EXPECT_EQ(f.economy.amounts[kResourceWood], 55);
    ASSERT_EQ(f.map().GetFoundGoodieCount(), 2);
    EXPECT_EQ(f.map().GetFoundGoodie(1), 2);
}

TEST(MapPickups, NothingToCollectDoesNothing) {
    PickupFixture f;
    ASSERT_TRUE(f.map().PlacePropByName("rock1", 1, 1));
    f.map().CollectPickup(1, 1);
    f.map().CollectPickup(4, 4);
    EXPECT_STREQ(f.PropNameAt(1, 1), "rock1");
    EXPECT_TRUE(f.test.host.messages.empty());
    EXPECT_FALSE(f.map().HasPickupAt(4, 4));
}

// 255 is the answer for a name without a number, null and "" included. Being a pickup is not
// enough: goodie_treasure and goodie_cow can be collected but are not listed.
TEST(FoundGoodies, ListedNamesAndTheirNumbers) {
    struct Case {
        const char* name;
        int32_t index;
    };
    for (const Case& c : {Case{"goodie_crate_empty", 0}, Case{"goodie_mapall", 4},
                          Case{"goodie_treasure2", 9}, Case{"goodie_tooth", 11}, Case{"goodie_treasure", 255},
                          Case{"", 255}, Case{nullptr, 255}, Case{"goodie_cow", 255}}) {
        EXPECT_EQ(GetGoodieIndex(c.name), c.index) << (c.name != nullptr ? c.name : "null");
        EXPECT_EQ(IsListedGoodie(c.name), c.index != 255);
    }
    EXPECT_STREQ(GetSpecialFindText(81), "a map");
    EXPECT_STREQ(GetSpecialFindText(65), "");
    EXPECT_FALSE(IsSpecialFind(-1));
}

TEST(FoundGoodies, RecordIsSavedAsACountAndItsBytes) {
    PickupFixture f;
    // goodie_treasure has no number and is skipped, so four names leave three entries: 3, 11 and
    // 3.
    for (const char* name : {"goodie_bush", "goodie_treasure", "goodie_tooth", "goodie_bush"})
        f.map().RecordFoundGoodie(name);
    ASSERT_EQ(f.map().GetFoundGoodieCount(), 3);
    CMemoryStream stream;
    ASSERT_TRUE(stream.AllocBuffer(16));
    ASSERT_TRUE(f.map().SerializeFoundGoodies(&stream, false));
    ASSERT_EQ(stream.Tell(), 2 + 3);
    // The count takes two bytes, low byte first, and each entry one byte in the order found.
    EXPECT_EQ(std::vector<uint8_t>(stream.buffer, stream.buffer + 5), (std::vector<uint8_t>{3, 0, 3, 11, 3}));

    PickupFixture loaded;
    // Loading replaces what the map had recorded: if this entry were kept, the count would be 4.
    loaded.map().RecordFoundGoodie("goodie_mapall");
    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    ASSERT_TRUE(loaded.map().SerializeFoundGoodies(&stream, true));
    ASSERT_EQ(loaded.map().GetFoundGoodieCount(), 3);
    EXPECT_EQ(loaded.map().GetFoundGoodie(1), 11);
}

TEST(FoundGoodies, ADamagedRecordKeepsOnlyGoodiesAndFailsWhenCut) {
    PickupFixture f;
    CMemoryStream stream;
    ASSERT_TRUE(stream.AllocBuffer(6));
    const uint8_t damaged[] = {4, 0, 1, 255, 200, 7};
    std::copy(std::begin(damaged), std::end(damaged), stream.buffer);
    // The count announces 4 entries, but 255 and 200 are no goodie numbers, so 1 and 7 are kept
    // and the read still succeeds.
    ASSERT_TRUE(f.map().SerializeFoundGoodies(&stream, true));
    ASSERT_EQ(f.map().GetFoundGoodieCount(), 2);
    EXPECT_EQ(f.map().GetFoundGoodie(0), 1);
    EXPECT_EQ(f.map().GetFoundGoodie(1), 7);

    // A count beyond the stream: what was there is kept and the read fails.
    stream.buffer[0] = 0xFF;
    // Low byte first, the count is now 32767 with four bytes behind it. The 2 expected below also
    // shows that a second read does not add to the first.
    stream.buffer[1] = 0x7F;
    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    EXPECT_FALSE(f.map().SerializeFoundGoodies(&stream, true));
    EXPECT_EQ(f.map().GetFoundGoodieCount(), 2);
}

}  // namespace
