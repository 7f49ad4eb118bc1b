#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/ChickenRunPlayer.h"
#include "tests/e2e/hoperiver/RubblePlayer.h"

namespace {

using runlog::InOrder;
using runlog::Joined;
using runlog::Playing;
using runlog::PlayTheCampaign;

constexpr int32_t kRubbleTrouble = 5;
constexpr int32_t kChickenRun = 9;
constexpr int32_t kHopeRiver = 3;

// A level's runner with its player beside it: the player looks first, then the runner answers and taps.
using RubblePlay = CLevelRun<CRubblePlayer>;
using ChickenRunPlay = CLevelRun<CChickenRunPlayer>;

// The side level begun afresh from the start menu, as the town's travel begins it: the campaign stands at the
// town, with the side level played beside it.
std::vector<Move> IntoLevel(int32_t level, std::function<bool(CTheGameGame&, CPlayerHost&)> drive) {
    std::vector<Move> moves = IntoSideLevelFromTheStartMenu(kHopeRiver, level);
    moves.push_back(Drive(std::move(drive)));
    return moves;
}

// The boulders in the pass, between the foot of the slide and the dead end (whose barrel and bones a blast
// would take too).
int32_t Boulders(const CGameMap& map) {
    int32_t count = 0;
    for (int32_t row = 5; row <= 16; ++row)
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop != nullptr && prop->type != nullptr && prop->type->blastable != 0) ++count;
        }
    return count;
}

// The errands' task hands over to the next as it ends, and the rescue to the miners' offer.
const std::vector<std::string> kRubbleEnd = {"started 75", "started 76",  "finished 75",
                                             "started 77", "finished 76", "won"};
const std::vector<std::string> kChickenRunEnd = {"started 82",  "started 83", "finished 82", "started 84",
                                                 "finished 83", "started 85", "started 86"};

}  // namespace

// Fair play of the rockslide: the founder follows the rock hound to the store, runs both errands, takes the
// nobody's store and buys dynamite from it with the level's own gold, blasts the slide with two charges and
// walks through to the miners; their offer wins the level under its statistics and travels back to the town.
TEST(RubbleTrouble, FairPlayBlastsThePassFreesTheMinersAndTravelsBack) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    RubblePlay level;
    int32_t goldAtStart = -1, goldAfterBuying = -1, bouldersAtStart = -1, bouldersAtTheMiners = -1;
    int32_t storeOwner = -1;
    std::string statisticsTitle;
    play.Run(
        IntoLevel(
            kRubbleTrouble,
            [&](CTheGameGame& game, CPlayerHost& host) {
                if (CGameplayScreen* screen = Playing(game, kRubbleTrouble)) {
                    const int32_t gold = screen->economy->GetAmount(kResourceGold);
                    if (goldAtStart < 0) {
                        goldAtStart = gold;
                        bouldersAtStart = Boulders(*screen->map);
                        for (const CMapBuilding* building : screen->map->buildings)
                            if (lesson::Is(building->GetScriptName(), "generalstore"))
                                storeOwner = building->GetOwner();
                    }
                    if (screen->tools->GetToolCount(CToolsManager::kDynamite) >= 2 && goldAfterBuying < 0)
                        goldAfterBuying = gold;
                    CTask* rescue = screen->taskManager->FindTask(76);
                    if (rescue != nullptr && rescue->done && bouldersAtTheMiners < 0)
                        bouldersAtTheMiners = Boulders(*screen->map);
                    if (screen->taskText.shown && screen->taskText.kind == TaskTextRequest::kLevelEnd)
                        statisticsTitle = screen->taskText.text.IsEmpty() ? "" : screen->taskText.text.CStr();
                }
                return level.Step(game, host);
            }),
        [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = level.runner.log;
    std::vector<std::string> expected = kRubbleEnd;
    expected.push_back("next level " + std::to_string(kHopeRiver));
    EXPECT_TRUE(InOrder(log, expected)) << Joined(log);
    EXPECT_EQ(storeOwner, kOwnerNobody) << "the store the player buys from is nobody's";
    EXPECT_EQ(goldAtStart, 200);
    EXPECT_EQ(goldAfterBuying, 100) << "two charges of fifty bought from the nobody's store";
    EXPECT_GT(bouldersAtStart, 0);
    EXPECT_EQ(bouldersAtTheMiners, 0) << "the founder reached the miners only through the blasted slide";
    EXPECT_EQ(level.player.charges, 2);
    EXPECT_EQ(statisticsTitle, "Rubble Trouble.");
    EXPECT_TRUE(
        InOrder(level.player.done, {"to generalstore", "to sawyerzone", "to generalstore", "to stationerzone",
                                    "to generalstore", "buy dynamite", "to deadendzone"}))
        << Joined(level.player.done);
    EXPECT_EQ(level.runner.hand.failures, 0) << level.runner.hand.lastFailure;
}

// Fair play of the chicken hunt: the junkie, handed over by the farmer, shoots the flock one bird at a time
// until the count of twenty is met, then the rabbit; the farmer's thanks travel back to the town.
TEST(ChickenRun, FairPlayShootsTwentyChickensAndTheRabbitAndTravelsBack) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    ChickenRunPlay level;
    int32_t flockAtStart = -1, flockAtTheRabbit = -1;
    auto flock = [](const CGameMap& map) {
        int32_t count = 0;
        for (const CMapCharacter* character : map.characters)
            if (character != nullptr && character->GetOwner() == kOwnerFirstSide && !character->IsDead() &&
                !lesson::Is(character->GetScriptName(), "bunny"))
                ++count;
        return count;
    };
    play.Run(IntoLevel(kChickenRun,
                       [&](CTheGameGame& game, CPlayerHost& host) {
                           if (CGameplayScreen* screen = Playing(game, kChickenRun)) {
                               if (flockAtStart < 0) flockAtStart = flock(*screen->map);
                               CTask* rabbit = screen->taskManager->FindTask(84);
                               if (rabbit != nullptr && rabbit->accepted && flockAtTheRabbit < 0)
                                   flockAtTheRabbit = flock(*screen->map);
                           }
                           return level.Step(game, host);
                       }),
             [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = level.runner.log;
    std::vector<std::string> expected = kChickenRunEnd;
    expected.push_back("next level " + std::to_string(kHopeRiver));
    EXPECT_TRUE(InOrder(log, expected)) << Joined(log);
    EXPECT_FALSE(level.runner.lost) << Joined(log);
    EXPECT_EQ(flockAtStart, 30);
    EXPECT_LE(flockAtTheRabbit, 10) << "the count took twenty birds at least";
    EXPECT_TRUE(InOrder(level.player.done, {"chicken 0", "chicken 2", "rabbit"}))
        << Joined(level.player.done);
}

// The junkie run to and fro past the rabbit, never stopping to shoot, is bitten to death, and the level is
// lost on its panel with the rabbit's message.
TEST(ChickenRun, TheJunkieRunPastTheRabbitUntilItKillsHimLosesTheLevel) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    ChickenRunPlay level(true);
    std::string lostText;
    std::vector<Move> moves =
        IntoLevel(kChickenRun, [&](CTheGameGame& game, CPlayerHost& host) { return level.Step(game, host); });
    moves.push_back(WaitFor([&](CTheGameGame& game) {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel == nullptr || panel->IsFadingIn() || std::string(panel->GetName()) != "dlgLost")
            return false;
        if (auto* text = dynamic_cast<CUiText*>(panel->FindElement("txtLostText")))
            lostText = text->caption.IsEmpty() ? "" : text->caption.CStr();
        return true;
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_TRUE(level.runner.lost);
    EXPECT_TRUE(InOrder(level.runner.log, {"started 82", "started 84", "finished 83", "started 87",
                                           "lost: The rabbit got the junkie. Try again."}))
        << Joined(level.runner.log);
    EXPECT_EQ(lostText, "The rabbit got the junkie. Try again.");
    EXPECT_FALSE(level.runner.won);
}

// Each level, played fairly to its middle and saved into a slot from the pause menu, loads back from the
// start menu where it was and fair play takes it on to the same end as an unbroken run: the rockslide with
// dynamite bought and the slide still standing, the hunt halfway through its count.
TEST(HopeRiverSideLevels, ALevelSavedMidwayFromThePauseMenuLoadsBackToTheSameEnd) {
    struct Case {
        int32_t level;
        int32_t task;
        std::function<bool(CGameplayScreen&)> midway;
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {kRubbleTrouble,
         76,
         [](CGameplayScreen& screen) {
             return screen.tools->GetToolCount(CToolsManager::kDynamite) > 0 && Boulders(*screen.map) > 0;
         },
         {"won", "next level 3"}},
        {kChickenRun,
         83,
         [](CGameplayScreen& screen) {
             const CTask* count = screen.taskManager->FindTask(83);
             return count != nullptr && count->accepted && count->currentStep >= count->steps.count / 2;
         },
         {"started 86", "finished 85", "next level 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        MenuPlay play;
        PlayTheCampaign(play, 30);
        const std::vector<Move> into = IntoSideLevelFromTheStartMenu(kHopeRiver, c.level);
        MidwayMarks step;
        std::vector<std::string> log;
        if (c.level == kRubbleTrouble) {
            RubblePlay before, after;
            step = SaveMidwayAndPlayOn(play, c.level, into, before, after, c.midway, StepOf(c.task));
            log = after.runner.log;
        } else {
            ChickenRunPlay before, after;
            step = SaveMidwayAndPlayOn(play, c.level, into, before, after, c.midway, StepOf(c.task));
            log = after.runner.log;
        }
        ASSERT_GT(step.atSave, 0);
        EXPECT_EQ(step.atLoad, step.atSave) << "the level comes back at the step it was saved at";
        ASSERT_GE(log.size(), c.end.size()) << Joined(log);
        EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<std::ptrdiff_t>(c.end.size()), log.end()),
                  c.end)
            << Joined(log);
    }
}
