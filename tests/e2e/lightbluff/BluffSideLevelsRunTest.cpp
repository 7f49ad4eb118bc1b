#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/lightbluff/HideAndSeekPlayer.h"
#include "tests/e2e/lightbluff/IrrigationPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::Playing;
using runlog::PlayTheCampaign;

constexpr int32_t kLightningBluff = 10;
constexpr int32_t kIrrigation = 14;
constexpr int32_t kHideAndSeek = 16;

// A side level's runner with the players of all three levels beside it: each plays only on its own level.
struct SidePlay {
    explicit SidePlay(CHideAndSeekPlayer::Tactics hunt = CHideAndSeekPlayer::Tactics::Fair)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay), hideAndSeek(runner, hunt) {}
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        irrigation.Play(game);
        hideAndSeek.Play(game);
        return runner.Step(game, host);
    }
    CCampaignRunner runner;
    CIrrigationPlayer irrigation{runner};
    CHideAndSeekPlayer hideAndSeek;
};

// The side level begun from the start menu as Lightning Bluff's travel begins it: the town is the campaign's
// level, the side level is played beside it.
std::vector<Move> IntoLevel(int32_t level, std::function<bool(CTheGameGame&, CPlayerHost&)> drive) {
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([level](CTheGameGame& game) {
                game.scenarioSelection.SelectPrimary(kLightningBluff);
                game.scenarioSelection.SelectSecondary(level);
                ASSERT_TRUE(game.StartLevel(level));
            }),
            Drive(std::move(drive))};
}

bool Locked(const CGameplayScreen& screen, int32_t tool) {
    if (screen.levelInfo == nullptr) return false;
    for (int8_t locked : screen.levelInfo->lockedTools)
        if (locked == tool) return true;
    return false;
}

// The lost panel once it stands on the screen, and its message.
Move LostPanel(std::string& message) {
    return WaitFor([&message](CTheGameGame& game) {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel == nullptr || panel->IsFadingIn() || panel->GetName() == nullptr ||
            std::string(panel->GetName()) != "dlgLost")
            return false;
        if (auto* text = dynamic_cast<CUiText*>(panel->FindElement("txtLostText")))
            message = text->caption.IsEmpty() ? "" : text->caption.CStr();
        return true;
    });
}

}  // namespace

// The irrigation lesson by fair play: the reverend walks into the fields, a well goes up by the road, the
// reverend fetches irrigation from the store once its owner sells it, ditches turn the dry fields to grass
// and a farm goes up on them; the farm owner pays the 200 Gold, and his offer ends the level under its
// statistics and travels back to Lightning Bluff.
TEST(BluffSideLevels, FairPlayIrrigatesTheDryFieldsRebuildsTheFarmAndTravelsBack) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    SidePlay side;
    std::string statistics;
    // The dry rock of every cell as the level opens, and what lies under the farm once it is put down.
    std::vector<int32_t> dryAtStart;
    int32_t farmCell = -1;
    int32_t dryUnderTheFarm = -1;
    int32_t goldBeforeTheReward = -1, goldAfterTheReward = -1;
    int32_t irrigationLockedAtStart = -1;
    play.Run(
        IntoLevel(kIrrigation,
                  [&](CTheGameGame& game, CPlayerHost& host) {
                      if (CGameplayScreen* screen = Playing(game, kIrrigation)) {
                          const CGameMap& map = *screen->map;
                          if (dryAtStart.empty())
                              for (int32_t row = 0; row < map.rows; ++row)
                                  for (int32_t column = 0; column < map.columns; ++column)
                                      dryAtStart.push_back(map.CountCornersOfTerrain(column, row, "dryrock"));
                          const CBuilding* farm = lesson::PlayersBuilding(map, kBuildingTypeFarm);
                          if (farm != nullptr && farmCell < 0) {
                              const int32_t column = map.WorldToCell(farm->CentreX());
                              const int32_t row = map.WorldToCell(farm->CentreY());
                              farmCell = row * map.columns + column;
                              dryUnderTheFarm = map.CountCornersOfTerrain(column, row, "dryrock");
                          }
                          const CTask* farmTask = screen->taskManager->FindTask(187);
                          if (farmTask != nullptr && farmTask->accepted && !farmTask->done)
                              goldBeforeTheReward = screen->economy->GetAmount(kResourceGold);
                          if (farmTask != nullptr && farmTask->done && goldAfterTheReward < 0)
                              goldAfterTheReward = screen->economy->GetAmount(kResourceGold);
                          if (irrigationLockedAtStart < 0)
                              irrigationLockedAtStart = Locked(*screen, CToolsManager::kIrrigation) ? 1 : 0;
                          const TaskTextRequest& text = screen->taskText;
                          if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty())
                              statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
                      }
                      return side.Step(game, host);
                  }),
        [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    // The lesson hands over to the farm as it ends, and the farm to the owner's offer.
    EXPECT_TRUE(InOrder(log, {"started 186", "started 187", "finished 186", "started 188", "finished 187",
                              "won", "next level 10"}))
        << Joined(log);
    EXPECT_NE(statistics.find("Irrigation"), std::string::npos) << statistics;
    EXPECT_TRUE(InOrder(side.irrigation.done, {"to farm", "well", "to genstore", "buy irrigation", "farm"}))
        << Joined(side.irrigation.done);
    EXPECT_EQ(irrigationLockedAtStart, 1) << "the tool is for sale only once the store owner has it";
    ASSERT_GE(farmCell, 0);
    EXPECT_GT(dryAtStart[static_cast<size_t>(farmCell)], 0) << "the farm stands on what was dry rock";
    EXPECT_EQ(dryUnderTheFarm, 0) << "which the ditches turned to grass";
    EXPECT_GT(side.irrigation.ditches, 0);
    EXPECT_EQ(goldAfterTheReward - goldBeforeTheReward, 200);
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// The hunt in Happy Town by fair play: the miner tells the game, dynamite is bought at the store on the
// street and laid at the outhouse until it falls; the drunk comes out, the statistics close the level under
// its title and it travels back to Lightning Bluff. The outhouse stands until the player's charges take it.
TEST(BluffSideLevels, FairPlayBlowsUpTheOuthouseFindsTheDrunkAndTravelsBack) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SidePlay side;
    bool outhouseStoodAtTheClock = false;
    int32_t chargesWhenItFell = -1;
    std::string statistics;
    play.Run(
        IntoLevel(kHideAndSeek,
                  [&](CTheGameGame& game, CPlayerHost& host) {
                      if (CGameplayScreen* screen = Playing(game, kHideAndSeek)) {
                          const CBuilding* outhouse = lesson::BuildingNamed(*screen->map, "outhouse");
                          const bool standing =
                              outhouse != nullptr && outhouse->GetState() != kBuildingDestroyed;
                          const CTask* clock = screen->taskManager->FindTask(211);
                          if (clock != nullptr && clock->accepted && !outhouseStoodAtTheClock)
                              outhouseStoodAtTheClock = standing;
                          if (!standing && chargesWhenItFell < 0)
                              chargesWhenItFell = side.hideAndSeek.charges;
                          const TaskTextRequest& text = screen->taskText;
                          if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty())
                              statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
                      }
                      return side.Step(game, host);
                  }),
        [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 210", "started 211", "won", "next level 10"})) << Joined(log);
    EXPECT_FALSE(side.runner.lost) << Joined(log);
    EXPECT_TRUE(outhouseStoodAtTheClock);
    EXPECT_GT(chargesWhenItFell, 0) << "the outhouse fell to the player's charges";
    EXPECT_NE(statistics.find("Hide N Boom"), std::string::npos) << statistics;
    EXPECT_TRUE(InOrder(side.hideAndSeek.done, {"buy dynamite", "blast outhouse"}))
        << Joined(side.hideAndSeek.done);
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// The sheds of the street blown up one after another and never the outhouse: the clock runs down its lines
// and the level is lost on its panel.
TEST(BluffSideLevels, TheHuntInTheWrongShedsRunsOutOfTimeAndIsLost) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SidePlay side(CHideAndSeekPlayer::Tactics::WrongSheds);
    std::string lostText;
    std::vector<Move> moves =
        IntoLevel(kHideAndSeek, [&](CTheGameGame& game, CPlayerHost& host) { return side.Step(game, host); });
    moves.push_back(LostPanel(lostText));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(side.runner.lost) << Joined(log);
    EXPECT_FALSE(side.runner.won);
    EXPECT_TRUE(InOrder(
        log, {"started 210", "started 211", "lost: Barney sobered up and slipped away. You took too long."}))
        << Joined(log);
    EXPECT_EQ(lostText, "Barney sobered up and slipped away. You took too long.");
    EXPECT_GT(side.hideAndSeek.charges, 0) << "the wrong sheds were blown up";
}
