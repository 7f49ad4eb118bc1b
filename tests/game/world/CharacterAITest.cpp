/*
 * Drives character controllers through a small world built by the fixture and checks how they are
 * filled, ordered, ticked and saved. A test spawns characters, which arrive with a controller
 * already filled from the behaviour table, then sets timers, health or params by hand and either
 * calls the controller directly or ticks the world. The saving tests pass a controller through
 * SaveAi to a byte vector and through LoadAi into a second controller. That second one must first
 * be given its behaviours by AssignBehaviours, because the record holds states, params and
 * references but the slots come from the type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/Serializer.h"
#include "game/world/BehaviourTable.h"
#include "game/world/CharacterAI.h"
#include "game/world/CivilianBehaviour.h"
#include "game/world/DrunkBehaviour.h"
#include "game/world/SettlerBehaviour.h"
#include "tests/game/world/AiFixture.h"

namespace {

// An empty vector means that the buffer could not be had or the controller refused to save, so
// callers check for empty before they use the bytes. The result is cut to Tell(), the bytes really
// written, and not to the 1024 allocated.
std::vector<uint8_t> SaveAi(CCharacterAI& ai) {
    CMemoryStream out;
    if (!out.AllocBuffer(1024)) return {};
    Serializer serializer{&out, true, true};
    if (!ai.Serialize(serializer)) return {};
    return {out.buffer, out.buffer + out.Tell()};
}

// The bytes are copied straight into the stream's buffer, so reading starts at the first byte and
// the stream is exactly as long as the record. An empty record is refused here, before Serialize
// is reached. The answer is otherwise Serialize's own verdict, which the refusal tests rely on.
bool LoadAi(CCharacterAI& ai, const std::vector<uint8_t>& bytes) {
    CMemoryStream in;
    if (bytes.empty() || !in.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
    std::memcpy(in.buffer, bytes.data(), bytes.size());
    Serializer serializer{&in, true, false};
    return ai.Serialize(serializer);
}

class CharacterAITest : public ::testing::Test {
protected:
    // The probes go in before any test body spawns a character; they count the runs of a
    // behaviour, which a test reads through Probe().
    CharacterAITest() { world.InstallProbes(); }

    AiWorld world{12, 12};
};

}  // namespace

// --- Filling a controller -----------------------------------------------------------------------------

TEST_F(CharacterAITest, TheTableGivesEachTypeTheBrainAndActionsItNames) {
    ASSERT_TRUE(world.Ready());
    // The actions are the slot numbers that must be filled; the test also requires each slot left
    // out of the list to be empty.
    struct Case {
        const char* type;
        const char* scriptName;
        int8_t brainKind;
        int32_t brainTypeId;
        std::vector<int32_t> actions;
    };
    const Case cases[] = {
        {"civilian_male",
         nullptr,
         CBehaviourTable::kBrainCivilian,
         CBehaviour::kTypeCivilian,
         {0, 1, 2, 5, 6, 7, 8}},
        {"settler_female",
         nullptr,
         CBehaviourTable::kBrainSettler,
         CBehaviour::kTypeSettler,
         {0, 1, 2, 6, 7, 8}},
        // The sheriff lists "arrest", which has no behaviour.
        {"sheriff", nullptr, CBehaviourTable::kBrainCombat, CBehaviour::kTypeCombat, {2, 3, 5, 6, 7, 8}},
        {"bandit", nullptr, CBehaviourTable::kBrainBandit, CBehaviour::kTypeBandit, {2, 3}},
        {"drunk", nullptr, CBehaviourTable::kBrainDrunk, CBehaviour::kTypeDrunk, {}},
        {"chicken", nullptr, CBehaviourTable::kBrainSmallAnimal, CBehaviour::kTypeSmallAnimal, {2}},
        {"covered_wagon", nullptr, CBehaviourTable::kBrainNone, CBehaviour::kTypeNone, {0, 2}},
        // A scripted character stands idle until its script moves it.
        {"bandit", "boss", CBehaviourTable::kBrainNone, CBehaviour::kTypeNone, {2, 3}},
    };
    const CBehaviourTable& table = world.Behaviours();
    for (const Case& c : cases) {
        // The script name decides as much as the type: the bandit appears twice, with the bandit
        // brain when it is null and with the none brain when it is "boss", while its actions stay
        // 2 and 3.
        CCharacter* character = world.Spawn(c.type, 4, 4, 1, c.scriptName);
        ASSERT_NE(character, nullptr) << c.type;
        ASSERT_NE(character->ai, nullptr) << c.type;
        const CCharacterAI& ai = *character->ai;
        EXPECT_EQ(ai.brainKind, c.brainKind) << c.type;
        // Even the none brain is a real behaviour object, so the slot is filled for the covered
        // wagon too.
        ASSERT_NE(ai.base.behaviour, nullptr) << c.type;
        EXPECT_EQ(ai.base.behaviour->GetTypeId(), c.brainTypeId) << c.type;
        for (int32_t i = 0; i < kAiActionCount; ++i) {
            const bool listed = std::find(c.actions.begin(), c.actions.end(), i) != c.actions.end();
            // Pointers are compared, not kinds: controllers share the table's behaviour objects,
            // so anything that belongs to one character has to live in its slot and not in the
            // behaviour.
            EXPECT_EQ(ai.actions[i].behaviour, listed ? table.actions[i] : nullptr)
                << c.type << " action " << i;
        }
        // Reactions do not depend on the type; each controller gets the table's whole set.
        for (int32_t i = 0; i < kAiReactionCount; ++i)
            EXPECT_EQ(ai.reactions[i].behaviour, table.reactions[i]) << c.type << " reaction " << i;
        EXPECT_EQ(ai.reactions[kAiReactionDead].behaviour, nullptr);
        // Taking a character off the map leaves it to the caller to delete. Each case spawns at 4,
        // 4, so the previous character has to be gone first.
        world.Map().RemoveCharacter(character);
        delete character;
    }
}

// Two cases that look alike are kept apart here: "windbourne" is a known brain with an empty slot,
// while a name the table does not know falls back to the none brain, whose slot is filled.
TEST_F(CharacterAITest, AWindbourneTypeHasNoBrainAndAnUnknownBrainNameGivesTheNoneBrain) {
    ASSERT_TRUE(world.Ready());
    *world.EditCharacterType("rabbit2").brainNames.items[0] = CHeapString("windbourne");
    *world.EditCharacterType("chicken2").brainNames.items[0] = CHeapString("sleepwalker");
    // The brain names are edited before these spawns because the controller is filled while the
    // character is being spawned.
    CCharacter* windbourne = world.Spawn("rabbit2", 4, 4);
    CCharacter* unknown = world.Spawn("chicken2", 8, 8);
    ASSERT_NE(windbourne, nullptr);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(windbourne->ai->brainKind, CBehaviourTable::kBrainWindbourne);
    EXPECT_EQ(windbourne->ai->base.behaviour, nullptr);
    EXPECT_EQ(unknown->ai->brainKind, CBehaviourTable::kBrainNone);
    ASSERT_NE(unknown->ai->base.behaviour, nullptr);
    EXPECT_EQ(unknown->ai->base.behaviour->GetTypeId(), CBehaviour::kTypeNone);
    // The empty brain slot is never run; the character stays where it is.
    const CPathSearch::Cell before = world.HalfCellOf(*windbourne);
    // A long run, so that a brain slot used without a null check, or a late decision to walk,
    // would show.
    world.Tick(300);
    EXPECT_FALSE(windbourne->IsMoving());
    EXPECT_EQ(world.HalfCellOf(*windbourne).column, before.column);
    EXPECT_EQ(world.HalfCellOf(*windbourne).row, before.row);
}

// --- Orders -----------------------------------------------------------------------------------------------

TEST_F(CharacterAITest, OrdersAreRefusedWithoutTheActionInAReactionOrWhileBusyButAwaitOrdersAlwaysGoes) {
    ASSERT_TRUE(world.Ready());
    // One house serves as the target in all the cases and outlives each character.
    CBuilding* house = world.AddBuilding("house", 14, 14);
    ASSERT_NE(house, nullptr);
    // kIdle needs no preparation: a freshly spawned character is in the base mode.
    enum Setup { kIdle, kInReaction, kBusy };
    struct Case {
        const char* type;
        Setup setup;
        int32_t action;
        bool accepted;
        int8_t mode;
        int8_t currentAction;
    };
    const Case cases[] = {
        {"civilian_male", kIdle, kAiActionBuild, true, kAiModeAction, kAiActionBuild},
        {"civilian_male", kIdle, kAiActionFightFire, true, kAiModeAction, kAiActionFightFire},
        {"civilian_male", kIdle, kAiActionAttack, false, kAiModeBase, 0},
        {"sheriff", kIdle, kAiActionAttack, true, kAiModeAction, kAiActionAttack},
        {"sheriff", kIdle, kAiActionArrest, false, kAiModeBase, 0},
        {"sheriff", kInReaction, kAiActionAttack, false, kAiModeReaction, 0},
        {"civilian_male", kBusy, kAiActionRepair, false, kAiModeAction, kAiActionBuild},
        {"civilian_male", kBusy, kAiActionAwaitOrders, true, kAiModeAction, kAiActionAwaitOrders},
        {"sheriff", kInReaction, kAiActionAwaitOrders, true, kAiModeAction, kAiActionAwaitOrders},
        // Without an await-orders action the order hands the character back to its brain.
        {"bandit", kInReaction, kAiActionAwaitOrders, true, kAiModeBase, 0},
    };
    for (const Case& c : cases) {
        CCharacter* character = world.Spawn(c.type, 4, 4);
        ASSERT_NE(character, nullptr);
        CCharacterAI& ai = *character->ai;
        // The mode is switched directly, so no enemy or tick is needed to bring the reaction
        // about.
        if (c.setup == kInReaction) ai.SwitchMode(kAiModeReaction, kAiReactionFlee);
        if (c.setup == kBusy) {
            // Busy is tested on top of a running build, so the refused repair has a current action
            // that it must leave alone.
            ASSERT_TRUE(ai.Order(kAiActionBuild, house));
            ai.busy = true;
        }
        // A refused order must change nothing, so the mode is compared with the one before the
        // order. The busy civilian refused a repair stays in action mode with build as its action.
        const int8_t modeBefore = ai.mode;
        EXPECT_EQ(ai.Order(c.action, house), c.accepted) << c.type << " " << c.action;
        EXPECT_EQ(ai.mode, c.accepted ? c.mode : modeBefore) << c.type << " " << c.action;
        // The current action means something only in action mode; the 0 in the other rows is not
        // compared.
        if (ai.mode == kAiModeAction) {
            EXPECT_EQ(ai.currentAction, c.currentAction) << c.type << " " << c.action;
        }
        if (c.accepted && (c.action == kAiActionBuild || c.action == kAiActionAttack)) {
            EXPECT_EQ(ai.GetTarget(), house);
        }
        world.Map().RemoveCharacter(character);
        delete character;
        // The house is used again in the next case and must not go on naming a builder that has
        // been deleted.
        house->SetBuilder(nullptr);
    }
}

TEST_F(CharacterAITest, StoppingARepairHandsTheBuildingBackAndSetsItsStateByItsHealth) {
    ASSERT_TRUE(world.Ready());
    CBuilding* house = world.AddBuilding("house", 14, 14);
    CCharacter* builder = world.Spawn("civilian_male", 4, 4);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(builder, nullptr);
    // Building health is kept in 1/256 of a point while GetMaxHealth answers whole points, hence
    // the factor.
    const int32_t full = house->GetMaxHealth() * 256;
    struct Case {
        int32_t health;
        int32_t state;
    };
    for (const Case c :
         {Case{0, kBuildingDestroyed}, Case{full / 2, kBuildingDamaged}, Case{full, kBuildingIntact}}) {
        // House and builder are reused from round to round, which works because the move order at
        // the end of the last round let the building go.
        ASSERT_TRUE(builder->ai->Order(kAiActionRepair, house));
        // The builder, the busy flag and the state are set by hand to stand for a repair under
        // way, with no ticks needed to reach it.
        house->SetBuilder(builder);
        house->SetBuilderBusy(true);
        house->SetState(kBuildingRepairing);
        house->SetHealth(c.health);
        // A new order ends the repair.
        ASSERT_TRUE(builder->ai->Order(kAiActionMove, house));
        // There is no tick between the order and these checks: leaving the repair has to release
        // the building within Order itself. No health gives destroyed, half gives damaged and full
        // gives intact.
        EXPECT_EQ(house->GetState(), c.state) << c.health;
        EXPECT_EQ(house->GetBuilder(), nullptr);
        EXPECT_FALSE(house->IsBuilderBusy());
    }
}

// --- The tick ---------------------------------------------------------------------------------------------

TEST_F(CharacterAITest, AControllerWhoseCharacterHasNoHealthLeftIsDeadAndRunsNothingMore) {
    ASSERT_TRUE(world.Ready());
    CCharacter* sheriff = world.Spawn("sheriff", 4, 4);
    CCharacter* bandit = world.Spawn("bandit", 6, 4, 2);
    ASSERT_NE(sheriff, nullptr);
    ASSERT_NE(bandit, nullptr);
    CCharacterAI& ai = *sheriff->ai;
    ASSERT_TRUE(ai.Order(kAiActionMove, bandit));
    // The count is taken after the order and before the health is cleared, so any later run of the
    // move action shows as a difference.
    const int32_t runs = world.Probe(kAiActionMove)->runs;
    sheriff->health = 0;
    // The first update finds the health gone and turns the controller dead before the ordered move
    // can run; the second shows that it stays so.
    ai.Update();
    EXPECT_TRUE(ai.IsDead());
    EXPECT_FALSE(ai.IsCombatant());
    EXPECT_FALSE(ai.CanAttack());
    ai.Update();
    EXPECT_EQ(world.Probe(kAiActionMove)->runs, runs);
    EXPECT_TRUE(ai.IsDead());
    // The sheriff is the only other character, so a null answer means that the dead are no longer
    // offered as targets.
    EXPECT_EQ(world.screen->FindEnemyInRange(bandit), nullptr);
}

// The limit is shared through the screen's aiCooldown and not kept per character, so one fighter's
// attack holds back another's.
TEST_F(CharacterAITest, OnlyOneAutomaticAttackIsOrderedInFiveFramesAndTheOtherFighterTriesAgainLater) {
    ASSERT_TRUE(world.Ready());
    CCharacter* first = world.Spawn("sheriff", 4, 4);
    CCharacter* second = world.Spawn("deputy", 4, 8);
    CCharacter* bandit = world.Spawn("bandit", 8, 6, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(bandit, nullptr);
    // Both lawmen are due to look for an enemy on the first tick. The bandit's large timer, and
    // the flee timers below, keep other decisions out of the few ticks the test runs.
    first->autoAttackTimer = 0;
    second->autoAttackTimer = 0;
    bandit->autoAttackTimer = 1000;
    for (CCharacter* c : {first, second, bandit})
        c->fleeTimer = 1000;
    world.Tick();
    // The map ticks its list from the last: the deputy thinks first.
    EXPECT_TRUE(second->ai->IsAttacking());
    EXPECT_EQ(second->ai->GetTarget(), bandit);
    EXPECT_FALSE(first->ai->IsAttacking());
    // The cooldown still has its full value when the tick ends, so it starts to count down only on
    // the next one.
    EXPECT_EQ(world.screen->aiCooldown, CCharacterAI::kAutoAttackCooldown);
    // The deputy attacks on tick 1, ticks 2 to 13 leave the sheriff without an attack, and tick 14
    // brings his. A change to the cooldown or to the retry delay moves these numbers.
    world.Tick(12);
    EXPECT_FALSE(first->ai->IsAttacking());
    world.Tick();
    EXPECT_TRUE(first->ai->IsAttacking());
    EXPECT_EQ(first->ai->GetTarget(), bandit);
}

TEST_F(CharacterAITest, ACivilianInAnEnemysThreatTakesFlightAtItsCheckAndRemembersWhereItLastStoodCalm) {
    ASSERT_TRUE(world.Ready());
    CCharacter* civilian = world.Spawn("civilian_female", 4, 4);
    ASSERT_NE(civilian, nullptr);
    // A zero timer makes the check fall on the very next tick. With no enemy about, that check
    // records the character's centre as the calm position and restarts the timer.
    civilian->fleeTimer = 0;
    civilian->autoAttackTimer = 1000;
    world.Tick();
    EXPECT_FALSE(civilian->ai->IsFleeing());
    EXPECT_EQ(civilian->calmPos.x, civilian->bounds.x + civilian->bounds.w / 2);
    EXPECT_EQ(civilian->fleeTimer, CCharacterAI::kFleeCheckInterval);

    CCharacter* bandit = world.Spawn("bandit", 8, 4, 2);
    ASSERT_NE(bandit, nullptr);
    bandit->autoAttackTimer = 1000;
    // These ticks only run the timer down to zero; the check comes on the tick after. A threat
    // that appears just after a check is thus noticed kFleeCheckInterval + 1 ticks later.
    world.Tick(CCharacterAI::kFleeCheckInterval);
    EXPECT_FALSE(civilian->ai->IsFleeing());
    world.Tick();
    EXPECT_TRUE(civilian->ai->IsFleeing());
    EXPECT_EQ(civilian->ai->mode, kAiModeReaction);
    EXPECT_EQ(civilian->ai->currentReaction, kAiReactionFlee);
}

// --- Removed objects ------------------------------------------------------------------------------------

TEST_F(CharacterAITest, NoSlotKeepsAReferenceToAnObjectTheMapDeleted) {
    ASSERT_TRUE(world.Ready());
    CBuilding* house = world.AddBuilding("house", 14, 14);
    CCharacter* bandit = world.Spawn("bandit", 8, 4, 2);
    CCharacter* sheriff = world.Spawn("sheriff", 4, 4);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(bandit, nullptr);
    ASSERT_NE(sheriff, nullptr);
    CCharacterAI& ai = *sheriff->ai;
    // The house is the target of a slot that is not running, and the previous target of the running one.
    ai.actions[kAiActionReform].SetTarget(house);
    // Ordering the attack and then setting a new target pushes the house into previousTarget, so
    // the house is now held by a running slot as well as by an idle one.
    ASSERT_TRUE(ai.Order(kAiActionAttack, house));
    ai.SetTarget(bandit);
    ASSERT_EQ(ai.actions[kAiActionAttack].previousTarget, house);
    // Removal takes two steps: the building leaves the map's list, then it is queued as a removed
    // object. The next tick clears the references to it, after which the test may only compare
    // against null and not touch the house.
    world.Map().RemoveBuilding(house);
    world.Map().AddRemovedObject(house);
    world.Tick();
    EXPECT_EQ(ai.actions[kAiActionReform].target, nullptr);
    EXPECT_EQ(ai.actions[kAiActionAttack].previousTarget, nullptr);
    // Only references to the removed object go; the running slot keeps its live target.
    EXPECT_EQ(ai.GetTarget(), bandit);
    world.Map().RemoveCharacter(bandit);
    world.Map().AddRemovedObject(bandit);
    world.Tick();
    EXPECT_EQ(ai.GetTarget(), nullptr);
    // SetTarget moves the old target into previousTarget, so clearing a target that way would
    // leave the deleted bandit there. Both have to end up null.
    EXPECT_EQ(ai.actions[kAiActionAttack].previousTarget, nullptr);
    // The saved record no longer finds them either.
    EXPECT_FALSE(SaveAi(ai).empty());
}

// --- Saving -----------------------------------------------------------------------------------------------

TEST_F(CharacterAITest, ASavedControllerReadsBackExactlyAndRefersToCharactersAsAThousandPlusTheirIndex) {
    ASSERT_TRUE(world.Ready());
    std::vector<CBuilding*> buildings;
    // The houses stand in three columns and two rows, at columns 2, 5 and 8 and rows 14 and 17, so
    // none overlaps another.
    for (int32_t i = 0; i < 6; ++i)
        buildings.push_back(world.AddBuilding("house", 2 + 3 * (i % 3), 14 + 3 * (i / 3)));
    std::vector<CCharacter*> people;
    for (int32_t i = 0; i < 6; ++i)
        people.push_back(world.Spawn(i == 0 ? "sheriff" : "bandit", 1 + 2 * i, 2, i == 0 ? 1 : 2));
    for (CBuilding* b : buildings)
        ASSERT_NE(b, nullptr);
    for (CCharacter* c : people)
        ASSERT_NE(c, nullptr);
    CCharacterAI& ai = *people[0]->ai;
    // The attack slot ends up with a character as its target and a building as its previous
    // target, which puts both kinds of reference into one record.
    ASSERT_TRUE(ai.Order(kAiActionAttack, buildings[5]));
    ai.SetTarget(people[5]);
    ai.actions[kAiActionAttack].params[2] = 77;
    ai.actions[kAiActionAttack].Enter(1);
    // A negative value shows that params keep their sign through the record.
    ai.actions[kAiActionAttack].params[4] = -5;
    ai.workFacing = 2;
    const std::vector<uint8_t> bytes = SaveAi(ai);
    ASSERT_FALSE(bytes.empty());
    // Header: seven bytes; the base slot (not active): two state bytes and two references.
    const size_t attackSlot = 7 + 6 + 6;  // base, then the move action ahead of the attack action
    ASSERT_GE(bytes.size(), attackSlot + 2 + 20 + 4);
    int16_t target = 0;
    int16_t previous = 0;
    // The active slot also writes its five 32-bit params, 20 bytes, between the states and the
    // references. The target is therefore at 2 + 20 = 22 within the slot and the previous target
    // at 24.
    std::memcpy(&target, &bytes[attackSlot + 22], 2);
    std::memcpy(&previous, &bytes[attackSlot + 24], 2);
    // The index is looked up in the map's list, since the record refers to the position there and
    // not to the order in which the test spawned people.
    const int32_t characterIndex = static_cast<int32_t>(
        std::find(world.Map().characters.begin(), world.Map().characters.end(), people[5]) -
        world.Map().characters.begin());
    EXPECT_EQ(target, 1000 + characterIndex);
    // A building is saved as its plain index; the thousand added for characters keeps the two
    // ranges apart.
    EXPECT_EQ(previous, 5);

    CCharacterAI copy(people[1]);
    // The copy belongs to a bandit but takes the sheriff's behaviours, because which slots are
    // filled decides how many bytes are read for each.
    world.Behaviours().AssignBehaviours(people[0]->type, &copy);
    ASSERT_TRUE(LoadAi(copy, bytes));
    EXPECT_EQ(copy.GetTarget(), people[5]);
    EXPECT_EQ(copy.actions[kAiActionAttack].previousTarget, buildings[5]);
    EXPECT_EQ(copy.actions[kAiActionAttack].params[4], -5);
    EXPECT_EQ(copy.workFacing, 2);
    // Saving the copy again and comparing all the bytes covers the fields that are not checked one
    // by one.
    EXPECT_EQ(SaveAi(copy), bytes);
}

TEST_F(CharacterAITest, ASavedControllerWithAValueOutsideItsTablesIsRefused) {
    ASSERT_TRUE(world.Ready());
    CCharacter* civilian = world.Spawn("civilian_male", 4, 4);
    ASSERT_NE(civilian, nullptr);
    CCharacterAI& ai = *civilian->ai;
    const std::vector<uint8_t> good = SaveAi(ai);
    ASSERT_FALSE(good.empty());
    // The untouched record has to load first, otherwise the refusals below could come from
    // something other than the changed bytes.
    ASSERT_TRUE(LoadAi(ai, good));
    // The bytes replace those at the offset, low byte first: E7 03 is 999, a building index with
    // no building behind it, and CF 07 is 1999, character index 999. The target lies at 7 + 2 + 20
    // = 29.
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    // Header: workFacing, mode, previous mode, action, reaction, busy, available; then the base slot (the
    // active one): state, previous state, five params, target, previous target.
    const Case cases[] = {
        {"mode 3", 1, {3}},
        {"previous mode -1", 2, {0xFF}},
        {"action 9", 3, {9}},
        {"reaction 8", 4, {8}},
        // The civilian brain has nine handlers; states 3 to 7 are never entered.
        {"brain state 9", 7, {9}},
        {"brain state 5", 7, {5}},
        {"target 999", 29, {0xE7, 0x03}},
        {"target 1999", 29, {0xCF, 0x07}},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so exactly one field is wrong at a time.
        std::vector<uint8_t> bad = good;
        ASSERT_LE(c.at + c.bytes.size(), bad.size()) << c.what;
        std::memcpy(&bad[c.at], c.bytes.data(), c.bytes.size());
        // A new reader is used for each record, since a refused load may already have changed part
        // of the controller.
        CCharacterAI reader(civilian);
        world.Behaviours().AssignBehaviours(civilian->type, &reader);
        EXPECT_FALSE(LoadAi(reader, bad)) << c.what;
    }
    // Cut anywhere, the record is short.
    for (size_t length = 0; length < good.size(); ++length) {
        // Length 0 is turned down by LoadAi itself; from one byte up the refusal has to come from
        // the controller.
        CCharacterAI reader(civilian);
        world.Behaviours().AssignBehaviours(civilian->type, &reader);
        EXPECT_FALSE(LoadAi(reader, std::vector<uint8_t>(good.begin(), good.begin() + length))) << length;
    }
}

// Every handler counts on from the timer or fade it reads (a timer by a tick at a time), so a damaged record
// with one near the integer's end would overflow on the next tick: such a record is refused. A param that is
// no timer or fade in its state is not held to those bounds, and a timer at its bound stops there.
TEST_F(CharacterAITest, ASavedTimerOrFadeOutsideItsBoundsIsRefusedAndATimerAtItsBoundStaysThere) {
    ASSERT_TRUE(world.Ready());
    // The bound is inclusive, as the rows show: kMaxTimer is accepted and kMaxTimer + 1 is
    // refused. The staggering drunk may hold even INT32_MAX, because the check depends on the
    // state.
    struct Case {
        const char* what;
        const char* type;
        int32_t owner;
        int8_t state;
        int32_t param;
        int32_t value;
        bool accepted;
    };
    const Case cases[] = {
        {"a drunk idling a tick short of overflow", "drunk", 1, CDrunkBehaviour::kStateIdle, 0,
         INT32_MAX - 100, false},
        {"a brawl timer below zero", "drunk", 1, CDrunkBehaviour::kStateBrawl, 0, -1, false},
        {"a staggering drunk keeps no timer", "drunk", 1, CDrunkBehaviour::kStateStaggering, 0, INT32_MAX,
         true},
        {"a worker's shift past the bound", "civilian_male", 1, CCivilianBehaviour::kStateWorking, 0,
         CBehaviour::kMaxTimer + 1, false},
        {"a wait at the bound", "civilian_male", 1, CCivilianBehaviour::kStateWait, 0, CBehaviour::kMaxTimer,
         true},
        {"another side's settler waiting at the bound", "settler_male", 2, CSettlerBehaviour::kStateWait, 0,
         CBehaviour::kMaxTimer, true},
    };
    for (const Case& c : cases) {
        CCharacter* character = world.Spawn(c.type, 4, 4, c.owner);
        ASSERT_NE(character, nullptr) << c.what;
        CCharacterAI& ai = *character->ai;
        // The state is entered first and the param written after it, so entering cannot overwrite
        // the value under test.
        ai.base.Enter(c.state);
        ai.base.params[c.param] = c.value;
        const std::vector<uint8_t> bytes = SaveAi(ai);
        // Saving does not check the bounds; a value out of range is written out and refused only
        // when it is read.
        ASSERT_FALSE(bytes.empty()) << c.what;
        CCharacterAI reader(character);
        world.Behaviours().AssignBehaviours(character->type, &reader);
        EXPECT_EQ(LoadAi(reader, bytes), c.accepted) << c.what;
    }
    // The settler of another side waits on for good: its timer stays at the bound, tick after tick.
    CCharacter* waiting = dynamic_cast<CCharacter*>(world.Map().characters[world.Map().characters.count - 1]);
    // The characters were left on the map, so the last in the list is the settler of the last
    // case. Its own controller still holds the timer written there; the state check guards against
    // a case added after it.
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(waiting->ai->base.state, CSettlerBehaviour::kStateWait);
    world.Tick(5);
    EXPECT_EQ(waiting->ai->base.state, CSettlerBehaviour::kStateWait);
    EXPECT_EQ(waiting->ai->base.params[0], CBehaviour::kMaxTimer);
}

TEST_F(CharacterAITest, ACitizenThatWasASettlerSavesAndReadsBackWithItsFormerBrainsStateAsThePreviousOne) {
    ASSERT_TRUE(world.Ready());
    CCharacter* settler = world.Spawn("settler_male", 4, 4);
    ASSERT_NE(settler, nullptr);
    CCharacterAI& ai = *settler->ai;
    // Two states are entered so that the first becomes the previous one, which is the value that
    // has to outlive the change of type.
    ai.base.Enter(CSettlerBehaviour::kStateWalkingAbout);
    ai.base.Enter(CSettlerBehaviour::kStateMovingIn);
    // The test goes on using the same ai reference, so changing the type has to refill the
    // existing controller and not replace it.
    ASSERT_TRUE(settler->ChangeType(HashName("civilian_male")));
    ASSERT_EQ(ai.base.behaviour->GetTypeId(), CBehaviour::kTypeCivilian);
    // No civilian state has the number; it is only remembered.
    ASSERT_EQ(ai.base.previousState, CSettlerBehaviour::kStateWalkingAbout);
    const std::vector<uint8_t> bytes = SaveAi(ai);
    // The settler's type is by now civilian_male, so the reader gets the civilian brain, the same
    // as the controller that was saved.
    CCharacterAI reader(settler);
    world.Behaviours().AssignBehaviours(settler->type, &reader);
    // Only the current state is held to those the brain can enter. Applying that rule to the
    // previous state as well would refuse the record of each settler that became a citizen this
    // way.
    EXPECT_TRUE(LoadAi(reader, bytes));
    EXPECT_EQ(SaveAi(reader), bytes);
}
