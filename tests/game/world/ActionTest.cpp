/*
 * Runs small simulated towns tick by tick and checks how characters carry out orders and
 * reactions: building, repairing, attacking, arresting, reforming, fleeing, moving in, fighting
 * fires, walking, picking up and leaving. A test sets up a CActionWorld, places buildings and
 * characters, gives an order or lets the town act by itself, then ticks until a condition holds
 * and compares AI mode, state, targets, health, alpha and messages. Several tests save a world
 * halfway, load it into a second one through Resume and run both on to the same end. Exact tick
 * counts are part of what is checked, so a change in timing fails here too.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/HashName.h"
#include "game/map/MapEconomy.h"
#include "game/world/AttackBehaviour.h"
#include "game/world/AwaitOrdersBehaviour.h"
#include "game/world/BuildBehaviour.h"
#include "game/world/FightFireBehaviour.h"
#include "game/world/FleeBehaviour.h"
#include "game/world/LevelStat.h"
#include "game/world/MoveInBehaviour.h"
#include "game/world/ReformedBehaviour.h"
#include "tests/game/world/ActionFixture.h"

namespace {

// Health is kept in 1/256 points, so a full character reads type->maxHealth * 256 and callers
// divide by 256 to get whole points.
int32_t HealthOf(const CWorldObject& object) {
    int32_t health = 0;
    object.GetHealth(&health);
    return health;
}

// Both fields have to match: currentAction counts only while the mode says an action is running.
bool InAction(const CCharacter& character, int32_t action) {
    return character.ai->mode == kAiModeAction && character.ai->currentAction == action;
}

// The counterpart of InAction for reactions, again tied to the mode, so a reaction number alone is
// not enough.
bool InReaction(const CCharacter& character, int32_t reaction) {
    return character.ai->mode == kAiModeReaction && character.ai->currentReaction == reaction;
}

// Base mode means neither an order nor a reaction is running; the tests use it as the sign that a
// character has gone back to its own life.
bool InBrain(const CCharacter& character) {
    return character.ai->mode == kAiModeBase;
}

// Empty for equal records, else where they first differ.
std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Comparing just the shared length keeps the index inside both records. A difference in size
    // is reported only when that shared part is equal.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size());
    // Expecting an empty string, and not a bool, makes a failing test print where the two records
    // part.
    return a.size() == b.size() ? ""
                                : "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// A world saved at some tick and resumed into a fresh one; both then run on side by side.
struct Resumed {
    // The world lives on the heap, so returning a Resumed by value moves the pointer and not the
    // world. Characters and buildings fetched from it stay valid for as long as the Resumed lives.
    std::unique_ptr<CActionWorld> world = std::make_unique<CActionWorld>();
    // Stays false unless the whole round trip succeeds. Tests assert it before they look up
    // anything in the resumed world.
    bool ok = false;
};

// Loads a save of the original into a fresh world and leaves the original ready to run on. The
// caller then ticks both worlds itself.
Resumed Resume(CActionWorld& original) {
    Resumed resumed;
    const std::vector<uint8_t> saved = original.Save();
    // The order matters: the record must be non-empty, then load, and only then is the loaded
    // world saved again. That second save has to match the first byte for byte, so a field lost on
    // loading shows up here and not hundreds of ticks later.
    resumed.ok = !saved.empty() && resumed.world->Resume(saved) && resumed.world->Save() == saved;
    return resumed;
}

}  // namespace

// --- Building ---------------------------------------------------------------------------------------------

class BuildAction : public ::testing::Test {
protected:
    // Construction starts before the builder is spawned, and no order is given: tests that want
    // the site to call someone rely on that. A failed ASSERT here makes the test body be skipped,
    // so the bodies use site and builder without checking them again.
    void SetUp() override {
        site = world.Build("house", 20, 10);
        ASSERT_NE(site, nullptr);
        ASSERT_TRUE(site->StartConstruction());
        builder = world.Spawn("civilian_male", 4, 10);
        ASSERT_NE(builder, nullptr);
        ASSERT_NE(builder->ai, nullptr);
    }

    CActionWorld world;
    // Points into world, which is declared first and owns the building. In a resumed world the
    // same house is BuildingAt(0).
    CBuilding* site = nullptr;
    // The first character spawned, so its twin in a resumed world is CharacterAt(0).
    CCharacter* builder = nullptr;
};

TEST_F(BuildAction, TheNearestIdleBuilderGoesInFinishesTheHouseAndComesOutToAwaitOrders) {
    // Selected beforehand so that the later count of 0 proves that going in removed it from the
    // selection.
    world.app.actions.selected.insert(builder);
    // The site calls its builder, who walks there and disappears inside while the house goes up.
    ASSERT_TRUE(world.TickUntil([&] { return builder->ai->IsInside() && builder->alpha == 0; }));
    EXPECT_TRUE(InAction(*builder, kAiActionBuild));
    EXPECT_EQ(site->GetBuilder(), builder);
    EXPECT_TRUE(builder->ai->busy);
    EXPECT_FALSE(builder->ai->available);
    // Order reports a refusal by returning false; the EXPECTs around it show the flags that go
    // with being locked inside.
    EXPECT_FALSE(builder->ai->Order(kAiActionMove, site)) << "a builder inside takes no orders";
    EXPECT_EQ(world.app.actions.selected.count(builder), 0u) << "going in leaves the selection";
    EXPECT_EQ(site->GetState(), kBuildingUnderConstruction);

    // What follows is read in the very tick in which the builder starts to await orders, so the
    // house must be finished, the claim gone and the builder fully visible by then, not some ticks
    // later.
    ASSERT_TRUE(world.TickUntil([&] { return InAction(*builder, kAiActionAwaitOrders); }));
    EXPECT_EQ(site->GetState(), kBuildingIntact);
    EXPECT_EQ(builder->alpha, CCharacter::kOpaque);
    EXPECT_FALSE(builder->ai->IsInside());
    EXPECT_FALSE(builder->ai->busy);
    EXPECT_TRUE(builder->ai->available);
    EXPECT_EQ(site->GetBuilder(), nullptr);
    EXPECT_FALSE(site->IsBuilderBusy());
    // Waiting unselected, it goes back to its own life.
    ASSERT_TRUE(world.TickUntil([&] { return InBrain(*builder); }, 200));
}

TEST_F(BuildAction, ABuilderSavedInsideTheSiteFinishesItTheSameWayWhenResumed) {
    ASSERT_TRUE(world.TickUntil([&] { return builder->ai->IsInside() && builder->alpha == 0; }));
    // A hundred ticks of work put the save in the middle of construction, so progress has to
    // survive as well as the claim.
    world.Tick(100);
    Resumed resumed = Resume(world);
    ASSERT_TRUE(resumed.ok);
    CBuilding* copy = resumed.world->BuildingAt(0);
    CCharacter* copyBuilder = resumed.world->CharacterAt(0);
    ASSERT_NE(copyBuilder, nullptr);
    // The link must lead to the character in the resumed world. A pointer carried over from the
    // original world would fail here.
    EXPECT_EQ(copy->GetBuilder(), copyBuilder);

    int32_t ticks = 0;
    // The worlds advance in lockstep and only the original is watched, so the copy has to finish
    // in the same tick to pass the checks below. The cap of 2000 ticks ends the loop if the
    // builder never comes out.
    while (!InAction(*builder, kAiActionAwaitOrders) && ticks < 2000) {
        world.Tick();
        resumed.world->Tick();
        ++ticks;
    }
    EXPECT_TRUE(InAction(*copyBuilder, kAiActionAwaitOrders));
    EXPECT_EQ(copy->GetState(), kBuildingIntact);
    // Bytes can be compared because the save was taken with the builder inside the site and not in
    // the middle of a step.
    EXPECT_EQ(Difference(resumed.world->Save(), world.Save()), "");
}

// Two characters sent to the same site: whoever claims it first builds, and the other, turned away, must
// leave the claim alone.
TEST_F(BuildAction, ABuilderTurnedAwayFromAClaimedSiteLeavesTheClaimAlone) {
    CCharacter* second = world.Spawn("civilian_male", 4, 14);
    ASSERT_NE(second, nullptr);
    // Both orders are accepted, since an order alone does not claim the site. The claim is settled
    // during the tick that follows.
    ASSERT_TRUE(builder->ai->Order(kAiActionBuild, site));
    ASSERT_TRUE(second->ai->Order(kAiActionBuild, site));
    world.Tick();
    // The test doesn't assume which of the two is updated first. If neither claimed the site,
    // claimer becomes second and its check fails; if both kept building, the check on other fails.
    CCharacter* claimer = InAction(*builder, kAiActionBuild) ? builder : second;
    CCharacter* other = claimer == builder ? second : builder;
    EXPECT_TRUE(InAction(*claimer, kAiActionBuild));
    EXPECT_FALSE(InAction(*other, kAiActionBuild));
    EXPECT_TRUE(site->IsBuilderBusy());
    ASSERT_TRUE(world.TickUntil([&] { return claimer->ai->IsInside(); }));
    EXPECT_EQ(site->GetBuilder(), claimer);
    EXPECT_FALSE(other->ai->IsInside());
    ASSERT_TRUE(world.TickUntil([&] { return site->GetState() == kBuildingIntact; }));
}

// A builder who leaves town from inside the site (hunger, a script) lets go of it: the site calls the next
// idle builder instead of going up on its own.
TEST_F(BuildAction, ASiteWhoseBuilderLeavesTownCallsAnother) {
    ASSERT_TRUE(world.TickUntil([&] { return builder->ai->IsInside() && builder->alpha == 0; }));
    // Spawned only once the first builder is inside, so the site could not have picked this one
    // from the start.
    CCharacter* next = world.Spawn("civilian_female", 4, 20);
    ASSERT_NE(next, nullptr);
    builder->LeaveTown(CCharacter::kLeaveHunger);
    world.Tick();
    // One tick after leaving, the site may have no builder or already the next one; what it must
    // not have is the old pointer.
    EXPECT_NE(site->GetBuilder(), builder);
    ASSERT_TRUE(world.TickUntil([&] { return next->ai->IsInside(); }));
    EXPECT_EQ(site->GetBuilder(), next);
    ASSERT_TRUE(world.TickUntil([&] { return site->GetState() == kBuildingIntact; }));
}

// A builder on his way who runs from a bandit lets go of the site: once the bandit is gone the site calls
// an idle builder again and goes up, where a claim left behind would have kept it waiting for good.
TEST_F(BuildAction, ABuilderWhoRunsFromABanditLetsGoOfTheSite) {
    // Ordered directly, so that the claim is certain to exist after a single tick while the
    // builder still has most of the way to go.
    ASSERT_TRUE(builder->ai->Order(kAiActionBuild, site));
    world.Tick();
    ASSERT_TRUE(site->IsBuilderBusy());
    ASSERT_FALSE(builder->ai->IsInside());
    // Placed between the builder's start at column 4 and the site at column 20, so the walk to
    // work leads straight towards the threat.
    CCharacter* bandit = world.Spawn("bandit", 8, 10, 2);
    ASSERT_NE(bandit, nullptr);
    ASSERT_TRUE(world.TickUntil([&] { return builder->ai->IsFleeing(); }, 40));
    EXPECT_FALSE(site->IsBuilderBusy());
    EXPECT_EQ(site->GetBuilder(), nullptr);
    // With the bandit dead the same builder is free again. Nobody else in this world can finish
    // the house.
    bandit->SetHealth(0);
    ASSERT_TRUE(world.TickUntil([&] { return site->GetState() == kBuildingIntact; }));
}

// A builder who has claimed the site and is still on his way when he leaves town or is killed lets go of it:
// the site calls the next idle builder instead of waiting for good for a man who never comes.
TEST_F(BuildAction, ASiteWhoseBuilderIsLostOnHisWayCallsAnother) {
    // Without names for printing, the trace below shows the loss as a number: 0 leaves town, 1 is
    // removed by script, 2 is killed.
    enum Loss { kLeavesTown, kRemovedByScript, kKilled };
    for (const Loss loss : {kLeavesTown, kRemovedByScript, kKilled}) {
        SCOPED_TRACE(testing::Message() << "loss " << loss);
        // A fresh world for each loss keeps the cases apart; the fixture's own world is never
        // ticked in this test.
        CActionWorld here;
        CBuilding* house = here.Build("house", 20, 10);
        ASSERT_TRUE(house != nullptr && house->StartConstruction());
        CCharacter* first = here.Spawn("civilian_male", 4, 10);
        ASSERT_NE(first, nullptr);
        // No order is given: the site calls the idle builder by itself within 10 ticks, and the
        // next line makes sure it has only claimed the site and not gone in yet.
        ASSERT_TRUE(here.TickUntil([&] { return house->IsBuilderBusy(); }, 10));
        ASSERT_FALSE(first->ai->IsInside());
        CCharacter* next = here.Spawn("civilian_female", 4, 20);
        ASSERT_NE(next, nullptr);
        switch (loss) {
            case kLeavesTown:
                first->LeaveTown(CCharacter::kLeaveHunger);
                break;
            case kRemovedByScript:
                // Takes the character off the map by hand, without LeaveTown, so the site has to
                // be freed on this path as well. The character is handed to the removed objects
                // last, after the map has let go of it.
                here.map.UnlinkCharacter(first);
                here.map.RemoveCharacter(first);
                here.map.AddRemovedObject(first);
                break;
            case kKilled:
                first->SetHealth(0);
                break;
        }
        // The first builder is lost, so reaching this point at all means that the site called
        // someone again.
        ASSERT_TRUE(here.TickUntil([&] { return next->ai->IsInside(); }));
        EXPECT_EQ(house->GetBuilder(), next);
        ASSERT_TRUE(here.TickUntil([&] { return house->GetState() == kBuildingIntact; }));
    }
}

// A site pulled out of the map under its builder: the builder comes out instead of staying invisible and
// locked for good.
TEST_F(BuildAction, ABuilderWhoseSiteLeavesTheMapComesOut) {
    ASSERT_TRUE(world.TickUntil([&] { return builder->ai->IsInside() && builder->alpha == 0; }));
    world.map.RemoveBuilding(site);
    // From here on the test doesn't touch site any more; what it checks is read from the builder
    // alone.
    world.map.AddRemovedObject(site);
    world.Tick();
    ASSERT_TRUE(world.TickUntil([&] { return !builder->ai->IsInside(); }, 100));
    EXPECT_EQ(builder->alpha, CCharacter::kOpaque);
    EXPECT_FALSE(builder->ai->busy);
    EXPECT_TRUE(builder->ai->available);
}

// A repair that cannot start (the builder is walled in) leaves the building as its health says; the covered
// wagon, which builds its own camp, claims the site all the same.
TEST(RepairAction, ARepairWithNoWayToTheBuildingEndsAtOnceAndSetsTheBuildingByItsHealth) {
    struct Case {
        const char* builderType;
        // Share of the house's maximum health, from which the expected state follows when the
        // repair cannot start: 50 leaves it damaged, 100 intact, 0 destroyed.
        int32_t healthPercent;
        int32_t state;
        bool claimed;
    };
    const Case cases[] = {{"civilian_male", 50, kBuildingDamaged, false},
                          {"civilian_male", 100, kBuildingIntact, false},
                          {"civilian_male", 0, kBuildingDestroyed, false},
                          {"covered_wagon", 50, kBuildingRepairing, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.builderType << " at " << c.healthPercent << "%");
        CActionWorld world;
        CBuilding* house = world.Build("house", 30, 10);
        CCharacter* builder = world.Spawn(c.builderType, 6, 20);
        ASSERT_TRUE(house && builder);
        // Blocks x 3 to 9 and y 17 to 23 except the 3 by 3 block around the builder at 6, 20. That
        // makes a wall two cells thick, 49 - 9 = 40 cells, with the house outside it.
        for (int32_t x = 3; x <= 9; ++x)
            for (int32_t y = 17; y <= 23; ++y)
                if (x < 5 || x > 7 || y < 19 || y > 21) world.map.grid.GetEntry(x, y)->passability = 1;
        // Multiplying before dividing keeps the fraction. With a maximum of 100 points, 50 percent
        // gives 100 * 256 * 50 / 100 = 12800, which is 50 points.
        house->SetHealth(house->GetMaxHealth() * 256 * c.healthPercent / 100);
        // Written after the health, so each case starts out as under repair whatever its health
        // says. Only the order below can then change it.
        house->SetState(kBuildingRepairing);
        // Not every builder type needs to have a repair action; one without it gets the build
        // order for the same house.
        const int32_t action = builder->ai->HasAction(kAiActionRepair) ? kAiActionRepair : kAiActionBuild;
        ASSERT_TRUE(builder->ai->Order(action, house));
        // Updates this one AI and not the whole world, so no other part of the town can change the
        // house between the order and the checks.
        builder->ai->Update();
        EXPECT_EQ(house->GetState(), c.state);
        EXPECT_EQ(InAction(*builder, action), c.claimed);
        EXPECT_EQ(house->IsBuilderBusy(), c.claimed);
        EXPECT_EQ(builder->ai->available, !c.claimed);
    }
}

// --- Attacking --------------------------------------------------------------------------------------------

TEST(AttackAction, ALawmanKillsABanditThatFightsBackAndTheMapCountsTheFight) {
    CActionWorld world;
    CCharacter* sheriff = world.Spawn("sheriff", 4, 10);
    CCharacter* bandit = world.Spawn("bandit", 30, 10, 2);
    ASSERT_NE(sheriff, nullptr);
    ASSERT_NE(bandit, nullptr);
    ASSERT_TRUE(sheriff->ai->Order(kAiActionAttack, bandit));
    // Taken before the first tick, so any blow the bandit lands counts.
    const int32_t sheriffHealth = HealthOf(*sheriff);

    // State 1 is entered once the target is in reach, which the next line confirms. Both distances
    // are squared, so no root is needed.
    ASSERT_TRUE(world.TickUntil([&] { return sheriff->ai->actions[kAiActionAttack].state == 1; }));
    EXPECT_GE(sheriff->attackRangeSq, sheriff->DistanceSq(*bandit));
    // The first blow makes the bandit turn on the sheriff.
    ASSERT_TRUE(world.TickUntil([&] { return HealthOf(*bandit) < bandit->type->maxHealth * 256; }, 100));
    EXPECT_TRUE(bandit->ai->IsAttacking());
    EXPECT_EQ(bandit->ai->GetTarget(), sheriff);

    // The checks on the sheriff below belong to the tick of the killing blow: the attack must
    // already have let go of its target and turned into waiting for orders.
    ASSERT_TRUE(world.TickUntil([&] { return HealthOf(*bandit) <= 0; }));
    EXPECT_LT(HealthOf(*sheriff), sheriffHealth) << "the bandit fought back";
    EXPECT_EQ(world.map.combatLevel, 2);
    EXPECT_TRUE(InAction(*sheriff, kAiActionAwaitOrders));
    EXPECT_EQ(sheriff->ai->actions[kAiActionAttack].target, nullptr);
    // The bandit's health runs out first; its death and the casualty are read one tick later.
    world.Tick();
    EXPECT_TRUE(bandit->IsDead());
    // The list holds the side that lost someone. Comparing with a list of exactly one 2 also
    // proves that the bandit was counted once.
    EXPECT_EQ(world.app.actions.casualties, std::vector<int32_t>{2})
        << "the screen counts a casualty of its side";
}

TEST(AttackAction, AFightSavedMidwayEndsTheSameWayWhenResumed) {
    CActionWorld world;
    CCharacter* sheriff = world.Spawn("sheriff", 4, 10);
    CCharacter* bandit = world.Spawn("bandit", 12, 10, 2);
    ASSERT_TRUE(sheriff && bandit);
    // Both stand within reach of each other and past their first look around, so nobody walks once their
    // first steps end: a walk resumed mid-step would go a fraction of a pixel apart, as positions are saved
    // in whole pixels.
    bandit->age = 100;
    // The bandit gets no order; it joins in because it is struck.
    ASSERT_TRUE(sheriff->ai->Order(kAiActionAttack, bandit));
    ASSERT_TRUE(world.TickUntil([&] { return HealthOf(*bandit) < bandit->type->maxHealth * 256; }));
    // The orders' first steps towards each other end within a few ticks.
    ASSERT_TRUE(world.TickUntil([&] { return !sheriff->IsMoving() && !bandit->IsMoving(); }, 30));
    // A few more ticks after both have stopped put the save inside a standing fight.
    world.Tick(3);
    Resumed resumed = Resume(world);
    ASSERT_TRUE(resumed.ok);
    // Spawn order gives the index: the sheriff is 0 and the bandit 1.
    CCharacter* copyBandit = resumed.world->CharacterAt(1);
    int32_t ticks = 0;
    while (HealthOf(*bandit) > 0 && ticks < 3000) {
        world.Tick();
        resumed.world->Tick();
        ++ticks;
    }
    // The loop stopped when the original bandit fell, so its copy has to be dead after the same
    // number of ticks.
    EXPECT_LE(HealthOf(*copyBandit), 0);
    EXPECT_EQ(HealthOf(*resumed.world->CharacterAt(0)), HealthOf(*sheriff));
    EXPECT_EQ(Difference(resumed.world->Save(), world.Save()), "");
}

// One blow of a player's fighter at the target, with and without the combat upgrade.
TEST(AttackAction, TheCombatUpgradeAddsAFifthToPlayerBlowsRoundedDown) {
    struct Case {
        int16_t damage;
        int32_t owner;
        bool upgrade;
        int32_t dealt;
    };
    // A full fifth would make 6 of 5 and 12 of 10, but the table pins 5 and 11: a factor of at
    // least 1.1 and below 1.2 with the fraction dropped fits these rows. A blow of 4 stays 4. The
    // last two rows show that nothing is added without the upgrade, nor for owner 3.
    const Case cases[] = {
        {4, 1, true, 4}, {5, 1, true, 5}, {10, 1, true, 11}, {10, 1, false, 10}, {10, 3, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " owner " << c.owner << " upgrade " << c.upgrade);
        CActionWorld world;
        world.app.actions.combatUpgrade = c.upgrade;
        // Types are edited before anyone is spawned. An attack interval of 0 lets the first blow
        // fall within the 10 ticks allowed below.
        world.EditType("gunslinger").damage = c.damage;
        world.EditType("gunslinger").attackInterval = 0;
        CCharacter* fighter = world.Spawn("gunslinger", 10, 10, c.owner);
        CCharacter* target = world.Spawn("sheriff", 12, 10, 2);
        ASSERT_NE(fighter, nullptr);
        ASSERT_NE(target, nullptr);
        const int32_t before = HealthOf(*target);
        ASSERT_TRUE(fighter->ai->Order(kAiActionAttack, target));
        // Stops in the first tick in which health has dropped, so the difference measured below is
        // that of the first blow.
        ASSERT_TRUE(world.TickUntil([&] { return HealthOf(*target) < before; }, 10));
        // Turns 1/256 points back into whole points: a loss of 2816 is 2816 / 256 = 11.
        EXPECT_EQ((before - HealthOf(*target)) / 256, c.dealt);
    }
}

// The struck character turns on its attacker unless it is already trading blows with someone else.
TEST(AttackAction, AStruckFighterTurnsOnItsAttackerUnlessItIsAlreadyInAFight) {
    struct Case {
        const char* busyWith;
        bool turns;
    };
    // What the victim is doing when it is struck. Having a target is not enough to keep it from
    // turning; it must already be striking a character.
    const Case cases[] = {{"nothing", true},
                          {"a building", true},
                          {"walking up to another", true},
                          {"striking another", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.busyWith);
        CActionWorld world;
        world.EditType("gunslinger").attackInterval = 0;
        CCharacter* attacker = world.Spawn("gunslinger", 10, 10);
        CCharacter* victim = world.Spawn("bandit", 12, 10, 2);
        // At column 14 the other fighter is two cells from the victim and can be struck at once.
        // At column 40 the victim is still walking up when the attacker hits it.
        CCharacter* other =
            world.Spawn("sheriff", std::string(c.busyWith) == "striking another" ? 14 : 40, 10);
        CBuilding* shed = world.Build("house", 40, 20);
        ASSERT_TRUE(attacker && victim && other && shed);
        // Nobody orders anyone on their own during the case.
        world.app.actions.aiCooldown = 10000;
        const std::string busy = c.busyWith;
        if (busy == "a building") {
            ASSERT_TRUE(victim->ai->Order(kAiActionAttack, shed));
        }
        if (busy == "walking up to another" || busy == "striking another") {
            ASSERT_TRUE(victim->ai->Order(kAiActionAttack, other));
        }
        if (busy == "striking another") {
            world.Tick(2);
            // Guards the setup: if two ticks no longer bring the victim to striking, the case
            // would test walking up a second time.
            ASSERT_EQ(victim->ai->actions[kAiActionAttack].state, CAttackBehaviour::kStateStrike);
        }
        // Remembered before the attacker steps in. It is compared only in the case where the
        // victim must keep its target.
        CWorldObject* aimedAt = victim->ai->GetTarget();
        ASSERT_TRUE(attacker->ai->Order(kAiActionAttack, victim));
        const int32_t before = HealthOf(*victim);
        ASSERT_TRUE(world.TickUntil([&] { return HealthOf(*victim) < before; }, 10));
        EXPECT_TRUE(victim->ai->IsAttacking());
        EXPECT_EQ(victim->ai->GetTarget(), c.turns ? attacker : aimedAt);
    }
}

// Whose fall raises the map's combat level, and to what.
TEST(AttackAction, AKillRaisesTheCombatLevelByWhoFell) {
    struct Case {
        const char* victimType;
        int32_t owner;
        int32_t level;
    };
    // For the sheriff the side decides: no rise for owner 1, level 2 for owner 3. A chicken gives
    // 1 whether it belongs to owner 0 or owner 1.
    const Case cases[] = {{"sheriff", 1, 0}, {"sheriff", 3, 2}, {"chicken", 0, 1}, {"chicken", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.victimType << " of " << c.owner);
        CActionWorld world;
        // Heavy damage and no pause between blows bring the victim down within 20 ticks, before
        // much else can happen to the level.
        world.EditType("bandit").damage = 1000;
        world.EditType("bandit").attackInterval = 0;
        CCharacter* bandit = world.Spawn("bandit", 10, 10, 2);
        CCharacter* victim = world.Spawn(c.victimType, 12, 10, c.owner);
        ASSERT_TRUE(bandit && victim);
        world.app.actions.aiCooldown = 10000;
        ASSERT_TRUE(bandit->ai->Order(kAiActionAttack, victim));
        ASSERT_TRUE(world.TickUntil([&] { return HealthOf(*victim) <= 0; }, 20));
        EXPECT_EQ(world.map.combatLevel, c.level);
        EXPECT_FALSE(bandit->ai->IsAttacking());
    }
    // A building brought down raises nothing.
    CActionWorld world;
    // A new world, so the level starts from 0 and not from the kills above.
    world.EditType("bandit").damage = 10000;
    world.EditType("bandit").attackInterval = 0;
    CCharacter* bandit = world.Spawn("bandit", 10, 10, 2);
    CBuilding* house = world.Build("house", 12, 8);
    ASSERT_TRUE(bandit && house);
    ASSERT_TRUE(bandit->ai->Order(kAiActionAttack, house));
    // For a building the end is told by its state, not by its health as for the characters.
    ASSERT_TRUE(world.TickUntil([&] { return house->GetState() == kBuildingDestroyed; }, 200));
    EXPECT_EQ(world.map.combatLevel, 0);
}

TEST(AttackAction, ATargetThatLeavesTheMapEndsTheAttackWithoutBeingTouchedAgain) {
    CActionWorld world;
    CCharacter* sheriff = world.Spawn("sheriff", 4, 10);
    // Far enough away that after three ticks the sheriff is still walking up and has a target
    // without having struck it.
    CCharacter* bandit = world.Spawn("bandit", 40, 10, 2);
    ASSERT_TRUE(sheriff->ai->Order(kAiActionAttack, bandit));
    world.Tick(3);
    bandit->LeaveTown(CCharacter::kLeaveHunger);
    world.Tick();
    // Both pointers lead to the bandit, so both must be cleared by the tick after it left; a
    // leftover one would point at an object that is no longer on the map.
    EXPECT_EQ(sheriff->ai->actions[kAiActionAttack].target, nullptr);
    EXPECT_EQ(sheriff->ai->actions[kAiActionAttack].previousTarget, nullptr);
    // Losing the target and ending the attack are separate steps: the order may run on for up to 5
    // ticks without one.
    ASSERT_TRUE(world.TickUntil([&] { return !sheriff->ai->IsAttacking(); }, 5));
}

TEST(ArrestAction, AnArrestOrderIsRefusedAndChangesNothing) {
    CActionWorld world;
    CCharacter* sheriff = world.Spawn("sheriff", 4, 10);
    CCharacter* bandit = world.Spawn("bandit", 40, 10, 2);
    ASSERT_TRUE(sheriff && bandit);
    // Gives the sheriff an order to lose. A refused order must return false before it disturbs
    // what is already running.
    ASSERT_TRUE(sheriff->ai->Order(kAiActionMove, bandit));
    EXPECT_FALSE(sheriff->ai->Order(kAiActionArrest, bandit));
    EXPECT_TRUE(InAction(*sheriff, kAiActionMove));
}

// --- Reforming drunks -------------------------------------------------------------------------------------

class ReformAction : public ::testing::Test {
protected:
    // The drunk is spawned first, so in a resumed world it is CharacterAt(0) and the sheriff
    // CharacterAt(1).
    void SetUp() override {
        office = world.Build("sheriffsoffice", 36, 4);
        drunk = world.Spawn("drunk", 20, 20);
        sheriff = world.Spawn("sheriff", 4, 20);
        ASSERT_TRUE(office && drunk && sheriff);
        // 256 is a single point of health, which makes the healing on contact visible as a jump to
        // the maximum.
        drunk->SetHealth(256);
    }

    CActionWorld world;
    CBuilding* office = nullptr;
    CCharacter* drunk = nullptr;
    CCharacter* sheriff = nullptr;
};

TEST_F(ReformAction, ALawmanLeadsADrunkToTheSheriffsOfficeAndItComesBackAsASettlerOfThePlayer) {
    ASSERT_TRUE(sheriff->ai->Order(kAiActionReform, drunk));
    // Reaching the drunk heals it and starts the escort.
    ASSERT_TRUE(world.TickUntil([&] { return InReaction(*drunk, kAiReactionBeingReformed); }));
    EXPECT_EQ(HealthOf(*drunk), drunk->type->maxHealth * 256);
    // The escort is linked from the drunk's side as well: it follows the sheriff as its target.
    EXPECT_EQ(drunk->ai->GetTarget(), sheriff);
    EXPECT_FALSE(drunk->ai->IsCombatant());
    // The sheriff leads it at the drunk's own pace (the movement scale of the small devices is 128).
    ASSERT_NE(sheriff->path, nullptr);
    // Half the walking speed, then divided by 32. A walkSpeed of 640 gives 640 * 128 >> 8 = 320
    // and 320 >> 5 = 10.
    EXPECT_EQ(sheriff->path->speed, (drunk->type->walkSpeed * 128 >> 8) >> 5);
    // The sheriff's own speed must come out higher, otherwise the check above could not tell whose
    // pace was used.
    EXPECT_LT(sheriff->path->speed, (sheriff->type->walkSpeed * 128 >> 8) >> 5);

    ASSERT_TRUE(world.TickUntil([&] { return InReaction(*drunk, kAiReactionReformed); }));
    EXPECT_TRUE(InBrain(*sheriff));
    // Arrived at the office's door with the drunk beside it.
    EXPECT_EQ(world.HalfCellOf(*sheriff).column,
              world.map.WorldToHalfCell(world.app.actions.GetObjectAnchor(office).x));
    // The fade began in the tick the escort ended.
    int32_t fades = drunk->alpha < CCharacter::kOpaque ? 1 : 0;
    while (drunk->alpha > 0 && fades < 100) {
        world.Tick();
        ++fades;
    }
    EXPECT_EQ(fades, 7);
    EXPECT_FALSE(drunk->ai->available);
    // Pins the wait exactly: 824 ticks after it has vanished the character is still a drunk, and
    // the 825th makes it a settler of owner 1 and raises the statistic once.
    world.Tick(824);
    EXPECT_EQ(drunk->GetTypeId(), static_cast<int32_t>(HashName("drunk")));
    world.Tick();
    EXPECT_EQ(drunk->GetTypeId(), static_cast<int32_t>(HashName("settler_male")));
    EXPECT_EQ(drunk->GetOwner(), 1);
    EXPECT_EQ(world.app.actions.stats[kStatDrunksReformed], 1);
    // Changing type doesn't end the reaction; it still has to fade back in, for which the next
    // line allows 20 ticks.
    EXPECT_TRUE(InReaction(*drunk, kAiReactionReformed));
    ASSERT_TRUE(world.TickUntil([&] { return InBrain(*drunk); }, 20));
    EXPECT_EQ(drunk->alpha, CCharacter::kOpaque);
    EXPECT_TRUE(drunk->ai->available);
}

TEST_F(ReformAction, AnEscortSavedOnTheWayEndsTheSameWayWhenResumed) {
    ASSERT_TRUE(sheriff->ai->Order(kAiActionReform, drunk));
    ASSERT_TRUE(world.TickUntil([&] { return InReaction(*drunk, kAiReactionBeingReformed); }));
    world.Tick(20);
    Resumed resumed = Resume(world);
    ASSERT_TRUE(resumed.ok);
    CCharacter* copy = resumed.world->CharacterAt(0);
    // A fixed number of ticks, not a loop until the end, because the two worlds may arrive at
    // different ticks. It must cover the walk, the fade and the 825 ticks of absence.
    for (int32_t i = 0; i < 1500; ++i) {
        world.Tick();
        resumed.world->Tick();
    }
    // A walk resumed mid-step runs a fraction of a pixel apart (positions are saved in whole pixels): the
    // outcome is the same, the bytes need not be.
    for (CActionWorld* either : {&world, resumed.world.get()}) {
        CCharacter* reformed = either->CharacterAt(0);
        EXPECT_EQ(reformed->GetTypeId(), static_cast<int32_t>(HashName("settler_male")));
        EXPECT_EQ(reformed->GetOwner(), 1);
        EXPECT_EQ(either->app.actions.stats[kStatDrunksReformed], 1);
        EXPECT_TRUE(InBrain(*either->CharacterAt(1)));
    }
    EXPECT_TRUE(InBrain(*copy));
}

TEST_F(ReformAction, AReformerWhoIsNoLawmanGoesToTheChurchAndWithoutOneGivesUp) {
    CCharacter* mayor = world.Spawn("mayor", 4, 24);
    ASSERT_NE(mayor, nullptr);
    ASSERT_TRUE(mayor->ai->Order(kAiActionReform, drunk));
    // There is an office but no church yet, so the mayor has nowhere to lead the drunk and the
    // order ends by itself.
    ASSERT_TRUE(world.TickUntil([&] { return !mayor->ai->IsReforming(); }));
    EXPECT_TRUE(InBrain(*mayor));
    EXPECT_FALSE(InReaction(*drunk, kAiReactionBeingReformed)) << "a mayor does not use the Sheriff's Office";

    CBuilding* church = world.Build("church", 4, 2);
    ASSERT_NE(church, nullptr);
    // The same drunk can be chosen again after the failed attempt.
    ASSERT_TRUE(mayor->ai->Order(kAiActionReform, drunk));
    ASSERT_TRUE(world.TickUntil([&] { return InReaction(*drunk, kAiReactionReformed); }));
    // The church stands at column 4 and the office at column 36, so being nearer to the church
    // shows where the escort ended.
    EXPECT_LT(mayor->DistanceSq(*church), mayor->DistanceSq(*office));
}

// A drunk whose reformer turns to something else goes back to its own brain.
TEST_F(ReformAction, ADrunkLeftByItsReformerGoesBackToItsBrain) {
    ASSERT_TRUE(sheriff->ai->Order(kAiActionReform, drunk));
    ASSERT_TRUE(world.TickUntil([&] { return InReaction(*drunk, kAiReactionBeingReformed); }));
    // A new order to the sheriff is all that happens; the drunk has to notice by itself that its
    // reformer has turned away.
    ASSERT_TRUE(sheriff->ai->MoveTo(10, 300));
    ASSERT_TRUE(world.TickUntil([&] { return InBrain(*drunk); }, 60));
    EXPECT_TRUE(drunk->ai->IsDrunk());
}

// A reformer that stands still for good (here one whose own controller no longer runs) is given up on after
// 990 ticks of waiting beside it.
TEST_F(ReformAction, ADrunkWaitingBesideAReformerWhoNeverMovesOnGivesUpAfter990Ticks) {
    // Spawned right beside the drunk at 20, 20, so the drunk soon reaches it and starts to wait.
    CCharacter* reformer = world.Spawn("sheriff", 21, 20);
    ASSERT_NE(reformer, nullptr);
    ASSERT_TRUE(reformer->ai->Order(kAiActionReform, drunk));
    reformer->path.reset();
    reformer->owner = 0;
    // Starts the reaction directly, because a reformer whose controller doesn't run would never
    // get as far as starting it.
    drunk->ai->StartBeingReformed(reformer);
    // State 1 is the waiting beside the reformer, and the count of 990 begins with it. After 990
    // more ticks the drunk still waits, and one further tick sends it back.
    ASSERT_TRUE(world.TickUntil([&] { return drunk->ai->GetState() == 1; }, 100));
    world.Tick(990);
    EXPECT_TRUE(InReaction(*drunk, kAiReactionBeingReformed));
    world.Tick();
    EXPECT_TRUE(InBrain(*drunk));
}

// --- Fleeing ----------------------------------------------------------------------------------------------

TEST(FleeReaction, ACivilianRunsFromABanditInRangeAndComesBackToItsLifeWhenItIsGone) {
    CActionWorld world;
    CCharacter* civilian = world.Spawn("civilian_male", 20, 16);
    ASSERT_NE(civilian, nullptr);
    world.Tick(20);
    CCharacter* bandit = world.Spawn("bandit", 26, 16, 2);
    ASSERT_NE(bandit, nullptr);
    // Measured before the civilian has reacted. It is a squared distance, which is enough to tell
    // nearer from farther.
    const int32_t startDistance = civilian->DistanceSq(*bandit);
    ASSERT_TRUE(world.TickUntil([&] { return civilian->ai->IsFleeing(); }, 20));
    // In the tick the flight begins there is no target yet; the bandit is filled in within the
    // next two ticks.
    EXPECT_EQ(civilian->ai->GetTarget(), nullptr);
    world.Tick(2);
    EXPECT_EQ(civilian->ai->GetTarget(), bandit);
    EXPECT_TRUE(civilian->IsMoving());
    world.Tick(30);
    EXPECT_GT(civilian->DistanceSq(*bandit), startDistance) << "it ran away from the bandit";

    bandit->SetHealth(0);
    ASSERT_TRUE(world.TickUntil([&] { return !civilian->ai->IsFleeing(); }, 200));
    // A flight ends in waiting for orders and not directly in the brain, which takes over only
    // after that wait.
    EXPECT_TRUE(InAction(*civilian, kAiActionAwaitOrders));
    EXPECT_EQ(civilian->ai->reactions[kAiReactionFlee].target, nullptr);
    ASSERT_TRUE(world.TickUntil([&] { return InBrain(*civilian); }, 200));
}

TEST(FleeReaction, AFlightSavedOnTheRunEndsTheSameWayWhenResumed) {
    CActionWorld world;
    CCharacter* civilian = world.Spawn("civilian_male", 20, 16);
    world.Tick(20);
    CCharacter* bandit = world.Spawn("bandit", 26, 16, 2);
    ASSERT_TRUE(civilian && bandit);
    ASSERT_TRUE(world.TickUntil([&] { return civilian->ai->IsFleeing() && civilian->IsMoving(); }, 30));
    world.Tick(10);
    Resumed resumed = Resume(world);
    ASSERT_TRUE(resumed.ok);
    // A run resumed mid-step goes a fraction of a pixel apart (positions are saved in whole pixels), so the
    // outcome is compared: both get out of the bandit's reach and calm down.
    for (CActionWorld* either : {&world, resumed.world.get()}) {
        CCharacter* runner = either->CharacterAt(0);
        const CCharacter* threat = either->CharacterAt(1);
        // The worlds run one after the other, each to its own end, since only the outcome is
        // compared.
        ASSERT_TRUE(either->TickUntil([&] { return InBrain(*runner); }, 1000));
        EXPECT_GT(runner->DistanceSq(*threat), threat->type->threatRadiusSq);
        EXPECT_EQ(runner->ai->reactions[kAiReactionFlee].target, nullptr);
    }
}

// Walled in, a fleeing character can run neither away nor back to where it stood calm: with a player's
// building to hide at it sets off for it, without one it stays ready to run and tries again each tick.
TEST(FleeReaction, AHemmedInCharacterSetsOffForAPlayersBuildingOrKeepsTrying) {
    for (const bool shelter : {false, true}) {
        SCOPED_TRACE(shelter ? "the player's house" : "another side's house");
        CActionWorld world;
        CCharacter* civilian = world.Spawn("civilian_male", 20, 16);
        ASSERT_NE(civilian, nullptr);
        world.Tick(20);
        // A wall one cell thick around the 3 by 3 block centred on the civilian's spawn cell at
        // 20, 16: 25 - 9 = 16 cells. It goes up before the bandit appears, so the first attempt to
        // run already fails.
        for (int32_t x = 18; x <= 22; ++x)
            for (int32_t y = 14; y <= 18; ++y)
                if (x < 19 || x > 21 || y < 15 || y > 17) world.map.grid.GetEntry(x, y)->passability = 1;
        // Only the player's buildings shelter anyone.
        ASSERT_NE(world.Build("house", 36, 4, shelter ? 1 : 3), nullptr);
        ASSERT_NE(world.Spawn("bandit", 26, 16, 2), nullptr);
        ASSERT_TRUE(world.TickUntil([&] { return civilian->ai->IsFleeing(); }, 20));
        world.Tick();
        EXPECT_EQ(civilian->ai->GetState(),
                  shelter ? CFleeBehaviour::kStateRunning : CFleeBehaviour::kStateRun);
        // Going nowhere, the one that set off has arrived at once and calms down; the other tries again.
        world.Tick();
        EXPECT_EQ(InAction(*civilian, kAiActionAwaitOrders), shelter);
        EXPECT_EQ(civilian->ai->IsFleeing(), !shelter);
    }
}

// --- Moving in --------------------------------------------------------------------------------------------

class MoveInReaction : public ::testing::Test {
protected:
    void SetUp() override {
        house = world.Build("house", 30, 10);
        settler = world.Spawn("settler_male", 6, 20);
        ASSERT_TRUE(house && settler);
        house->displayName = CHeapString("Dry Gulch Cabin");
        // Must come before StartMovingIn, which only starts the walk to a home the settler already
        // has.
        ASSERT_TRUE(settler->TakeHome(house));
    }

    CActionWorld world;
    CBuilding* house = nullptr;
    CCharacter* settler = nullptr;
};

TEST_F(MoveInReaction, AHousedSettlerWalksHomeGoesInAndComesOutAsACitizen) {
    settler->ai->StartMovingIn();
    // Alpha falls below opaque as the settler goes in at the door, from where it is no longer
    // available.
    ASSERT_TRUE(world.TickUntil([&] { return settler->alpha < CCharacter::kOpaque; }));
    EXPECT_FALSE(settler->ai->available);
    EXPECT_EQ(settler->ai->GetTarget(), house);
    // The type changes while the settler is out of sight, so the reaction is still running here
    // and has just reached its way out.
    ASSERT_TRUE(world.TickUntil(
        [&] { return settler->GetTypeId() == static_cast<int32_t>(HashName("civilian_male")); }, 40));
    EXPECT_TRUE(InReaction(*settler, kAiReactionMoveIn));
    EXPECT_EQ(settler->ai->GetState(), CMoveInBehaviour::kStateComeOut);
    ASSERT_TRUE(world.TickUntil([&] { return !settler->ai->IsInReaction(); }, 40));
    EXPECT_TRUE(InAction(*settler, kAiActionAwaitOrders));
    EXPECT_EQ(settler->alpha, CCharacter::kOpaque);
    EXPECT_TRUE(settler->ai->available);
    EXPECT_EQ(settler->GetHome(), house);
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(world.app.actions.messages.empty());
    EXPECT_EQ(world.app.actions.messages.back(), "Hank now lives at Dry Gulch Cabin");
}

TEST_F(MoveInReaction, ASettlerWhoAlsoWorksThereIsToldSoAndOneWithoutAHomeWaitsForOrders) {
    // The home was taken in SetUp, so now the same house is both home and workplace and a single
    // message has to say so.
    ASSERT_TRUE(settler->TakeJob(house));
    settler->ai->StartMovingIn();
    ASSERT_TRUE(world.TickUntil([&] { return !settler->ai->IsInReaction(); }));
    ASSERT_FALSE(world.app.actions.messages.empty());
    EXPECT_EQ(world.app.actions.messages.back(), "Hank now lives and works at Dry Gulch Cabin");

    CCharacter* homeless = world.Spawn("settler_female", 6, 24);
    ASSERT_NE(homeless, nullptr);
    homeless->ai->StartMovingIn();
    // Without a home there is nothing to walk to, so one tick is enough to end the reaction.
    world.Tick();
    EXPECT_TRUE(InAction(*homeless, kAiActionAwaitOrders));
}

TEST_F(MoveInReaction, AMoveSavedOnTheWayHomeEndsTheSameWayWhenResumed) {
    settler->ai->StartMovingIn();
    world.Tick(30);
    // Makes sure that the save really catches the settler in the middle of the walk.
    ASSERT_TRUE(settler->IsMoving());
    Resumed resumed = Resume(world);
    ASSERT_TRUE(resumed.ok);
    // Positions are saved in whole pixels, so a walk resumed mid-step runs a fraction of a pixel apart: the
    // outcome is the same, the bytes need not be.
    CCharacter* copy = resumed.world->CharacterAt(0);
    // Each world runs to its own end, since the walks may finish some ticks apart.
    ASSERT_TRUE(world.TickUntil([&] { return !settler->ai->IsInReaction(); }));
    ASSERT_TRUE(resumed.world->TickUntil([&] { return !copy->ai->IsInReaction(); }));
    for (CCharacter* settled : {settler, copy}) {
        EXPECT_EQ(settled->GetTypeId(), static_cast<int32_t>(HashName("civilian_male")));
        EXPECT_TRUE(InAction(*settled, kAiActionAwaitOrders));
        EXPECT_EQ(settled->alpha, CCharacter::kOpaque);
    }
    // The home must be the resumed world's own house and not a pointer into the original.
    EXPECT_EQ(copy->GetHome(), resumed.world->BuildingAt(0));
    // Half cells are coarse enough to hide the fraction of a pixel by which the two walks may
    // differ.
    EXPECT_EQ(world.HalfCellOf(*settler), resumed.world->HalfCellOf(*copy));
    EXPECT_EQ(resumed.world->app.actions.messages, world.app.actions.messages);
}

// --- Fighting fires ---------------------------------------------------------------------------------------

TEST(FightFireAction, BucketsFromTheNearestWellPutTheFireOutAndEachTakesWaterFromTheTown) {
    CActionWorld world;
    // The far well is built first, so a fighter that simply took the first well of the list would
    // go to the wrong one.
    CBuilding* farWell = world.Build("well", 40, 26);
    CBuilding* nearWell = world.Build("well", 4, 4);
    CBuilding* house = world.Build("house", 20, 4);
    CCharacter* fighter = world.Spawn("civilian_male", 8, 10);
    ASSERT_TRUE(farWell && nearWell && house && fighter);
    // Room for 50 water and a full store, so that the amount left at the end gives the number of
    // buckets drawn.
    world.economy.caps[kResourceWater] = 50;
    world.economy.amounts[kResourceWater] = 50;
    house->SetOnFire(true);
    // Set after SetOnFire so that this value is the one that counts. Three buckets put it out,
    // leaving 50 - 3 = 47 water.
    house->fireStrength = 3;
    // No target is named: the fighter has to find the burning house itself.
    ASSERT_TRUE(fighter->ai->Order(kAiActionFightFire, nullptr));
    world.Tick();
    EXPECT_EQ(fighter->ai->GetState(), CFightFireBehaviour::kStateDrawWater);

    ASSERT_TRUE(world.TickUntil([&] { return !house->burning; }));
    EXPECT_EQ(world.economy.GetAmount(kResourceWater), 47);
    // The fire goes out where the bucket is emptied, so the fighter must be at the house and not
    // back at the well.
    EXPECT_LT(fighter->DistanceSq(*house), fighter->DistanceSq(*nearWell));
    world.Tick();
    EXPECT_TRUE(InAction(*fighter, kAiActionAwaitOrders));
}

TEST(FightFireAction, WithoutAWellOrAFireTheFighterWaitsForOrders) {
    for (const bool well : {false, true}) {
        SCOPED_TRACE(well ? "no fire" : "no well");
        CActionWorld world;
        CBuilding* house = world.Build("house", 20, 4);
        CCharacter* fighter = world.Spawn("civilian_male", 8, 10);
        ASSERT_TRUE(house && fighter);
        if (well) {
            ASSERT_NE(world.Build("well", 4, 4), nullptr);
        } else {
            house->SetOnFire(true);
        }
        // The order is accepted in both cases; that there is no well or no fire is found out in
        // the first tick.
        ASSERT_TRUE(fighter->ai->Order(kAiActionFightFire, house));
        world.Tick();
        EXPECT_TRUE(InAction(*fighter, kAiActionAwaitOrders));
    }
}

// The nearest of a list is the first unless a later one lies strictly nearer, and nothing beyond 2048 pixels
// counts as nearer than the first.
TEST(FightFireAction, TheNearestBuildingIsTheFirstUnlessALaterOneIsStrictlyNearer) {
    struct Case {
        std::vector<int32_t> distances;
        size_t chosen;
    };
    // In the first row 50 beats 100 and 70 does not beat 50. Equal distances keep the first. 2500
    // is less than 3000 but beyond 2048, so the first stays, while 2000 lies within the limit and
    // wins.
    const Case cases[] = {{{100, 50, 70}, 1}, {{50, 50}, 0}, {{3000, 2500}, 0}, {{3000, 2000}, 1}};
    CApplication* app = nullptr;
    CWorldObject from(app);
    from.bounds.Set(0, 0, 0, 0);
    for (const Case& c : cases) {
        // Owns the objects while list holds plain pointers to them. Growing the vector moves the
        // owners and not the objects, so those pointers stay valid.
        std::vector<std::unique_ptr<CWorldObject>> objects;
        CDynArray<CWorldObject*> list;
        for (int32_t distance : c.distances) {
            objects.push_back(std::make_unique<CWorldObject>(app));
            // Bounds are in 1/256 pixels, so 100 pixels become 25600. All objects lie on one axis
            // with no size, which makes x alone the distance from the origin.
            objects.back()->bounds.Set(distance * 256, 0, 0, 0);
            list.Add(objects.back().get());
        }
        EXPECT_EQ(CFightFireBehaviour::Nearest(from, list), objects[c.chosen].get()) << c.distances[0];
    }
}

// --- Moving, waiting, leaving -----------------------------------------------------------------------------

TEST(MoveAction, AWalkEndsInWaitingForOrdersWhichHoldsWhileSelectedThenTheBrainTakesOver) {
    CActionWorld world;
    CCharacter* sheriff = world.Spawn("sheriff", 4, 10);
    ASSERT_NE(sheriff, nullptr);
    sheriff->age = 100;
    // The goal is in pixels and a half cell is 10 pixels wide, so 205, 105 falls into half cell
    // 20, 10, as checked below.
    ASSERT_TRUE(sheriff->ai->MoveTo(205, 105));
    world.Tick();
    EXPECT_EQ(sheriff->ai->GetState(), 1);
    ASSERT_TRUE(world.TickUntil([&] { return InAction(*sheriff, kAiActionAwaitOrders); }));
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    EXPECT_EQ(world.HalfCellOf(*sheriff), (CPathSearch::Cell{20, 10}));
    world.app.actions.selected.insert(sheriff);
    // Far longer than the wait lasts once nobody selects the character, so it is the selection
    // that holds it.
    world.Tick(500);
    EXPECT_EQ(sheriff->ai->GetState(), CAwaitOrdersBehaviour::kStateWaiting);
    world.app.actions.selected.clear();
    world.Tick(2);
    // Selecting it again no longer holds it once it is on its way back.
    world.app.actions.selected.insert(sheriff);
    // Together with the 2 ticks before, the wait is still on after 165 ticks without being held;
    // the 166th hands over to the brain.
    world.Tick(163);
    EXPECT_TRUE(InAction(*sheriff, kAiActionAwaitOrders));
    world.Tick();
    EXPECT_TRUE(InBrain(*sheriff));
}

TEST(MoveAction, AMoveThatFindsNoPathGoesStraightBackToTheBrain) {
    CActionWorld world;
    CCharacter* sheriff = world.Spawn("sheriff", 4, 10);
    ASSERT_NE(sheriff, nullptr);
    // Walled in where it stands.
    for (int32_t x = 3; x <= 5; ++x)
        for (int32_t y = 9; y <= 11; ++y)
            if (x != 4 || y != 10) world.map.grid.GetEntry(x, y)->passability = 1;
    // The order succeeds although no path exists, because the search is made in the tick that
    // follows. Its failure skips the wait for orders.
    ASSERT_TRUE(sheriff->ai->MoveTo(205, 105));
    world.Tick();
    EXPECT_TRUE(InBrain(*sheriff));
}

TEST(PickupAction, ACharacterSentToAGoodieWalksThereAndCollectsIt) {
    CActionWorld world;
    // Raises the limit for wood so that the 15 found here fit into the store.
    world.economy.caps[kResourceWood] = 100;
    ASSERT_TRUE(world.map.PlacePropByName("goodie_woodpile", 12, 6));
    CCharacter* settler = world.Spawn("settler_male", 4, 20);
    ASSERT_NE(settler, nullptr);
    ASSERT_TRUE(settler->ai->CanPickUp());
    // The goodie is placed by cells of 20 pixels, and adding 10 aims at the middle: 12 * 20 + 10 =
    // 250 and 6 * 20 + 10 = 130.
    settler->ai->MoveToPickUp(12 * 20 + 10, 6 * 20 + 10);
    EXPECT_TRUE(InAction(*settler, kAiActionPickup));
    ASSERT_TRUE(world.TickUntil([&] { return !settler->ai->IsPickingUp(); }));
    EXPECT_TRUE(InAction(*settler, kAiActionAwaitOrders));
    EXPECT_EQ(world.economy.GetAmount(kResourceWood), 15);
    // Collecting takes the goodie off the map, so it cannot be found twice.
    EXPECT_FALSE(world.map.HasPickupAt(12, 6));
    ASSERT_FALSE(world.app.actions.messages.empty());
    EXPECT_EQ(world.app.actions.messages.back(), "You have found 15 Wood");
}

TEST(LeaveReaction, ALeavingCharacterFadesAwayAndIsTakenOffTheMap) {
    CActionWorld world;
    CCharacter* settler = world.Spawn("settler_male", 4, 10);
    ASSERT_NE(settler, nullptr);
    settler->ai->SwitchMode(kAiModeReaction, kAiReactionLeave);
    // After 16 ticks the settler is faint but still on the map; the 17th takes it off.
    world.Tick(16);
    EXPECT_FALSE(world.HasLeft(*settler));
    EXPECT_GT(settler->alpha, 0);
    world.Tick();
    EXPECT_TRUE(world.HasLeft(*settler));
    // Its grid cell has to be emptied too, or the cell would still name a character that is gone.
    EXPECT_EQ(world.map.grid.GetEntry(4, 10)->character, nullptr);
    // One entry and no more: the departure is announced a single time.
    ASSERT_EQ(world.app.actions.notified.size(), 1u);
}
