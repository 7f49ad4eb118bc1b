/*
 * Drives a world-action step through its task, frame by frame, and checks what its commands do to
 * the test map and what they ask of the stage. A test queues commands with the step's Add calls,
 * runs frames through StageFixture or RunSteps, then reads the map lists or the requests
 * CStageTestHost has recorded. The step takes one command a frame and reports done in a frame of
 * its own afterwards, so the expected counts are the commands plus one, with a pause or a camera
 * pan adding its waiting frames. The last test uses a host without the stage interface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/map/ObjectiveMarker.h"
#include "game/map/SpawnInfo.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionHost.h"
#include "game/scenario/WorldActionStep.h"
#include "tests/game/scenario/TaskTestHost.h"

namespace {

// A building type: locked under category 0 it lands in lockedBuildingTypes, and it is unlocked
// through the first argument of AddUnlockType.
constexpr int32_t kHouse = 15;
// A tool: locked under category 4 it lands in lockedTools, and it is unlocked through the second
// argument of AddUnlockType, with -1 as the first.
constexpr int32_t kDynamite = 1;

// The tasks' test level as a stage too: it records the pans, orders and HUD switches the commands ask for.
class CStageTestHost final : public CTaskTestHost, public CWorldActionHost {
public:
    // Only the map's task units are searched, by exact script name; a null name matches nothing.
    CWorldObject* FindObjectByName(const char* name) override {
        for (CMapCharacter* unit : test.map.taskUnits) {
            if (name != nullptr && std::string(unit->GetScriptName()) == name) return unit;
        }
        return nullptr;
    }
    CFogOfWar* GetFog() override { return nullptr; }
    CTrainManager* GetTrains() override { return nullptr; }
    CEconomy* GetTownEconomy() override { return nullptr; }
    LevelInfo* GetLevelInfo() override { return &level; }
    // Goes by display name and answers the first match in list order. A character that has been
    // handed over no longer qualifies, so repeating the search walks through all matches and ends
    // with null, unless stubborn is set, which overrides both the name and the owner.
    CWorldObject* FindCharacterNotOwnedBy(const char* name, int32_t notOwner) override {
        ++searches;
        if (stubborn != nullptr) return stubborn;
        for (CMapCharacter* c : test.map.characters) {
            if (c->displayName.Equals(name) && c->owner != notOwner) return c;
        }
        return nullptr;
    }
    // Buildings are matched by script name, where the character search above uses the display
    // name.
    CWorldObject* FindBuildingNotOwnedBy(const char* name, int32_t notOwner) override {
        for (CMapBuilding* b : test.map.buildings) {
            if (name != nullptr && std::string(b->GetScriptName()) == name && b->owner != notOwner) return b;
        }
        return nullptr;
    }
    void StartScriptPan(CWorldObject* object, int32_t speed) override {
        panTarget = object;
        panSpeed = speed;
    }
    // Each call uses up one running answer: with panFramesLeft at 2 the calls give true, true,
    // false, and false from then on. A test therefore sets the length of a pan by the number of
    // polls.
    bool IsScriptPanRunning() override { return panFramesLeft-- > 0; }
    void SetScriptCameraMoving(bool moving) override { cameraMoving = moving; }
    void Deselect(CWorldObject* object) override { deselected.push_back(object); }
    void RefreshSelectionPanel() override { ++selectionPanelRebuilds; }
    void RefreshBuildingPanel() override { ++buildingPanelRebuilds; }
    void DropSpeechBubble(CWorldObject* object) override { bubblesRemoved.push_back(object); }
    void RaiseStat(int32_t stat, int32_t value) override { stats.emplace_back(stat, value); }
    // An order to a place is recorded with a null target, an order to an object with zero
    // coordinates, so a test can tell the two apart in one list.
    void WalkTo(CWorldObject* character, int32_t worldX, int32_t worldY) override {
        walks.push_back({character, nullptr, worldX, worldY});
    }
    void WalkToObject(CWorldObject* character, CWorldObject* target) override {
        walks.push_back({character, target, 0, 0});
    }
    // Both alert calls write to the same list, which keeps their relative order visible.
    void AllowAlert(int32_t kind) override { alerts.push_back("allow " + std::to_string(kind)); }
    void SuppressAlert(int32_t kind) override { alerts.push_back("suppress " + std::to_string(kind)); }
    void PointTutorialStar(int32_t target) override { starTargets.push_back(target); }
    // Handed out by reference, so the step changes the mask in place and the tests read the result
    // from the field.
    uint32_t& DisabledCommands() override { return disabledCommands; }

    struct Walk {
        CWorldObject* character;
        CWorldObject* target;
        int32_t x;
        int32_t y;
    };
    LevelInfo level;
    // When set, it is the answer to every character search, whatever its owner has become; it
    // stands for an object that never accepts a hand-over.
    CWorldObject* stubborn = nullptr;
    // Counts character searches, including those answered with stubborn, to show that a search
    // loop is bounded.
    int32_t searches = 0;
    CWorldObject* panTarget = nullptr;
    int32_t panSpeed = 0;
    int32_t panFramesLeft = 0;
    bool cameraMoving = false;
    std::vector<CWorldObject*> deselected;
    int32_t selectionPanelRebuilds = 0;
    int32_t buildingPanelRebuilds = 0;
    std::vector<CWorldObject*> bubblesRemoved;
    std::vector<std::pair<int32_t, int32_t>> stats;
    std::vector<Walk> walks;
    std::vector<std::string> alerts;
    std::vector<int32_t> starTargets;
    uint32_t disabledCommands = 0;
};

// A lone accepted task whose first step is a world-action step; Frame() is one frame of the manager for it.
struct StageFixture {
    StageFixture() : task(&host) {
        task.accepted = true;
        // The cast is unchecked: it relies on 18 being the step kind for which AddStep creates a
        // CWorldActionStep.
        step = static_cast<CWorldActionStep*>(task.AddStep(18));
    }
    void Frame() { task.RunSteps(); }
    // Frames until the step is done, at most limit; the number run.
    int32_t FramesToFinish(int32_t limit) {
        // The step is tested after each frame, so one that finishes in its first run gives 1; -1
        // means the limit ran out first.
        for (int32_t frame = 1; frame <= limit; ++frame) {
            Frame();
            if (step->IsDone()) return frame;
        }
        return -1;
    }
    // Declared before the task, which holds a pointer to it, so that it is constructed first and
    // destroyed last.
    CStageTestHost host;
    CTask task;
    CWorldActionStep* step = nullptr;
};

TEST(WorldActionStep, RunsOneCommandAFrameAndIsDoneTheFrameAfterItsLast) {
    StageFixture f;
    ASSERT_NE(f.step, nullptr);
    f.step->AddSpawn(0, "settler_male", 1, 1, 1, "Jeb", "Jebediah", "Stone");
    // The character is named by its full display name, joined from the two name parts of the
    // spawn, not by its script name Jeb.
    f.step->AddRemove(0, "Jebediah Stone");
    f.step->AddNoOp(7);
    auto* grant = static_cast<CGrantResourceStep*>(f.task.AddStep(25));
    grant->Set(0, 50);

    f.Frame();
    ASSERT_EQ(f.host.test.map.characters.count, 1) << "spawned in the first frame";
    // From the second frame on this pointer is only compared, never followed, because the
    // character has left the list by then.
    CMapCharacter* jeb = f.host.test.map.characters[0];
    EXPECT_STREQ(jeb->GetScriptName(), "Jeb");
    EXPECT_STREQ(jeb->displayName.CStr(), "Jebediah Stone");
    EXPECT_EQ(jeb->owner, 1);
    f.Frame();
    EXPECT_EQ(f.host.test.map.characters.count, 0) << "removed in the second";
    EXPECT_EQ(f.host.bubblesRemoved, std::vector<CWorldObject*>{jeb});
    f.Frame();
    EXPECT_FALSE(f.step->IsDone());
    f.Frame();
    EXPECT_TRUE(f.step->IsDone()) << "done in the fourth";
    // The grant has not run yet: the frame in which one step becomes done does not also run the
    // next.
    EXPECT_EQ(f.host.economy.amounts[0], 0);
    f.Frame();
    EXPECT_EQ(f.host.economy.amounts[0], 50) << "the next step runs in the fifth";
    // Removal takes the character off the list at once, but the host is notified only when the map
    // ticks.
    f.host.test.map.Tick();
    EXPECT_EQ(f.host.test.host.notified, std::vector<CWorldObject*>{jeb}) << "the map hands it to the tasks";
}

TEST(WorldActionStep, AStepWithoutCommandsIsDoneInItsFirstRunAndAMissingCommandFinishes) {
    StageFixture f;
    EXPECT_EQ(f.FramesToFinish(5), 1);
    StageFixture g;
    // No command has the number 99, yet it uses up its frame like any other: 99 in the first, the
    // no-op in the second, done in the third.
    g.step->AddAction(99);
    g.step->AddNoOp(0);
    EXPECT_EQ(g.FramesToFinish(5), 3);
}

TEST(WorldActionStep, PausesAndCameraSpeedsConvertFromTheScriptsSeconds) {
    struct Case {
        double seconds;
        int32_t ticks;
    };
    // A second is 33 ticks and fractions are cut off: 0.5 s gives 16.5, kept as 16, and 4 s gives
    // 132. The value is stored shifted left by 8, so 16 ticks read 4096.
    for (const Case c : {Case{0.5, 16}, Case{4.0, 132}, Case{1.0, 33}}) {
        StageFixture f;
        f.step->AddPause("ignored");
        // The one-second case leaves the value alone, which checks that a new pause starts out at
        // 33 ticks.
        if (c.seconds != 1.0) f.step->SetPauseSeconds(c.seconds);
        EXPECT_EQ(f.step->LastAction()->value, c.ticks << 8) << c.seconds;
        // n ticks last n + 1 frames; the step is done in the frame after.
        EXPECT_EQ(f.FramesToFinish(200), c.ticks + 2) << c.seconds;
    }
    StageFixture f;
    f.step->AddCameraTo("Jeb");
    // Speeds carry the same 8-bit shift: the default 256 is 1, and the 4608 below is 18.
    EXPECT_EQ(f.step->LastAction()->value, 256);
    f.step->SetCameraSpeed(300.0);
    EXPECT_EQ(f.step->LastAction()->value, 4608);
    f.step->AddNoOp(0);
    // The last command is now the no-op, so neither setter finds a command of its own kind to
    // change.
    f.step->SetCameraSpeed(50.0);
    f.step->SetPauseSeconds(3.0);
    EXPECT_EQ(f.step->actions[0]->value, 4608) << "only the last command is changed, and only of its kind";
    EXPECT_EQ(f.step->LastAction()->value, 0);
}

TEST(WorldActionStep, CameraPansToTheNamedObjectAndGivesUpWhenItLeavesPlay) {
    StageFixture f;
    CTestCharacter* jeb = f.host.Spawn("settler_male", "Jeb");
    f.step->AddCameraTo("Jeb");
    // The pan is polled in its starting frame too: frames one and two use up the two running
    // answers, and the third gets false and finishes.
    f.host.panFramesLeft = 2;
    f.Frame();
    EXPECT_EQ(f.host.panTarget, jeb);
    EXPECT_TRUE(f.host.cameraMoving);
    f.Frame();
    EXPECT_TRUE(f.host.cameraMoving);
    EXPECT_FALSE(f.step->actionDone);
    f.Frame();
    EXPECT_TRUE(f.step->actionDone) << "finished when the pan has ended";

    StageFixture g;
    CTestCharacter* mae = g.host.Spawn("settler_female", "Mae");
    g.step->AddCameraTo("Mae");
    // Far more than the three frames run here, so the pan cannot end by itself and only the
    // removal can finish the command.
    g.host.panFramesLeft = 100;
    g.Frame();
    g.Frame();
    ASSERT_TRUE(g.host.cameraMoving);
    // Makes the step drop its object; the command itself gives up when it next runs.
    g.task.NotifyObjectRemoved(mae);
    g.Frame();
    EXPECT_TRUE(g.step->actionDone);
    EXPECT_FALSE(g.host.cameraMoving) << "the camera is the player's again";

    // A name that matches nothing finishes in its first frame, without a pan being asked for.
    StageFixture h;
    h.step->AddCameraTo("nobody");
    h.Frame();
    EXPECT_TRUE(h.step->actionDone);
    EXPECT_EQ(h.host.panTarget, nullptr);
}

TEST(WorldActionStep, SpawnsTaskUnitsAndSettlersOnAFreeHalfCell) {
    StageFixture f;
    SpawnInfo info;
    info.owner = 1;
    // Half-cell (2, 2) is cell (1, 1)'s upper left, where a spawn on that cell lands.
    const CMapCharacter* blocker = f.host.test.map.SpawnCharacter(HashName("settler_male"), 2, 2, info);
    ASSERT_NE(blocker, nullptr);
    // The unit keeps its type key as script name and ignores the given "whatever", though its type
    // is task_unit like the other one's.
    f.step->AddSpawn(0, "counter_unit", 2, 1, 3, "whatever", nullptr, nullptr);
    f.step->AddSpawn(0, "task_unit", 1, 1, 3, "teacher", nullptr, nullptr);
    f.step->AddSpawn(0, "settler_female", 1, 1, 1, "Mae", nullptr, nullptr);
    ASSERT_EQ(f.FramesToFinish(10), 4);

    ASSERT_EQ(f.host.test.map.taskUnits.count, 2);
    EXPECT_STREQ(f.host.test.map.taskUnits[0]->GetScriptName(), "counter_unit");
    EXPECT_STREQ(f.host.test.map.taskUnits[1]->GetScriptName(), "teacher");
    for (CMapCharacter* unit : f.host.test.map.taskUnits) {
        EXPECT_EQ(unit->owner, 0) << "task units keep the owner of a new object";
        EXPECT_EQ(unit->GetTypeId(), HashName("task_unit"));
    }
    // The blocker and Mae; task units have a list of their own and do not count here.
    ASSERT_EQ(f.host.test.map.characters.count, 2);
    const CMapCharacter* mae = f.host.test.map.characters[1];
    EXPECT_FALSE(mae->bounds.x == blocker->bounds.x && mae->bounds.y == blocker->bounds.y)
        << "moved off the occupied half-cell";
    ASSERT_FALSE(f.host.stats.empty());
    // The blocker and Mae both belong to owner 1, hence a population of 2.
    EXPECT_EQ(f.host.stats.back(), std::make_pair(3, 2)) << "highest population follows the spawn";
}

// What a building brings the town moves with the building itself (tests/game/world, on real buildings).
TEST(WorldActionStep, OwnerChangesHandOverAndDeselectTheGivenAway) {
    StageFixture f;
    CTestCharacter* jeb = f.host.Spawn("settler_male", "Jeb");
    CTestBuilding* house = f.host.Build("house", 0, "home", 1);
    ASSERT_NE(house, nullptr);
    f.step->AddSetOwner(0, "Jeb", 3);
    f.step->AddSetOwner(0, "home", 3);
    f.step->AddSetOwner(0, "home", 1);
    f.Frame();
    EXPECT_EQ(jeb->owner, 3);
    // Checked before the house changes hands, so the list holds the character alone.
    EXPECT_EQ(f.host.deselected, std::vector<CWorldObject*>{jeb});
    EXPECT_EQ(f.host.selectionPanelRebuilds, 1);
    f.Frame();
    EXPECT_EQ(house->owner, 3);
    f.Frame();
    EXPECT_EQ(house->owner, 1);
}

TEST(WorldActionStep, OwnerModesFiveAndTwoHandOverEveryMatchAndTheSearchEnds) {
    StageFixture f;
    CTestCharacter* a = f.host.Spawn("settler_male", "Deputy", 1);
    CTestCharacter* b = f.host.Spawn("settler_male", "Deputy", 2);
    CTestCharacter* c = f.host.Spawn("settler_male", "Other", 2);
    // Mode 5 takes every character of that name, whoever owns it, within a single frame.
    f.step->AddSetOwner(5, "Deputy", 4);
    // Takes everything that owner 2 still has. The first command has already moved b to owner 4,
    // so only c is left to go to 6.
    f.step->AddChangeTeam(2, 6);
    f.Frame();
    EXPECT_EQ(a->owner, 4);
    EXPECT_EQ(b->owner, 4);
    EXPECT_EQ(c->owner, 2);
    f.Frame();
    EXPECT_EQ(c->owner, 6);
    EXPECT_EQ(a->owner, 4);

    // A search that keeps answering the same object, one that never takes the new owner, still ends.
    StageFixture g;
    g.host.Spawn("settler_male", "Deputy");
    g.host.Spawn("settler_male", "Deputy");
    g.host.stubborn = g.host.test.map.characters[0];
    // The host keeps answering with the same character, so the loop must stop by its own bound: no
    // more searches than there are characters and buildings on the map.
    g.step->AddSetOwner(5, "Deputy", 4);
    g.Frame();
    EXPECT_TRUE(g.step->actionDone);
    EXPECT_LE(g.host.searches, g.host.test.map.characters.count + g.host.test.map.buildings.count);
}

TEST(WorldActionStep, RemovesTaskUnitsByNameAndOnlyTheFirstMatch) {
    StageFixture f;
    f.step->AddSpawn(0, "task_unit", 1, 1, 0, "signal", nullptr, nullptr);
    f.step->AddSpawn(0, "task_unit", 2, 1, 0, "signal", nullptr, nullptr);
    f.step->AddRemove(0, "signal");
    f.step->AddRemove(0, "nobody");
    // Four commands and the finishing frame. The removal that matches nothing still takes its
    // turn, and one of the two units named signal remains.
    ASSERT_EQ(f.FramesToFinish(10), 5);
    EXPECT_EQ(f.host.test.map.taskUnits.count, 1);
}

// A character removed by one task's command is forgotten by the steps of every task at once, before the map
// lets it go at the end of its tick: here no tick runs at all.
TEST(WorldActionStep, ARemovedCharacterIsForgottenByEveryTasksStepsAtOnce) {
    CStageTestHost host;
    CTaskManager manager(&host, nullptr);
    auto addTask = [&]() {
        auto* task = new CTask(&host);
        task->accepted = true;
        // The task is put into the manager's list directly, so its link back to the manager is set
        // by hand.
        task->manager = &manager;
        manager.tasks.Add(task);
        return static_cast<CWorldActionStep*>(task->AddStep(18));
    };
    // The order matters: the watching task becomes tasks[0] and the removing one tasks[1], the
    // indices used below.
    CWorldActionStep* watching = addTask();
    CWorldActionStep* removing = addTask();
    ASSERT_NE(watching, nullptr);
    ASSERT_NE(removing, nullptr);
    CTestCharacter* jeb = host.Spawn("settler_male", "Jeb");
    watching->AddCameraTo("Jeb");
    removing->AddRemove(0, "Jeb");
    host.panFramesLeft = 100;

    // The tasks are run one at a time so that the camera has looked up Jeb and stored him in its
    // command before the other task removes him.
    manager.tasks[0]->RunSteps();
    ASSERT_EQ(host.panTarget, jeb);
    ASSERT_EQ(watching->actions[0]->object, jeb);
    manager.tasks[1]->RunSteps();
    EXPECT_EQ(host.test.map.characters.count, 0);
    EXPECT_EQ(watching->actions[0]->object, nullptr)
        << "the other task's camera forgot him in the same frame";
    manager.tasks[0]->RunSteps();
    EXPECT_TRUE(watching->actionDone) << "and lets the camera go";
    EXPECT_FALSE(host.cameraMoving);
}

TEST(WorldActionStep, WalkOrdersGoToTheCellOrTheTargetWithoutWaiting) {
    StageFixture f;
    CTestCharacter* jeb = f.host.Spawn("settler_male", "Jeb");
    CTestBuilding* saloon = f.host.Build("saloon", 0, "saloon");
    f.step->AddMoveToCell("Jeb", 3, 2);
    f.step->AddMoveToObject("Jeb", "saloon");
    f.step->AddMoveToObject("Jeb", "nowhere");
    f.step->AddMoveToCell("nobody", 1, 1);
    // Four commands and the finishing frame: a walk order does not hold the step until the walker
    // arrives.
    ASSERT_EQ(f.FramesToFinish(10), 5);
    // Only two orders go out, as a missing target or a missing walker produces none.
    ASSERT_EQ(f.host.walks.size(), 2u);
    const int32_t cell = f.host.test.map.cellSize;
    EXPECT_EQ(f.host.walks[0].character, jeb);
    // The goal is the cell's corner, not its centre: cell (3, 2) becomes 3 and 2 times the cell
    // size.
    EXPECT_EQ(f.host.walks[0].x, 3 * cell);
    EXPECT_EQ(f.host.walks[0].y, 2 * cell);
    EXPECT_EQ(f.host.walks[1].target, saloon);
}

TEST(WorldActionStep, LocksStoreATypeOnceAndOnlyAToolChangeRebuildsThePanel) {
    StageFixture f;
    f.step->AddUnlockType(-1, kDynamite);
    f.step->AddLockType(4, kDynamite);
    f.step->AddLockType(4, kDynamite);
    f.step->AddLockType(0, kHouse);
    f.step->AddLockType(0, kHouse);
    f.Frame();
    EXPECT_EQ(f.host.buildingPanelRebuilds, 0) << "unlocking what is not locked changes nothing";
    // The four lock commands, one a frame; each type is locked twice but must be stored once.
    for (int32_t i = 0; i < 4; ++i)
        f.Frame();
    ASSERT_EQ(f.host.level.lockedTools.count, 1);
    EXPECT_EQ(f.host.level.lockedTools[0], kDynamite);
    ASSERT_EQ(f.host.level.lockedBuildingTypes.count, 1);
    EXPECT_EQ(f.host.buildingPanelRebuilds, 2);

    // All five earlier commands have run, but the step would become done only in a sixth frame, so
    // commands added now are still carried out.
    f.step->AddUnlockType(kHouse, 0);
    f.step->AddUnlockType(-1, kDynamite);
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.host.level.lockedBuildingTypes.count, 0);
    EXPECT_EQ(f.host.level.lockedTools.count, 0);
    EXPECT_EQ(f.host.buildingPanelRebuilds, 3);
}

TEST(WorldActionStep, MarkersOfKindTwoComeAndGoAndOtherKindsPlaceNothing) {
    StageFixture f;
    f.step->AddMarker(4, 0, 0, 1, 1);
    f.step->AddMarker(2, 3, 4, 1, 1);
    f.step->AddMarker(2, 0, 0, 2, 2);
    f.Frame();
    EXPECT_EQ(f.host.test.map.markers.count, 0);
    f.Frame();
    f.Frame();
    ASSERT_EQ(f.host.test.map.markers.count, 2);
    const int32_t cell = f.host.test.map.cellSize;
    const CObjectiveMarker* first = f.host.test.map.markers[0];
    // Bounds are in 1/256 pixel. The marker is centred on its offset within the cell: offset 3 in
    // cell 1 gives one cell size plus 3.
    EXPECT_EQ((first->bounds.x + first->bounds.w / 2) / 256, cell + 3);
    f.step->AddRemoveMarker(9);
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.host.test.map.markers.count, 0) << "every kind-2 marker goes, whatever kind is named";
}

TEST(WorldActionStep, HudSwitchesReachTheScreen) {
    StageFixture f;
    // A disabled command is a bit, not a count: disabling 3 twice is undone by enabling it once.
    f.step->AddDisableCommand(3);
    f.step->AddDisableCommand(3);
    f.step->AddEnableCommand(3);
    f.step->AddDisableCommand(5);
    f.step->AddDisableCommand(32);
    f.step->AddSuppressAlert(2);
    f.step->AddAllowAlert(2);
    f.step->AddPointTutorialStar(7);
    f.step->AddHideTutorialStar();
    ASSERT_EQ(f.FramesToFinish(20), 10);
    EXPECT_EQ(f.host.disabledCommands, 1u << 5) << "bit 3 enabled again; bit 32 sets nothing";
    EXPECT_EQ(f.host.alerts, (std::vector<std::string>{"suppress 2", "allow 2"}));
    // Hiding the star reaches the host as target 0.
    EXPECT_EQ(f.host.starTargets, (std::vector<int32_t>{7, 0}));

    StageFixture g;
    g.host.disabledCommands = 0xffu;
    g.step->AddAction(CWorldActionStep::kEnableAllCommands);
    g.Frame();
    EXPECT_EQ(g.host.disabledCommands, 0u);
}

TEST(WorldActionStep, WithoutAStageEveryCommandFinishesWithoutEffect) {
    // This host does not implement CWorldActionHost, so the step finds no stage to act on.
    CTaskTestHost host;
    CTask task(&host);
    task.accepted = true;
    auto* step = static_cast<CWorldActionStep*>(task.AddStep(18));
    step->AddCameraTo("Jeb");
    step->AddDisableCommand(1);
    step->AddLockType(0, 3);
    // Three commands and the finishing frame; even the camera command must not wait here.
    for (int32_t frame = 0; frame < 4; ++frame)
        task.RunSteps();
    EXPECT_TRUE(step->IsDone());
}

}  // namespace
