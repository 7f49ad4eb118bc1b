/*
 * Drives the task manager through a task's life on a test host. A lookup supplies the routines,
 * LoadLevelTasks builds a level's tasks from them, and each Update stands for one frame that may
 * accept a task, move its offer along, run a step, pay rewards or leave the level. The host holds
 * the resources and records feed lines, dialogs, calls and events, which the tests read back. Much
 * of the checking is about which frame something happens in, so the number of Update calls
 * matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "tests/game/scenario/TaskTestHost.h"

namespace {

// Three task routines written as the script tables give a row: kind, title, conditions, offer, link, steps,
// rewards. Level 1 plays ids 10 and 11; level 2 plays 12..25 (22 and 23 are the linked pair).
bool Task10(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Gather gold");
    t.AddResourceCondition(kResourceGold, 100);
    // The grant gives exactly the 5 Wood that the next step waits for, so the wait passes on its
    // first frame and the three steps take three frames.
    if (auto* step = static_cast<CGrantResourceStep*>(t.AddStep(25))) step->Set(kResourceWood, 5);
    if (auto* step = static_cast<CWaitResourceStep*>(t.AddStep(26))) step->Set(kResourceWood, 5);
    if (auto* step = static_cast<CGrantResourceStep*>(t.AddStep(25))) step->Set(kResourceFood, 1);
    CTask::Reward(&t, kResourceGold, 100);
    CTask::Reward(&t, kResourceWood, 50);
    return true;
}

// Has no steps, so it completes on the update after it is accepted. Its kind, 3, is the one whose
// completion wins the level in the tests below.
bool Task11(CTask& t) {
    t.SetKind(3);
    t.SetTitle("Win");
    t.AddResourceCondition(kResourceFood, 2);
    return true;
}

bool Task22(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Buy the saloon");
    // At least 0 Gold holds even for an empty town. The condition is still needed, because a task
    // with no conditions does not start.
    t.AddResourceCondition(kResourceGold, 0);
    if (TaskOffer* offer = t.CreateOffer()) {
        offer->question = "Buy my saloon?";
        offer->giverUnitName = "Mabel";
        offer->costResource = kResourceGold;
        offer->cost = 400;
    }
    t.linkedTaskId = 23;
    return true;
}

bool Task23(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Refuse the saloon");
    t.AddResourceCondition(kResourceGold, 0);
    // The link is written on both tasks, each naming the other.
    t.linkedTaskId = 22;
    return true;
}

bool NoConditions(CTask& t) {
    t.SetKind(1);
    return true;
}

// The campaign before any level's scripts are written.
TaskScript Unwritten(int32_t /*id*/) {
    return nullptr;
}

// Ids without a routine of their own get NoConditions and not null, since a level with just some
// of its scripts fails to load. Those filler tasks never start and so stay out of the way.
TaskScript Scripts(int32_t id) {
    switch (id) {
        case 10:
            return Task10;
        case 11:
            return Task11;
        case 22:
            return Task22;
        case 23:
            return Task23;
        default:
            return NoConditions;
    }
}

// Copies the bytes straight into the stream's buffer, which leaves the read position at the start,
// then has the manager read them. The false passed to Serialize selects reading; saving passes
// true.
bool LoadManager(CTaskManager& manager, const std::vector<uint8_t>& bytes) {
    CMemoryStream stream;
    if (!stream.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
    std::memcpy(stream.buffer, bytes.data(), bytes.size());
    return manager.Serialize(&stream, false);
}

struct ManagerFixture {
    CTaskTestHost host;
    CTaskManager manager{&host, Scripts};
};

TEST(TaskScripts, RoutineFillsTheTaskInRowOrderAndABadKindDropsTheTask) {
    CTaskTestHost host;
    std::unique_ptr<CTask> task(CreateTask(&host, 22, Scripts));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->id, 22);
    EXPECT_STREQ(task->title, "Buy the saloon");
    EXPECT_EQ(task->conditions.count, 1);
    ASSERT_NE(task->offer, nullptr);
    EXPECT_FALSE(task->offerDone);
    // The routine does not set this field, so 1 is the default of a new offer.
    EXPECT_EQ(task->offer->askFirst, 1);
    EXPECT_EQ(task->linkedTaskId, 23);

    // Both routines return true although their one call names a kind that cannot be built.
    // CreateTask must still give null, so a failed add has to be remembered by the task itself.
    const TaskScript badStep = [](CTask& t) {
        t.AddStep(5);
        return true;
    };
    const TaskScript badCondition = [](CTask& t) {
        t.AddCondition(7);
        return true;
    };
    for (TaskScript script : {badStep, badCondition}) {
        static TaskScript current;
        current = script;
        EXPECT_EQ(CreateTask(&host, 0, [](int32_t) { return current; }), nullptr);
    }
    // Scripts answers this id too, so the refusal comes from CreateTask's own check of the id.
    EXPECT_EQ(CreateTask(&host, 363, Scripts), nullptr);
    EXPECT_EQ(CreateTask(&host, 0, Unwritten), nullptr);
}

TEST(TaskManager, ALevelWithoutWrittenScriptsHasNoTasksAndOneWithSomeMissingFails) {
    CTaskTestHost host;
    CTaskManager unwritten{&host, Unwritten};
    EXPECT_TRUE(unwritten.LoadLevelTasks(0));
    EXPECT_EQ(unwritten.tasks.count, 0);
    EXPECT_FALSE(unwritten.Update());
    // Gives a script for task 0 and for no other id, which makes level 0 partly written.
    const TaskScriptLookup firstOnly = [](int32_t id) -> TaskScript {
        return id == 0 ? NoConditions : nullptr;
    };
    CTaskManager partial{&host, firstOnly};
    EXPECT_FALSE(partial.LoadLevelTasks(0)) << "a story with holes cannot be told";
    EXPECT_FALSE(partial.LoadLevelTasks(27)) << "no such level";
}

TEST(TaskManager, TaskWithoutConditionsNeverStartsAndStepsRunOnePerFrame) {
    ManagerFixture f;
    ASSERT_TRUE(f.host.created);
    ASSERT_TRUE(f.manager.LoadLevelTasks(1));
    ASSERT_EQ(f.manager.tasks.count, 2);
    CTask* task = f.manager.tasks[0];

    EXPECT_FALSE(f.manager.Update());
    EXPECT_FALSE(task->accepted);
    f.host.economy.amounts[kResourceGold] = 100;
    f.manager.Update();
    ASSERT_TRUE(task->accepted);
    EXPECT_EQ(f.host.economy.amounts[kResourceWood], 0) << "the first step runs on the next frame";
    // Frames 1..3 run the three steps; the fourth completes the task and pays.
    for (int frame = 1; frame <= 3; ++frame) {
        f.manager.Update();
        EXPECT_FALSE(task->done) << frame;
    }
    EXPECT_EQ(f.host.economy.amounts[kResourceFood], 1);
    f.manager.Update();
    EXPECT_TRUE(task->done);
    // The condition looks at the 100 Gold without spending it, so the reward brings the total to
    // 200. Wood is the 5 granted by the first step plus the reward of 50.
    EXPECT_EQ(f.host.economy.amounts[kResourceGold], 200);
    EXPECT_EQ(f.host.economy.amounts[kResourceWood], 55);
    ASSERT_EQ(f.host.feed.size(), 2U);
    // The feed names Wood before Gold, although the routine adds the Gold reward first.
    EXPECT_EQ(f.host.feed[0], "You received a reward of 50 Wood");
    EXPECT_EQ(f.host.feed[1], "You received a reward of 100 Gold");
    EXPECT_EQ(f.host.journalRemovals, std::vector<std::string>{"Gather gold"});
}

TEST(TaskManager, LevelWinningTaskWinsAtTheNextUpdate) {
    struct Case {
        int32_t level;
        int32_t descriptorNext;
        bool resumeHoldsPrimary;
        std::pair<int32_t, int32_t> event;
    };
    const Case cases[] = {
        {1, -1, false, {kEventStartLevel, 2}},  // campaign successor of level 1
        {1, -1, true, {kEventResume, 1}},       // the primary level waits in the resume slot
        {1, 3, false, {kEventScenarioMap, 3}},  // a chapter start opens the scenario map
    };
    for (const Case& c : cases) {
        ManagerFixture f;
        f.host.descriptorNext = c.descriptorNext;
        f.host.resumeHoldsPrimary = c.resumeHoldsPrimary;
        ASSERT_TRUE(f.manager.LoadLevelTasks(c.level));
        // Meets task 11 alone; Gold stays at 0, so task 10 does not start on this level.
        f.host.economy.amounts[kResourceFood] = 2;
        f.manager.Update();  // accepted
        f.manager.Update();  // no steps: complete
        // The frame that completes the task sends nothing yet. The following Update returns true
        // and posts the single event.
        EXPECT_TRUE(f.host.events.empty());
        EXPECT_TRUE(f.manager.Update());
        ASSERT_EQ(f.host.events.size(), 1U);
        EXPECT_EQ(f.host.events[0], c.event);
    }
}

TEST(TaskManager, TravelTargetPicksRestartContinueOrSideLevel) {
    struct Case {
        const char* key;
        int32_t descriptorNext;
        std::pair<int32_t, int32_t> event;
        const char* firstCall;
    };
    // Level 3 plays; its campaign successor is 10.
    const Case cases[] = {
        {"hoperiverhustle", -1, {kEventStartLevel, 7}, nullptr},
        {"lightningbluff", -1, {kEventStartLevel, 10}, "primary 10"},
        {"rubble", -1, {kEventStartLevel, 5}, "save resume"},
        {"rubble", 5, {kEventStartLevel, 5}, "active 5"},
    };
    for (const Case& c : cases) {
        ManagerFixture f;
        // The level is set by hand without loading its tasks, so Update has nothing but the travel
        // target to act on.
        f.manager.levelIndex = 3;
        f.host.activeLevel = 7;
        f.host.descriptorNext = c.descriptorNext;
        // A key that matches no level has no effect: Update returns false, and the valid key set
        // next still works.
        f.manager.SetTravelTarget("Rubble");  // keys compare with exact case
        EXPECT_FALSE(f.manager.Update());
        f.manager.SetTravelTarget(c.key);
        EXPECT_TRUE(f.manager.Update());
        ASSERT_EQ(f.host.events.size(), 1U) << c.key;
        EXPECT_EQ(f.host.events[0], c.event) << c.key;
        // The first case leaves the recorded calls unchecked; the others fix which call the host
        // must see first.
        if (c.firstCall != nullptr) {
            ASSERT_FALSE(f.host.calls.empty());
            EXPECT_EQ(f.host.calls[0], c.firstCall);
        }
    }
}

TEST(TaskManager, AcceptingALinkedTaskBlocksTheOtherAndTheLowerIdWins) {
    ManagerFixture f;
    ASSERT_TRUE(f.manager.LoadLevelTasks(2));
    // Both linked tasks have their condition met in this same frame. Task 22 is reached first, and
    // accepting it blocks 23 before that one can start.
    f.manager.Update();
    CTask* task22 = f.manager.FindTask(22);
    CTask* task23 = f.manager.FindTask(23);
    ASSERT_NE(task22, nullptr);
    EXPECT_TRUE(task22->accepted);
    EXPECT_TRUE(task23->blocked);
    EXPECT_FALSE(task23->accepted);
}

TEST(TaskManager, OfferThatCannotBePaidIsRefusedThenPaidOnceTheTownHoldsTheCost) {
    ManagerFixture f;
    CTestCharacter* mabel = f.host.Spawn("settler_female", "Mabel");
    ASSERT_NE(mabel, nullptr);
    ASSERT_TRUE(f.manager.LoadLevelTasks(2));
    CTask* task = f.manager.FindTask(22);
    // One short of the price of 400, so the offer can be shown but not paid.
    f.host.economy.amounts[kResourceGold] = 399;
    f.manager.Update();  // accepted
    f.manager.Update();  // the giver's bubble
    EXPECT_TRUE(mabel->hasBubble);
    EXPECT_TRUE(f.host.offers.empty()) << "the dialog waits for the tap";
    mabel->AnswerSpeechBubble();
    f.manager.Update();
    ASSERT_EQ(f.host.offers.size(), 1U);
    EXPECT_EQ(f.host.offers[0].first, "Mabel: Buy my saloon?");
    EXPECT_FALSE(f.host.offers[0].second) << "only refusing is possible";
    f.manager.Update();
    EXPECT_EQ(f.host.offers.size(), 1U) << "no second dialog while the first is open";

    // The test plays the dialog's part: it marks the dialog closed and leaves the answer, 0 for
    // refusing and 1 for accepting, for the next Update to pick up.
    f.host.dialogOpen = false;
    f.host.answer = 0;
    f.manager.Update();
    EXPECT_TRUE(task->offerDeclined);
    // Emptied here so that the check below sees just the sounds of the frame in which the bubble
    // returns.
    f.host.test.app.playedEffects.clear();
    f.manager.Update();
    EXPECT_TRUE(mabel->hasBubble);
    EXPECT_TRUE(f.host.test.app.playedEffects.empty()) << "the bubble comes back silently";

    mabel->AnswerSpeechBubble();
    f.manager.Update();
    f.host.dialogOpen = false;
    f.host.answer = 1;
    f.manager.Update();
    EXPECT_FALSE(task->offerDone) << "accepted but 399 Gold do not pay 400";
    f.host.economy.amounts[kResourceGold] = 400;
    // The earlier acceptance still counts: no new bubble or dialog is needed, and this frame takes
    // the 400 and leaves 0.
    f.manager.Update();
    EXPECT_TRUE(task->offerDone);
    EXPECT_EQ(f.host.economy.amounts[kResourceGold], 0);
}

TEST(TaskManager, GiverRemovedBeforeTheDialogStallsTheOffer) {
    ManagerFixture f;
    CTestCharacter* mabel = f.host.Spawn("settler_female", "Mabel");
    ASSERT_TRUE(f.manager.LoadLevelTasks(2));
    CTask* task = f.manager.FindTask(22);
    f.manager.Update();
    f.manager.Update();
    // Stands for the giver leaving the world after her bubble is up. The answered bubble then
    // leads to no dialog, even over several frames.
    f.manager.NotifyAllTasks(mabel);
    EXPECT_TRUE(task->giverLost);
    mabel->AnswerSpeechBubble();
    for (int frame = 0; frame < 3; ++frame)
        f.manager.Update();
    EXPECT_TRUE(f.host.offers.empty());
}

TEST(TaskManager, SavedStateComesBackAndDamagedRecordsFail) {
    ManagerFixture f;
    ASSERT_TRUE(f.manager.LoadLevelTasks(2));
    f.manager.Update();
    f.manager.Update();  // task 22's giver lookup has run
    CMemoryStream out;
    ASSERT_TRUE(out.AllocBuffer(4096));
    ASSERT_TRUE(f.manager.Serialize(&out, true));
    const std::vector<uint8_t> bytes(out.buffer, out.buffer + out.Tell());
    // The save is a head of 8 bytes and then 16 bytes for each of the 14 tasks, ids 12 to 25,
    // which makes 232 bytes.
    ASSERT_EQ(bytes.size(), 8U + 16U * 14U);

    // No level is loaded into this manager beforehand; reading the save builds the tasks as well
    // as their state.
    CTaskManager loaded{&f.host, Scripts};
    ASSERT_TRUE(LoadManager(loaded, bytes));
    ASSERT_EQ(loaded.tasks.count, 14);
    CTask* task22 = loaded.FindTask(22);
    EXPECT_TRUE(task22->accepted);
    EXPECT_TRUE(task22->giverLookupPending) << "a pending offer starts again from the giver's bubble";
    EXPECT_TRUE(loaded.FindTask(23)->blocked);

    // The count past the level's tasks, and a step index past a task's steps.
    for (auto [offset, value] : {std::pair<size_t, uint8_t>{4, 15}, {8 + 7, 2}}) {
        // Each round damages one byte of a fresh copy. Offset 4 raises the count from 14 to 15,
        // and offset 15 is byte 7 of the first record, where a step index of 2 points past a task
        // that has no steps.
        std::vector<uint8_t> damaged = bytes;
        damaged[offset] = value;
        CTaskManager reader{&f.host, Scripts};
        EXPECT_FALSE(LoadManager(reader, damaged)) << offset;
    }
}

}  // namespace
