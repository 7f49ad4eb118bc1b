/*
 * Runs whole game ticks over a small level and checks what different kinds of character decide by
 * themselves: finding a home, working, drinking, attacking, falling or hopping. A test places
 * buildings and characters, calms the ones it watches, ticks the world and then reads the
 * controller in ai: its state, its target and its behaviour object. Random draws are scripted
 * through app.randomValues, which lets the tests pin decisions to exact tick counts. Homes, jobs
 * and timers are set before the tick that should read them, since a single tick can be enough for
 * a decision.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/HashName.h"
#include "game/world/BanditBehaviour.h"
#include "game/world/BehaviourTable.h"
#include "game/world/CharacterAI.h"
#include "game/world/CivilianBehaviour.h"
#include "game/world/DrunkBehaviour.h"
#include "game/world/LevelStat.h"
#include "game/world/SettlerBehaviour.h"
#include "game/world/SmallAnimalBehaviour.h"
#include "tests/game/world/AiFixture.h"

namespace {

class BrainTest : public ::testing::Test {
protected:
    BrainTest() {
        world.InstallProbes();
        // Every draw of the game's table gives 0 unless a test says otherwise.
        world.app.randomValues = {0};
        // A fixed seed also makes draws from std::rand repeat from run to run; the scripted values
        // above cover only the game's own table.
        std::srand(7);
    }

    // Keeps the character out of the flee and auto-attack checks, so that only its brain acts.
    static void Calm(CCharacter& character) {
        // 30000 is far above the longest run in these tests, 4000 ticks followed by up to 2000
        // more, so one call per character is enough.
        character.fleeTimer = 30000;
        character.autoAttackTimer = 30000;
    }

    // Buildings and characters are placed at coordinates up to 20 on this level, so those are in
    // finer units than the two sizes given here.
    AiWorld world{12, 12};
};

}  // namespace

// --- Settlers ---------------------------------------------------------------------------------------------

TEST_F(BrainTest, ASettlerTakesAHomeAndAJobThereOnItsFifthAttemptAndMovesIn) {
    ASSERT_TRUE(world.Ready());
    CBuilding* farm = world.AddBuilding("farm", 14, 14);
    CCharacter* settler = world.Spawn("settler_male", 2, 2);
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(settler, nullptr);
    Calm(*settler);
    std::vector<int8_t> searchesWithoutHome;
    ASSERT_TRUE(world.TickUntil(
        [&] {
            // Keeps a trace of the search counter for as long as there is no home. Its last entry
            // is therefore the count just before the settler was housed.
            if (settler->home == nullptr) searchesWithoutHome.push_back(settler->homeSearchCount);
            return settler->home != nullptr;
        },
        5000));
    EXPECT_EQ(settler->homeSearchCount, CSettlerBehaviour::kFirstHopefulSearch);
    // One short of the threshold while still homeless, and exactly on it once housed: the home
    // came on the very attempt that reached the threshold, not on some later one.
    EXPECT_EQ(searchesWithoutHome.back(), CSettlerBehaviour::kFirstHopefulSearch - 1);
    EXPECT_EQ(settler->home, farm);
    EXPECT_EQ(settler->job, farm);
    EXPECT_EQ(farm->GetResidentCount(), 1);
    EXPECT_EQ(farm->GetWorkerCount(), 1);
    EXPECT_EQ(settler->ai->mode, kAiModeReaction);
    EXPECT_EQ(settler->ai->currentReaction, kAiReactionMoveIn);
    // Taking the home only reserves the place. The settler still has to walk there, so its
    // controller is in the move-in reaction at this moment.
    EXPECT_EQ(settler->ai->base.state, CSettlerBehaviour::kStateMovingIn);
}

TEST_F(BrainTest, ASettlerThePlayerKeepsSelectedIsNeverHousedByItsBrain) {
    ASSERT_TRUE(world.Ready());
    ASSERT_NE(world.AddBuilding("house", 14, 14), nullptr);
    CCharacter* settler = world.Spawn("settler_female", 2, 2);
    ASSERT_NE(settler, nullptr);
    Calm(*settler);
    world.screen->selection.Add(settler);
    world.Tick(4000);
    EXPECT_EQ(settler->home, nullptr);
    // The searches did reach the count at which a home can be taken, so it is the selection and
    // not a lack of attempts that left the settler homeless.
    EXPECT_GE(settler->homeSearchCount, CSettlerBehaviour::kFirstHopefulSearch);
    world.screen->selection.RemoveAll();
    // Dropping the selection is the only change, and the same settler then finds the same house.
    EXPECT_TRUE(world.TickUntil([&] { return settler->home != nullptr; }, 2000));
}

TEST_F(BrainTest, AHomelessSettlerOfThePlayerLeavesTownAtItsLimitButNotWhileTheAlertIsOff) {
    ASSERT_TRUE(world.Ready());
    CCharacter* settler = world.Spawn("settler_male", 2, 2);
    CCharacter* stranger = world.Spawn("settler_male", 6, 2, 2);
    ASSERT_NE(settler, nullptr);
    ASSERT_NE(stranger, nullptr);
    Calm(*settler);
    Calm(*stranger);
    world.Tick();
    ASSERT_EQ(settler->ai->base.state, CSettlerBehaviour::kStateHomeless);
    world.screen->DisableAlert(kAlertKindHomeless);
    // Already past the leaving limit, so the disabled alert is all that keeps the settler in town
    // for these five ticks.
    settler->homelessTime = 10300;
    world.Tick(5);
    EXPECT_FALSE(world.HasLeft(settler));
    world.screen->EnableAlert(kAlertKindHomeless);
    // Pins the limit to one tick: starting from 10229, the first tick leaves the settler in town
    // and the second takes it away.
    settler->homelessTime = 10229;
    world.Tick();
    EXPECT_FALSE(world.HasLeft(settler));
    world.Tick();
    EXPECT_TRUE(world.HasLeft(settler));
    // Another side's settler waits and never leaves.
    stranger->homelessTime = 20000;
    world.Tick(400);
    EXPECT_FALSE(world.HasLeft(stranger));
}

TEST_F(BrainTest, TwoSettlersWalkingAboutOneAfterTheOtherNeverHeadForTheSameBuilding) {
    ASSERT_TRUE(world.Ready());
    ASSERT_NE(world.AddBuilding("well", 14, 4), nullptr);
    ASSERT_NE(world.AddBuilding("well", 4, 14), nullptr);
    CCharacter* first = world.Spawn("settler_male", 2, 2);
    CCharacter* second = world.Spawn("settler_female", 20, 20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Calm(*first);
    Calm(*second);
    EXPECT_EQ(world.screen->aiMarker, -1);
    // Both arrive homeless on the first tick and choose a destination on the second; every draw is 0.
    world.Tick(2);
    EXPECT_EQ(first->ai->base.state, CSettlerBehaviour::kStateWalkingAbout);
    EXPECT_EQ(second->ai->base.state, CSettlerBehaviour::kStateWalkingAbout);
    // The map ticks the last character first: it took building 0, the other one building 1.
    EXPECT_EQ(world.screen->aiMarker, 1);
    ASSERT_TRUE(world.TickUntil([&] { return !first->IsMoving() && !second->IsMoving(); }, 500));
    // Compares distances instead of exact positions, because a walker stops somewhere near its
    // building. Index 0 is the well added first, at (14, 4).
    EXPECT_LT(first->DistanceSq(*world.Map().buildings[1]), first->DistanceSq(*world.Map().buildings[0]));
    EXPECT_LT(second->DistanceSq(*world.Map().buildings[0]), second->DistanceSq(*world.Map().buildings[1]));
}

// --- Civilians --------------------------------------------------------------------------------------------

TEST_F(BrainTest, AJoblessManTakesToDrinkOnlyWithASaloonInTownAndAWomanAbout) {
    ASSERT_TRUE(world.Ready());
    struct Case {
        const char* what;
        const char* type;
        bool saloon;
        bool woman;
        int32_t idleTicks;
        bool drunk;
    };
    // Each row after the first changes one condition of the row that succeeds, so a failure names
    // the condition that is not being checked.
    const Case cases[] = {
        {"all of it", "civilian_male", true, true, 2970, true},
        {"no saloon", "civilian_male", false, true, 2970, false},
        {"no woman", "civilian_male", true, false, 2970, false},
        {"a woman", "civilian_female", true, true, 2970, false},
        {"not idle long enough", "civilian_male", true, true, 2969, false},
    };
    for (const Case& c : cases) {
        // A new level for each row keeps buildings, people and the drunk counter from carrying
        // over. The counter can then be compared with exactly 1 or 0.
        AiWorld level(12, 12);
        ASSERT_TRUE(level.Ready());
        level.app.randomValues = {2};
        CBuilding* house = level.AddBuilding("house", 2, 14);
        if (c.saloon) {
            ASSERT_NE(level.AddBuilding("saloon", 14, 14), nullptr);
        }
        CCharacter* man = level.Spawn(c.type, 2, 2);
        ASSERT_NE(man, nullptr);
        ASSERT_TRUE(man->TakeHome(house));
        if (c.woman) {
            // The woman belongs to side 2, and the first row still expects a drunk: she only has
            // to be about, not to be one of the player's people.
            ASSERT_NE(level.Spawn("settler_female", 8, 2, 2), nullptr);
        }
        Calm(*man);
        // idleTime counts in 256ths of a tick and is set one tick short, so that the tick below
        // completes it. For 2970 that is 2969 * 256 = 760064.
        man->idleTime = (c.idleTicks - 1) * 256;
        level.Tick();
        EXPECT_EQ(man->ai->IsDrunk(), c.drunk) << c.what;
        EXPECT_EQ(man->GetTypeIndex() == FindCharacterTypeIndex(HashName("drunk")), c.drunk) << c.what;
        EXPECT_EQ(level.screen->GetStat(kStatTotalDrunks), c.drunk ? 1 : 0) << c.what;
        if (c.drunk) {
            EXPECT_EQ(man->ai->base.behaviour->GetTypeId(), CBehaviour::kTypeDrunk);
        }
    }
}

TEST_F(BrainTest, AWorkerWalksToItsWorkSpotWorksItsShiftAndDecidesAgain) {
    ASSERT_TRUE(world.Ready());
    CBuilding* farm = world.AddBuilding("farm", 12, 12);
    CBuilding* house = world.AddBuilding("house", 2, 14);
    CCharacter* worker = world.Spawn("civilian_male", 2, 2);
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(worker, nullptr);
    // Without a work spot in the farm's type the walk checked below would have nowhere to end, so
    // the test stops here.
    ASSERT_GT(farm->GetType()->workSpots.count, 0);
    ASSERT_TRUE(worker->TakeHome(house));
    ASSERT_TRUE(worker->TakeJob(farm));
    Calm(*worker);
    world.Tick();
    CCharacterAI& ai = *worker->ai;
    EXPECT_EQ(ai.base.state, CCivilianBehaviour::kStateWalking);
    EXPECT_EQ(ai.base.target, farm);
    EXPECT_TRUE(ai.goingToWork);
    // IsAtWork is already true during the walk. It does not mean that the worker has arrived; the
    // state tells the two apart.
    EXPECT_TRUE(ai.IsAtWork());
    ASSERT_TRUE(world.TickUntil([&] { return ai.base.state != CCivilianBehaviour::kStateWalking; }, 1000));
    ASSERT_EQ(ai.base.state, CCivilianBehaviour::kStateWorking);
    EXPECT_EQ(ai.workFacing, farm->GetType()->workFacing);
    EXPECT_LE(farm->WorkSpotDistanceSq(worker), 3);
    // Brackets the end of the shift: the worker is still busy after 3298 further ticks and has
    // left the working state by 3300.
    world.Tick(3298);
    EXPECT_EQ(ai.base.state, CCivilianBehaviour::kStateWorking);
    // Work is shown with the fighting animation, so this value does not mean that the worker is in
    // a fight.
    EXPECT_EQ(worker->anim, static_cast<int8_t>(CharacterAnimKind::Fight));
    world.Tick(2);
    EXPECT_NE(ai.base.state, CCivilianBehaviour::kStateWorking);
}

TEST_F(BrainTest, AHomelessCitizenWhoseTypeSeeksAHomeBecomesASettlerAgainAndKeepsItsController) {
    ASSERT_TRUE(world.Ready());
    // The home-seeking flag is switched on for the type before the citizen is spawned. With it,
    // being homeless turns a citizen back into a settler on the first tick.
    world.EditCharacterType("civilian_female").seeksHome = 1;
    CCharacter* citizen = world.Spawn("civilian_female", 2, 2);
    ASSERT_NE(citizen, nullptr);
    Calm(*citizen);
    CCharacterAI* ai = citizen->ai;
    world.Tick();
    EXPECT_EQ(citizen->GetTypeIndex(), FindCharacterTypeIndex(HashName("settler_female")));
    // The type changes in place: the controller object stays and only its behaviour is exchanged,
    // so pointers to the controller taken earlier still hold. The new behaviour starts from state
    // 0.
    EXPECT_EQ(citizen->ai, ai);
    EXPECT_EQ(ai->base.behaviour->GetTypeId(), CBehaviour::kTypeSettler);
    EXPECT_EQ(ai->base.state, 0);
}

// --- Fighters ---------------------------------------------------------------------------------------------

TEST_F(BrainTest, ABanditGoesForAPlayersBuildingInSightWhenItsHuntTimerRunsOut) {
    ASSERT_TRUE(world.Ready());
    // Side 3's house at (6, 6) stands nearer to the bandit than the player's house added later at
    // (10, 6), so distance cannot explain which one is attacked.
    CBuilding* theirs = world.AddBuilding("house", 6, 6, 3);
    CCharacter* bandit = world.Spawn("bandit", 2, 2, 2);
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(bandit, nullptr);
    Calm(*bandit);
    bandit->age = 100;
    // Draws of 0: the timer runs 330 ticks, and only another side's building stands in sight.
    world.Tick(332);
    EXPECT_FALSE(bandit->ai->IsAttacking());
    CBuilding* mine = world.AddBuilding("house", 10, 6);
    ASSERT_NE(mine, nullptr);
    // A timer that finds no target starts again. 340 ticks leave room for one more full run of
    // 330.
    ASSERT_TRUE(world.TickUntil([&] { return bandit->ai->IsAttacking(); }, 340));
    EXPECT_EQ(bandit->ai->GetTarget(), mine);
}

TEST_F(BrainTest, ANewlyPlacedLawmanLooksAroundThenStandsGuard) {
    ASSERT_TRUE(world.Ready());
    CCharacter* sheriff = world.Spawn("sheriff", 12, 12);
    ASSERT_NE(sheriff, nullptr);
    Calm(*sheriff);
    world.Tick();
    EXPECT_TRUE(sheriff->IsMoving());
    ASSERT_TRUE(world.TickUntil([&] { return !sheriff->IsMoving(); }, 1000));
    world.Tick(2);
    EXPECT_EQ(sheriff->ai->base.state, 0);
    const CPathSearch::Cell at = world.HalfCellOf(*sheriff);
    // Standing guard means staying put: after 200 ticks the sheriff must be in the same half cell
    // where its first walk ended.
    world.Tick(200);
    EXPECT_EQ(world.HalfCellOf(*sheriff).column, at.column);
    EXPECT_EQ(world.HalfCellOf(*sheriff).row, at.row);
}

// --- Drunks and animals -----------------------------------------------------------------------------------

TEST_F(BrainTest, ADrunkWhoFallsLiesThreeHundredAndThirtyTicksGetsUpAndStandsAgain) {
    ASSERT_TRUE(world.Ready());
    CCharacter* drunk = world.Spawn("drunk", 12, 12);
    ASSERT_NE(drunk, nullptr);
    Calm(*drunk);
    world.app.randomValues = {1};
    CCharacterAI& ai = *drunk->ai;
    // The fall comes on tick 165 exactly: still idle after 164, fallen after one more.
    world.Tick(164);
    EXPECT_EQ(ai.base.state, CDrunkBehaviour::kStateIdle);
    world.Tick();
    ASSERT_EQ(ai.base.state, CDrunkBehaviour::kStateFallen);
    // The falling picture has to last through all 330 ticks. Getting up then takes some further
    // ticks, which the wait below limits to 100.
    world.Tick(330);
    EXPECT_EQ(drunk->anim, static_cast<int8_t>(CharacterAnimKind::Fall));
    ASSERT_TRUE(world.TickUntil([&] { return ai.base.state != CDrunkBehaviour::kStateFallen; }, 100));
    EXPECT_EQ(ai.base.state, CDrunkBehaviour::kStateIdle);
    // The state turns idle first; one more tick lets the drunk take up the standing picture.
    world.Tick();
    EXPECT_EQ(drunk->anim, static_cast<int8_t>(CharacterAnimKind::Idle));
}

TEST_F(BrainTest, AChickenSitsExactlyOneHundredAndTwentyThreeTicksBetweenHops) {
    ASSERT_TRUE(world.Ready());
    CCharacter* chicken = world.Spawn("chicken", 12, 12);
    ASSERT_NE(chicken, nullptr);
    Calm(*chicken);
    // Draws: x -1, y 0 for the hop, then "stop" when it lands.
    world.app.randomValues = {0, 1, 1};
    CCharacterAI& ai = *chicken->ai;
    int32_t ticks = 0;
    // The tick on which the chicken leaves the idle state is counted too. The bound of 500 ends
    // the loop if it never hops.
    while (ai.base.state == CSmallAnimalBehaviour::kStateIdle && ticks < 500) {
        world.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 123);
    EXPECT_TRUE(chicken->IsMoving());
    ASSERT_TRUE(world.TickUntil([&] { return ai.base.state == CSmallAnimalBehaviour::kStateIdle; }, 200));
    // Counts again after a landing, to show that the wait is the same there as it is after
    // spawning.
    ticks = 0;
    while (ai.base.state == CSmallAnimalBehaviour::kStateIdle && ticks < 500) {
        world.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 123);
}
