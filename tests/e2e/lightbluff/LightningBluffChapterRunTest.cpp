#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/lightbluff/LightningBluffChapter.h"

using namespace lightbluff;

namespace {

using hoperiver::CChapterPlay;
using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kShowdown = 136;
// The generator's seed of both runs. The town's players do not win from every draw of the world: raids that
// come before the town has its lawmen, or a town whose veins run dry before it has a mine, can leave the
// south in ruins. From this one they win.
constexpr unsigned kSeed = 1;
constexpr int32_t kSlot = 2;

Move StartLightningBluff() {
    // As Hope River's win leaves the campaign.
    return Look([](CTheGameGame& game) {
        game.scenarioSelection.SelectPrimary(kTown);
        ASSERT_TRUE(game.StartLevel(kTown));
    });
}

Move AtTheStartMenu() {
    return WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; });
}

std::vector<std::string> AllOf(const CChapterPlay& chapter) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& log : chapter.Logs())
        all.insert(all.end(), log.begin(), log.end());
    return all;
}

}  // namespace

// Lightning Bluff from its start to its win, every side level its story opens taken on the way and won by
// its own player: each travels back into the town, which goes on from where it was left, and the town's win
// opens the territory map at Paradise Falls. The town's player plays the south from the start and the
// north's player the boss's fights and the north, with no stand-in of the oracle's.
TEST(LightningBluffChapterRun, TheTownIsWonThroughEverySideLevelItsStoryOpens) {
    // The world draws on the process's random stream: seeded here, the fires and raids it sends do not
    // depend on what ran before.
    std::srand(kSeed);
    MenuPlay play;
    PlayTheCampaign(play, 360);
    CLightningBluffPlay players(CLightningBluffPlay::Scope::Chapter);
    CChapterPlay chapter(players.Make(), kTown);
    play.Run({AtTheStartMenu(), StartLightningBluff(),
              Drive([&chapter](CTheGameGame& game, CPlayerHost& host) { return chapter.Step(game, host); })},
             [](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_NE(game.scenarioMap, nullptr) << "the town's win opens the territory map";
                 EXPECT_EQ(game.scenarioSelection.primary, kParadiseFalls);
             });
    SCOPED_TRACE("oracle: " + Joined(chapter.standIns));
    const std::vector<std::string>& opened = chapter.watch.opened;
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), "10 fresh");
    const std::vector<std::vector<std::string>> logs = chapter.Logs();
    ASSERT_EQ(logs.size(), opened.size());
    // Each visit away ends in a travel back to the town, which goes on from where it was left; a side level
    // lost is tried again from its start, and only a side level.
    const auto lost = [](const std::vector<std::string>& log) {
        return std::any_of(log.begin(), log.end(),
                           [](const std::string& entry) { return entry.rfind("lost", 0) == 0; });
    };
    std::vector<int32_t> won;
    for (size_t i = 0; i + 1 < logs.size(); ++i) {
        SCOPED_TRACE(opened[i] + ": " + Joined(logs[i]));
        ASSERT_FALSE(logs[i].empty());
        const bool inTown = opened[i].rfind("10 ", 0) == 0;
        if (!inTown && lost(logs[i])) {
            EXPECT_EQ(opened[i + 1], opened[i]) << Joined(opened);
            continue;
        }
        EXPECT_FALSE(lost(logs[i]));
        EXPECT_EQ(logs[i].back(),
                  inTown ? "next level " + opened[i + 1].substr(0, 2) : std::string("next level 10"));
        if (!inTown) {
            EXPECT_EQ(opened[i + 1], "10 resumed") << Joined(opened);
            won.push_back(std::stoi(opened[i]));
        }
    }
    // The train, the ride north and the secret way are on every road to the win; the bank's defence, the
    // mayor's trail and the ditches come as the town grows.
    for (const int32_t level : {kTrains, kWongWay, kHideAndSeek})
        EXPECT_EQ(std::count(won.begin(), won.end(), level), 1) << level << " in " << Joined(opened);
    const std::vector<std::string> all = AllOf(chapter);
    EXPECT_TRUE(InOrder(
        all, {"finished 136", "finished 137", "finished 167", "won", "finished 168", "territory map"}))
        << Joined(all);
    // Every side level was played by its own player, none by the oracle.
    for (const int32_t level : won)
        EXPECT_FALSE(players.done[level].empty()) << level;
    EXPECT_TRUE(players.byTheOracle.empty()) << Joined(opened);
}

// The town saved from the pause menu once the boss is beaten and the north handed over, and loaded from the
// start menu of a program started again: the showdown comes back finished, and the town goes on to the same
// win.
TEST(LightningBluffChapterRun, TheTownSavedAfterTheNorthIsWonLoadsBackToTheSameWin) {
    // The world draws on the process's random stream: seeded here, the fires and raids it sends do not
    // depend on what ran before.
    std::srand(kSeed);
    MenuPlay play;
    PlayTheCampaign(play, 360);
    const auto showdownOf = [](CTheGameGame& game) -> const CTask* {
        CGameplayScreen* screen = runlog::Playing(game, kTown);
        return screen != nullptr ? screen->taskManager->FindTask(kShowdown) : nullptr;
    };
    const auto panelOpen = [](const char* name) {
        return WaitFor([name](CTheGameGame& game) {
            CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
            return name == nullptr
                       ? panel == nullptr
                       : panel != nullptr && !panel->IsFadingIn() && std::string(panel->GetName()) == name;
        });
    };
    CLightningBluffPlay firstPlayers(CLightningBluffPlay::Scope::Chapter);
    CChapterPlay first(firstPlayers.Make(), kTown);
    std::vector<Move> moves = {AtTheStartMenu(), StartLightningBluff(),
                               Drive([&](CTheGameGame& game, CPlayerHost& host) {
                                   first.Step(game, host);
                                   const CTask* showdown = showdownOf(game);
                                   return showdown != nullptr && showdown->done &&
                                          !first.Runner().Answering(game) && !first.Runner().hand.Busy();
                               })};
    // The right soft key first cancels what the hand left in hand; pressed again, it pauses.
    const Move pause = Drive([frames = 0](CTheGameGame& game, CPlayerHost& host) mutable {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel != nullptr && std::string(panel->GetName()) == "dlg_PAUSEGAME") return true;
        if (frames++ % 30 == 0) host.TapKey(DesktopKey::F2);
        return false;
    });
    for (Move move : {pause, panelOpen("dlg_PAUSEGAME"), Tap("btnSaveGame"), panelOpen("dlg_SAVELOAD"),
                      Tap("btnLoad2"), panelOpen(nullptr)})
        moves.push_back(move);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(kSlot)); });
    const std::vector<std::string> before = AllOf(first);
    ASSERT_TRUE(Has(before, "finished 136")) << Joined(before);
    EXPECT_FALSE(Has(before, "finished 168")) << "saved before the town's win";

    CLightningBluffPlay loadedPlayers(CLightningBluffPlay::Scope::Chapter);
    CChapterPlay loaded(loadedPlayers.Make(), kTown);
    bool showdownDoneAtLoad = false;
    bool seen = false;
    play.Run({AtTheStartMenu(), Tap("btnLoadGame"), Tap("btnLoad2"),
              Drive([&](CTheGameGame& game, CPlayerHost& host) {
                  if (const CTask* showdown = seen ? nullptr : showdownOf(game)) {
                      seen = true;
                      showdownDoneAtLoad = showdown->done;
                  }
                  return loaded.Step(game, host);
              })},
             [](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_NE(game.scenarioMap, nullptr);
                 EXPECT_EQ(game.scenarioSelection.primary, kParadiseFalls);
             });
    EXPECT_TRUE(showdownDoneAtLoad) << "the showdown comes back as it was saved";
    const std::vector<std::string> after = AllOf(loaded);
    EXPECT_TRUE(InOrder(after, {"finished 137", "finished 167", "won", "finished 168", "territory map"}))
        << Joined(after);
}
