#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapEconomy.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"
#include "game/world/LevelStat.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/BridgePlayer.h"
#include "tests/e2e/hoperiver/FireTutorialPlayer.h"

namespace {

using lesson::TextBoxText;
using lesson::WaitingStep;
using runlog::InOrder;
using runlog::Joined;
using runlog::Playing;
using runlog::PlayTheCampaign;

constexpr int32_t kHopeRiver = 3;
constexpr int32_t kFireLesson = 4;
constexpr int32_t kBridgeLevel = 6;
constexpr int32_t kFlameOn = 79;
constexpr int32_t kRescue = 78;
const char* const kTourParty[] = {"tourleader", "tourist1", "tourist2", "tourist3",
                                  "tourist4",   "tourist5", "tourist6"};

// A runner in fair play with both levels' players beside it: each plays only while its own level is open.
struct SideLevels {
    SideLevels() : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay) {}
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        fire.Play(game);
        bridge.Play(game);
        return runner.Step(game, host);
    }
    CCampaignRunner runner;
    CFireTutorialPlayer fire{runner};
    CBridgePlayer bridge{runner};
};

// The side level begun as the Hope River town's territory map begins it.
std::vector<Move> FairlyFromTheStart(int32_t level, SideLevels& side) {
    std::vector<Move> moves = IntoSideLevelFromTheStartMenu(kHopeRiver, level);
    moves.push_back(Drive([&side](CTheGameGame& game, CPlayerHost& host) { return side.Step(game, host); }));
    return moves;
}

}  // namespace

// The fire lesson begun afresh: the player builds the well, the house across the street catches fire, a
// townsperson directed onto it puts it out, and the founder's offer takes the town home to Hope River,
// without statistics.
TEST(FireAndBridgeRun, FairPlayWinsTheFireLessonAndTravelsHome) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SideLevels side;
    bool sawItBurn = false;
    // What the text box asks while the fire burns.
    std::string asked;
    // The house's health and the fires put out as the flames died.
    int32_t healthAfter = -1;
    int32_t putOut = -1;
    std::vector<Move> moves = FairlyFromTheStart(kFireLesson, side);
    moves.back() = Drive([&](CTheGameGame& game, CPlayerHost& host) {
        if (CGameplayScreen* screen = Playing(game, kFireLesson)) {
            const auto* house = dynamic_cast<const CBuilding*>(screen->FindBuildingByName("firehouse", true));
            if (house != nullptr && house->burning) sawItBurn = true;
            if (dynamic_cast<const CWaitFireCountDropStep*>(WaitingStep(*screen, kFlameOn)) != nullptr &&
                asked.empty())
                asked = TextBoxText(*screen);
            if (house != nullptr && sawItBurn && !house->burning && healthAfter < 0) {
                healthAfter = house->health;
                putOut = screen->GetStat(kStatFiresExtinguished);
            }
        }
        return side.Step(game, host);
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    const std::string home = "next level " + std::to_string(kHopeRiver);
    EXPECT_TRUE(InOrder(log, {"started 79", "finished 79", home})) << Joined(log);
    // The founder's offer opens with the lesson's last step.
    EXPECT_TRUE(InOrder(log, {"started 80", home})) << Joined(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "won"), 0) << Joined(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "started 81"), 0) << "no well was lost: " << Joined(log);
    EXPECT_EQ(side.fire.done, (std::vector<std::string>{"well", "douse"}));
    EXPECT_TRUE(sawItBurn);
    // Without a touch screen the lesson tells the player to steer the pad, not to tap.
    EXPECT_EQ(asked, "Select a townsperson and steer the pad onto the burning house.");
    EXPECT_GT(healthAfter, 0) << "the house was saved";
    EXPECT_EQ(putOut, 1) << "by the buckets, not by burning down";
    EXPECT_GT(side.runner.hand.keyPresses, 0);
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// The tourists' level begun afresh: a lumber camp and its 50 Wood, the store looked at, the gold of the
// landing picked up, the bridge bought, laid from the shore to the island and crossed; the party walks back
// to the bank, the statistics close the level under its title and it travels home to Hope River.
TEST(FireAndBridgeRun, FairPlayWinsTheBridgeLevelAndTravelsHome) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    SideLevels side;
    std::string statistics;
    // The tour party on its way to the bank as the statistics show: the level ends before they are there.
    int32_t partyWalking = -1;
    int32_t goldAtTheStore = -1;
    std::vector<Move> moves = FairlyFromTheStart(kBridgeLevel, side);
    moves.back() = Drive([&](CTheGameGame& game, CPlayerHost& host) {
        if (CGameplayScreen* screen = Playing(game, kBridgeLevel)) {
            const TaskTextRequest& text = screen->taskText;
            if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty()) {
                statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
                partyWalking = 0;
                for (const char* member : kTourParty) {
                    const CCharacter* walker = lesson::Named(*screen->map, member);
                    partyWalking += walker != nullptr && walker->IsMoving() ? 1 : 0;
                }
            }
            if (dynamic_cast<const CWaitBuildingSelectedStep*>(WaitingStep(*screen, kRescue)) != nullptr)
                goldAtTheStore = screen->economy->GetAmount(kResourceGold);
        }
        return side.Step(game, host);
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 78", "won", "next level " + std::to_string(kHopeRiver)}))
        << Joined(log);
    EXPECT_TRUE(InOrder(side.bridge.done,
                        {"lumber camp", "cut wood", "store", "goodies", "buy bridge", "lay bridge", "cross"}))
        << Joined(side.bridge.done);
    EXPECT_NE(std::find(side.bridge.done.begin(), side.bridge.done.end(), "staff store"),
              side.bridge.done.end());
    // The camp's price leaves less than the bridge's: the gold lying about makes up the rest.
    EXPECT_GE(goldAtTheStore, 0);
    EXPECT_LT(goldAtTheStore, 100);
    EXPECT_NE(statistics.find("A Bridge Too Far."), std::string::npos) << statistics;
    EXPECT_EQ(partyWalking, 7) << "the tour party walks back";
    EXPECT_GT(side.runner.hand.drags, 0);
    EXPECT_GT(side.runner.hand.keyPresses, 0);
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// Each level played by fair play to its middle, saved into a slot from the pause menu, left for the start
// menu and loaded again: a new player picks it up from what the screen shows and takes it to the end an
// unbroken run reaches.
TEST(FireAndBridgeRun, ALevelSavedMidwayFromThePauseMenuLoadsAndPlaysToTheSameEnd) {
    struct Case {
        int32_t level;
        int32_t task;
        // The middle: the fire burns, or the bridge is wanted with the wood cut.
        bool (*middle)(CGameplayScreen&);
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {kFireLesson,
         kFlameOn,
         [](CGameplayScreen& screen) {
             const auto* house = dynamic_cast<const CBuilding*>(screen.FindBuildingByName("firehouse", true));
             return dynamic_cast<const CWaitFireCountDropStep*>(WaitingStep(screen, kFlameOn)) != nullptr &&
                    house != nullptr && house->burning;
         },
         {"finished 79", "next level 3"}},
        {kBridgeLevel,
         kRescue,
         [](CGameplayScreen& screen) {
             return dynamic_cast<const CWaitBridgeBuiltStep*>(WaitingStep(screen, kRescue)) != nullptr;
         },
         {"won", "next level 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        MenuPlay play;
        PlayTheCampaign(play, 30);
        SideLevels before;
        SideLevels after;
        const MidwayMarks step =
            SaveMidwayAndPlayOn(play, c.level, IntoSideLevelFromTheStartMenu(kHopeRiver, c.level), before,
                                after, c.middle, StepOf(c.task));
        ASSERT_GT(step.atSave, 0);
        EXPECT_EQ(step.atLoad, step.atSave) << "the task comes back at the step it was saved at";
        const std::vector<std::string>& log = after.runner.log;
        EXPECT_TRUE(InOrder(log, c.end)) << Joined(log);
        EXPECT_EQ(log.back(), c.end.back()) << Joined(log);
        EXPECT_EQ(after.runner.hand.failures, 0) << after.runner.hand.lastFailure;
    }
}
