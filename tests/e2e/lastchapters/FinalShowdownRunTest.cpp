#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/lastchapters/FinalShowdownPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

using Tactics = CFinalShowdownPlayer::Tactics;

constexpr int32_t kShowdown = 25;
// The world draws from the C library's generator, which nothing reseeds when a level begins: each run starts
// it alike, so that the play does not hang on what ran before it in this program. The player wins from most
// seeds, not all: of seeds 1 to 48, 38; from the others a sheriff falls, most often in the town's own fight.
constexpr unsigned kSeed = 2;
constexpr int32_t kCredits = 26;

using Outcome = LevelOutcome;
using ShowdownRun = CLevelRun<CFinalShowdownPlayer>;

Outcome PlayAfresh(Tactics tactics) {
    std::srand(kSeed);
    MenuPlay play;
    PlayTheCampaign(play, 120);
    ShowdownRun run(tactics);
    std::vector<Move> moves = IntoLevelFromTheStartMenu(kShowdown);
    moves.push_back(run.Drive());
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    return run.Result();
}

// The credits the showdown's win travels to, played on by the runner until the game is back at the start
// menu; the moves are added to those that won the level.
void OnThroughTheCredits(std::vector<Move>& moves, CCampaignRunner& credits) {
    moves.push_back(
        Drive([&credits](CTheGameGame& game, CPlayerHost& host) { return credits.Step(game, host); }));
}

}  // namespace

// The showdown by fair play: the sheriffs shoot the town free; the town burns the gang's camps for the
// townsman's timber, builds a saloon and hires three guns; the sheriffs gather the gold lying about and the
// mine's and buy the uncle's charge; the posse climbs each cliff top through its guards and sets a charge
// there, the wall comes down, the train halts, the Russian's last five men fall, and the credits roll on to
// the start menu.
TEST(FinalShowdownRun, FairPlayTrapsTheTrainAndRidesOnThroughTheCredits) {
    std::srand(kSeed);
    MenuPlay play;
    PlayTheCampaign(play, 120);
    ShowdownRun run(Tactics::Fair);
    CCampaignRunner credits(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    std::vector<Move> moves = IntoLevelFromTheStartMenu(kShowdown);
    moves.push_back(run.Drive());
    OnThroughTheCredits(moves, credits);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_NE(game.startMenu, nullptr); });

    const Outcome outcome = run.Result();
    // The town's freedom starts the townsfolk's task in the same update.
    EXPECT_TRUE(InOrder(outcome.log, {"started 337", "started 340", "finished 337", "finished 342",
                                      "finished 348", "finished 354", "finished 349", "finished 355",
                                      "finished 356", "won", "next level " + std::to_string(kCredits)}))
        << Joined(outcome.log);
    EXPECT_FALSE(Has(outcome.log, "started 358")) << Joined(outcome.log);
    EXPECT_FALSE(Has(outcome.log, "started 359")) << Joined(outcome.log);
    for (const char* goal : {"free the town", "to the uncle", "gather gold", "dig", "burn the camps",
                             "saloon", "hire", "north peak", "south peak"})
        EXPECT_TRUE(Has(outcome.done, goal)) << goal << " in " << Joined(outcome.done);
    EXPECT_GT(outcome.taps, 0);
    EXPECT_EQ(credits.log, (std::vector<std::string>{"started 26", "finished 26", "start menu"}));
}

// The first sheriff sent alone at the gang falls to it, and the level is lost on its lose panel.
TEST(FinalShowdownRun, TheSheriffAloneAgainstTheGangLosesTheShowdown) {
    const Outcome run = PlayAfresh(Tactics::SheriffAlone);
    EXPECT_TRUE(InOrder(run.log,
                        {"started 337", "started 358", "lost: Your Sheriff has been taken down. Try again."}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "won"));
}

// The showdown played by fair play until the north charge is set, saved from the pause menu into a slot,
// loads back from the start menu of a program started again and is played by a fresh player to the same end
// as an unbroken run, the credits too.
TEST(FinalShowdownRun, TheShowdownSavedInItsMiddleAndLoadedReachesTheSameEnd) {
    std::srand(kSeed);
    MenuPlay play;
    PlayTheCampaign(play, 120);
    ShowdownRun first(Tactics::Fair);
    std::vector<Move> moves = IntoLevelFromTheStartMenu(kShowdown);
    // The save is made between two of the player's gestures, with no text or bubble waiting.
    moves.push_back(Drive([&](CTheGameGame& game, CPlayerHost& host) {
        first.Step(game, host);
        CGameplayScreen* screen = lesson::OnLevel(game, kShowdown);
        return screen != nullptr && Has(first.runner.log, "finished 354") && !first.runner.hand.Busy() &&
               !first.runner.Answering(game);
    }));
    SaveFromThePauseMenu(moves);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(2)); });
    EXPECT_FALSE(Has(first.runner.log, "finished 349")) << Joined(first.runner.log);

    ShowdownRun resumed(Tactics::Fair);
    CCampaignRunner credits(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    int32_t levelLoaded = -1;
    std::vector<Move> again = {
        WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Tap("btnLoadGame"),
        Tap("btnLoad2"), Drive([&](CTheGameGame& game, CPlayerHost& host) {
            if (levelLoaded < 0 && game.gameplay != nullptr && !game.gameplay->IsLoading())
                levelLoaded = game.gameplay->levelIndex;
            return resumed.Step(game, host);
        })};
    OnThroughTheCredits(again, credits);
    play.Run(again, [](CTheGameGame& game, CPlayerHost&) { EXPECT_NE(game.startMenu, nullptr); });
    EXPECT_EQ(levelLoaded, kShowdown);
    const Outcome run = resumed.Result();
    EXPECT_TRUE(InOrder(run.log, {"finished 349", "finished 355", "finished 356", "won",
                                  "next level " + std::to_string(kCredits)}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "started 358")) << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "started 359")) << Joined(run.log);
    EXPECT_EQ(credits.log, (std::vector<std::string>{"started 26", "finished 26", "start menu"}));
}
