#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskScript.h"
#include "game/world/Character.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/lastchapters/ParadiseFloodPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kFlood = 23;
constexpr int32_t kBanditTraitor = 24;

using Outcome = LevelOutcome;
using FloodRun = CLevelRun<CParadiseFloodPlayer>;

// The win opens the territory map on the traitor's canyon, and riding on opens it.
void RideOnToTheTraitor(std::vector<Move>& moves) {
    moves.push_back(Look([](CTheGameGame& game) {
        EXPECT_NE(game.scenarioMap, nullptr);
        EXPECT_EQ(game.scenarioSelection.primary, kBanditTraitor);
        EXPECT_FALSE(game.scenarioSelection.IsSecondaryActive());
    }));
    moves.push_back(Tap("btn_mapscreen_play"));
    moves.push_back(
        WaitFor([](CTheGameGame& game) { return lesson::OnLevel(game, kBanditTraitor) != nullptr; }));
}

// What every win of the flood shows: the three barrels filled before the turncoat comes, his price paid
// (the level ends in the frame his task does), the win's statistics, and the territory map; nobody lost
// the sheriff, and the turncoat's wait for his gold stays open to the end.
void ExpectTheWin(const std::vector<std::string>& log) {
    EXPECT_TRUE(InOrder(log, {"finished 300", "started 311", "started 312", "won", "territory map"}))
        << Joined(log);
    EXPECT_TRUE(Has(log, "finished 299")) << Joined(log);
    for (const char* barrel : {"finished 301", "finished 302", "finished 303"})
        EXPECT_TRUE(InOrder(log, {barrel, "finished 300"})) << barrel << " in " << Joined(log);
    EXPECT_FALSE(Has(log, "started 298")) << Joined(log);
    EXPECT_FALSE(Has(log, "finished 311")) << Joined(log);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "territory map") << Joined(log);
}

}  // namespace

// The flooded town by fair play: the sheriff rides over the fords and brings the wreckage's crates home, the
// buildings the water left and the lost deputy are taken back, the camps fill the three barrels and pay the
// turncoat, and the campaign rides on to the traitor's canyon.
TEST(ParadiseFloodRun, FairPlayFillsTheBarrelsPaysTheTurncoatAndRidesOnToTheTraitor) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    FloodRun run;
    std::vector<Move> moves = IntoLevelFromTheStartMenu(kFlood);
    moves.push_back(run.Drive());
    RideOnToTheTraitor(moves);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) {
        EXPECT_NE(lesson::OnLevel(game, kBanditTraitor), nullptr);
    });
    const Outcome outcome = run.Result();
    EXPECT_TRUE(InOrder(outcome.log, {"started 297", "started 299", "finished 297"})) << Joined(outcome.log);
    ExpectTheWin(outcome.log);
    // Every survivor and the lost deputy were found on the way.
    for (const char* side : {"finished 304", "finished 305", "finished 306", "finished 307", "finished 308",
                             "finished 309", "finished 310"})
        EXPECT_TRUE(Has(outcome.log, side)) << side << " in " << Joined(outcome.log);
    for (const char* part : {"ride", "fetch sheriff", "mining camp", "wood", "gold"})
        EXPECT_TRUE(Has(outcome.done, part)) << part << " in " << Joined(outcome.done);
    EXPECT_GT(outcome.taps, 0);
}

// The sheriff falls while the barrels wait, and the level is lost on its panel with its message.
TEST(ParadiseFloodRun, TheSheriffFallingLosesTheFlood) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    FloodRun run;
    std::string lostText;
    std::vector<Move> moves = IntoLevelFromTheStartMenu(kFlood);
    moves.push_back(Drive([&run](CTheGameGame& game, CPlayerHost& host) {
        run.Step(game, host);
        return Has(run.runner.log, "started 301") && !run.runner.hand.Busy() && !run.runner.Answering(game);
    }));
    // Nothing in the flooded valley fights him by itself: the shot that fells him is dealt here.
    moves.push_back(Look([](CTheGameGame& game) {
        CCharacter* sheriff = lesson::Named(*game.gameplay->map, "sheriff");
        ASSERT_NE(sheriff, nullptr);
        sheriff->Damage(1000);
    }));
    moves.push_back(Drive([&](CTheGameGame& game, CPlayerHost& host) {
        run.Step(game, host);
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel == nullptr || panel->IsFadingIn() || std::string(panel->GetName()) != "dlgLost")
            return false;
        if (auto* text = dynamic_cast<CUiText*>(panel->FindElement("txtLostText")))
            lostText = text->caption.IsEmpty() ? "" : text->caption.CStr();
        return true;
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::string message = "The Sheriff has fallen in the ruins of Paradise Falls. Try again.";
    EXPECT_TRUE(InOrder(run.runner.log, {"started 297", "started 299", "started 298", "lost: " + message}))
        << Joined(run.runner.log);
    EXPECT_EQ(lostText, message);
    EXPECT_FALSE(run.runner.won);
}

// The flood played fairly until its first barrel is filled, saved from the pause menu into a slot, loads
// back from the start menu of a program started again and is played by a fresh player to the same end as
// an unbroken run.
TEST(ParadiseFloodRun, TheFloodSavedInItsMiddleAndLoadedReachesTheSameEnd) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    FloodRun first;
    std::vector<Move> moves = IntoLevelFromTheStartMenu(kFlood);
    // The save is made between two of the player's gestures, with no text or bubble waiting.
    moves.push_back(Drive([&](CTheGameGame& game, CPlayerHost& host) {
        first.Step(game, host);
        const std::vector<std::string>& log = first.runner.log;
        const bool aBarrelFilled =
            Has(log, "finished 301") || Has(log, "finished 302") || Has(log, "finished 303");
        return lesson::OnLevel(game, kFlood) != nullptr && aBarrelFilled && !Has(log, "finished 300") &&
               !first.runner.hand.Busy() && !first.runner.Answering(game);
    }));
    SaveFromThePauseMenu(moves);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(2)); });

    FloodRun resumed;
    int32_t levelLoaded = -1;
    std::vector<Move> again = LoadFromTheStartMenu([&](CTheGameGame& game, CPlayerHost& host) {
        if (levelLoaded < 0 && game.gameplay != nullptr && !game.gameplay->IsLoading())
            levelLoaded = game.gameplay->levelIndex;
        return resumed.Step(game, host);
    });
    RideOnToTheTraitor(again);
    play.Run(again, [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(levelLoaded, kFlood);
    const Outcome outcome = resumed.Result();
    ExpectTheWin(outcome.log);
}
