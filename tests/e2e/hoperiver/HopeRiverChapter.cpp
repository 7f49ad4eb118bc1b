/*
 * Records how the town changes around each trip to a side level, and plays the chapter by giving
 * each level run its own runner. CChapterPlay::Step first lets the watch look, then takes the
 * current level from Current and steps either its players and runner or the oracle. A runner's
 * next level number makes the following Step append a new level, so earlier runs stay in the list
 * for Logs and Losses. The watch compares TownState snapshots, which hold plain values and so
 * outlast the screen they were taken from.
 */
#include "tests/e2e/hoperiver/HopeRiverChapter.h"

#include <algorithm>

#include "game/app/TheGameGame.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapEconomy.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"

namespace hoperiver {

// A part the screen does not have leaves its fields at their defaults, so zero gold can also mean
// that there was no economy to ask.
TownState TownState::Of(const CGameplayScreen& screen) {
    TownState state;
    if (screen.economy != nullptr) {
        state.gold = screen.economy->GetAmount(kResourceGold);
        state.wood = screen.economy->GetAmount(kResourceWood);
        state.food = screen.economy->GetAmount(kResourceFood);
        state.water = screen.economy->GetAmount(kResourceWater);
    }
    if (screen.map != nullptr) {
        state.buildings = screen.map->buildings.count;
        state.characters = screen.map->characters.count;
    }
    if (screen.taskManager != nullptr) {
        for (const CTask* task : screen.taskManager->tasks)
            if (task != nullptr)
                state.tasks.push_back({task->id, task->accepted, task->done, task->currentStep});
    }
    if (screen.levelInfo != nullptr) {
        for (int8_t tool : screen.levelInfo->lockedTools)
            state.lockedTools.push_back(tool);
    }
    return state;
}

// The pointer leads into this state's own list, so it lasts no longer than the state; an unknown
// id gives null.
const TownState::TaskState* TownState::Task(int32_t id) const {
    for (const TaskState& task : tasks)
        if (task.id == id) return &task;
    return nullptr;
}

bool TownState::ToolLocked(int8_t tool) const {
    return std::find(lockedTools.begin(), lockedTools.end(), tool) != lockedTools.end();
}

namespace {

// The task of the town that has just passed its travel step: its step now follows a travel step, and it
// stood before it when the town was left.
void FindTheTraveller(const CGameplayScreen& screen, Journey& journey) {
    for (const CTask* task : screen.taskManager->tasks) {
        // A step equal to the count is allowed, because travel may be the last step: with 5 steps
        // and the task at 5, the step looked at below is number 4.
        if (task == nullptr || task->currentStep < 1 || task->currentStep > task->steps.count) continue;
        if (dynamic_cast<const CTravelStep*>(task->steps[task->currentStep - 1]) == nullptr) continue;
        const TownState::TaskState* before = journey.left.Task(task->id);
        // A task that passed its travel step on an earlier trip has not moved since the town was
        // left, and is skipped here. One left at 3 and found at 4, with step 3 a travel step, is
        // the traveller.
        if (before == nullptr || before->step >= task->currentStep) continue;
        journey.task = task->id;
        journey.travelStep = task->currentStep - 1;
    }
}

}  // namespace

void CChapterWatch::Look(CTheGameGame& game) {
    CGameplayScreen* now = game.gameplay;
    // A new screen may take the old one's place in memory, but it begins by loading.
    if (now == nullptr || now->IsLoading()) screen = nullptr;
    if (now == nullptr || now->IsLoading() || now->taskManager == nullptr) return;
    const int32_t level = now->levelIndex;
    // A screen not seen before means a level has just opened; the work below is done once for it.
    if (now != screen) {
        screen = now;
        if (level == kTown) {
            opened.push_back(std::to_string(level) + (now->resuming ? " resumed" : " fresh"));
            if (!now->resuming) townOpenedAfresh = true;
            if (away && !journeys.empty()) {
                Journey& journey = journeys.back();
                journey.found = TownState::Of(*now);
                FindTheTraveller(*now, journey);
            }
            away = false;
            // The first look becomes the base for the next frame's comparison, so the end of a
            // journey is looked for from the second frame on.
            town = TownState::Of(*now);
            return;
        }
        const ScenarioSelection& selection = game.scenarioSelection;
        const bool side = !now->resuming && selection.IsSecondaryActive() && selection.secondary == level &&
                          selection.primary == kTown;
        opened.push_back(std::to_string(level) + (side ? " side" : now->resuming ? " resumed" : " fresh"));
        // The first level away starts the journey, with the town's last look as the state it was
        // left in. Going 3, 7, 8, 3 makes one journey with 7 and 8 in its list.
        if (!away) {
            journeys.emplace_back();
            journeys.back().left = town;
            away = true;
        }
        journeys.back().away.push_back(level);
        journeys.back().openedAsSideLevel.push_back(side);
        return;
    }
    if (level != kTown) return;
    // Kept before the new look overwrites it, as it becomes the state one frame before the
    // travelling task was done.
    const TownState before = town;
    town = TownState::Of(*now);
    if (journeys.empty() || journeys.back().ended || journeys.back().task < 0) return;
    Journey& journey = journeys.back();
    const TownState::TaskState* traveller = town.Task(journey.task);
    if (traveller == nullptr || !traveller->done) return;
    journey.ended = true;
    journey.beforeTheEnd = before;
    journey.atTheEnd = town;
}

CChapterPlay::CChapterPlay(Players players, int32_t firstLevel)
    : makePlayers(std::move(players)), first(firstLevel) {}
// Defined here, where the runner's full type is known; the header only declares that class, and
// the unique pointers need it whole to delete it.
CChapterPlay::~CChapterPlay() = default;

// Gives the level being played, and makes a new one when there is none, when the last runner names
// a next level, or when a lost level is to be tried again. Appending may move the list's entries,
// so a reference from an earlier call must not be kept.
CChapterPlay::Level& CChapterPlay::Current(bool fair) {
    if (levels.empty() || levels.back().runner->nextLevel >= 0 || again) {
        Level level;
        // A retry takes the same index again and comes before the next level number.
        level.index = levels.empty() ? first : again ? levels.back().index : levels.back().runner->nextLevel;
        again = false;
        if (fair && makePlayers) {
            level.runner =
                std::make_unique<CCampaignRunner>(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
            // Players may hold on to the runner: it lives on the heap and stays put when the level
            // is moved into the list.
            level.players = makePlayers(level.index, *level.runner);
        }
        // Without players the fair runner made above is dropped for an oracle one; this also
        // serves the call that asks for no fair play.
        if (level.players.empty())
            level.runner =
                std::make_unique<CCampaignRunner>(CampaignTaskScript, CCampaignRunner::Mode::Oracle);
        levels.push_back(std::move(level));
    }
    return levels.back();
}

bool CChapterPlay::Step(CTheGameGame& game) {
    watch.Look(game);
    Level& level = Current(false);
    StandIn(game);
    return level.runner->Step(game) && level.runner->nextLevel < 0;
}

bool CChapterPlay::Step(CTheGameGame& game, CPlayerHost& host) {
    watch.Look(game);
    // While the lost level is being restarted neither players nor runner act, but the watch has
    // already had its look.
    if (restart.UnderWay(game, host)) return false;
    // The level is over under the hand: a key it held down would scroll the next level's view.
    if (!levels.empty() && levels.back().runner->nextLevel >= 0) levels.back().runner->LetGo(host);
    Level& level = Current(true);
    bool over = false;
    if (level.players.empty()) {
        StandIn(game);
        over = level.runner->Step(game);
    } else {
        // The players give their orders before the runner steps, so the hand can act on them in
        // the same frame.
        for (const Player& player : level.players)
            player(game);
        over = level.runner->Step(game, host);
    }
    // The loss just suffered is already counted. With three tries, losses 1 to 3 each restart the
    // level and the fourth is let through, so a level is played four times at most.
    if (over && level.runner->lost && Losses(level.index) <= kTries) {
        level.runner->LetGo(host);
        restart.Begin();
        again = true;
        return false;
    }
    return over && level.runner->nextLevel < 0;
}

// Counts over the whole chapter, so losses from an earlier visit to the same level use up its
// tries too.
int32_t CChapterPlay::Losses(int32_t level) const {
    return static_cast<int32_t>(std::count_if(levels.begin(), levels.end(), [level](const Level& played) {
        return played.index == level && played.runner->lost;
    }));
}

std::vector<std::vector<std::string>> CChapterPlay::Logs() const {
    std::vector<std::vector<std::string>> logs;
    for (const Level& level : levels)
        logs.push_back(level.runner->log);
    return logs;
}

void CChapterPlay::StandIn(CTheGameGame& game) {
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->taskManager == nullptr) return;
    CTaskManager& tasks = *screen->taskManager;
    if (screen->levelIndex == kTown) {
        CTask* finale = tasks.FindTask(kFinale);
        const CTask* secret = tasks.FindTask(kSecretLevel);
        // Set anew on every step, so the finale is freed on the first step that finds the secret
        // level's task done.
        if (finale != nullptr && secret != nullptr) finale->blocked = !secret->done;
    }
    oracle.Look(*screen, standIns);
}

}  // namespace hoperiver
