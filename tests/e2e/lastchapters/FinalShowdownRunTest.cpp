#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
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
constexpr int32_t kCredits = 26;

struct Outcome {
    std::vector<std::string> log;
    std::vector<std::string> done;
    int32_t taps = 0;
};

struct ShowdownRun {
    explicit ShowdownRun(Tactics tactics)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay), player(runner, tactics) {}

    // Played until the campaign leaves the showdown, or the level is lost.
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        player.Play(game);
        return runner.Step(game, host);
    }

    Outcome Result() const { return {runner.log, player.done, runner.hand.taps}; }

    CCampaignRunner runner;
    CFinalShowdownPlayer player;
};

// Into the showdown from the start menu, as Bandit Traitor's win leaves the campaign.
std::vector<Move> IntoTheShowdown() {
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([](CTheGameGame& game) {
                game.SelectPrimaryLevel(kShowdown);
                ASSERT_TRUE(game.StartLevel(kShowdown));
            })};
}

Outcome PlayAfresh(Tactics tactics) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    ShowdownRun run(tactics);
    std::vector<Move> moves = IntoTheShowdown();
    moves.push_back(Drive([&run](CTheGameGame& game, CPlayerHost& host) { return run.Step(game, host); }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    return run.Result();
}

}  // namespace

// The showdown by fair play: the sheriffs shoot the town free, buy the uncle's charge with the gold they
// find and the town digs, clear each cliff top's guards and set a charge on it; the wall comes down, the
// train halts, the Russian's last five men fall, and the campaign rides on to the credits.
TEST(FinalShowdownRun, FairPlayTrapsTheTrainAndRidesOnToTheCredits) {
    const Outcome run = PlayAfresh(Tactics::Fair);
    EXPECT_TRUE(
        InOrder(run.log, {"started 337", "finished 337", "started 340", "finished 342", "started 348",
                          "started 349", "finished 356", "won", "next level " + std::to_string(kCredits)}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "started 358")) << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "started 359")) << Joined(run.log);
    for (const char* goal : {"free the town", "to the uncle", "gather gold", "north peak", "north charge",
                             "south peak", "south charge", "last stand"})
        EXPECT_TRUE(Has(run.done, goal)) << goal << " in " << Joined(run.done);
    EXPECT_GT(run.taps, 0);
}

// The first sheriff sent alone at the gang falls to it, and the level is lost on its lose panel.
TEST(FinalShowdownRun, TheSheriffAloneAgainstTheGangLosesTheShowdown) {
    const Outcome run = PlayAfresh(Tactics::SheriffAlone);
    EXPECT_TRUE(InOrder(run.log,
                        {"started 337", "started 358", "lost: Your Sheriff has been taken down. Try again."}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "won"));
}
