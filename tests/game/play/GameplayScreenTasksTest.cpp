#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "game/common/AppEvent.h"
#include "game/common/LevelInfo.h"
#include "game/common/ScreenMetrics.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "game/scenario/LevelTable.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"
#include "game/world/ResourcePopupList.h"
#include "game/world/WorldFactory.h"
#include "tests/support/TestGameApplication.h"

namespace {

constexpr int32_t kGold = 0;

// The first tutorial's ids 0 to 9: a story of three tasks, the rest never start.
bool Opening(CTask& task) {
    task.SetKind(2);
    task.SetTitle("Stake a claim");
    task.AddResourceCondition(kGold, 0);
    static_cast<CJournalAddStep*>(task.AddStep(19))->SetText("Wait for the surveyor.");
    auto* stage = static_cast<CWorldActionStep*>(task.AddStep(18));
    stage->AddSpawn(0, "task_unit", 1, 1, 0, "surveyed", nullptr, nullptr);
    static_cast<CWaitStep*>(task.AddStep(34))->SetSeconds(256);
    static_cast<CGrantResourceStep*>(task.AddStep(25))->Set(kGold, 100);
    return true;
}

bool Winning(CTask& task) {
    task.SetKind(3);
    task.SetTitle("Claim staked");
    task.AddResourceCondition(kGold, 100);
    return true;
}

bool Idle(CTask& task) {
    task.SetTitle("Idle");
    return true;
}

TaskScript Story(int32_t id) {
    switch (id) {
        case 0:
            return Opening;
        case 1:
            return Winning;
        default:
            return Idle;
    }
}

// A gameplay screen on a small empty map with the first tutorial's descriptor, its world made by hand as
// its loading steps make it, and its tasks from the story above.
class TaskWorld {
public:
    explicit TaskWorld(int32_t level = 0) {
        ScreenMetrics metrics;
        if (!SetupScreenMetrics(metrics, 240, 320, 0)) return;
        std::memcpy(app.hudMetrics, metrics.hudMetrics, sizeof(metrics.hudMetrics));
        screen = new CGameplayScreen(&app);
        screen->objectFactory = new CWorldFactory(&app);
        screen->map = new CGameMap(&app, screen);
        screen->map->objectFactory = screen->objectFactory;
        screen->economy = new CEconomy(&app, screen);
        screen->tools = new CToolsManager(&app, screen->map);
        screen->trains = new CTrainManager(&app);
        screen->disasters = new CDisasterManager(&app);
        screen->popups = new CResourcePopupList(&app);
        screen->levelInfo = CreateLevelInfo(level);
        screen->levelIndex = level;
        screen->taskScripts = Story;
        ready = screen->map->AllocateCells(6, 4) && screen->map->grid.Create(12, 8) &&
                screen->economy->StartLevel(level, screen->levelInfo) &&
                screen->disasters->StartLevel(level, screen->levelInfo) && screen->CreateTaskServices();
    }
    ~TaskWorld() { delete screen; }
    TaskWorld(const TaskWorld&) = delete;
    TaskWorld& operator=(const TaskWorld&) = delete;

    std::vector<uint8_t> PlayState() {
        CGrowingMemoryStream out;
        if (!out.AllocBuffer(16) || !screen->SerializePlayState(&out, true)) return {};
        return {out.buffer, out.buffer + out.Tell()};
    }
    bool ReadPlayState(const std::vector<uint8_t>& bytes) {
        CMemoryStream in;
        if (!in.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
        std::memcpy(in.buffer, bytes.data(), bytes.size());
        return screen->SerializePlayState(&in, false);
    }
    // The task manager's own section of the play state.
    std::vector<uint8_t> TaskRecord() {
        CGrowingMemoryStream out;
        if (!out.AllocBuffer(16) || !screen->taskManager->Serialize(&out, true)) return {};
        return {out.buffer, out.buffer + out.Tell()};
    }
    // Frames until the level-changing event goes out, at most limit; the number run.
    int32_t FramesToLevelEvent(int32_t limit) {
        for (int32_t frame = 1; frame <= limit; ++frame) {
            screen->Update();
            if (LevelEvents() > 0) return frame;
        }
        return -1;
    }
    size_t LevelEvents() const {
        size_t count = 0;
        for (const auto& command : app.commands)
            if (command.command >= kEventMainMenu && command.command <= kEventLoadSlot) ++count;
        return count;
    }
    CTask* Task(int32_t id) const { return screen->taskManager->FindTask(static_cast<int16_t>(id)); }

    CTestGameApplication app;
    CGameplayScreen* screen = nullptr;
    bool ready = false;
};

TEST(GameplayScreenTasks, TheStoryRunsInTheScreensFrameAndTheWinEndsTheFrameWithAQueuedSwitch) {
    TaskWorld world;
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    ASSERT_EQ(screen.taskManager->tasks.count, 10);
    screen.Update();
    EXPECT_TRUE(world.Task(0)->accepted);
    screen.Update();
    EXPECT_NE(screen.journal->FindEntry("Stake a claim"), nullptr) << "the journal step wrote the screen's";
    screen.Update();
    screen.Update();
    EXPECT_EQ(screen.map->taskUnits.count, 1) << "the world action staged the screen's map";

    // The grant comes after 33 ticks of waiting; the winning task starts on it and its end switches levels.
    const int32_t frames = world.FramesToLevelEvent(100);
    ASSERT_GT(frames, 33);
    EXPECT_EQ(screen.economy->GetAmount(kGold), 100);
    EXPECT_TRUE(world.Task(1)->done);
    ASSERT_EQ(world.LevelEvents(), 1u);
    const auto& event = world.app.commands.back();
    EXPECT_EQ(event.command, kEventStartLevel) << "the campaign goes on with the second tutorial";
    EXPECT_EQ(event.data, 1);
    EXPECT_EQ(event.sender, &screen);

    // The frame that sent the event ran nothing after the tasks: the world is as the frame before left it.
    screen.aiCooldown = 5;
    screen.Update();
    EXPECT_EQ(screen.aiCooldown, 5) << "a finished level keeps asking, and ends every frame at its tasks";
    EXPECT_EQ(world.LevelEvents(), 2u);
}

TEST(GameplayScreenTasks, TheStartMenuATaskAsksForIsAnEventLikeEveryOtherSwitch) {
    TaskWorld world;
    ASSERT_TRUE(world.ready);
    world.screen->taskManager->GoToLevel(-1);
    ASSERT_EQ(world.LevelEvents(), 1u) << "nothing is opened under the manager";
    EXPECT_EQ(world.app.commands.back().command, kEventMainMenu);
}

TEST(GameplayScreenTasks, ALevelSavedMidTaskResumesToTheSameOutcome) {
    TaskWorld played;
    ASSERT_TRUE(played.ready);
    for (int32_t frame = 0; frame < 10; ++frame)
        played.screen->Update();
    ASSERT_EQ(played.Task(0)->currentStep, 2) << "saved while the task waits";
    const std::vector<uint8_t> saved = played.PlayState();
    ASSERT_FALSE(saved.empty());

    TaskWorld resumed;
    ASSERT_TRUE(resumed.ready);
    // The play state brings back the task unit the world action made.
    ASSERT_TRUE(resumed.ReadPlayState(saved));
    EXPECT_TRUE(resumed.Task(0)->accepted);
    EXPECT_EQ(resumed.Task(0)->currentStep, 2);
    ASSERT_NE(resumed.screen->journal->FindEntry("Stake a claim"), nullptr);
    EXPECT_EQ(resumed.screen->map->taskUnits.count, 1);

    ASSERT_GT(played.FramesToLevelEvent(100), 0);
    ASSERT_GT(resumed.FramesToLevelEvent(100), 0);
    for (TaskWorld* world : {&played, &resumed}) {
        EXPECT_EQ(world->screen->economy->GetAmount(kGold), 100);
        EXPECT_TRUE(world->Task(0)->done);
        EXPECT_TRUE(world->Task(1)->done);
        EXPECT_EQ(world->app.commands.back().command, kEventStartLevel);
        EXPECT_EQ(world->screen->journal->entries.count, 0) << "the entry went with its task";
    }
    // The clocks of the world differ, since the wait began again on resuming; the tasks' records do not.
    EXPECT_EQ(played.TaskRecord(), resumed.TaskRecord());
}

// The record names the level it was saved in: read for another level (under that level's header) it is a
// damaged record, not that level's map and tasks.
TEST(GameplayScreenTasks, ARecordOfAnotherLevelIsRefused) {
    TaskWorld played;
    ASSERT_TRUE(played.ready);
    played.screen->Update();
    const std::vector<uint8_t> saved = played.PlayState();
    ASSERT_FALSE(saved.empty());
    for (const int32_t level : {1, 25}) {
        TaskWorld other(level);
        ASSERT_TRUE(other.ready) << level;
        EXPECT_FALSE(other.ReadPlayState(saved)) << level;
    }
    TaskWorld same;
    ASSERT_TRUE(same.ready);
    EXPECT_TRUE(same.ReadPlayState(saved));
}

TEST(GameplayScreenTasks, WhileTheTaskTextWaitsForThePlayerTheWorldStandsStill) {
    TaskWorld world;
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    screen.ShowOfferText("Mayor", nullptr, "Build a well?", kGold, 50, false);
    screen.aiCooldown = 3;
    screen.Update();
    EXPECT_EQ(screen.aiCooldown, 3);
    EXPECT_FALSE(world.Task(0)->accepted);
    screen.CloseTaskText(true);
    EXPECT_EQ(screen.GetOfferAnswer(), 0) << "an offer the town cannot pay can only be refused";
    screen.Update();
    EXPECT_EQ(screen.aiCooldown, 2);
    EXPECT_TRUE(world.Task(0)->accepted);
}

}  // namespace
