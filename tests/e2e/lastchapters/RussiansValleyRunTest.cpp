#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdio>
#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/world/Character.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/lastchapters/RussiansValleyPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

using Tactics = CRussiansValleyPlayer::Tactics;

constexpr int32_t kValley = 22;
constexpr int32_t kFlood = 23;

using Outcome = LevelOutcome;
using ValleyRun = CLevelRun<CRussiansValleyPlayer>;

Outcome PlayAfresh(Tactics tactics) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    ValleyRun run(tactics);
    std::vector<Move> moves = IntoLevelFromTheStartMenu(kValley);
    moves.push_back(run.Drive());
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    return run.Result();
}

}  // namespace

// The valley by fair play: the posse fights the gang as it comes and pulls down the three houses, the saloon,
// the town hall, the hotel, the bank and the smithy; the Russian comes out to see the ruin, the statistics
// show, and the campaign goes on to the flooded Paradise Falls.
TEST(RussiansValleyRun, FairPlayPullsTheTownDownAndGoesOnToTheFlood) {
    const Outcome run = PlayAfresh(Tactics::Fair);
    EXPECT_TRUE(InOrder(run.log, {"started 281", "started 293", "started 294", "started 295", "won",
                                  "next level " + std::to_string(kFlood)}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "started 296")) << Joined(run.log);
    for (const char* building :
         {"pull down saloon", "pull down townhall", "pull down hotel", "pull down bank",
          "pull down blacksmith", "pull down house1", "pull down house2", "pull down house3"})
        EXPECT_TRUE(Has(run.done, building)) << building << " in " << Joined(run.done);
    EXPECT_TRUE(Has(run.done, "fight")) << Joined(run.done);
    EXPECT_GT(run.taps, 0);
}

// The sheriff sent alone at the gang falls to it, and the level is lost on its lose panel.
TEST(RussiansValleyRun, TheSheriffAloneAgainstTheGangLosesTheValley) {
    const Outcome run = PlayAfresh(Tactics::SheriffAlone);
    EXPECT_TRUE(InOrder(run.log, {"started 281", "started 296",
                                  "lost: The Sheriff has fallen in the Russian's valley. Try again."}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "won"));
}

// The valley played by fair play until the saloon has fallen, saved from the pause menu into a slot, loads
// back from the start menu and is played by a fresh player to the same end as an unbroken run.
TEST(RussiansValleyRun, TheValleySavedInItsMiddleAndLoadedReachesTheSameEnd) {
    MenuPlay play;
    PlayTheCampaign(play, 40);
    ValleyRun first(Tactics::Fair);
    ValleyRun resumed(Tactics::Fair);
    // The save is made between two of the player's gestures, with no text or bubble waiting.
    const MidwayMarks marks = SaveMidwayAndPlayOn(
        play, kValley, IntoLevelFromTheStartMenu(kValley), first, resumed,
        [&first](CGameplayScreen&) { return Has(first.runner.log, "finished 290"); },
        [](CGameplayScreen& screen) { return screen.levelIndex; });
    EXPECT_EQ(marks.atLoad, kValley) << "the slot loads the level it was saved in";
    const Outcome run = resumed.Result();
    EXPECT_TRUE(InOrder(run.log, {"won", "next level " + std::to_string(kFlood)})) << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "started 296")) << Joined(run.log);
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.back(), "next level " + std::to_string(kFlood)) << Joined(run.log);
}
