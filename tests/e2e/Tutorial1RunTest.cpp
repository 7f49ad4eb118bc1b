#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Character.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/FirstTutorialPlayer.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

// The moves of a new game of the first tutorial, played by the lesson player until `until` holds.
std::vector<Move> PlayTheLesson(CCampaignRunner& runner, CFirstTutorialPlayer& player, Move start,
                                std::function<bool(CTheGameGame&)> until) {
    std::vector<Move> moves = {Look([&runner](CTheGameGame& game) { runner.Prepare(game); })};
    if (start.tap.empty()) {
        moves.push_back(Tap("btnNewGame"));
        moves.push_back(Tap("btn_mapscreen_play"));
    } else {
        moves.push_back(start);
    }
    moves.push_back(Drive([&runner, &player, until](CTheGameGame& game, CPlayerHost& host) {
        if (until && until(game)) return true;
        player.Play(game);
        const bool over = runner.Step(game, host);
        return !until && over;
    }));
    return moves;
}

void LetItPlay(MenuPlay& play) {
    play.taskScripts = CampaignTaskScript;
    play.timeLimit = 30 * 60 * 1000;
    play.keptFrames = 2;
}

// The lesson's current step once the level plays; -1 before.
int32_t LessonStep(CTheGameGame& game) {
    if (game.gameplay == nullptr || game.gameplay->IsLoading() || game.gameplay->taskManager == nullptr)
        return -1;
    CTask* lesson = game.gameplay->taskManager->FindTask(0);
    return lesson != nullptr && lesson->accepted ? lesson->currentStep : -1;
}

// The lesson has given the posse to the player and waits for the lasso round it.
bool AtTheLasso(CTheGameGame& game) {
    const int32_t step = LessonStep(game);
    if (step < 0) return false;
    CTask* lesson = game.gameplay->taskManager->FindTask(0);
    return step < lesson->steps.count &&
           dynamic_cast<CWaitSelectionCountStep*>(lesson->steps[step]) != nullptr;
}

// The posse wins the fight in play, each bandit picked by a tap: nothing of the lesson is finished for the
// player.
void ExpectPlayedFairly(const CCampaignRunner& runner, const CFirstTutorialPlayer& player) {
    for (const char* goal : {"fight bandit2", "fight bandit1"})
        EXPECT_NE(std::find(player.done.begin(), player.done.end(), goal), player.done.end()) << goal;
    EXPECT_GT(runner.hand.drags, 0);
    EXPECT_GT(runner.hand.taps, 0);
}

const std::vector<std::string> kWon = {"started 0", "won", "finished 0", "next level 1"};

}  // namespace

// A new player plays the first tutorial as its texts ask, to its win, and the campaign opens the second.
TEST(Tutorial1Run, TheLessonIsPlayedToItsWinAndTheSecondTutorialOpens) {
    MenuPlay play;
    LetItPlay(play);
    CCampaignRunner runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CFirstTutorialPlayer player(runner);
    play.Run(PlayTheLesson(runner, player, {}, nullptr), [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(runner.log, kWon);
    EXPECT_TRUE(runner.won);
    EXPECT_EQ(runner.nextLevel, 1);
    const std::vector<std::string> lessons = {"gotozone sheriff", "deputyzone sheriff", "lasso",
                                              "bankzone sheriff", "bankzone deputy1",   "bankzone deputy2",
                                              "fight bandit2",    "fight bandit1"};
    EXPECT_EQ(player.done, lessons);
    ExpectPlayedFairly(runner, player);
}

// Left while the lesson waits for the lasso, the game continues from the resume slot to the same end.
TEST(Tutorial1Run, ALessonLeftMidwayResumesToTheSameEnd) {
    MenuPlay play;
    LetItPlay(play);
    CCampaignRunner first(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CFirstTutorialPlayer before(first);
    int32_t leftAt = -1;
    play.Run(PlayTheLesson(first, before, {}, AtTheLasso),
             [&](CTheGameGame& game, CPlayerHost&) { leftAt = LessonStep(game); });
    EXPECT_EQ(first.log, std::vector<std::string>{"started 0"});
    EXPECT_EQ(std::count(before.done.begin(), before.done.end(), "lasso"), 0);
    ASSERT_GT(leftAt, 0);

    CCampaignRunner resumed(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CFirstTutorialPlayer after(resumed);
    int32_t resumedAt = -1;
    play.Run(PlayTheLesson(resumed, after, Tap("btnContinueGame"),
                           [&](CTheGameGame& game) {
                               if (resumedAt < 0) resumedAt = LessonStep(game);
                               return resumed.nextLevel >= 0;
                           }),
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(resumedAt, leftAt) << "the lesson came back where it was left";
    EXPECT_EQ(resumed.log, kWon);
    ExpectPlayedFairly(resumed, after);
}

// Picking a building of the town tells what it is for, once per type, while the lesson goes on; the crate
// the lesson does not ask for stays unremarked.
TEST(Tutorial1Run, EachBuildingOfTheTownExplainsItselfOnceWhenPicked) {
    MenuPlay play;
    LetItPlay(play);
    CCampaignRunner runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CFirstTutorialPlayer player(runner);
    int32_t picks = 0;
    int32_t frames = 0;
    std::vector<Move> moves = PlayTheLesson(runner, player, {}, [&](CTheGameGame& game) {
        if (runner.nextLevel >= 0) return true;
        if (LessonStep(game) < 0 || runner.Answering(game) || runner.hand.Busy()) return false;
        CGameMap& map = *game.gameplay->map;
        // Every building twice over, a tap a second between the lesson's orders.
        if (++frames % 33 == 0 && picks < 2 * map.buildings.count) {
            runner.hand.TapObject(map.buildings[picks % map.buildings.count]);
            ++picks;
        }
        return false;
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const auto seen = [&](const std::string& line) {
        return std::count(runner.log.begin(), runner.log.end(), line);
    };
    for (int32_t id = 1; id <= 8; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(seen("started " + std::to_string(id)), 1);
        EXPECT_EQ(seen("finished " + std::to_string(id)), 1);
    }
    EXPECT_EQ(seen("started 9"), 0);
    EXPECT_TRUE(runner.won);
}
