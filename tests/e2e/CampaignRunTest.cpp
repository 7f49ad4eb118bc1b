#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskOffer.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

constexpr int32_t kGold = 0;

// A story for the first tutorial's task ids 0 to 9, in the scripts' own form. The sheriff rides in and
// speaks; a signal unit then starts the mayor's offer, whose end signals the win.
bool RideIn(CTask& task) {
    task.SetKind(2);
    task.SetTitle("Ride in");
    task.AddObjectCondition(-1, "sheriff");
    auto* stage = static_cast<CWorldActionStep*>(task.AddStep(18));
    stage->AddDisableCommand(3);
    stage->AddCameraTo("mayor");
    auto* note = static_cast<CJournalAddStep*>(task.AddStep(19));
    note->SetText("Meet the mayor.");
    note->SetRemoveOnComplete(false);
    auto* line = static_cast<CDialogueStep*>(task.AddStep(3));
    line->SetSpeaker("sheriff");
    line->SetText("Quiet town.");
    static_cast<CWaitStep*>(task.AddStep(34))->SetSeconds(2 << 8);
    static_cast<CWorldActionStep*>(task.AddStep(18))
        ->AddSpawn(0, "task_unit", 2, 2, 0, "arrived", nullptr, nullptr);
    return true;
}

bool MeetTheMayor(CTask& task) {
    task.SetKind(2);
    task.SetTitle("Meet the mayor");
    task.AddObjectCondition(-1, "arrived");
    TaskOffer* offer = task.CreateOffer();
    if (offer == nullptr) return false;
    offer->question = "Will you keep the peace?";
    offer->giverUnitName = "mayor";
    auto* stage = static_cast<CWorldActionStep*>(task.AddStep(18));
    stage->AddRemove(0, "arrived");
    stage->AddEnableCommand(3);
    static_cast<CGrantResourceStep*>(task.AddStep(25))->Set(kGold, 150);
    static_cast<CWaitStep*>(task.AddStep(34))->SetSeconds(3 << 8);
    auto* signal = static_cast<CWorldActionStep*>(task.AddStep(18));
    signal->AddSpawn(0, "task_unit", 3, 3, 0, "peace", nullptr, nullptr);
    CTask::Reward(&task, kGold, 50);
    return true;
}

bool KeepThePeace(CTask& task) {
    task.SetKind(3);
    task.SetTitle("Peace kept");
    task.AddObjectCondition(-1, "peace");
    static_cast<CWinLevelStep*>(task.AddStep(32))->SetText("The town is yours");
    return true;
}

// Never starts: it has no conditions.
bool Idle(CTask& task) {
    task.SetTitle("Idle");
    return true;
}

// Would end the level lost if anything started it.
bool Ambush(CTask& task) {
    task.SetKind(1);
    task.SetTitle("Ambush");
    task.AddObjectCondition(-1, "nobody rides here");
    static_cast<CLoseLevelStep*>(task.AddStep(30))->SetMessage("The bandits took the town.");
    return true;
}

TaskScript FairStory(int32_t id) {
    switch (id) {
        case 0:
            return RideIn;
        case 1:
            return MeetTheMayor;
        case 2:
            return KeepThePeace;
        case 3:
            return Ambush;
        default:
            return Idle;
    }
}

// The mayor first waits for the sheriff at a zone he is never sent to: scripted input cannot get him there.
bool WaitAtTheBank(CTask& task) {
    task.SetKind(2);
    task.SetTitle("Ride to the bank");
    task.AddObjectCondition(-1, "sheriff");
    static_cast<CWaitInZoneStep*>(task.AddStep(4))->SetUnitAndZone("sheriff", "bankzone");
    auto* signal = static_cast<CWorldActionStep*>(task.AddStep(18));
    signal->AddSpawn(0, "task_unit", 2, 2, 0, "arrived", nullptr, nullptr);
    return true;
}

TaskScript OracleStory(int32_t id) {
    return id == 0 ? WaitAtTheBank : FairStory(id);
}

// The sheriff rides off to the fire tutorial's town, a side trip away from the campaign's road.
bool RideToTheFire(CTask& task) {
    task.SetKind(2);
    task.SetTitle("Smoke on the hills");
    task.AddObjectCondition(-1, "sheriff");
    static_cast<CTravelStep*>(task.AddStep(29))->SetMapKey("firetut");
    return true;
}

TaskScript SideTripStory(int32_t id) {
    return id == 0 ? RideToTheFire : Idle;
}

// Fair play answers through the host's stylus; the oracle answers by calling the screen.
std::vector<Move> PlayTheTutorial(CCampaignRunner& runner, bool fair) {
    Move play =
        fair ? Drive([&runner](CTheGameGame& game, CPlayerHost& host) { return runner.Step(game, host); })
             : WaitFor([&runner](CTheGameGame& game) { return runner.Step(game); });
    return {Look([&runner](CTheGameGame& game) { runner.Prepare(game); }), Tap("btnNewGame"),
            Tap("btn_mapscreen_play"), play};
}

// A task's last step may signal the next task before its own end is seen, and the win's statistics show
// before the winning task finishes.
const std::vector<std::string> kStory = {"started 0", "started 1",  "finished 0", "started 2",
                                         "won",       "finished 1", "finished 2", "next level 1"};

}  // namespace

// Fair play: the story runs on the real gameplay screen, tick by tick, to the win; the win's level change
// is carried out after the frame that asked for it, and the second tutorial opens.
TEST(CampaignRun, FairPlayTellsTheStoryToItsWinAndOpensTheNextLevel) {
    MenuPlay play;
    CCampaignRunner runner(FairStory, CCampaignRunner::Mode::FairPlay);
    // The second tutorial's level file is not authored yet: its screen opens, fails to load and gives way to
    // the start menu, with the campaign's selection on it.
    play.Run(PlayTheTutorial(runner, true), [&](CTheGameGame& game, CPlayerHost&) {
        EXPECT_EQ(game.scenarioSelection.primary, 1);
        EXPECT_FALSE(game.scenarioSelection.IsSecondaryActive());
    });
    EXPECT_EQ(runner.log, kStory);
    EXPECT_TRUE(runner.won);
    EXPECT_FALSE(runner.lost);
    EXPECT_EQ(runner.nextLevel, 1);
}

// The oracle ends the wait that no scripted input can: the same story, told to the same end.
TEST(CampaignRun, TheOracleSatisfiesWhatPlayCannotReach) {
    MenuPlay play;
    CCampaignRunner runner(OracleStory, CCampaignRunner::Mode::Oracle);
    play.Run(PlayTheTutorial(runner, false), [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(runner.log, kStory);
    EXPECT_EQ(runner.nextLevel, 1);

    // Fair play stays at the bank's wait: twenty seconds of the game's time later nothing more has happened.
    MenuPlay stuck;
    CCampaignRunner fair(OracleStory, CCampaignRunner::Mode::FairPlay);
    std::vector<Move> moves = PlayTheTutorial(fair, true);
    int32_t frames = 0;
    moves.back() = Drive([&fair, &frames](CTheGameGame& game, CPlayerHost& host) {
        fair.Step(game, host);
        return LevelOpen(game) && ++frames > 20 * 33;
    });
    stuck.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(fair.log, std::vector<std::string>{"started 0"});
}

// A level left while the mayor's task waits is written into the resume slot with its tasks and journal;
// Continue brings it back, and the story ends as it would have.
TEST(CampaignRun, ALevelSavedMidTaskResumesToTheSameEnd) {
    MenuPlay play;
    CCampaignRunner first(FairStory, CCampaignRunner::Mode::FairPlay);
    std::vector<Move> moves = PlayTheTutorial(first, true);
    moves.back() = Drive([&first](CTheGameGame& game, CPlayerHost& host) {
        first.Step(game, host);
        CTask* task = game.gameplay != nullptr && game.gameplay->taskManager != nullptr
                          ? game.gameplay->taskManager->FindTask(1)
                          : nullptr;
        return task != nullptr && task->accepted && task->offerDone && task->currentStep == 2;
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(first.log, (std::vector<std::string>{"started 0", "started 1", "finished 0"}));

    CCampaignRunner resumed(FairStory, CCampaignRunner::Mode::FairPlay);
    play.Run({Look([&resumed](CTheGameGame& game) { resumed.Prepare(game); }), Tap("btnContinueGame"),
              Drive([&resumed](CTheGameGame& game, CPlayerHost& host) {
                  if (game.gameplay != nullptr && !game.gameplay->IsLoading() &&
                      game.gameplay->journal != nullptr && resumed.log.empty()) {
                      EXPECT_NE(game.gameplay->journal->FindEntry("Ride in"), nullptr)
                          << "the journal came back";
                  }
                  return resumed.Step(game, host);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    // The resumed level shows its tasks as they were saved, then goes on as the unbroken run did.
    EXPECT_EQ(resumed.log, (std::vector<std::string>{"started 0", "finished 0", "started 1", "started 2",
                                                     "won", "finished 1", "finished 2", "next level 1"}));
    EXPECT_TRUE(resumed.won);
}

// A travel step to a level off the campaign's road: the running level goes into the resume slot first, the
// side level is selected and opened after the frame, and the level the sheriff left waits to be continued.
TEST(CampaignRun, ATravelStepOpensASideLevelAndKeepsTheCampaignLevelForLater) {
    MenuPlay play;
    CCampaignRunner runner(SideTripStory, CCampaignRunner::Mode::FairPlay);
    play.Run(PlayTheTutorial(runner, true), [](CTheGameGame& game, CPlayerHost&) {
        EXPECT_EQ(game.scenarioSelection.primary, 0);
        EXPECT_EQ(game.scenarioSelection.secondary, 4) << "the fire tutorial";
        EXPECT_TRUE(game.scenarioSelection.IsSecondaryActive());
        EXPECT_TRUE(game.saveSlots.HasGameplayRecord(0)) << "the first tutorial, kept for Continue";
    });
    EXPECT_EQ(runner.log, (std::vector<std::string>{"started 0", "next level 4"}));
    EXPECT_FALSE(runner.won);
}
