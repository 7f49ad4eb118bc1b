/*
 * Plays orders through a whole gameplay screen to check what it tells the characters' AI: whose
 * fires and wells a fighter may use, and whether the player's blows are strengthened. Each test
 * builds a PlayWorld, gives an order through a character's AI and ticks the map, since orders are
 * carried out over ticks. The loops have a tick limit, so an order that never finishes fails the
 * checks instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/HashName.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/world/CharacterAI.h"
#include "game/world/Economy.h"
#include "tests/game/play/PlayFixture.h"

namespace {

CBuilding* Standing(CBuilding* building) {
    // Null passes through, so a building that could not be placed is caught by the test's
    // ASSERT_TRUE.
    if (building == nullptr) return nullptr;
    building->SetState(kBuildingIntact);
    building->SetHealth(building->GetMaxHealth() * 256);
    return building;
}

int32_t HealthOf(const CWorldObject& object) {
    int32_t health = 0;
    object.GetHealth(&health);
    return health;
}

}  // namespace

// The screen answers the fire fighter with the burning buildings and wells of the fighter's own side.
TEST(ScreenAsActionHost, AFireFighterDousesItsOwnSidesFireFromItsOwnSidesWell) {
    PlayWorld world(24, 16);
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    // Their well stands beside the fighter, ours far off.
    CBuilding* theirWell = Standing(world.AddBuilding("well", 8, 13, 2));
    CBuilding* ourWell = Standing(world.AddBuilding("well", 36, 4));
    CBuilding* theirHouse = Standing(world.AddBuilding("house", 20, 20, 2));
    CBuilding* ourHouse = Standing(world.AddBuilding("house", 30, 20));
    CCharacter* fighter = world.AddCharacter("civilian_male", 8, 10);
    ASSERT_TRUE(theirWell && ourWell && theirHouse && ourHouse && fighter);
    theirHouse->SetOnFire(true);
    ASSERT_TRUE(fighter->ai->Order(kAiActionFightFire, theirHouse));
    // Order accepts the other side's fire; the tick is what drops it and leaves the fighter
    // awaiting orders.
    screen.map->Tick();
    EXPECT_TRUE(fighter->ai->IsAwaitingOrders()) << "another side's fire is not ours to fight";

    ourHouse->SetOnFire(true);
    ourHouse->fireStrength = 2;
    const int32_t water = screen.economy->GetAmount(kResourceWater);
    // With no target named, the fighter has to be given a fire while both houses burn.
    ASSERT_TRUE(fighter->ai->Order(kAiActionFightFire, nullptr));
    int32_t nearestToOurWell = fighter->DistanceSq(*ourWell);
    for (int32_t tick = 0; tick < 3000 && ourHouse->burning; ++tick) {
        screen.map->Tick();
        // The smallest distance is kept because the fighter has to leave the well again to reach
        // the house.
        nearestToOurWell = std::min(nearestToOurWell, fighter->DistanceSq(*ourWell));
    }
    EXPECT_FALSE(ourHouse->burning);
    EXPECT_TRUE(theirHouse->burning);
    EXPECT_EQ(screen.economy->GetAmount(kResourceWater), water - 2);
    // It drew its water at our well, two cells across.
    EXPECT_LE(nearestToOurWell, 40 * 40);
}

TEST(ScreenAsActionHost, TheBoughtCombatUpgradeMakesThePlayersBlowsHarder) {
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought);
        PlayWorld world(24, 16);
        ASSERT_TRUE(world.ready);
        world.screen->combatUpgrade = bought;
        CCharacter* fighter = world.AddCharacter("gunslinger", 10, 10);
        CCharacter* target = world.AddCharacter("sheriff", 12, 10, 2);
        ASSERT_TRUE(fighter && target);
        world.screen->aiCooldown = 10000;
        CharacterType& gunslinger =
            *world.app.characterTable.items[FindCharacterTypeIndex(HashName("gunslinger"))];
        // At 10 points the upgrade's gain survives rounding down; at 5 it would vanish, as 5 x 307
        // / 256 = 5.99 gives 5 again.
        gunslinger.damage = 10;
        const int32_t before = HealthOf(*target);
        ASSERT_TRUE(fighter->ai->Order(kAiActionAttack, target));
        // Stops at the first loss of health, so a single blow is measured.
        for (int32_t tick = 0; tick < 100 && HealthOf(*target) == before; ++tick)
            world.screen->map->Tick();
        // 10 x 307 / 256 = 11.99, rounded down.
        EXPECT_EQ((before - HealthOf(*target)) / 256, bought ? 11 : 10);
    }
}
