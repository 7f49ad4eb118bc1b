#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/lightbluff/LightningBluffTownPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kLightningBluff = 10;
// The offers that would travel to side levels the town's win does without: the bank's defence, the
// mayor's trail, the irrigation trip and the outhouse's secret. The train's trip is taken.
const std::set<int32_t> kSideOffers = {120, 132, 134, 170};

// Lightning Bluff played fairly by the town's player, every side offer but the train's declined; the train's
// trip away is played by the oracle, the level-12 runner winning it on its own.
struct LightningBluff {
    LightningBluff()
        : chapter(
              [this](int32_t level, CCampaignRunner& runner) -> std::vector<hoperiver::CChapterPlay::Player> {
                  if (level != kLightningBluff) return {};
                  runner.declined = kSideOffers;
                  players.push_back(std::make_unique<CLightningBluffTownPlayer>(runner));
                  CLightningBluffTownPlayer* player = players.back().get();
                  return {[player](CTheGameGame& game) { player->Play(game); }};
              },
              kLightningBluff) {}

    Move Drive(std::function<bool(CTheGameGame&)> stop) {
        return ::Drive([this, stop](CTheGameGame& game, CPlayerHost& host) {
            const bool over = chapter.Step(game, host);
            return over || stop(game);
        });
    }

    std::vector<std::string> TownLog() const {
        std::vector<std::string> log;
        for (const std::vector<std::string>& level : chapter.Logs())
            log.insert(log.end(), level.begin(), level.end());
        return log;
    }
    std::vector<std::string> Done() const {
        std::vector<std::string> all;
        for (const auto& player : players)
            all.insert(all.end(), player->done.begin(), player->done.end());
        return all;
    }

    std::vector<std::unique_ptr<CLightningBluffTownPlayer>> players;
    hoperiver::CChapterPlay chapter;
};

Move StartLightningBluff() {
    return Look([](CTheGameGame& game) {
        game.scenarioSelection.SelectPrimary(kLightningBluff);
        ASSERT_TRUE(game.StartLevel(kLightningBluff));
    });
}

Move AtTheStartMenu() {
    return WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; });
}

std::string Town(CTheGameGame& game) {
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->economy == nullptr || screen->map == nullptr) return "no level";
    const CEconomy& e = *screen->economy;
    return "level " + std::to_string(screen->levelIndex) + " gold " +
           std::to_string(e.GetAmount(kResourceGold)) + " wood " +
           std::to_string(e.GetAmount(kResourceWood)) + " food " +
           std::to_string(e.GetAmount(kResourceFood)) + " people " +
           std::to_string(screen->map->CountPopulation(1)) + "/" + std::to_string(e.GetCap(kResourcePeople));
}

}  // namespace

// The town's first story lines by the player's taps, lassos and keys from a fresh start: Cole walks into town
// and the south is his, a house is mended and a farm put up by the well, old Abner is found in the west woods
// and sells his farm and his rabbit, and the rabbit digs up the gems at her hole by the tracks.
TEST(LightningBluffTownRun, FairPlayRebuildsTheSouthAndFindsOldAbnersRabbit) {
    // The world draws on the process's random stream: seeded here, the run does not depend on what ran
    // before. The seed is the chapter run's: not every draw of the world leaves the south standing (see
    // LightningBluffChapterRunTest).
    std::srand(1);
    MenuPlay play;
    PlayTheCampaign(play, 240);
    LightningBluff town;
    const auto rabbitDug = [](CTheGameGame& game) {
        CGameplayScreen* screen = runlog::Playing(game, kLightningBluff);
        if (screen == nullptr) return false;
        for (const int32_t id : {92, 100, 102, 103, 104, 105}) {
            const CTask* task = screen->taskManager->FindTask(id);
            if (task == nullptr || !task->done) return false;
        }
        return true;
    };
    std::string last;
    play.Run({AtTheStartMenu(), StartLightningBluff(), town.Drive([&](CTheGameGame& game) {
                  last = Town(game);
                  return rabbitDug(game);
              })},
             [&](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_TRUE(rabbitDug(game)) << last << "\n"
                                              << Joined(town.TownLog()) << "\n"
                                              << Joined(town.Done());
             });
    const std::vector<std::string> log = town.TownLog();
    EXPECT_TRUE(InOrder(log, {"finished 92", "finished 102", "finished 103", "finished 105"})) << Joined(log);
    EXPECT_TRUE(Has(log, "finished 97") || Has(log, "finished 98") || Has(log, "finished 99"))
        << "a house mended or built: " << Joined(log);
    // The play was the player's own: he walked Cole in, found the farmer and led the rabbit.
    for (const char* part : {"into town", "lost farmer", "rabbit hole", "bunny digs"})
        EXPECT_TRUE(Has(town.Done(), part)) << part << " in " << Joined(town.Done());
    EXPECT_EQ(town.chapter.standIns.size(), 0u) << "no stand-in on the town's own level";
}
