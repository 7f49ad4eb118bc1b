/*
 * Checks what the screen's purchases do to the resources, tool counts, upgrade flags, statistics
 * and message feed. The tests work on a FeedWorld, which starts with 1000 of each resource and has
 * an office selected, as hiring requires. To provoke a refusal they write an amount one below the
 * price straight into the economy, then check that nothing was taken or granted. The last test
 * goes through the screen's command handler instead and looks at the placement.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/HashName.h"
#include "engine/ui/UiCommand.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/play/PlacementCommands.h"
#include "game/world/Economy.h"
#include "tests/game/play/PlayFixture.h"

namespace {

// A sheriff's office of the player, selected.
struct FeedWorld {
    // Both the world and the office must exist for ready to hold, so a test asserts it before
    // buying anything.
    FeedWorld() {
        office = world.AddBuilding("sheriffsoffice", 4, 4);
        ready = world.ready && office != nullptr;
        world.screen->selector.SelectOnly(office);
    }

    // The feed ends with the message.
    bool Posted(const std::string& message) const {
        // Only the tail is compared, so earlier messages don't matter. The size test comes first
        // because the subtraction is unsigned: a text of 3 letters against a message of 5 would
        // wrap to a huge position.
        const std::string text = world.FeedText();
        return text.size() >= message.size() &&
               text.compare(text.size() - message.size(), message.size(), message) == 0;
    }

    PlayWorld world;
    CBuilding* office = nullptr;
    bool ready = false;
};

// Prices are read from the world's own table, so the hire tests follow the data. The key must name
// a listed type, as the index isn't checked.
const CharacterType& CharacterTypeOf(const PlayWorld& world, const char* key) {
    return *world.app.characterTable.items[FindCharacterTypeIndex(HashName(key))];
}

}  // namespace

TEST(PurchaseHire, AHiredLawmanIsPaidCountedAndSentOutOfTheDoor) {
    for (const char* key : {"sheriff", "deputy", "gunslinger", "mayor"}) {
        // A new world for each key puts the gold back to 1000 and the statistics back to zero.
        FeedWorld shop;
        ASSERT_TRUE(shop.ready);
        const int32_t cost = CharacterTypeOf(shop.world, key).hireCost;
        CMapCharacter* hired = shop.world.screen->purchases.HireCharacter(key);
        ASSERT_NE(hired, nullptr) << key;
        EXPECT_EQ(hired->GetTypeId(), HashName(key));
        EXPECT_EQ(hired->owner, 1);
        // A negative hire cost is expected to take nothing: a cost of -1 leaves the full 1000.
        EXPECT_EQ(shop.world.Gold(), 1000 - std::max(cost, 0)) << key;
        const std::string type = key;
        // Sheriff and deputy share the lawmen count, the gunslinger has a count of its own, and
        // the mayor raises neither.
        EXPECT_EQ(shop.world.screen->GetStat(kStatLawmenHired), type == "sheriff" || type == "deputy" ? 1 : 0)
            << key;
        EXPECT_EQ(shop.world.screen->GetStat(kStatGunslingersHired), type == "gunslinger" ? 1 : 0) << key;
        // The world starts without people, so after a single hire the highest population is the
        // present one.
        EXPECT_EQ(shop.world.screen->GetStat(kStatHighestPopulation),
                  shop.world.screen->map->CountPopulation(1))
            << key;
    }
}

TEST(PurchaseHire, WithoutTheGoldOrASelectedBuildingNobodyIsHired) {
    FeedWorld shop;
    ASSERT_TRUE(shop.ready);
    const int32_t cost = CharacterTypeOf(shop.world, "sheriff").hireCost;
    // A cost of zero would make cost - 1 negative and the refusal meaningless.
    ASSERT_GT(cost, 0);
    shop.world.screen->economy->amounts[0] = static_cast<int16_t>(cost - 1);
    EXPECT_EQ(shop.world.screen->purchases.HireCharacter("sheriff"), nullptr);
    EXPECT_EQ(shop.world.Gold(), cost - 1);
    // With the gold restored, the second refusal can only come from the empty selection.
    shop.world.screen->economy->amounts[0] = 1000;
    shop.world.screen->selector.Clear();
    EXPECT_EQ(shop.world.screen->purchases.HireCharacter("sheriff"), nullptr);
    EXPECT_EQ(shop.world.screen->map->characters.count, 0);
    EXPECT_EQ(shop.world.screen->GetStat(kStatLawmenHired), 0);
}

TEST(PurchaseTools, EachToolHasItsPriceAndARefusalChangesNothing) {
    struct Case {
        int32_t tool;
        int32_t price;
        const char* message;
    };
    const Case cases[] = {
        {0, 100, "Purchased Irrigation Tool for 100 gold"},
        {1, 50, "Purchased Dynamite for 50 gold"},
        {2, 100, "Purchased Bridge for 100 gold"},
    };
    for (const Case& c : cases) {
        FeedWorld shop;
        ASSERT_TRUE(shop.ready);
        CToolsManager& tools = *shop.world.screen->tools;
        EXPECT_TRUE(shop.world.screen->purchases.BuyTool(c.tool));
        EXPECT_EQ(tools.GetToolCount(c.tool), 1);
        EXPECT_EQ(shop.world.Gold(), 1000 - c.price);
        EXPECT_TRUE(shop.Posted(c.message)) << shop.world.FeedText();
        // One below the price is the nearest amount that must be refused: 99 for the bridge. The
        // tool count stays at the 1 bought before.
        shop.world.screen->economy->amounts[0] = static_cast<int16_t>(c.price - 1);
        EXPECT_FALSE(shop.world.screen->purchases.BuyTool(c.tool));
        EXPECT_EQ(tools.GetToolCount(c.tool), 1);
        EXPECT_EQ(shop.world.Gold(), c.price - 1);
        EXPECT_TRUE(shop.Posted("Can't afford selected tool")) << shop.world.FeedText();
    }
    FeedWorld shop;
    // Tools are numbered 0 to 2, so 3 is the first number past them and must cost nothing.
    EXPECT_FALSE(shop.world.screen->purchases.BuyTool(3));
    EXPECT_EQ(shop.world.Gold(), 1000);
}

// The pointer to member lets one loop read a different flag for each upgrade. Combat and lumber
// are paid in gold, resource 0, and mining in wood, resource 1.
TEST(PurchaseUpgrades, EachUpgradeIsBoughtOnceWithItsResource) {
    struct Case {
        int32_t kind;
        int32_t resource;
        bool CGameplayScreen::*flag;
        const char* bought;
        const char* refused;
    };
    const Case cases[] = {
        {CPurchases::kUpgradeCombat, 0, &CGameplayScreen::combatUpgrade,
         "Attack Strength increased by 20% for 400 Gold", "Don't have 400 Gold to increase Attack Strength"},
        {CPurchases::kUpgradeLumber, 0, &CGameplayScreen::lumberUpgrade,
         "Wood production upgraded by 25% for 400 Gold", "Don't have 400 Gold to upgrade Wood production"},
        {CPurchases::kUpgradeMining, 1, &CGameplayScreen::miningUpgrade,
         "Gold production upgraded by 25% for 400 Wood", "Don't have 400 Wood to upgrade Gold production"},
    };
    for (const Case& c : cases) {
        FeedWorld shop;
        ASSERT_TRUE(shop.ready);
        CGameplayScreen& screen = *shop.world.screen;
        screen.economy->amounts[c.resource] = 399;
        EXPECT_FALSE(screen.purchases.BuyUpgrade(c.kind));
        EXPECT_FALSE(screen.*c.flag);
        EXPECT_TRUE(shop.Posted(c.refused)) << shop.world.FeedText();
        screen.economy->amounts[c.resource] = 1000;
        EXPECT_TRUE(screen.purchases.BuyUpgrade(c.kind));
        // After the first purchase 600 remain, enough for another 400, so this refusal comes from
        // the upgrade being owned already.
        EXPECT_FALSE(screen.purchases.BuyUpgrade(c.kind));
        EXPECT_TRUE(screen.*c.flag);
        EXPECT_EQ(screen.economy->GetAmount(c.resource), 600);
        // This runs after the repeated attempt, so it also shows that the second refusal posts no
        // message of its own.
        EXPECT_TRUE(shop.Posted(c.bought)) << shop.world.FeedText();
    }
}

// The panels' camp buttons reach the placement through the screen's command handler.
TEST(PurchaseCommands, TheCampButtonsReachThePlacementAndOtherNamesAreLeftAlone) {
    FeedWorld shop;
    ASSERT_TRUE(shop.ready);
    CGameplayScreen& screen = *shop.world.screen;
    // Half-cell (20, 16) lies inside the default grid of 24 by 20.
    CCharacter* wagon = shop.world.AddCharacter("covered_wagon", 20, 16);
    ASSERT_NE(wagon, nullptr);
    screen.selector.SelectOnly(wagon);
    screen.OnCommand(&screen, kCommandActivated, "btn_makecamp", 0, 0);
    EXPECT_TRUE(screen.placement.IsPlacing());
    // The selected wagon is held by the selector while its camp is being placed.
    EXPECT_EQ(screen.selector.heldWagon, wagon);
    // False means the name was not a placement command. A null name gets the same answer.
    EXPECT_FALSE(RunPlacementCommand(screen, "btn_bottom_menu"));
    EXPECT_FALSE(RunPlacementCommand(screen, nullptr));
}
