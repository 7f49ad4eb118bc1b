#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/PeddlersCanyonPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

using Tactics = CPeddlersCanyonPlayer::Tactics;

constexpr int32_t kMuster = 7;
constexpr int32_t kRide = 8;
constexpr int32_t kLastFight = 73;
constexpr int32_t kHomeTown = 3;

// Entries beginning so appear in the log in that order, others between them.
bool BeginInOrder(const std::vector<std::string>& log, const std::vector<std::string>& beginnings) {
    auto at = log.begin();
    for (const std::string& beginning : beginnings) {
        at = std::find_if(at, log.end(),
                          [&beginning](const std::string& entry) { return entry.rfind(beginning, 0) == 0; });
        if (at == log.end()) return false;
        ++at;
    }
    return true;
}

CGameplayScreen* LevelOf(CTheGameGame& game, int32_t level) {
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->levelIndex != level ||
        screen->taskManager == nullptr)
        return nullptr;
    return screen;
}

bool Alive(const CGameMap& map, const char* name) {
    const CCharacter* character = lesson::Named(map, name);
    return character != nullptr && !character->IsDead();
}

// What one run of a level showed: the runner's log, the player's intentions, what the hand sent, and, for
// Peddler's Canyon, who still stood when the last fight began.
struct Outcome {
    std::vector<std::string> log;
    std::vector<std::string> done;
    int32_t taps = 0;
    int32_t drags = 0;
    int32_t keyPresses = 0;
    bool leaderAliveAtLastFight = true;
    bool lookoutAliveAtLastFight = true;
};

struct LevelRun {
    LevelRun(int32_t levelIndex, Tactics tactics)
        : level(levelIndex),
          runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay),
          player(runner, tactics) {}

    bool Step(CTheGameGame& game, CPlayerHost& host) {
        player.Play(game);
        if (CGameplayScreen* screen = LevelOf(game, kRide)) {
            const CTask* last = screen->taskManager->FindTask(kLastFight);
            if (last != nullptr && last->accepted && !lastFightSeen) {
                lastFightSeen = true;
                outcome.leaderAliveAtLastFight = Alive(*screen->map, "bandit2");
                outcome.lookoutAliveAtLastFight = Alive(*screen->map, "bandit7");
            }
        }
        return runner.Step(game, host);
    }

    Outcome Result() {
        outcome.log = runner.log;
        outcome.done = player.done;
        outcome.taps = runner.hand.taps;
        outcome.drags = runner.hand.drags;
        outcome.keyPresses = runner.hand.keyPresses;
        return outcome;
    }

    int32_t level;
    CCampaignRunner runner;
    CPeddlersCanyonPlayer player;
    bool lastFightSeen = false;
    Outcome outcome;
};

// Straight into the level from the start menu, with the campaign's selection as Hope River's travel leaves it
// (the chapter town, and the posse's level beside it), which a saved slot's header records.
std::vector<Move> IntoTheLevel(int32_t level) {
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([level](CTheGameGame& game) {
                game.SelectPrimaryLevel(kHomeTown);
                game.SelectSideLevel(level);
                ASSERT_TRUE(game.StartLevel(level));
            })};
}

// The level begun afresh and played by the posse's player until the campaign leaves it.
Outcome PlayAfresh(int32_t level, Tactics tactics) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    LevelRun run(level, tactics);
    std::vector<Move> moves = IntoTheLevel(level);
    moves.push_back(Drive([&run](CTheGameGame& game, CPlayerHost& host) { return run.Step(game, host); }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    return run.Result();
}

const std::vector<std::string> kMusterTasks = {"started 63", "started 64", "started 65", "started 66"};

}  // namespace

// Whiskey Ravine by fair play: the posse rides into town, the town's people (the drunks among them) become
// the player's, the storekeeper's people repair the store and the office, the lawmen lead the three drunks to
// the office to be reformed, and the six ride round by the north-west bridge into the canyon; the level
// travels on to Peddler's Canyon without a statistics dialog.
TEST(PeddlersCanyonRun, FairPlayWinsWhiskeyRavineAndRidesOnToThePeddlersCanyon) {
    const Outcome run = PlayAfresh(kMuster, Tactics::Fair);
    std::vector<std::string> order = kMusterTasks;
    order.push_back("next level 8");
    EXPECT_TRUE(InOrder(run.log, order)) << Joined(run.log);
    for (const char* reformed : {"finished 64", "finished 65", "finished 66"})
        EXPECT_TRUE(Has(run.log, reformed)) << reformed << " in " << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "won")) << "the ride on has no statistics: " << Joined(run.log);
    EXPECT_TRUE(InOrder(run.done, {"town", "repair", "reform drunk1 drunk2 drunk3", "canyon sheriff"}))
        << Joined(run.done);
    EXPECT_GT(run.taps, 0);
    EXPECT_GT(run.drags, 0);
    EXPECT_GT(run.keyPresses, 0);
}

// Peddler's Canyon by fair play: the posse rides south zone by zone, fights each gang to its last man with
// the sheriff spared once wounded, takes the second base camp, burns the old hideout and ends the last gang
// and its camp; the win shows the statistics and travels back to Hope River. The second gang's leader falls
// in its fight, so the last count of six is met by the five at the camp and the lookout who was on that side
// from the start.
TEST(PeddlersCanyonRun, FairPlayWinsPeddlersCanyonAndRidesHome) {
    const Outcome run = PlayAfresh(kRide, Tactics::Fair);
    EXPECT_TRUE(InOrder(run.log, {"started 67", "started 68", "finished 68", "started 69", "started 70",
                                  "finished 70", "started 71", "finished 71", "started 72", "started 73",
                                  "finished 72", "won", "next level 3"}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "started 74")) << Joined(run.log);
    EXPECT_FALSE(run.leaderAliveAtLastFight) << "the second gang's leader fell in the fight at the bridge";
    EXPECT_TRUE(run.lookoutAliveAtLastFight);
    EXPECT_TRUE(BeginInOrder(run.done, {"fight 2", "fight 3", "burn house", "fight 4", "burn camp"}))
        << Joined(run.done);
    EXPECT_GT(run.taps, 0);
    EXPECT_GT(run.drags, 0);
    EXPECT_GT(run.keyPresses, 0);
}

// The posse rides on through the first gang without turning on it, straight for the second: the gangs stand
// far enough apart that the first, which fights the posse as it passes, has met its count before the second
// fight begins (the second's count would otherwise clear the first's for good), and the level is won.
TEST(PeddlersCanyonRun, RiddenThroughTheFirstGangIsCountedBeforeTheSecondFightAndTheLevelIsWon) {
    const Outcome run = PlayAfresh(kRide, Tactics::RideThroughFirstGang);
    EXPECT_TRUE(InOrder(run.log, {"started 68", "finished 68", "started 70", "finished 70", "started 73",
                                  "won", "next level 3"}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "started 74")) << Joined(run.log);
    const auto firstFight = [&run](const char* side) {
        return std::find_if(run.done.begin(), run.done.end(),
                            [side](const std::string& goal) { return goal.rfind(side, 0) == 0; });
    };
    EXPECT_LT(firstFight("fight 3"), firstFight("fight 2"))
        << "the posse turned on the first gang only after the second: " << Joined(run.done);
}

// The sheriff sent alone at the gangs, the rest of the posse kept at the head of the canyon, too far off to
// come to his help: he falls to them, and the level is lost on its lose panel.
TEST(PeddlersCanyonRun, TheSheriffSentAloneAgainstAGangLosesPeddlersCanyon) {
    const Outcome run = PlayAfresh(kRide, Tactics::SheriffAlone);
    EXPECT_TRUE(
        InOrder(run.log, {"started 67", "started 68", "started 74", "lost: The Sheriff is dead. Try again."}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "won"));
}

// Each level, played by fair play to its middle and saved from the pause menu into a slot, loads back from
// the start menu and is played by a fresh player to the same end as an unbroken run.
TEST(PeddlersCanyonRun, ALevelSavedInItsMiddleAndLoadedReachesTheSameEnd) {
    struct Case {
        int32_t level;
        // The middle: the player stops to save once this is true.
        std::function<bool(CGameplayScreen&)> middle;
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {kMuster,
         [](CGameplayScreen& screen) {
             const CTask* reform = screen.taskManager->FindTask(64);
             return reform != nullptr && reform->accepted;
         },
         {"finished 64", "finished 65", "finished 66", "next level 8"}},
        {kRide,
         [](CGameplayScreen& screen) {
             const CTask* second = screen.taskManager->FindTask(70);
             return second != nullptr && second->accepted;
         },
         {"finished 70", "finished 72", "won", "next level 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        MenuPlay play;
        PlayTheCampaign(play, 40);
        LevelRun first(c.level, Tactics::Fair);
        std::vector<Move> moves = IntoTheLevel(c.level);
        // The save is made between two of the player's gestures, with no text or bubble waiting.
        moves.push_back(Drive([&](CTheGameGame& game, CPlayerHost& host) {
            first.Step(game, host);
            CGameplayScreen* screen = LevelOf(game, c.level);
            return screen != nullptr && c.middle(*screen) && !first.runner.hand.Busy() &&
                   !first.runner.Answering(game);
        }));
        for (Move move : {Key(DesktopKey::F2), WaitFor([](CTheGameGame& game) {
                              return game.gameplay != nullptr && game.gameplay->openPanel != nullptr &&
                                     !game.gameplay->openPanel->IsFadingIn();
                          }),
                          Tap("btnSaveGame"), Tap("btnLoad2"), WaitFor([](CTheGameGame& game) {
                              return game.gameplay != nullptr && game.gameplay->openPanel == nullptr &&
                                     !game.gameplay->IsPopupOpen();
                          })})
            moves.push_back(move);
        play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(2)); });

        LevelRun resumed(c.level, Tactics::Fair);
        int32_t levelLoaded = -1;
        play.Run(LoadFromTheStartMenu([&](CTheGameGame& game, CPlayerHost& host) {
                     if (levelLoaded < 0 && game.gameplay != nullptr && !game.gameplay->IsLoading())
                         levelLoaded = game.gameplay->levelIndex;
                     return resumed.Step(game, host);
                 }),
                 [](CTheGameGame&, CPlayerHost&) {});
        EXPECT_EQ(levelLoaded, c.level);
        const Outcome run = resumed.Result();
        for (const std::string& entry : c.end)
            EXPECT_TRUE(Has(run.log, entry)) << entry << " in " << Joined(run.log);
        ASSERT_FALSE(run.log.empty());
        EXPECT_EQ(run.log.back(), c.end.back()) << Joined(run.log);
        EXPECT_FALSE(Has(run.log, "started 74")) << Joined(run.log);
    }
}
