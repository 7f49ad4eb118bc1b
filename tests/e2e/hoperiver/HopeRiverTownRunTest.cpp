#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverTownPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kHopeRiver = 3;
constexpr int32_t kHeir = 50;
constexpr int32_t kSlot = 2;
// The offers that would travel to the side levels: the volunteer's fire lesson, the swimmer's bridge, the
// drifter's canyon, the rock hound's pass and the chicken's run. Declined, they leave the town to itself.
const std::set<int32_t> kSideOffers = {36, 47, 49, 53, 62};
// The story of the town as it must be told: the intro and the mill owner's wood, the heir's licence for 20
// people and 1,000 Gold, the hotel that brings the swindler, the ransom carried across the ford and won back
// from the kidnappers, the co-founder home, the deputy's offer and the win, and the campaign going on through
// the territory map. The wagoner's return runs beside the heir's story, in whichever order the town grows.
const std::vector<std::string> kStory = {"started 27",  "finished 27", "finished 29", "started 50",
                                         "started 51",  "started 55",  "finished 56", "finished 57",
                                         "finished 59", "won",         "finished 60", "territory map"};

// A runner of fair play that turns the side levels down, and the town's player beside it.
struct HopeRiver {
    HopeRiver() { runner.declined = kSideOffers; }

    Move Drive(std::function<bool(CTheGameGame&)> stop = nullptr) {
        return ::Drive([this, stop](CTheGameGame& game, CPlayerHost& host) {
            player.Play(game);
            const bool over = runner.Step(game, host);
            return over || (stop && stop(game));
        });
    }

    CCampaignRunner runner{CampaignTaskScript, CCampaignRunner::Mode::FairPlay};
    CHopeRiverTownPlayer player{runner};
};

Move StartHopeRiver() {
    // The campaign stands at Hope River, as the territory map leaves it, so that a saved game names it.
    return Look([](CTheGameGame& game) {
        game.scenarioSelection.SelectPrimary(kHopeRiver);
        ASSERT_TRUE(game.StartLevel(kHopeRiver));
    });
}

Move AtTheStartMenu() {
    return WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; });
}

}  // namespace

// Hope River begun afresh and won by the player's taps, lassos and keys alone: the town grows to the heir's
// twenty people and his licence, the hotel stands, the sheriff carries the ransom across the ford and the
// posse beats the kidnappers, and the deputy's offer wins the level. Every offer that would travel to a side
// level is declined, and the level is still won.
TEST(HopeRiverTownRun, FairPlayWinsHopeRiverWithEverySideOfferDeclined) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    HopeRiver town;
    int32_t mostPeople = 0;
    play.Run(
        {AtTheStartMenu(), StartHopeRiver(), town.Drive([&mostPeople](CTheGameGame& game) {
             if (LevelOpen(game) && game.gameplay->levelIndex == kHopeRiver && game.gameplay->map != nullptr)
                 mostPeople = std::max(mostPeople, game.gameplay->map->CountPopulation(1));
             return false;
         })},
        [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = town.runner.log;
    EXPECT_TRUE(InOrder(log, kStory)) << Joined(log);
    EXPECT_TRUE(Has(log, "finished 32")) << "the wagoner comes back with his wagon: " << Joined(log);
    for (const int32_t side : kSideOffers)
        EXPECT_FALSE(Has(log, "finished " + std::to_string(side)))
            << "offer " << side << " in " << Joined(log);
    EXPECT_FALSE(Has(log, "next level 4") || Has(log, "next level 5") || Has(log, "next level 6"))
        << Joined(log);
    EXPECT_GE(mostPeople, 20);
    // The plan was the player's own: he built, put people to work and sent the posse.
    for (const char* part : {"grow", "gold", "farm", "ranch", "sheriff's office", "hotel", "sheriff",
                             "deputies", "to the far side", "fight"})
        EXPECT_TRUE(Has(town.player.done, part)) << part << " in " << Joined(town.player.done);
    EXPECT_GT(town.runner.hand.taps, 0);
    EXPECT_GT(town.runner.hand.drags, 0);
    EXPECT_GT(town.runner.hand.keyPresses, 0);
}

// Hope River played fairly to its middle, once the heir has come to town, saved into a slot from the pause
// menu, and loaded back from the start menu of a program started again: the level comes back with the heir's
// task where it was, and fair play from there reaches the same end as an unbroken game.
TEST(HopeRiverTownRun, HopeRiverSavedHalfwayFromThePauseMenuLoadsBackToTheSameEnd) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    auto heirOf = [](CTheGameGame& game) -> CTask* {
        CGameplayScreen* screen = game.gameplay;
        if (!LevelOpen(game) || screen->levelIndex != kHopeRiver || screen->taskManager == nullptr)
            return nullptr;
        return screen->taskManager->FindTask(kHeir);
    };
    HopeRiver first;
    int32_t stepAtSave = -1;
    std::vector<Move> moves = {AtTheStartMenu(), StartHopeRiver(), first.Drive([&](CTheGameGame& game) {
                                   const CTask* heir = heirOf(game);
                                   return heir != nullptr && heir->accepted && heir->currentStep > 0 &&
                                          !first.runner.Answering(game) && !first.runner.hand.Busy();
                               })};
    // The world stands still under the pause menu: the level is saved as it is seen there.
    const Move seen = Look([&](CTheGameGame& game) {
        if (const CTask* heir = heirOf(game)) stepAtSave = heir->currentStep;
    });
    SaveFromThePauseMenu(moves, seen);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(kSlot)); });
    ASSERT_GT(stepAtSave, 0) << Joined(first.runner.log);
    EXPECT_FALSE(Has(first.runner.log, "won"));

    HopeRiver loaded;
    int32_t stepAtLoad = -1;
    play.Run({AtTheStartMenu(), Tap("btnLoadGame"), Tap("btnLoad2"), loaded.Drive([&](CTheGameGame& game) {
                  const CTask* heir = stepAtLoad < 0 ? heirOf(game) : nullptr;
                  if (heir != nullptr) stepAtLoad = heir->currentStep;
                  return false;
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(stepAtLoad, stepAtSave) << "the heir's task comes back at the step it was saved at";
    const std::vector<std::string>& log = loaded.runner.log;
    EXPECT_TRUE(
        InOrder(log, {"started 55", "finished 57", "finished 59", "won", "finished 60", "territory map"}))
        << Joined(log);
}
