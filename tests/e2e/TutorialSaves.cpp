// Leaves a saved game in a folder from which the real program reaches a later level the way a player does:
// the campaign is played on the headless host by the oracle up to the last moment before the level that
// leads there leaves for the one asked for, and the program is closed there, which writes the level into the
// resume slot. The program started over that folder continues the level, shows its last lines (and its win),
// and opens the level asked for fresh, with its introduction and its first lines.
//
// A tutorial is reached from a new game, from the line before the previous tutorial's win. The Hope River
// town (level 3) is reached the same way, through the third tutorial's win and the territory map. Its side
// levels are reached from the town begun afresh, at the task that travels to each (level 8 from level 7);
// the town is left where its travelling task has nothing more to do than what runs on its own: its last
// lines, which speak without a bubble, and the travel.
//
// Paradise Falls (level 17) is reached from Lightning Bluff begun afresh: the oracle stands in for that whole
// chapter by giving the player the banker's winning offer at once, accepted, and the town is left just
// before the win, which shows its closing words and goes on through the territory map.
//
// Train Trouble (level 12), which Lightning Bluff's train task opens, the bank, the irrigation and the hunt
// (levels 11, 14 and 16), which its other offers open, and the levels Paradise Falls opens
// (the fertilizer haul, the posse's trail, the bank job and the secret bridges, levels 18 to 21), and the
// flooded Paradise Falls and the final showdown (levels 23 and 25), are begun directly, as those towns'
// offers begin them, and saved at their own first line; the program continued shows that line, or puts up its
// speaker's bubble, again. Train Trouble may be saved in the middle of its play instead, played fairly up to
// the fight at the gang's camp, when "fight" follows the screen, and so may the flood, played fairly until
// its first barrel is filled, when "barrels" follows it, and the final showdown, played fairly until its
// posse is raised and its guns ride out for the north ramp, when "climb" follows it. Every other level (the
// first tutorial, Lightning Bluff, and the chapters' later levels) is begun directly too, as a level of its
// own, and saved at the first line any of its tasks shows; Copperhead Canyon (level 24) may be saved instead
// once it is played fairly up to its bridge laid, when "bridge" follows the screen. The Hope River town may
// be saved instead come back from the rock hound's trip, when "back" follows the screen: the town begun
// afresh and the chapter played by its players, every side trip taken as it comes, until the town is resumed
// after the rubble.
//
// Beside the saved game it writes lead_in: the number of dialogs the saved level shows before it leaves, and
// 1 when the territory map comes between, else 0; and, for a level begun directly, a third number, 1.
// Usage: tutorial_saves <level to reach next: 0 to 26, or 10n> <save folder>
// [<screen, 240x320 or 480x640> [fight | barrels | bridge | back | climb]]; 10n leaves Lightning Bluff saved
// while its north is being mended, to be continued directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HostSettings.h"
#include "game/app/TheGameGame.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/LevelTable.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/hoperiver/BridgePlayer.h"
#include "tests/e2e/hoperiver/ChickenRunPlayer.h"
#include "tests/e2e/hoperiver/FireTutorialPlayer.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/hoperiver/HopeRiverTownPlayer.h"
#include "tests/e2e/hoperiver/PeddlersCanyonPlayer.h"
#include "tests/e2e/hoperiver/RubblePlayer.h"
#include "tests/e2e/lastchapters/BanditTraitorPlayer.h"
#include "tests/e2e/lastchapters/FinalShowdownPlayer.h"
#include "tests/e2e/lastchapters/ParadiseFloodPlayer.h"
#include "tests/e2e/lightbluff/LightningBluffChapter.h"
#include "tests/e2e/lightbluff/TrainTroublePlayer.h"
#include "tests/e2e/paradisefalls/ParadiseFallsPlayer.h"

namespace {

// The task that carries each tutorial's lesson, by level.
constexpr int32_t kLessons[] = {0, 10};
constexpr int32_t kLastTutorial = 2;
constexpr int32_t kLastReachable = hoperiver::kChickenRun;
constexpr int32_t kParadiseFalls = 17;
// Lightning Bluff's winning task, whose win goes on to Paradise Falls.
constexpr int32_t kBluffWin = 168;
// The levels begun directly, as the town beside them (Lightning Bluff, Paradise Falls) begins them, and the
// task each opens with.
constexpr struct {
    int32_t level;
    int32_t opening;
    int32_t town;
} kDirectLevels[] = {{11, 205, hoperiver::kLightningBluff},
                     {12, 172, hoperiver::kLightningBluff},
                     {13, 178, hoperiver::kLightningBluff},
                     {14, 186, hoperiver::kLightningBluff},
                     {15, 189, hoperiver::kLightningBluff},
                     {16, 210, hoperiver::kLightningBluff},
                     {18, 270, kParadiseFalls},
                     {19, 251, kParadiseFalls},
                     {20, 259, kParadiseFalls},
                     {21, 360, kParadiseFalls},
                     {23, 297, 23},
                     {25, 337, 25}};

int32_t OpeningOf(int32_t level) {
    for (const auto& direct : kDirectLevels)
        if (direct.level == level) return direct.opening;
    return -1;
}

// Any other level that neither the campaign's run to it nor a town's offer above reaches is begun directly
// as a level of its own, and saved at the first line any of its tasks shows.
int32_t TownOf(int32_t level) {
    for (const auto& direct : kDirectLevels)
        if (direct.level == level) return direct.town;
    return level;
}

bool ReachedByTheCampaign(int32_t level) {
    return level == kParadiseFalls || (level >= 1 && level <= kLastReachable);
}

bool BegunDirectly(int32_t level) {
    return OpeningOf(level) >= 0 || !ReachedByTheCampaign(level);
}

int32_t nextLevel = 0;
// "10n": Lightning Bluff begun directly and saved once the north is the town's and being mended.
bool northOfTheBluff = false;
// "fight": Train Trouble saved in the middle of its play instead, the posse in the fight at the gang's camp;
// "bridge": Copperhead Canyon saved once its bridge is laid, the sheriff and the boss at the crossing.
// "barrels": the flood saved with its first barrel filled.
// "climb": the final showdown saved with its posse raised, its guns riding out of town for the north ramp.
// "back": the Hope River town saved come back from the rubble.
std::string moment;
std::string saveFolder;
int32_t screenWidth = CHostSettings::DefaultScreenWidth;
int32_t screenHeight = CHostSettings::DefaultScreenHeight;

// The level from which the one asked for is reached.
int32_t LevelBefore(int32_t level) {
    if (level == kParadiseFalls) return hoperiver::kLightningBluff;
    if (level <= hoperiver::kTown) return level - 1;
    return level == hoperiver::kPeddlersCanyon2 ? hoperiver::kPeddlersCanyon : hoperiver::kTown;
}

int32_t WinStep(const CTask& lesson) {
    for (int32_t i = 0; i < lesson.steps.count; ++i)
        if (dynamic_cast<const CWinLevelStep*>(lesson.steps[i]) != nullptr) return i;
    return -1;
}

int32_t TravelStep(const CTask& task, int32_t level) {
    for (int32_t i = 0; i < task.steps.count; ++i) {
        const auto* travel = dynamic_cast<const CTravelStep*>(task.steps[i]);
        if (travel != nullptr && LevelOfMapKey(travel->mapKey) == level) return i;
    }
    return -1;
}

// A line that shows without waiting for a tap on a bubble, also when the level is continued.
bool SpeaksAtOnce(const CTaskStep* step) {
    const auto* line = dynamic_cast<const CDialogueStep*>(step);
    return line != nullptr && (!line->needsClick || line->speakerName == nullptr);
}

// True when every step from `from` up to the travel runs on its own; the dialogs among them are counted.
bool RunsOnItsOwnUpTo(const CTask& task, int32_t from, int32_t travel, int32_t& dialogs) {
    dialogs = 0;
    for (int32_t i = from; i < travel; ++i) {
        const CTaskStep* step = task.steps[i];
        if (dynamic_cast<const CDialogueStep*>(step) != nullptr) {
            if (!SpeaksAtOnce(step)) return false;
            ++dialogs;
        } else if (dynamic_cast<const CWinLevelStep*>(step) != nullptr) {
            ++dialogs;
        } else if (std::string(TaskStepKindName(step->StepKind())).rfind("Wait", 0) == 0) {
            return false;
        }
    }
    return true;
}

// Plays the campaign by the oracle until the level before the one asked for stands at its last moment. On the
// way to a tutorial the runners play one per level, as the campaign opens each; on the way to the chapter the
// chapter's oracle plays, which also pays the third tutorial's loan and stands in for the town's player.
class StopBeforeTheLevel {
public:
    bool Reached(CTheGameGame& game) {
        if (nextLevel == kParadiseFalls) return BeforeTheBluffsWin(game);
        if (AtTheLastMoment(game)) return true;
        if (nextLevel >= hoperiver::kTown) {
            chapter.Step(game);
            return false;
        }
        if (runners.empty() || runners.back()->nextLevel >= 0)
            runners.push_back(
                std::make_unique<CCampaignRunner>(CampaignTaskScript, CCampaignRunner::Mode::Oracle));
        runners.back()->Step(game);
        return false;
    }

    // The dialogs the saved level shows before it leaves.
    int32_t leadIn = 0;

private:
    // Once the town's introduction is read, the banker's offer is taken; its win is the next step, which the
    // saved level runs when it is continued.
    bool BeforeTheBluffsWin(CTheGameGame& game) {
        CGameplayScreen* screen = game.gameplay;
        if (screen == nullptr || screen->IsLoading() || screen->levelIndex != hoperiver::kLightningBluff ||
            screen->taskManager == nullptr)
            return false;
        if (screen->taskTextDialog != nullptr || screen->taskText.shown) {
            if (runners.empty())
                runners.push_back(
                    std::make_unique<CCampaignRunner>(CampaignTaskScript, CCampaignRunner::Mode::Oracle));
            runners.back()->Step(game);
            return false;
        }
        CTask* win = screen->taskManager->FindTask(kBluffWin);
        if (win == nullptr) return false;
        win->SetAccepted(true);
        win->offerDone = true;
        // The dialogs the continued level shows before the territory map: its closing words.
        leadIn = 1;
        return true;
    }

    bool AtTheLastMoment(CTheGameGame& game) {
        const int32_t level = LevelBefore(nextLevel);
        CGameplayScreen* screen = game.gameplay;
        if (screen == nullptr || screen->IsLoading() || screen->levelIndex != level ||
            screen->taskManager == nullptr)
            return false;
        if (nextLevel <= kLastTutorial) {
            // The line before the lesson's win, then the statistics and the closing words.
            const CTask* lesson = screen->taskManager->FindTask(kLessons[level]);
            if (lesson == nullptr || !lesson->accepted) return false;
            const int32_t win = WinStep(*lesson);
            leadIn = 3;
            return win > 0 && lesson->currentStep == win - 1 && screen->taskText.shown;
        }
        for (const CTask* task : screen->taskManager->tasks) {
            if (task == nullptr || !task->accepted || task->done || !task->offerDone) continue;
            const int32_t travel = TravelStep(*task, nextLevel);
            const int32_t step = task->currentStep;
            if (travel < 0 || step > travel) continue;
            // Either the travel itself comes next, or a line stands on the screen after which all runs on
            // its own.
            const bool waitsToTravel = step == travel && !screen->taskText.shown;
            const bool lastLines = step < travel && screen->taskText.shown && SpeaksAtOnce(task->steps[step]);
            if ((waitsToTravel || lastLines) && RunsOnItsOwnUpTo(*task, step, travel, leadIn)) return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<CCampaignRunner>> runners;
    hoperiver::CChapterPlay chapter;
};

}  // namespace

bool SaysItsLine(const CTask* task) {
    return task != nullptr && task->accepted && task->currentStep >= 0 &&
           task->currentStep < task->steps.count &&
           dynamic_cast<const CDialogueStep*>(task->steps[task->currentStep]) != nullptr;
}

// A level begun directly is played by the oracle up to the first line of its opening task on the screen (of
// any of its tasks, for a level without a named opening). One whose tasks say nothing is saved once it has
// played a while with nothing over it.
bool AtTheFirstLine(CTheGameGame& game, CCampaignRunner& runner) {
    static int32_t quietFrames = 0;
    CGameplayScreen* screen = game.gameplay;
    if (screen != nullptr && !screen->IsLoading() && screen->levelIndex == nextLevel &&
        screen->taskManager != nullptr) {
        if (screen->taskText.shown) {
            if (OpeningOf(nextLevel) >= 0) {
                if (SaysItsLine(screen->taskManager->FindTask(OpeningOf(nextLevel)))) return true;
            } else {
                for (const CTask* task : screen->taskManager->tasks)
                    if (SaysItsLine(task)) return true;
            }
        }
        constexpr int32_t kQuietFrames = 600;
        quietFrames = screen->taskTextDialog == nullptr && !screen->taskText.shown ? quietFrames + 1 : 0;
        if (OpeningOf(nextLevel) < 0 && quietFrames > kQuietFrames) return true;
    }
    runner.Step(game);
    return false;
}

// Lightning Bluff played by its north's player, the south stood in for, until the north handed over is
// being mended.
void SaveTheNorthBeingMended() {
    MenuPlay play(screenWidth, screenHeight);
    play.settings.saveFolder = (saveFolder + "/").c_str();
    play.settings.lockPath = (saveFolder + "/dustvale.lock").c_str();
    play.taskScripts = CampaignTaskScript;
    play.timeLimit = 120 * 60 * 1000;
    lightbluff::CLightningBluffPlay players(lightbluff::CLightningBluffPlay::Scope::North);
    hoperiver::CChapterPlay chapter(players.Make(), lightbluff::kTown);
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             game.scenarioSelection.SelectPrimary(lightbluff::kTown);
             ASSERT_TRUE(game.StartLevel(lightbluff::kTown));
         }),
         Drive([&](CTheGameGame& game, CPlayerHost& host) {
             chapter.Step(game, host);
             const std::vector<std::string>& done = players.done[lightbluff::kTown];
             const bool mending = std::count(done.begin(), done.end(), "repair northhotel1") > 0;
             return mending && !chapter.Runner().Answering(game) && !chapter.Runner().hand.Busy();
         })},
        [](CTheGameGame& game, CPlayerHost&) {
            ASSERT_NE(game.gameplay, nullptr);
            EXPECT_EQ(game.gameplay->levelIndex, lightbluff::kTown);
        });
    EXPECT_TRUE(FileExists(saveFolder + "/saveresume.dat"));
    FILE* leadIn = std::fopen((saveFolder + "/lead_in").c_str(), "w");
    ASSERT_NE(leadIn, nullptr);
    std::fprintf(leadIn, "0 0 1\n");
    std::fclose(leadIn);
}

// Train Trouble played fairly from its start until the posse fights the camp's gang, a rider within a few
// cells of its men: the program closed there keeps the fight in the resume slot, going on when continued.
bool AtTheCampFight(CTheGameGame& game, CCampaignRunner& runner, CTrainTroublePlayer& player,
                    CPlayerHost& host) {
    player.Play(game);
    runner.Step(game, host);
    CGameplayScreen* screen = lesson::OnLevel(game, nextLevel);
    if (screen == nullptr || screen->taskText.shown || runner.Answering(game)) return false;
    const auto* count = dynamic_cast<const CWaitCasualtiesStep*>(lesson::WaitingStep(*screen, 172));
    if (count == nullptr || count->owner != kOwnerFirstSide + 2) return false;
    const int64_t near = int64_t{4} * screen->map->cellSize;
    for (const CMapCharacter* rider : screen->map->characters) {
        if (rider == nullptr || rider->IsDead() || rider->GetOwner() != kOwnerPlayer) continue;
        for (const CMapCharacter* man : screen->map->characters) {
            if (man == nullptr || man->IsDead() || man->GetOwner() != count->owner) continue;
            const int64_t dx = rider->CentreX() - man->CentreX(), dy = rider->CentreY() - man->CentreY();
            if (dx * dx + dy * dy <= near * near) return true;
        }
    }
    return false;
}

// Copperhead Canyon played fairly from its start until its bridge is laid across the river, the posse and the
// boss at the crossing, before they are sent over.
bool AtTheBridge(CTheGameGame& game, CCampaignRunner& runner, CBanditTraitorPlayer& player,
                 CPlayerHost& host) {
    const bool laying = !player.done.empty() && player.done.back() == "lay the bridge";
    if (!laying) player.Play(game);
    runner.Step(game, host);
    CGameplayScreen* screen = lesson::OnLevel(game, nextLevel);
    if (!laying || screen == nullptr || screen->taskText.shown || runner.Answering(game) ||
        runner.hand.Busy())
        return false;
    const CToolsManager& tools = *screen->tools;
    return tools.GetToolCount(CToolsManager::kBridge) == 0 && tools.bridgeJobs.count == 0;
}

// The flood played fairly from its start until one of its barrels is filled, between two of the player's
// gestures: the program closed there keeps the town at work in the resume slot.
bool ABarrelFilled(CTheGameGame& game, CCampaignRunner& runner, CParadiseFloodPlayer& player,
                   CPlayerHost& host) {
    player.Play(game);
    runner.Step(game, host);
    CGameplayScreen* screen = lesson::OnLevel(game, nextLevel);
    if (screen == nullptr || screen->taskText.shown || runner.Answering(game) || runner.hand.Busy())
        return false;
    for (const int32_t barrel : {301, 302, 303}) {
        const CTask* task = screen->taskManager->FindTask(barrel);
        if (task != nullptr && task->done) return true;
    }
    return false;
}

// The final showdown played fairly from its start until the posse is raised and its guns ride out past the
// town's east end for the north ramp, between two of the player's gestures.
bool ThePosseRidesOut(CTheGameGame& game, CCampaignRunner& runner, CFinalShowdownPlayer& player,
                      CPlayerHost& host) {
    player.Play(game);
    runner.Step(game, host);
    CGameplayScreen* screen = lesson::OnLevel(game, nextLevel);
    if (screen == nullptr || screen->taskText.shown || runner.Answering(game) || runner.hand.Busy() ||
        std::find(player.done.begin(), player.done.end(), "north peak") == player.done.end())
        return false;
    const CGameMap& map = *screen->map;
    for (const CMapCharacter* man : map.characters)
        if (man != nullptr && !man->IsDead() && man->GetOwner() == kOwnerPlayer &&
            man->GetTypeIndex() == kCharacterTypeGunslinger && lesson::CentreOf(*man).x / map.cellSize >= 50)
            return true;
    return false;
}

// Paradise Falls played fairly from its start until its town has grown to its bank, between two of the
// player's gestures.
bool TheTownGrown(CTheGameGame& game, CCampaignRunner& runner, CParadiseFallsPlayer& player,
                  CPlayerHost& host) {
    player.Play(game);
    runner.Step(game, host);
    CGameplayScreen* screen = lesson::OnLevel(game, nextLevel);
    if (screen == nullptr || screen->taskText.shown || runner.Answering(game) || runner.hand.Busy())
        return false;
    const CBuilding* bank = lesson::PlayersBuilding(*screen->map, kBuildingTypeBank);
    return bank != nullptr && bank->GetState() != kBuildingUnderConstruction;
}

// The chapter's players, each level's beside its runner.
std::vector<hoperiver::CChapterPlay::Player> ChapterPlayers(int32_t level, CCampaignRunner& runner) {
    const auto keep = [](auto player) -> hoperiver::CChapterPlay::Player {
        return [player](CTheGameGame& game) { player->Play(game); };
    };
    switch (level) {
        case hoperiver::kTown:
            return {keep(std::make_shared<CHopeRiverTownPlayer>(runner))};
        case hoperiver::kFireLesson:
            return {keep(std::make_shared<CFireTutorialPlayer>(runner))};
        case hoperiver::kRubble:
            return {keep(std::make_shared<CRubblePlayer>(runner))};
        case hoperiver::kBridge:
            return {keep(std::make_shared<CBridgePlayer>(runner))};
        case hoperiver::kPeddlersCanyon:
        case hoperiver::kPeddlersCanyon2:
            return {keep(std::make_shared<CPeddlersCanyonPlayer>(runner))};
        case hoperiver::kChickenRun:
            return {keep(std::make_shared<CChickenRunPlayer>(runner))};
        default:
            return {};
    }
}

// The Hope River town begun afresh and its chapter played by its players until the town is back from the
// rubble, the rock hound's task over and the town's player between two gestures.
void SaveTheTownBackFromATrip() {
    MenuPlay play(screenWidth, screenHeight);
    play.settings.saveFolder = (saveFolder + "/").c_str();
    play.settings.lockPath = (saveFolder + "/dustvale.lock").c_str();
    play.taskScripts = CampaignTaskScript;
    play.timeLimit = 120 * 60 * 1000;
    play.keptFrames = 2;
    hoperiver::CChapterPlay chapter(ChapterPlayers);
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             game.scenarioSelection.SelectPrimary(hoperiver::kTown);
             ASSERT_TRUE(game.StartLevel(hoperiver::kTown));
         }),
         Drive([&chapter](CTheGameGame& game, CPlayerHost& host) {
             if (chapter.Step(game, host)) return true;
             CGameplayScreen* screen = lesson::OnLevel(game, hoperiver::kTown);
             if (screen == nullptr || !screen->resuming || screen->taskText.shown ||
                 chapter.Runner().Answering(game) || chapter.Runner().hand.Busy())
                 return false;
             const CTask* rubble = screen->taskManager->FindTask(53);
             return rubble != nullptr && rubble->done;
         })},
        [](CTheGameGame& game, CPlayerHost&) {
            ASSERT_NE(game.gameplay, nullptr);
            EXPECT_EQ(game.gameplay->levelIndex, hoperiver::kTown);
        });
    EXPECT_TRUE(FileExists(saveFolder + "/saveresume.dat"));
    FILE* leadIn = std::fopen((saveFolder + "/lead_in").c_str(), "w");
    ASSERT_NE(leadIn, nullptr);
    std::fprintf(leadIn, "0 0 1\n");
    std::fclose(leadIn);
}

TEST(TutorialSaves, TheLevelBeforeTheNextIsSavedAtItsLastMoment) {
    if (northOfTheBluff) {
        SaveTheNorthBeingMended();
        return;
    }
    if (moment == "back" && nextLevel == hoperiver::kTown) {
        SaveTheTownBackFromATrip();
        return;
    }
    const bool grown = moment == "grown" && nextLevel == 17;
    if (BegunDirectly(nextLevel) || grown) {
        MenuPlay play(screenWidth, screenHeight);
        play.settings.saveFolder = (saveFolder + "/").c_str();
        play.settings.lockPath = (saveFolder + "/dustvale.lock").c_str();
        play.taskScripts = CampaignTaskScript;
        const bool fight = moment == "fight" && nextLevel == 12;
        const bool bridge = moment == "bridge" && nextLevel == 24;
        const bool barrels = moment == "barrels" && nextLevel == 23;
        const bool climb = moment == "climb" && nextLevel == 25;
        // The canyon's bridge comes late in its play, the flood's first barrel a while into it, the grown
        // town and the showdown's posse later still.
        play.timeLimit = (grown ? 180 : bridge || climb ? 120 : barrels ? 60 : 10) * 60 * 1000;
        // An hour and more of play: only the last frames are kept.
        if (grown || climb) play.keptFrames = 2;
        CCampaignRunner runner(CampaignTaskScript, fight || bridge || barrels || grown || climb
                                                       ? CCampaignRunner::Mode::FairPlay
                                                       : CCampaignRunner::Mode::Oracle);
        CTrainTroublePlayer player(runner);
        CBanditTraitorPlayer canyon(runner);
        CParadiseFloodPlayer flood(runner);
        CParadiseFallsPlayer valley(runner);
        CFinalShowdownPlayer showdown(runner);
        // The old farmer's trip and the stairs under the rock are turned down: the town stays in the valley.
        if (grown) runner.declined = {231, 250};
        Move toTheMoment = WaitFor([&runner](CTheGameGame& game) { return AtTheFirstLine(game, runner); });
        if (fight)
            toTheMoment = Drive([&](CTheGameGame& game, CPlayerHost& host) {
                return AtTheCampFight(game, runner, player, host);
            });
        if (barrels)
            toTheMoment = Drive([&](CTheGameGame& game, CPlayerHost& host) {
                return ABarrelFilled(game, runner, flood, host);
            });
        if (bridge)
            toTheMoment = Drive([&](CTheGameGame& game, CPlayerHost& host) {
                return AtTheBridge(game, runner, canyon, host);
            });
        if (grown)
            toTheMoment = Drive([&](CTheGameGame& game, CPlayerHost& host) {
                return TheTownGrown(game, runner, valley, host);
            });
        if (climb)
            toTheMoment = Drive([&](CTheGameGame& game, CPlayerHost& host) {
                return ThePosseRidesOut(game, runner, showdown, host);
            });
        play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                  Look([grown](CTheGameGame& game) {
                      // The seed the level's run tests play it from.
                      std::srand(20261219u);
                      game.scenarioSelection.SelectPrimary(TownOf(nextLevel));
                      if (!grown) game.scenarioSelection.SelectSecondary(nextLevel);
                      ASSERT_TRUE(game.StartLevel(nextLevel));
                  }),
                  toTheMoment},
                 [](CTheGameGame& game, CPlayerHost&) {
                     ASSERT_NE(game.gameplay, nullptr);
                     EXPECT_EQ(game.gameplay->levelIndex, nextLevel);
                 });
        EXPECT_TRUE(FileExists(saveFolder + "/saveresume.dat"));
        FILE* leadIn = std::fopen((saveFolder + "/lead_in").c_str(), "w");
        ASSERT_NE(leadIn, nullptr);
        std::fprintf(leadIn, "0 0 1\n");
        std::fclose(leadIn);
        return;
    }
    MenuPlay play(screenWidth, screenHeight);
    play.settings.saveFolder = (saveFolder + "/").c_str();
    play.settings.lockPath = (saveFolder + "/dustvale.lock").c_str();
    play.taskScripts = CampaignTaskScript;
    play.timeLimit = 120 * 60 * 1000;
    StopBeforeTheLevel stop;
    std::vector<Move> moves;
    if (nextLevel == kParadiseFalls) {
        // Lightning Bluff begun afresh, as the territory map opens it.
        moves = {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                 Look([](CTheGameGame& game) {
                     game.scenarioSelection.SelectPrimary(hoperiver::kLightningBluff);
                     ASSERT_TRUE(game.StartLevel(hoperiver::kLightningBluff));
                 })};
    } else if (nextLevel <= hoperiver::kTown) {
        moves = {Tap("btnNewGame"), Tap("btn_mapscreen_play")};
    } else {
        // The town begun afresh, as the third tutorial's win leaves the campaign.
        moves = {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                 Look([](CTheGameGame& game) {
                     game.scenarioSelection.SelectPrimary(hoperiver::kTown);
                     ASSERT_TRUE(game.StartLevel(hoperiver::kTown));
                 })};
    }
    moves.push_back(WaitFor([&stop](CTheGameGame& game) {
        if (!stop.Reached(game)) return false;
        // The world would run a frame more before the program closes, and the travel with it: the level is
        // paused here. A line on the screen holds the world still by itself.
        if (!game.gameplay->taskText.shown) game.gameplay->TogglePause();
        return true;
    }));
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) {
        ASSERT_NE(game.gameplay, nullptr);
        EXPECT_EQ(game.gameplay->levelIndex, LevelBefore(nextLevel));
    });
    EXPECT_TRUE(FileExists(saveFolder + "/saveresume.dat"));
    FILE* leadIn = std::fopen((saveFolder + "/lead_in").c_str(), "w");
    ASSERT_NE(leadIn, nullptr);
    std::fprintf(leadIn, "%d %d\n", stop.leadIn, IsChapterStartLevel(nextLevel) ? 1 : 0);
    std::fclose(leadIn);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    nextLevel = argc >= 3 ? std::atoi(argv[1]) : 0;
    northOfTheBluff = argc >= 3 && std::string(argv[1]) == "10n";
    if (northOfTheBluff) nextLevel = hoperiver::kLightningBluff;
    if (argc < 3 || nextLevel < 0 || nextLevel >= kLevelCount ||
        (!northOfTheBluff && std::to_string(nextLevel) != argv[1])) {
        std::fprintf(stderr,
                     "usage: %s <level to reach next: 0 to %d, or 10n> <absolute save folder> [<screen>]\n",
                     argv[0], kLevelCount - 1);
        return 2;
    }
    if (argc < 3 || argv[2][0] != '/') {
        std::fprintf(stderr, "usage: %s <level> <absolute save folder> [<screen>]\n", argv[0]);
        return 2;
    }
    saveFolder = argv[2];
    if (argc >= 5) moment = argv[4];
    if (argc >= 4 && !CHostSettings::ParseScreen(argv[3], screenWidth, screenHeight)) {
        std::fprintf(stderr, "%s is not a screen the game was made for\n", argv[3]);
        return 2;
    }
    return RUN_ALL_TESTS();
}
