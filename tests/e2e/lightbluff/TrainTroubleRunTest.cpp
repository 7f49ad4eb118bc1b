#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/ToolsManager.h"
#include "game/map/Train.h"
#include "game/map/TrainManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/lightbluff/TrainTroublePlayer.h"

namespace {

using hoperiver::TownState;
using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::Playing;
using runlog::PlayTheCampaign;

using Tactics = CTrainTroublePlayer::Tactics;

constexpr int32_t kTrains = 12;
constexpr int32_t kLightningBluff = 10;
constexpr int32_t kSlot = 2;
constexpr int32_t kHaltColumn = 64;
constexpr int32_t kTheTrain = 172;
constexpr int32_t kMesaGang = 3;
constexpr int32_t kCampGang = 4;
// Lightning Bluff's task that sends the sheriff down the line.
constexpr int32_t kTrainDelay = 116;
const char* const kLost = "The Sheriff is dead. Try again.";
// The world draws on the process's one random sequence (who a bandit turns on, where a hired gun walks):
// each run begins from the same seed, so that it plays alike whatever ran before it in the program.
constexpr unsigned kSeed = 20261219u;

// The level's runner with its player beside it: the player looks first, then the runner answers and taps.
struct TrainsPlay {
    explicit TrainsPlay(Tactics tactics = Tactics::Fair)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay), player(runner, tactics) {}
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        player.Play(game);
        return runner.Step(game, host);
    }
    CCampaignRunner runner;
    CTrainTroublePlayer player;
};

// The side level begun afresh from the start menu as the town's travel begins it: the campaign stands at
// Lightning Bluff, with the side level played beside it.
std::vector<Move> IntoTheLevel(std::function<bool(CTheGameGame&, CPlayerHost&)> drive) {
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([](CTheGameGame& game) {
                std::srand(kSeed);
                game.scenarioSelection.SelectPrimary(kLightningBluff);
                game.scenarioSelection.SelectSecondary(kTrains);
                ASSERT_TRUE(game.StartLevel(kTrains));
            }),
            Drive(std::move(drive))};
}

// The boulders lying across the line in the cutting west of the town.
int32_t Boulders(const CGameMap& map) {
    int32_t count = 0;
    for (int32_t row = 0; row < map.rows; ++row)
        for (int32_t column = 60; column <= 76; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop != nullptr && prop->type != nullptr && prop->type->blastable != 0 &&
                std::string(prop->type->name).rfind("rock", 0) == 0)
                ++count;
        }
    return count;
}

int32_t Living(const CGameMap& map, int32_t side) {
    int32_t living = 0;
    for (const CMapCharacter* character : map.characters)
        living += character != nullptr && character->GetOwner() == side && !character->IsDead() ? 1 : 0;
    return living;
}

int32_t OfTypeStanding(const CGameMap& map, int32_t type) {
    int32_t count = 0;
    for (const CMapCharacter* character : map.characters)
        count += character != nullptr && character->GetOwner() == 1 && !character->IsDead() &&
                         character->GetTypeIndex() == type
                     ? 1
                     : 0;
    return count;
}

// A signal of the tasks stands on the map as a unit of that name.
bool Signalled(const CGameMap& map, const char* name) {
    for (const CMapCharacter* unit : map.taskUnits)
        if (unit != nullptr && lesson::Is(unit->GetScriptName(), name)) return true;
    return lesson::Named(map, name) != nullptr;
}

template <typename Step>
const Step* WaitingFor(CGameplayScreen& screen, int32_t task) {
    return dynamic_cast<const Step*>(lesson::WaitingStep(screen, task));
}

// Entries beginning so appear in that order, others between them.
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

// The boulders still across the line and the conductor's train waiting for him: the middle of the level.
bool Midway(CGameplayScreen& screen) {
    return WaitingFor<CWaitInZoneStep>(screen, kTheTrain) != nullptr &&
           lesson::Is(WaitingFor<CWaitInZoneStep>(screen, kTheTrain)->zone, "Zone2") &&
           screen.tools->GetToolCount(CToolsManager::kDynamite) > 0 && screen.tools->charges.count == 0 &&
           Boulders(*screen.map) > 0;
}

}  // namespace

// Fair play of the level: the posse takes up the town's gold and hires two guns at the saloon (whose hint the
// tap on it brings), climbs the trail onto the mesa and beats the gang the lookout warns; the store's
// dynamite, unlocked by that, blasts the boulders off the line; the posse rides into the valley where the
// train stands halted, beats the camp's gang, breaks the outhouse open, and the freed conductor's offer of a
// ride wins the level under its statistics and travels back to Lightning Bluff.
TEST(TrainTroubleRun, FairPlayClearsTheLineFreesTheConductorAndRidesHome) {
    MenuPlay play;
    PlayTheCampaign(play, 60);
    TrainsPlay level;
    int32_t bouldersAtStart = -1, bouldersInTheValley = -1;
    int32_t goldBeforeBuying = -1, goldAfterBuying = -1;
    // Each gang's men standing when its count began, and when the next step came.
    int32_t mesaGang = -1, mesaGangAtTheStore = -1, campGang = -1, campGangAtTheOuthouse = -1,
            gunsOnTheMesa = -1;
    bool dynamiteLockedAtStart = false, trainHaltedInTheValley = false, trainLeftAtTheEnd = false;
    std::string statisticsTitle;
    play.Run(
        IntoTheLevel([&](CTheGameGame& game, CPlayerHost& host) {
            if (CGameplayScreen* screen = Playing(game, kTrains)) {
                const CGameMap& map = *screen->map;
                if (bouldersAtStart < 0) {
                    bouldersAtStart = Boulders(map);
                    for (const int8_t tool : screen->levelInfo->lockedTools)
                        dynamiteLockedAtStart = dynamiteLockedAtStart || tool == CToolsManager::kDynamite;
                }
                const int32_t gold = screen->economy->GetAmount(kResourceGold);
                if (screen->tools->GetToolCount(CToolsManager::kDynamite) == 0 && goldAfterBuying < 0)
                    goldBeforeBuying = gold;
                else if (goldAfterBuying < 0)
                    goldAfterBuying = gold;
                if (const auto* zone = WaitingFor<CWaitInZoneStep>(*screen, kTheTrain)) {
                    if (lesson::Is(zone->zone, "Zone4"))
                        gunsOnTheMesa = OfTypeStanding(map, kCharacterTypeGunslinger);
                    if (lesson::Is(zone->zone, "Zone2") && mesaGangAtTheStore < 0)
                        mesaGangAtTheStore = Living(map, kMesaGang);
                }
                if (const auto* count = WaitingFor<CWaitCasualtiesStep>(*screen, kTheTrain)) {
                    if (count->owner == kMesaGang && mesaGang < 0) mesaGang = Living(map, kMesaGang);
                    if (count->owner == kCampGang && campGang < 0) {
                        campGang = Living(map, kCampGang);
                        bouldersInTheValley = Boulders(map);
                    }
                }
                if (WaitingFor<CWaitDestroyedStep>(*screen, kTheTrain) != nullptr &&
                    campGangAtTheOuthouse < 0)
                    campGangAtTheOuthouse = Living(map, kCampGang);
                const CTrain* train =
                    screen->trains != nullptr ? screen->trains->FindTrain("train2") : nullptr;
                const CTask* ride = screen->taskManager->FindTask(173);
                // The locomotive's front stands just short of its stop.
                const int32_t front = train != nullptr ? (train->x >> 8) / map.cellSize : -1;
                if (train != nullptr && ride != nullptr && !ride->accepted &&
                    lesson::Named(map, "conductor") != nullptr)
                    trainHaltedInTheValley =
                        train->atStop && front >= kHaltColumn - 2 && front <= kHaltColumn;
                if (screen->taskText.shown && screen->taskText.kind == TaskTextRequest::kLevelEnd) {
                    statisticsTitle = screen->taskText.text.IsEmpty() ? "" : screen->taskText.text.CStr();
                    trainLeftAtTheEnd = train == nullptr || train->retire || train->hidden;
                }
            }
            return level.Step(game, host);
        }),
        [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = level.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 171", "started 172", "started 175", "started 177", "finished 172",
                              "started 173", "won", "next level " + std::to_string(kLightningBluff)}))
        << Joined(log);
    EXPECT_FALSE(Has(log, "started 176")) << Joined(log);
    EXPECT_EQ(gunsOnTheMesa, 2) << "the saloon hired the guns its hint speaks of";
    EXPECT_TRUE(dynamiteLockedAtStart);
    EXPECT_EQ(mesaGang, 5) << "the lookout ran to warn the mesa gang";
    EXPECT_LE(mesaGangAtTheStore, mesaGang - 4) << "the store's dynamite came with the mesa gang's count";
    EXPECT_GT(bouldersAtStart, 0);
    EXPECT_EQ(bouldersInTheValley, 0) << "the posse reached the valley only through the blasted cutting";
    EXPECT_GE(goldBeforeBuying, 50) << "the caches' gold paid for the charges";
    EXPECT_EQ(goldBeforeBuying - goldAfterBuying, 50) << "one charge bought from the nobody's store";
    EXPECT_EQ(level.player.charges, 1);
    EXPECT_EQ(campGang, 9);
    EXPECT_LE(campGangAtTheOuthouse, campGang - 5);
    EXPECT_TRUE(trainHaltedInTheValley) << "the train stood at its halt until the conductor came";
    EXPECT_TRUE(trainLeftAtTheEnd);
    EXPECT_EQ(statisticsTitle, "West of Lightning Bluff");
    EXPECT_TRUE(BeginInOrder(level.player.done, {"gold", "hire gun", "to Zone4", "fight 3", "buy dynamite",
                                                 "blast", "to Zone2", "fight 4", "break outhouse"}))
        << Joined(level.player.done);
}

// The sheriff sent up the trail alone, his deputies left in town: the mesa gang the lookout warns shoots him
// down, and the level is lost on its panel with its message.
TEST(TrainTroubleRun, TheSheriffSentAloneAgainstTheMesaGangLosesTheLevel) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    TrainsPlay level(Tactics::SheriffAlone);
    std::string lostText;
    std::vector<Move> moves = IntoTheLevel([&](CTheGameGame& game, CPlayerHost& host) {
        level.Step(game, host);
        return level.runner.lost;
    });
    moves.push_back(WaitFor([&](CTheGameGame& game) {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel == nullptr || panel->IsFadingIn() || std::string(panel->GetName()) != "dlgLost")
            return false;
        if (auto* text = dynamic_cast<CUiText*>(panel->FindElement("txtLostText")))
            lostText = text->caption.IsEmpty() ? "" : text->caption.CStr();
        return true;
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_TRUE(InOrder(level.runner.log, {"started 172", "started 176", std::string("lost: ") + kLost}))
        << Joined(level.runner.log);
    EXPECT_EQ(lostText, kLost);
    EXPECT_FALSE(level.runner.won);
    EXPECT_TRUE(BeginInOrder(level.player.done, {"sheriff alone up", "sheriff alone fight 3"}))
        << Joined(level.player.done);
}

// Played fairly to its middle (the mesa gang beaten, a charge bought, the boulders still on the line) and
// saved into a slot from the pause menu, the level loads back from the start menu of a program started
// again at the step it was saved at, and a fresh player takes it on to the same end as an unbroken run: the
// win, and the travel back to Lightning Bluff.
TEST(TrainTroubleRun, SavedMidwayFromThePauseMenuItLoadsBackToTheSameEnd) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    TrainsPlay first;
    int32_t stepAtSave = -1;
    bool stopped = false;
    // At the middle the player stops giving orders, closes what the last one left open, and saves.
    std::vector<Move> moves = IntoTheLevel([&](CTheGameGame& game, CPlayerHost& host) {
        CGameplayScreen* screen = Playing(game, kTrains);
        const bool idle = screen != nullptr && !first.runner.Answering(game) && !first.runner.hand.Busy();
        // The charge in hand, before the player lays it.
        stopped = stopped || (idle && Midway(*screen));
        if (!stopped) first.player.Play(game);
        first.runner.Step(game, host);
        if (!stopped || !idle || first.runner.hand.Busy()) return false;
        if (screen->openPanel == nullptr) return true;
        first.runner.hand.Deselect();
        return false;
    });
    // The world stands still under the pause menu: the level is saved as it is seen there.
    const Move seen = Look([&](CTheGameGame& game) {
        if (CGameplayScreen* screen = Playing(game, kTrains))
            stepAtSave = screen->taskManager->FindTask(kTheTrain)->currentStep;
    });
    SaveFromThePauseMenu(moves, seen);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(kSlot)); });
    ASSERT_GT(stepAtSave, 0);
    EXPECT_FALSE(Has(first.runner.log, "won"));

    TrainsPlay resumed;
    int32_t stepAtLoad = -1, bouldersAtLoad = -1;
    play.Run(LoadFromTheStartMenu([&](CTheGameGame& game, CPlayerHost& host) {
                 CGameplayScreen* screen = stepAtLoad < 0 ? Playing(game, kTrains) : nullptr;
                 if (screen != nullptr) {
                     stepAtLoad = screen->taskManager->FindTask(kTheTrain)->currentStep;
                     bouldersAtLoad = Boulders(*screen->map);
                 }
                 return resumed.Step(game, host);
             }),
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(stepAtLoad, stepAtSave) << "the level comes back at the step it was saved at";
    EXPECT_GT(bouldersAtLoad, 0);
    const std::vector<std::string>& log = resumed.runner.log;
    EXPECT_TRUE(InOrder(log, {"finished 172", "won", "next level " + std::to_string(kLightningBluff)}))
        << Joined(log);
    EXPECT_TRUE(BeginInOrder(resumed.player.done, {"blast", "to Zone2", "fight 4", "break outhouse"}))
        << Joined(resumed.player.done);
}

// Lightning Bluff sends its sheriff down the line (its train task travels here), the level is won by fair
// play, and the town comes back as it was left: its stores, people, buildings and every other task where
// they stood, the travelling task at the step after its travel, which then runs the first train through the
// town, sets "t_trouble_done" and "trainsrun", and has the conductor say his line.
TEST(TrainTroubleRun, TheWinTravelsBackToLightningBluffAsItWasLeft) {
    MenuPlay play;
    PlayTheCampaign(play, 60);
    CCampaignRunner town(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    TrainsPlay level;
    CCampaignRunner back(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    TownState left, found;
    int32_t travelStep = -1, offerFrames = 0, lineFrames = 0;
    bool resumed = false, trainRunsInTown = false, signalsSet = false, conductorCame = false;
    std::vector<std::string> opened;
    const auto opening = [&opened](CTheGameGame& game) {
        CGameplayScreen* screen = game.gameplay;
        if (screen == nullptr || screen->IsLoading() || screen->taskManager == nullptr) return;
        const std::string seen =
            std::to_string(screen->levelIndex) + (screen->resuming ? " resumed" : " fresh");
        if (opened.empty() || opened.back() != seen) opened.push_back(seen);
    };
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             std::srand(kSeed);
             game.scenarioSelection.SelectPrimary(kLightningBluff);
             ASSERT_TRUE(game.StartLevel(kLightningBluff));
         }),
         // The town up to its train task's travel. Its story up to the missing train (the station bought and
         // repaired, a sheriff hired) is the town's own play: the oracle starts the train task and ends its
         // wait for a sheriff; the reverend's offer is answered by a tap, as every line is.
         Drive([&](CTheGameGame& game, CPlayerHost& host) {
             opening(game);
             if (CGameplayScreen* screen = Playing(game, kLightningBluff)) {
                 CTask* delay = screen->taskManager->FindTask(kTrainDelay);
                 if (delay != nullptr && !delay->accepted && !screen->taskText.shown)
                     delay->SetAccepted(true);
                 // The reverend, who makes the offer, is the player's only once the town's story has begun.
                 if (delay != nullptr && delay->accepted && !delay->offerDone && !screen->taskText.shown &&
                     ++offerFrames > 300)
                     delay->offerDone = true;
                 if (delay != nullptr && delay->offerDone && delay->currentStep >= 0 &&
                     delay->currentStep < delay->steps.count) {
                     if (auto* wait = dynamic_cast<CWaitObjectsStep*>(delay->steps[delay->currentStep]))
                         wait->done = true;
                     if (dynamic_cast<CTravelStep*>(delay->steps[delay->currentStep]) != nullptr)
                         travelStep = delay->currentStep;
                 }
                 left = TownState::Of(*screen);
             }
             return town.Step(game, host);
         }),
         Drive([&](CTheGameGame& game, CPlayerHost& host) {
             opening(game);
             return level.Step(game, host);
         }),
         Drive([&](CTheGameGame& game, CPlayerHost& host) {
             opening(game);
             if (CGameplayScreen* screen = Playing(game, kLightningBluff)) {
                 if (!resumed) {
                     resumed = true;
                     found = TownState::Of(*screen);
                 }
                 const CTrain* train =
                     screen->trains != nullptr ? screen->trains->FindTrain("train2") : nullptr;
                 trainRunsInTown = trainRunsInTown || (train != nullptr && !train->waiting && !train->hidden);
                 signalsSet = signalsSet || (Signalled(*screen->map, "t_trouble_done") &&
                                             Signalled(*screen->map, "trainsrun"));
                 const CTask* delay = screen->taskManager->FindTask(kTrainDelay);
                 // The conductor speaks where the station stands, which the town's own play would have
                 // uncovered: his line under the fog is heard, as the oracle's stand-in hears it.
                 if (delay != nullptr && delay->currentStep >= 0 && delay->currentStep < delay->steps.count) {
                     auto* line = dynamic_cast<CDialogueStep*>(delay->steps[delay->currentStep]);
                     if (line != nullptr && line->speaker != nullptr && !line->speaker->HasSpeechBubble() &&
                         !line->speaker->IsBubbleAnswered() && !line->shown && ++lineFrames > 300) {
                         line->speaker->AnswerSpeechBubble();
                     }
                 }
                 back.Step(game, host);
                 conductorCame = conductorCame || lesson::Named(*screen->map, "conductor") != nullptr;
                 return delay != nullptr && delay->done && trainRunsInTown;
             }
             back.Step(game, host);
             return false;
         })},
        [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(opened, (std::vector<std::string>{"10 fresh", "12 fresh", "10 resumed"})) << Joined(opened);
    EXPECT_EQ(town.nextLevel, kTrains) << Joined(town.log);
    EXPECT_TRUE(InOrder(level.runner.log, {"finished 172", "won", "next level 10"}))
        << Joined(level.runner.log);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(found.gold, left.gold);
    EXPECT_EQ(found.wood, left.wood);
    EXPECT_EQ(found.food, left.food);
    EXPECT_EQ(found.buildings, left.buildings);
    EXPECT_EQ(found.characters, left.characters);
    EXPECT_EQ(found.lockedTools, left.lockedTools);
    ASSERT_EQ(found.tasks.size(), left.tasks.size());
    for (size_t t = 0; t < found.tasks.size(); ++t) {
        const TownState::TaskState& was = left.tasks[t];
        const TownState::TaskState& is = found.tasks[t];
        ASSERT_EQ(is.id, was.id);
        if (is.id == kTrainDelay) {
            EXPECT_EQ(is.step, travelStep + 1) << "the train task goes on after its travel";
            continue;
        }
        // The last look at the town was a frame before the task update that travelled, in which a task may
        // have begun or gone a step on.
        const bool oneUpdateOn =
            (is.accepted == was.accepted || is.step == 0) && is.step - was.step <= 1 && is.step >= was.step;
        EXPECT_TRUE(is == was || oneUpdateOn)
            << "task " << is.id << " left at step " << was.step << ", found at step " << is.step;
    }
    EXPECT_TRUE(signalsSet);
    EXPECT_TRUE(trainRunsInTown) << "the first train runs through the town";
    EXPECT_TRUE(conductorCame) << Joined(back.log);
    EXPECT_TRUE(Has(back.log, "finished " + std::to_string(kTrainDelay))) << Joined(back.log);
}
