#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "tests/e2e/lastchapters/BanditTraitorPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

using Tactics = CBanditTraitorPlayer::Tactics;

constexpr int32_t kCanyon = 24;
constexpr int32_t kShowdown = 25;

using Outcome = LevelOutcome;
using CanyonRun = CLevelRun<CBanditTraitorPlayer>;

Outcome PlayAfresh(Tactics tactics) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    CanyonRun run(tactics);
    std::vector<Move> moves = IntoLevelFromTheStartMenu(kCanyon);
    moves.push_back(run.Drive());
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    return run.Result();
}

}  // namespace

// Copperhead Canyon by fair play: the sheriff put into outlaw clothes, the boss met in her camp, the horse
// found at the homestead and the sheriff's own coat given back at the hotel, the gunslingers bought, the boss
// fetched out of the den, the boatman rescued and put behind his store's counter, the bridge bought there and
// laid from the crossing, and the sheriff and the boss over it to the far bank; the campaign rides on to the
// final showdown.
TEST(BanditTraitorRun, FairPlayTakesTheBossOutOfTheCanyonAndRidesOn) {
    const Outcome run = PlayAfresh(Tactics::Fair);
    EXPECT_TRUE(InOrder(
        run.log, {"started 313", "started 314", "started 317", "started 319", "started 320", "started 330",
                  "started 329", "started 332", "won", "next level " + std::to_string(kShowdown)}))
        << Joined(run.log);
    // The boatman is met at the homestead before he is rescued, whenever the posse passes the springs.
    EXPECT_TRUE(InOrder(run.log, {"started 327", "started 328", "started 332"})) << Joined(run.log);
    for (const char* lost : {"started 333", "started 334", "started 335"})
        EXPECT_FALSE(Has(run.log, lost)) << Joined(run.log);
    EXPECT_TRUE(InOrder(run.done, {"disguise", "meet the boss", "hitching rail", "homestead", "hotel",
                                   "buy the guns", "fetch the boss", "staff the store", "buy the bridge",
                                   "to the crossing", "lay the bridge", "far bank"}))
        << Joined(run.done);
    EXPECT_GT(run.taps, 0);
}

// The sheriff riding into the den in his own coat turns the outlaws on him; alone, kept riding about the den
// instead of standing to fight, he falls, and the level is lost on its lose panel.
TEST(BanditTraitorRun, TheSheriffIntoTheDenUndisguisedLosesTheCanyon) {
    const Outcome run = PlayAfresh(Tactics::SheriffIntoTheDen);
    EXPECT_TRUE(InOrder(run.log, {"started 313", "started 315", "started 333",
                                  "lost: The Sheriff has fallen in Copperhead Canyon. Try again."}))
        << Joined(run.log);
    EXPECT_FALSE(Has(run.log, "won"));
}

// The canyon played by fair play until the sheriff has his own coat back, saved from the pause menu into a
// slot, loads back from the start menu and is played by a fresh player to the same end as an unbroken run.
TEST(BanditTraitorRun, TheCanyonSavedInItsMiddleAndLoadedReachesTheSameEnd) {
    MenuPlay play;
    PlayTheCampaign(play, 40);
    CanyonRun first(Tactics::Fair);
    CanyonRun resumed(Tactics::Fair);
    // The save is made between two of the player's gestures, with no text or bubble waiting.
    const MidwayMarks marks = SaveMidwayAndPlayOn(
        play, kCanyon, IntoLevelFromTheStartMenu(kCanyon), first, resumed,
        [&first](CGameplayScreen&) { return Has(first.runner.log, "finished 320"); },
        [](CGameplayScreen& screen) { return screen.levelIndex; });
    EXPECT_EQ(marks.atLoad, kCanyon) << "the slot loads the level it was saved in";
    const Outcome run = resumed.Result();
    EXPECT_TRUE(InOrder(run.log, {"won", "next level " + std::to_string(kShowdown)})) << Joined(run.log);
    EXPECT_TRUE(InOrder(run.done, {"buy the guns", "buy the bridge", "lay the bridge", "far bank"}))
        << Joined(run.done);
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.back(), "next level " + std::to_string(kShowdown)) << Joined(run.log);
}
