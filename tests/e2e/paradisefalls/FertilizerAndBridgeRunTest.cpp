#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/paradisefalls/FertilizerPlayer.h"
#include "tests/e2e/paradisefalls/SecretBridgePlayer.h"

namespace {

using lesson::TextBoxText;
using lesson::WaitingStep;
using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::Playing;
using runlog::PlayTheCampaign;

constexpr int32_t kParadiseFalls = 17;
constexpr int32_t kFertilizer = 18;
constexpr int32_t kSecretBridge = 21;
constexpr int32_t kHaulOpening = 270;
constexpr int32_t kTeeth = 361;
const char* const kHungerLoss =
    "lost: One of the party went mad with hunger and wandered off into the canyons. Try again.";
const char* const kHome = "next level 17";

// A runner in fair play with both levels' players beside it: each plays only while its own level is open.
using Tactics = CFertilizerPlayer::Tactics;

struct SideLevels {
    explicit SideLevels(Tactics tactics = Tactics::Haul, bool bridgesIdle = false)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay),
          fertilizer(runner, tactics),
          bridges(runner, bridgesIdle) {}
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        fertilizer.Play(game);
        bridges.Play(game);
        return runner.Step(game, host);
    }
    CCampaignRunner runner;
    CFertilizerPlayer fertilizer;
    CSecretBridgePlayer bridges;
};

// The side level begun as Paradise Falls' offer begins it, with the town's slot chosen so that a save loads.
std::vector<Move> FairlyFromTheStart(int32_t level, SideLevels& side) {
    std::vector<Move> moves = IntoSideLevelFromTheStartMenu(kParadiseFalls, level);
    moves.push_back(Drive([&side](CTheGameGame& game, CPlayerHost& host) { return side.Step(game, host); }));
    return moves;
}

int32_t TeethLeft(const CGameMap& map) {
    int32_t teeth = 0;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            teeth += prop != nullptr && lesson::Is(prop->type->name, "goodie_tooth") ? 1 : 0;
        }
    }
    return teeth;
}

}  // namespace

// The haul begun afresh: the wagon is driven the long way round by the wash and up the valley, the stink of
// the ranch brings the maker's offer, and the 300 Wood the party carries buys the fertilizer; the statistics
// close the level under its header and it travels back to Paradise Falls. The wagon never enters the town.
TEST(FertilizerAndBridgeRun, FairPlayHaulsTheFertilizerAndTravelsBackToParadiseFalls) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SideLevels side;
    std::string statistics;
    bool wagonInTown = false;
    int32_t woodAtTheOffer = -1;
    std::vector<Move> moves = FairlyFromTheStart(kFertilizer, side);
    moves.back() = Drive([&](CTheGameGame& game, CPlayerHost& host) {
        if (CGameplayScreen* screen = Playing(game, kFertilizer)) {
            const CCharacter* wagon = lesson::Named(*screen->map, "wagon");
            if (wagon != nullptr &&
                screen->map->IsCellInZone(wagon->CentreX() / screen->map->cellSize,
                                          wagon->CentreY() / screen->map->cellSize, "town"))
                wagonInTown = true;
            const TaskTextRequest& text = screen->taskText;
            if (text.shown && text.kind == TaskTextRequest::kOffer && woodAtTheOffer < 0)
                woodAtTheOffer = screen->economy->GetAmount(kResourceWood);
            if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty())
                statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
        }
        return side.Step(game, host);
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 270", "started 271", "started 272", "won", kHome})) << Joined(log);
    EXPECT_FALSE(Has(log, "started 279") || Has(log, "started 280")) << Joined(log);
    EXPECT_TRUE(InOrder(side.fertilizer.done,
                        {"down the wash", "east end of the wash", "up the valley", "into the ranch"}))
        << Joined(side.fertilizer.done);
    EXPECT_FALSE(wagonInTown);
    EXPECT_GE(woodAtTheOffer, 300);
    EXPECT_NE(statistics.find("Pay Dirt."), std::string::npos) << statistics;
    EXPECT_GT(side.runner.hand.keyPresses, 0);
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// The party left standing on the flat: its food runs out, hunger drives the men off one by one, a stranger
// comes in where they stood, and owning him loses the haul on its lose panel.
TEST(FertilizerAndBridgeRun, APartyLeftToStarveLosesTheHaulToHunger) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SideLevels side(Tactics::Idle);
    int32_t menAtTheEnd = -1;
    std::vector<Move> moves = FairlyFromTheStart(kFertilizer, side);
    moves.back() = Drive([&](CTheGameGame& game, CPlayerHost& host) {
        const bool over = side.Step(game, host);
        if (CGameplayScreen* screen = Playing(game, kFertilizer); screen != nullptr && over)
            menAtTheEnd = screen->map->CountCharactersOfType(kOwnerPlayer, kCharacterTypeMaleCitizen);
        return over;
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 270", kHungerLoss})) << Joined(log);
    EXPECT_TRUE(Has(log, "started 279") || Has(log, "started 280")) << Joined(log);
    EXPECT_FALSE(Has(log, "won"));
    EXPECT_EQ(menAtTheEnd, 0) << "hunger drove every man off";
    EXPECT_TRUE(side.fertilizer.done.empty());
}

// A man goes through the slot canyon ahead of the haul, picks up the town's gold, buys a charge, blows up
// old Jeb's statue and pockets its gold tooth: the town shuts its trade and its tools to the party, the
// shopkeeper tells the grave robbers so at the store, and the wagon still hauls the fertilizer home.
TEST(FertilizerAndBridgeRun, TheGraveRobbedShutsTheTownsTradeButTheHaulIsStillWon) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SideLevels side(Tactics::RobTheGraveFirst);
    uint32_t disabledOnceRobbed = 0;
    std::vector<Move> moves = FairlyFromTheStart(kFertilizer, side);
    moves.back() = Drive([&](CTheGameGame& game, CPlayerHost& host) {
        if (CGameplayScreen* screen = Playing(game, kFertilizer)) {
            const CTask* robbed = screen->taskManager->FindTask(276);
            if (robbed != nullptr && robbed->done && disabledOnceRobbed == 0)
                disabledOnceRobbed = screen->disabledCommands;
        }
        return side.Step(game, host);
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 276", "started 277", "finished 277", "won", kHome})) << Joined(log);
    EXPECT_TRUE(InOrder(log, {"finished 276", "won"})) << Joined(log);
    EXPECT_TRUE(InOrder(side.fertilizer.done, {"to the town", "gold", "buy dynamite", "blast the statue",
                                               "tooth", "try the store", "down the wash", "into the ranch"}))
        << Joined(side.fertilizer.done);
    for (const int32_t trade : {kBuildingCommandBuyFood, kBuildingCommandSellFood, kBuildingCommandBuyWood,
                                kBuildingCommandSellWood})
        EXPECT_NE(disabledOnceRobbed & BuildingCommandBit(trade), 0u) << trade;
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// Island Town begun afresh: the dude's gold buys four bridges, each is laid from the shore across to the
// next island, and the teeth are fetched from all four within the three minutes; the level is won before
// the countdown ends and travels back to Paradise Falls.
TEST(FertilizerAndBridgeRun, FairPlayFindsIslandTownsFourTeethInTimeAndTravelsBackToParadiseFalls) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SideLevels side;
    std::string statistics;
    std::vector<Move> moves = FairlyFromTheStart(kSecretBridge, side);
    moves.back() = Drive([&](CTheGameGame& game, CPlayerHost& host) {
        if (CGameplayScreen* screen = Playing(game, kSecretBridge)) {
            const TaskTextRequest& text = screen->taskText;
            if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty())
                statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
        }
        return side.Step(game, host);
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 360", "started 361", "won", kHome})) << Joined(log);
    EXPECT_TRUE(InOrder(log, {"started 362", "won"})) << Joined(log);
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& e) {
        return e.rfind("lost", 0) == 0;
    })) << Joined(log);
    for (const char* goal : {"buy bridges", "lay west", "lay far west", "lay east", "lay far east",
                             "fetch west", "fetch far west", "fetch east", "fetch far east"})
        EXPECT_TRUE(Has(side.bridges.done, goal)) << goal << ": " << Joined(side.bridges.done);
    EXPECT_NE(statistics.find("Secret Level 3."), std::string::npos) << statistics;
    EXPECT_GT(side.runner.hand.drags + side.runner.hand.keyPresses, 0);
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// Island Town left alone: the countdown runs down in the text box to its last second and the level is lost
// on its panel, all four teeth still lying on the islands.
TEST(FertilizerAndBridgeRun, IslandTownLeftAloneIsLostWhenTheThreeMinutesRunOut) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SideLevels side(Tactics::Haul, true);
    std::string lastCount;
    int32_t teethAtTheEnd = -1;
    std::vector<Move> moves = FairlyFromTheStart(kSecretBridge, side);
    moves.back() = Drive([&](CTheGameGame& game, CPlayerHost& host) {
        const bool over = side.Step(game, host);
        if (CGameplayScreen* screen = Playing(game, kSecretBridge)) {
            if (!TextBoxText(*screen).empty()) lastCount = TextBoxText(*screen);
            if (over) teethAtTheEnd = TeethLeft(*screen->map);
        }
        return over;
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 362",
                              "lost: Time's up, and the river kept Jeb's teeth. You took too long. "
                              "Try again."}))
        << Joined(log);
    EXPECT_FALSE(Has(log, "finished 361") || Has(log, "won")) << Joined(log);
    EXPECT_EQ(lastCount, "1 Seconds Left.");
    EXPECT_EQ(teethAtTheEnd, 4);
    EXPECT_TRUE(side.bridges.done.empty());
}

// Each level played by fair play to its middle, saved into a slot from the pause menu, left for the start
// menu and loaded again: a new player picks it up from what the screen shows and takes it to the end an
// unbroken run reaches.
TEST(FertilizerAndBridgeRun, ALevelSavedMidwayFromThePauseMenuLoadsAndPlaysToTheSameEnd) {
    struct Case {
        int32_t level;
        int32_t task;
        // The middle: the wagon well down the wash, or two teeth found.
        std::function<bool(CGameplayScreen&)> middle;
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {kFertilizer,
         kHaulOpening,
         [](CGameplayScreen& screen) {
             const CCharacter* wagon = lesson::Named(*screen.map, "wagon");
             return wagon != nullptr && WaitingStep(screen, kHaulOpening) != nullptr &&
                    wagon->CentreX() / screen.map->cellSize >= 26;
         },
         {"won", kHome}},
        {kSecretBridge,
         kTeeth,
         [](CGameplayScreen& screen) {
             return WaitingStep(screen, kTeeth) != nullptr && TeethLeft(*screen.map) == 2;
         },
         {"won", kHome}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        MenuPlay play;
        PlayTheCampaign(play, 20);
        SideLevels before;
        SideLevels after;
        const MidwayMarks step =
            SaveMidwayAndPlayOn(play, c.level, IntoSideLevelFromTheStartMenu(kParadiseFalls, c.level), before,
                                after, c.middle, StepOf(c.task));
        ASSERT_GE(step.atSave, 0);
        EXPECT_EQ(step.atLoad, step.atSave) << "the task comes back at the step it was saved at";
        const std::vector<std::string>& log = after.runner.log;
        EXPECT_TRUE(InOrder(log, c.end)) << Joined(log);
        EXPECT_EQ(log.back(), c.end.back()) << Joined(log);
        EXPECT_EQ(after.runner.hand.failures, 0) << after.runner.hand.lastFailure;
    }
}
