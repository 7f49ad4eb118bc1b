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

struct Outcome {
    std::vector<std::string> log;
    std::vector<std::string> done;
};

struct ShowdownRun {
    explicit ShowdownRun(Tactics tactics)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay), player(runner, tactics) {}

    // Played until the campaign leaves the showdown, or the level is lost.
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        player.Play(game);
        return runner.Step(game, host);
    }

    Outcome Result() const { return {runner.log, player.done}; }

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

// The first sheriff sent alone at the gang falls to it, and the level is lost on its lose panel.
TEST(FinalShowdownRun, TheSheriffAloneAgainstTheGangLosesTheShowdown) {
    const Outcome run = PlayAfresh(Tactics::SheriffAlone);
    EXPECT_TRUE(InOrder(run.log,
                        {"started 337", "started 358", "lost: Your Sheriff has been taken down. Try again."}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "won"));
}
