#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/lightbluff/TrappeCanyonPlayer.h"
#include "tests/e2e/lightbluff/WongWayPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::Playing;
using runlog::PlayTheCampaign;

using Road = CWongWayPlayer::Road;
using Tactics = CTrappeCanyonPlayer::Tactics;

constexpr int32_t kLightningBluff = 10;
constexpr int32_t kTrappeCanyon = 13;
constexpr int32_t kWongWay = 15;

struct TrappeCanyonRun {
    explicit TrappeCanyonRun(Tactics tactics = Tactics::Fair)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay), player(runner, tactics) {}
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        player.Play(game);
        return runner.Step(game, host);
    }
    CCampaignRunner runner;
    CTrappeCanyonPlayer player;
};

struct WongWayRun {
    explicit WongWayRun(Road road = Road::FrontGate)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay), player(runner, road) {}
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        player.Play(game);
        return runner.Step(game, host);
    }
    CCampaignRunner runner;
    CWongWayPlayer player;
};

// The side level begun afresh from the start menu, as the town's travel begins it: the campaign stands at
// Lightning Bluff, with the side level played beside it.
std::vector<Move> IntoLevel(int32_t level, std::function<bool(CTheGameGame&, CPlayerHost&)> drive) {
    std::vector<Move> moves = IntoSideLevelFromTheStartMenu(kLightningBluff, level);
    moves.push_back(Drive(std::move(drive)));
    return moves;
}

// Entries beginning so appear in the log in that order, others between them.
bool BeginInOrder(const std::vector<std::string>& log, const std::vector<std::string>& beginnings) {
    auto at = log.begin();
    for (const std::string& beginning : beginnings) {
        at = std::find_if(at, log.end(),
                          [&beginning](const std::string& entry) { return entry.rfind(beginning, 0) == 0; });
        if (at == log.end()) return false;
        ++at;
    }
    return true;
}

// The lost panel once it has faded in, and the message it shows.
Move LostPanel(std::string& message) {
    return WaitFor([&message](CTheGameGame& game) {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel == nullptr || panel->IsFadingIn() || std::string(panel->GetName()) != "dlgLost")
            return false;
        if (auto* text = dynamic_cast<CUiText*>(panel->FindElement("txtLostText")))
            message = text->caption.IsEmpty() ? "" : text->caption.CStr();
        return true;
    });
}

// The tasks of the town whose offers travel, but for the one the test takes.
std::set<int32_t> TravelsElsewhere(const CGameplayScreen& town, int32_t taken) {
    std::set<int32_t> travelling;
    for (const CTask* task : town.taskManager->tasks) {
        if (task == nullptr || task->id == taken) continue;
        for (const CTaskStep* step : task->steps)
            if (dynamic_cast<const CTravelStep*>(step) != nullptr) travelling.insert(task->id);
    }
    return travelling;
}

// Lightning Bluff begun afresh as the chapter's town, the travelling task's offer put by the stand-in, the
// side level played from the offer's acceptance, and the town found again after the side level's win, played
// on until `until` holds. What the town was when it was left and when it was found again is kept.
struct TripFromTown {
    using SideStep = std::function<bool(CTheGameGame&, CPlayerHost&)>;
    TripFromTown(int32_t travelling, int32_t away, SideStep sideStep)
        : task(travelling),
          level(away),
          side(std::move(sideStep)),
          town(CampaignTaskScript, CCampaignRunner::Mode::FairPlay),
          back(CampaignTaskScript, CCampaignRunner::Mode::FairPlay) {}

    bool Step(CTheGameGame& game, CPlayerHost& host) {
        if (!left) {
            if (CGameplayScreen* screen = Playing(game, kLightningBluff)) {
                if (!offered && !town.Answering(game) && !town.hand.Busy() && ++frames > kSettle)
                    StandIn(*screen);
                leftAs = hoperiver::TownState::Of(*screen);
            }
            left = town.Step(game, host);
            return false;
        }
        if (!sideOver) {
            if (game.gameplay != nullptr && !game.gameplay->IsLoading() &&
                game.gameplay->levelIndex == level && !game.gameplay->resuming)
                sideOpenedAfresh = true;
            sideOver = side(game, host);
            return false;
        }
        CGameplayScreen* screen = Playing(game, kLightningBluff);
        if (screen == nullptr || !screen->resuming) return false;
        if (!foundAgain) {
            foundAgain = true;
            foundAs = hoperiver::TownState::Of(*screen);
            const CTask* traveller = screen->taskManager->FindTask(task);
            travelledPast = traveller != nullptr && traveller->currentStep >= 1 &&
                            traveller->currentStep <= traveller->steps.count &&
                            dynamic_cast<const CTravelStep*>(traveller->steps[traveller->currentStep - 1]);
        }
        back.Step(game, host);
        if (!until(*screen)) return false;
        endedAs = hoperiver::TownState::Of(*screen);
        return true;
    }

    // The stand-in for the town's story up to the offer: its task is started.
    void StandIn(CGameplayScreen& screen) {
        town.declined = TravelsElsewhere(screen, task);
        CTask* travelling = screen.taskManager->FindTask(task);
        travelling->SetAccepted(true);
        offered = true;
        // The giver stands under the fog at the town's start: the town's first man walks over to him, where
        // his offer can be seen and heard.
        const CMapCharacter* giver = lesson::Named(*screen.map, travelling->offer->giverUnitName);
        const CMapCharacter* walker = lesson::Named(*screen.map, "cole");
        if (giver != nullptr && walker != nullptr)
            town.hand.SendGroup({walker}, {giver->CentreX() + screen.map->cellSize, giver->CentreY()});
    }

    // About three seconds for the town's opening lines to be answered first.
    static constexpr int32_t kSettle = 100;
    int32_t task;
    int32_t level;
    SideStep side;
    CCampaignRunner town;
    CCampaignRunner back;
    std::function<bool(CGameplayScreen&)> until = [](CGameplayScreen&) { return true; };
    int32_t frames = 0;
    bool offered = false;
    bool left = false;
    bool sideOpenedAfresh = false;
    bool sideOver = false;
    bool foundAgain = false;
    // The traveller, found again, stood at the step after its travel.
    bool travelledPast = false;
    hoperiver::TownState leftAs;
    hoperiver::TownState foundAs;
    hoperiver::TownState endedAs;
};

// The town found as it was left: its stores, people, buildings and tools, every task where it stood, but for
// the traveller, which has gone on to the step after its travel.
void ExpectFoundAsLeft(const TripFromTown& trip) {
    const hoperiver::TownState& left = trip.leftAs;
    const hoperiver::TownState& found = trip.foundAs;
    EXPECT_EQ(found.gold, left.gold);
    EXPECT_EQ(found.wood, left.wood);
    EXPECT_EQ(found.food, left.food);
    EXPECT_EQ(found.water, left.water);
    EXPECT_EQ(found.buildings, left.buildings);
    EXPECT_EQ(found.characters, left.characters);
    EXPECT_EQ(found.lockedTools, left.lockedTools);
    ASSERT_EQ(found.tasks.size(), left.tasks.size());
    for (size_t t = 0; t < found.tasks.size(); ++t) {
        const hoperiver::TownState::TaskState& was = left.tasks[t];
        const hoperiver::TownState::TaskState& is = found.tasks[t];
        if (is.id == trip.task) continue;
        // The last look at the town was a frame before the update that travelled, in which a task may have
        // begun or gone a step on.
        const bool oneUpdateOn = is.id == was.id && (is.accepted == was.accepted || is.step == 0) &&
                                 is.step - was.step <= 1 && is.step >= was.step;
        EXPECT_TRUE(is == was || oneUpdateOn)
            << "task " << is.id << " left at step " << was.step << ", found at step " << is.step;
    }
    EXPECT_TRUE(trip.travelledPast) << "the traveller goes on at the step after its travel";
}

// A run of the manor from its start, afresh as the town's travel begins it, to the campaign's next screen.
struct WongWayOutcome {
    std::vector<std::string> log;
    std::vector<std::string> done;
    int32_t taps = 0;
    int32_t drags = 0;
    int32_t keyPresses = 0;
    // The crooked sheriff's owner when he fell (-1: he never did), and whether Ruth and the Reverend lived
    // to the end; the header of the statistics dialog.
    int32_t sheriffFellAs = -1;
    bool bothLived = true;
    std::string statistics;
};

WongWayOutcome PlayTheManor(Road road) {
    MenuPlay play;
    PlayTheCampaign(play, 40);
    WongWayRun level(road);
    WongWayOutcome outcome;
    int32_t sheriffOwner = -1;
    play.Run(
        IntoLevel(kWongWay,
                  [&](CTheGameGame& game, CPlayerHost& host) {
                      if (CGameplayScreen* screen = Playing(game, kWongWay)) {
                          const CGameMap& map = *screen->map;
                          const CMapCharacter* sheriff = lesson::Named(map, "sheriff");
                          if (sheriff != nullptr && !sheriff->IsDead()) sheriffOwner = sheriff->GetOwner();
                          if (sheriff != nullptr && sheriff->IsDead() && outcome.sheriffFellAs < 0)
                              outcome.sheriffFellAs = sheriffOwner;
                          for (const char* must : {"ruth", "reverend"}) {
                              const CMapCharacter* one = lesson::Named(map, must);
                              outcome.bothLived = outcome.bothLived && one != nullptr && !one->IsDead();
                          }
                          if (screen->taskText.shown && screen->taskText.kind == TaskTextRequest::kLevelEnd)
                              outcome.statistics =
                                  screen->taskText.text.IsEmpty() ? "" : screen->taskText.text.CStr();
                      }
                      return level.Step(game, host);
                  }),
        [](CTheGameGame&, CPlayerHost&) {});
    outcome.log = level.runner.log;
    outcome.done = level.player.done;
    outcome.taps = level.runner.hand.taps;
    outcome.drags = level.runner.hand.drags;
    outcome.keyPresses = level.runner.hand.keyPresses;
    return outcome;
}

}  // namespace

// The manor by fair play through the front gate: the party frees the pen by the road, beats the sentries on
// the overlook, frees the two other pens and looks down on the courtyard from the ridge; the gunslingers
// fight the gang until its count is met, the bought sheriff walks off and the boss confesses under the
// statistics; the win travels back to Lightning Bluff. Ruth and the Reverend, who must live, wait at the
// road's start once the sentries are beaten.
TEST(WongWayRun, FairPlayThroughTheFrontGateWinsTheManorAndTravelsBack) {
    const WongWayOutcome run = PlayTheManor(Road::FrontGate);
    EXPECT_TRUE(InOrder(run.log, {"started 189", "started 202", "finished 202", "started 192", "started 200",
                                  "started 201", "started 193", "started 194", "finished 193", "started 199",
                                  "finished 194", "won", "next level 10"}))
        << Joined(run.log) << "\n"
        << Joined(run.done);
    EXPECT_FALSE(Has(run.log, "finished 189")) << "the opening waits to the end: " << Joined(run.log);
    EXPECT_EQ(run.sheriffFellAs, -1) << "the bought sheriff walks off unharmed";
    EXPECT_TRUE(run.bothLived);
    EXPECT_EQ(run.statistics, "Wong Way");
    EXPECT_TRUE(
        BeginInOrder(run.done, {"pen zone7", "overlook", "fight 2", "pen zone6", "pen zone8", "fight 5"}))
        << Joined(run.done);
    EXPECT_GT(run.taps, 0);
    EXPECT_GT(run.drags, 0);
    EXPECT_GT(run.keyPresses, 0);
}

// The manor by fair play round the back: from the overlook the party goes west along the valley's south edge,
// by the store, and north to the old house; the crooked sheriff turns on it and falls, the boss bolts into
// his manor, and the manor is shot down. The gang may come out at the party on the way and be fought: should
// its count be met before the manor falls, the gang's road ends the level first; either road leads to the
// boss's confession.
TEST(WongWayRun, FairPlayRoundTheBackWinsTheManor) {
    const WongWayOutcome run = PlayTheManor(Road::BackWay);
    EXPECT_TRUE(InOrder(run.log, {"started 189", "started 190", "started 195", "started 196", "started 197",
                                  "finished 195", "started 198", "started 199", "won", "next level 10"}))
        << Joined(run.log) << "\n"
        << Joined(run.done);
    EXPECT_TRUE(Has(run.log, "finished 198") || Has(run.log, "started 194")) << Joined(run.log);
    EXPECT_TRUE(!Has(run.log, "started 196") || run.sheriffFellAs == 7)
        << "the sheriff fell once he had turned";
    EXPECT_TRUE(run.bothLived);
    EXPECT_EQ(run.statistics, "Wong Way");
    EXPECT_TRUE(BeginInOrder(
        run.done, {"pen zone7", "overlook", "fight 2", "pen zone6", "pen zone8", "south road", "back way"}))
        << Joined(run.done);
    EXPECT_GT(run.taps, 0);
    EXPECT_GT(run.drags, 0);
    EXPECT_GT(run.keyPresses, 0);
}

// Ruth sent alone against the boss's men while the Reverend waits at the road's start: she beats the sentries
// but falls to the gang, and the level is lost on its panel with her message.
TEST(WongWayRun, RuthSentAloneAgainstTheBosssMenLosesTheManor) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    WongWayRun level(Road::RuthAlone);
    std::string message;
    std::vector<Move> moves =
        IntoLevel(kWongWay, [&](CTheGameGame& game, CPlayerHost& host) { return level.Step(game, host); });
    moves.push_back(LostPanel(message));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const char* const kLost = "Ruth has fallen, and without her there is no one to lead the way.";
    EXPECT_TRUE(InOrder(level.runner.log, {"started 189", "started 203", std::string("lost: ") + kLost}))
        << Joined(level.runner.log);
    EXPECT_EQ(message, kLost);
    EXPECT_FALSE(level.runner.won);
}

// The manor saved from the pause menu once the sentries are beaten and the east pen freed, loaded from the
// start menu of a program started again and played on by a fresh player taking the same road: it comes back
// where it was saved and reaches the same end, the boss's confession and the travel back.
TEST(WongWayRun, TheManorSavedMidwayLoadsBackToTheSameEnd) {
    for (Road road : {Road::FrontGate, Road::BackWay}) {
        SCOPED_TRACE(road == Road::FrontGate ? "front gate" : "back way");
        MenuPlay play;
        PlayTheCampaign(play, 40);
        WongWayRun first(road);
        WongWayRun resumed(road);
        const auto penFreed = [](CGameplayScreen& screen) {
            const CTask* pen = screen.taskManager->FindTask(200);
            return pen != nullptr && pen->done;
        };
        const MidwayMarks marks = SaveMidwayAndPlayOn(
            play, kWongWay, IntoSideLevelFromTheStartMenu(kLightningBluff, kWongWay), first, resumed,
            penFreed, [&](CGameplayScreen& screen) { return penFreed(screen) ? 1 : 0; });
        EXPECT_EQ(marks.atSave, 1);
        EXPECT_EQ(marks.atLoad, 1) << "the level comes back with the east pen freed";
        EXPECT_FALSE(Has(first.runner.log, "won"));
        const std::vector<std::string>& log = resumed.runner.log;
        EXPECT_TRUE(InOrder(log, {"started 199", "won", "next level 10"})) << Joined(log);
    }
}

// Lightning Bluff's reverend offers the trip north; taken, the manor is won by fair play, and the campaign
// comes back to the town as it was left, where the trip's task signals its return and the winning task
// begins.
TEST(WongWayRun, TheManorsWinTravelsBackIntoLightningBluffAsItWasLeft) {
    MenuPlay play;
    PlayTheCampaign(play, 60);
    WongWayRun manor;
    constexpr int32_t kTrip = 167;
    constexpr int32_t kTownsWin = 168;
    TripFromTown trip(kTrip, kWongWay,
                      [&manor](CTheGameGame& game, CPlayerHost& host) { return manor.Step(game, host); });
    trip.until = [](CGameplayScreen& town) {
        const CTask* win = town.taskManager->FindTask(kTownsWin);
        const CTask* back = town.taskManager->FindTask(kTrip);
        return win != nullptr && win->accepted && back != nullptr && back->done;
    };
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             game.scenarioSelection.SelectPrimary(kLightningBluff);
             ASSERT_TRUE(game.StartLevel(kLightningBluff));
         }),
         Drive([&trip](CTheGameGame& game, CPlayerHost& host) { return trip.Step(game, host); })},
        [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_TRUE(InOrder(trip.town.log, {"started 167", "next level 15"})) << Joined(trip.town.log);
    EXPECT_TRUE(trip.sideOpenedAfresh);
    EXPECT_TRUE(InOrder(manor.runner.log, {"started 199", "won", "next level 10"}))
        << Joined(manor.runner.log);
    ASSERT_TRUE(trip.foundAgain);
    ExpectFoundAsLeft(trip);
    // The return's signal starts the town's winning task.
    EXPECT_TRUE(Has(trip.back.log, "finished 167")) << Joined(trip.back.log);
    EXPECT_TRUE(Has(trip.back.log, "started 168")) << Joined(trip.back.log);
}

// Trappe Canyon by fair play: the posse rides up the canyon, beats the first camp's gang and takes the base
// camp, beats the second gang and shoots down the house to free its captive, beats the last gang; the first
// claimant's offer is taken and the level is won under its statistics, travelling back to Lightning Bluff.
// The sheriff lives through it all.
TEST(TrappeCanyonRun, FairPlayFindsTheMayorAndTravelsBack) {
    MenuPlay play;
    PlayTheCampaign(play, 40);
    TrappeCanyonRun level;
    bool sheriffLived = true;
    int32_t baseCampOwner = -1;
    std::string statistics;
    play.Run(IntoLevel(
                 kTrappeCanyon,
                 [&](CTheGameGame& game, CPlayerHost& host) {
                     if (CGameplayScreen* screen = Playing(game, kTrappeCanyon)) {
                         const CMapCharacter* sheriff = lesson::Named(*screen->map, "sheriff");
                         sheriffLived = sheriffLived && sheriff != nullptr && !sheriff->IsDead();
                         if (const CBuilding* camp = lesson::BuildingNamed(*screen->map, "campone"))
                             baseCampOwner = camp->GetOwner();
                         if (screen->taskText.shown && screen->taskText.kind == TaskTextRequest::kLevelEnd)
                             statistics = screen->taskText.text.IsEmpty() ? "" : screen->taskText.text.CStr();
                     }
                     return level.Step(game, host);
                 }),
             [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = level.runner.log;
    // Each stage's signal starts the next before the stage's own task ends; both claimants put their offers.
    EXPECT_TRUE(InOrder(log, {"started 178", "started 179", "finished 178", "started 182", "finished 179",
                              "started 183", "started 184", "won", "next level 10"}))
        << Joined(log);
    for (const char* never : {"finished 184", "started 185"})
        EXPECT_FALSE(Has(log, never)) << Joined(log);
    EXPECT_TRUE(sheriffLived);
    EXPECT_EQ(baseCampOwner, kOwnerPlayer) << "the first rescue wins the base camp";
    EXPECT_EQ(statistics, "Find the Mayor");
    EXPECT_TRUE(BeginInOrder(level.player.done, {"ride Zone2", "fight 2", "ride Zone1", "ride Zone3",
                                                 "fight 3", "house", "ride Zone4", "fight 4"}))
        << Joined(level.player.done);
    EXPECT_GT(level.runner.hand.taps, 0);
    EXPECT_GT(level.runner.hand.drags, 0);
    EXPECT_GT(level.runner.hand.keyPresses, 0);
}

// The sheriff sent alone up the canyon against its gangs, the posse left at the camp ground too far off to
// come to his help: he falls to them, and the level is lost on its panel with its message.
TEST(TrappeCanyonRun, TheSheriffRidingAloneAgainstTheGangsLosesTheLevel) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    TrappeCanyonRun level(Tactics::SheriffAlone);
    std::string message;
    std::vector<Move> moves = IntoLevel(
        kTrappeCanyon, [&](CTheGameGame& game, CPlayerHost& host) { return level.Step(game, host); });
    moves.push_back(LostPanel(message));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const char* const kLost = "The sheriff is dead. A town needs both its mayor and its lawman.";
    EXPECT_TRUE(InOrder(level.runner.log, {"started 178", "started 185", std::string("lost: ") + kLost}))
        << Joined(level.runner.log);
    EXPECT_EQ(message, kLost);
    EXPECT_FALSE(level.runner.won);
}

// The canyon saved from the pause menu at the second camp's fight, loaded from the start menu of a program
// started again and played on by a fresh player: it comes back at the fight and reaches the same end.
TEST(TrappeCanyonRun, TheCanyonSavedMidwayLoadsBackToTheSameEnd) {
    MenuPlay play;
    PlayTheCampaign(play, 40);
    TrappeCanyonRun first;
    TrappeCanyonRun resumed;
    const auto atTheSecondFight = [](CGameplayScreen& screen) {
        return dynamic_cast<const CWaitCasualtiesStep*>(lesson::WaitingStep(screen, 179)) != nullptr;
    };
    const MidwayMarks marks = SaveMidwayAndPlayOn(
        play, kTrappeCanyon, IntoSideLevelFromTheStartMenu(kLightningBluff, kTrappeCanyon), first, resumed,
        atTheSecondFight, [&](CGameplayScreen& screen) { return atTheSecondFight(screen) ? 1 : 0; });
    EXPECT_EQ(marks.atLoad, 1) << "the canyon comes back at the second camp's fight";
    EXPECT_TRUE(
        InOrder(resumed.runner.log, {"started 182", "finished 179", "started 183", "won", "next level 10"}))
        << Joined(resumed.runner.log);
}

// Lightning Bluff's townswoman sends the sheriff after the mayor; taken, the canyon is won by fair play, and
// the campaign comes back to the town as it was left, where the mayor comes home and pays the law.
TEST(TrappeCanyonRun, TheCanyonsWinTravelsBackIntoLightningBluffAsItWasLeft) {
    MenuPlay play;
    PlayTheCampaign(play, 60);
    TrappeCanyonRun canyon;
    constexpr int32_t kTrip = 132;
    TripFromTown trip(kTrip, kTrappeCanyon,
                      [&canyon](CTheGameGame& game, CPlayerHost& host) { return canyon.Step(game, host); });
    trip.until = [](CGameplayScreen& town) {
        const CTask* back = town.taskManager->FindTask(kTrip);
        return back != nullptr && back->done;
    };
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             game.scenarioSelection.SelectPrimary(kLightningBluff);
             ASSERT_TRUE(game.StartLevel(kLightningBluff));
         }),
         Drive([&trip](CTheGameGame& game, CPlayerHost& host) { return trip.Step(game, host); })},
        [&trip](CTheGameGame& game, CPlayerHost&) {
            // The mayor is home, the player's.
            ASSERT_NE(lesson::OnLevel(game, kLightningBluff), nullptr);
            const CMapCharacter* mayor = lesson::Named(*game.gameplay->map, "mayor");
            ASSERT_NE(mayor, nullptr);
            EXPECT_EQ(mayor->GetOwner(), kOwnerPlayer);
            EXPECT_TRUE(trip.foundAgain);
        });
    EXPECT_TRUE(InOrder(trip.town.log, {"started 132", "next level 13"})) << Joined(trip.town.log);
    EXPECT_TRUE(trip.sideOpenedAfresh);
    EXPECT_TRUE(InOrder(canyon.runner.log, {"started 183", "won", "next level 10"}))
        << Joined(canyon.runner.log);
    ASSERT_TRUE(trip.foundAgain);
    ExpectFoundAsLeft(trip);
    EXPECT_EQ(trip.endedAs.gold - trip.foundAs.gold, 200) << "the mayor pays the law from the town purse";
}
