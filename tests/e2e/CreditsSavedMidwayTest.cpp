#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"

namespace {

using hoperiver::TownState;
using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kCredits = 26;
constexpr int32_t kSlot = 2;
// Frames of the credits rolled before the save: some ten seconds.
constexpr int32_t kFramesBeforeTheSave = 300;

// The credits begun as the showdown's win begins them.
Move BeginTheCredits() {
    return Look([](CTheGameGame& game) {
        game.SelectPrimaryLevel(kCredits);
        ASSERT_TRUE(game.StartLevel(kCredits));
    });
}

Move AtTheStartMenu() {
    return WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; });
}

}  // namespace

// The credits saved from the pause menu into a slot while they roll and loaded from the start menu of a
// program started again: they come back as they were saved, every task at its step, and roll on to the start
// menu as an unbroken run does.
TEST(CreditsSaved, TheCreditsSavedMidwayLoadBackAsTheyWereAndRollOnToTheStartMenu) {
    std::vector<std::string> unbroken;
    {
        MenuPlay play;
        PlayTheCampaign(play, 30);
        CCampaignRunner runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
        play.Run({AtTheStartMenu(), BeginTheCredits(),
                  Drive([&](CTheGameGame& game, CPlayerHost& host) { return runner.Step(game, host); })},
                 [](CTheGameGame&, CPlayerHost&) {});
        unbroken = runner.log;
    }
    ASSERT_FALSE(unbroken.empty());
    EXPECT_EQ(unbroken.back(), "start menu") << Joined(unbroken);

    MenuPlay play;
    PlayTheCampaign(play, 30);
    CCampaignRunner first(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    TownState saved;
    int32_t frames = 0;
    std::vector<Move> moves = {AtTheStartMenu(), BeginTheCredits(),
                               Drive([&](CTheGameGame& game, CPlayerHost& host) {
                                   first.Step(game, host);
                                   // Between two lines: no text up, nothing to tap.
                                   return runlog::Playing(game, kCredits) != nullptr &&
                                          ++frames >= kFramesBeforeTheSave && !first.Answering(game);
                               })};
    SaveFromThePauseMenu(moves, Look([&](CTheGameGame& game) {
                             ASSERT_NE(runlog::Playing(game, kCredits), nullptr);
                             saved = TownState::Of(*game.gameplay);
                         }));
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(kSlot)); });
    ASSERT_FALSE(saved.tasks.empty());
    EXPECT_NE(first.log.back(), "start menu") << "saved after the credits ended: " << Joined(first.log);

    CCampaignRunner resumed(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    TownState loaded;
    bool looked = false;
    play.Run({AtTheStartMenu(), Tap("btnLoadGame"), Tap("btnLoad2"),
              Drive([&](CTheGameGame& game, CPlayerHost& host) {
                  CGameplayScreen* screen = runlog::Playing(game, kCredits);
                  if (screen != nullptr && !looked) {
                      looked = true;
                      loaded = TownState::Of(*screen);
                  }
                  return resumed.Step(game, host);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    ASSERT_TRUE(looked) << "the slot never loaded the credits";
    EXPECT_EQ(loaded.tasks, saved.tasks);
    ASSERT_FALSE(resumed.log.empty());
    EXPECT_EQ(resumed.log.back(), "start menu") << Joined(resumed.log);
}
