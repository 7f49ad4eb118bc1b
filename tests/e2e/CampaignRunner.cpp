#include "tests/e2e/CampaignRunner.h"

#include "engine/core/GameKey.h"
#include "engine/ui/UiElement.h"
#include "game/app/MapScreen.h"
#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

// Steps that run to their end on their own, or that the player's answers end.
bool RunsOnItsOwn(const CTaskStep* step) {
    return dynamic_cast<const CDialogueStep*>(step) != nullptr ||
           dynamic_cast<const CWorldActionStep*>(step) != nullptr ||
           dynamic_cast<const CWinLevelStep*>(step) != nullptr ||
           dynamic_cast<const CLoseLevelStep*>(step) != nullptr ||
           dynamic_cast<const CFeedMessageStep*>(step) != nullptr;
}

CTaskStep* CurrentStep(CTask& task) {
    if (task.currentStep < 0 || task.currentStep >= task.steps.count) return nullptr;
    return task.steps[task.currentStep];
}

}  // namespace

void CCampaignRunner::Prepare(CTheGameGame& game) const {
    game.taskScripts = lookup;
}

bool CCampaignRunner::Step(CTheGameGame& game) {
    host = nullptr;
    return Look(game);
}

bool CCampaignRunner::Step(CTheGameGame& game, CPlayerHost& playerHost) {
    host = &playerHost;
    const bool over = Look(game);
    if (over) return true;
    // While the player answers a text the other hand rests; what it was doing waits for the world anyway.
    if (!answers.Play(game, playerHost)) hand.Play(game, playerHost);
    return false;
}

bool CCampaignRunner::Look(CTheGameGame& game) {
    if (LevelLeft(game)) return true;
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->taskManager == nullptr) return false;
    level = screen;
    levelIndex = screen->levelIndex;
    FollowTasks(*screen);
    if (host != nullptr) {
        TapAnswer(*screen);
        if (lost) return true;
        TapABubble(*screen);
        return false;
    }
    AnswerTaskText(*screen);
    if (lost) return true;
    TapBubbles(*screen);
    if (playMode == Mode::Oracle) ActAsOracle(*screen);
    return false;
}

bool CCampaignRunner::Answering(const CTheGameGame& game) const {
    const CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading()) return false;
    return screen->taskText.shown || screen->taskTextDialog != nullptr || answers.Busy() ||
           SomeBubble(*screen) != nullptr;
}

void CCampaignRunner::LetGo(CPlayerHost& keypad) {
    hand.LetGo(keypad);
    answers.LetGo(keypad);
}

// The level the runner played has gone once the application replaced its screen.
// A new screen may take the old one's place in memory, but it begins by loading, which the level played here
// had finished.
bool CCampaignRunner::LevelLeft(CTheGameGame& game) {
    if (level == nullptr || (game.gameplay == level && !level->IsLoading())) return false;
    if (game.gameplay != nullptr) {
        nextLevel = game.gameplay->levelIndex;
        log.push_back("next level " + std::to_string(nextLevel));
    } else if (game.scenarioMap != nullptr) {
        log.emplace_back("territory map");
    } else if (game.startMenu != nullptr) {
        log.emplace_back("start menu");
    } else {
        return false;
    }
    level = nullptr;
    return true;
}

void CCampaignRunner::FollowTasks(CGameplayScreen& screen) {
    for (CTask* task : screen.taskManager->tasks) {
        if (task == nullptr) continue;
        if (task->accepted && started.insert(task->id).second)
            log.push_back("started " + std::to_string(task->id));
        if (task->done && finished.insert(task->id).second)
            log.push_back("finished " + std::to_string(task->id));
    }
}

void CCampaignRunner::AnswerTaskText(CGameplayScreen& screen) {
    const TaskTextRequest& request = screen.taskText;
    if (!request.shown) {
        PressIntroOk(screen);
        return;
    }
    switch (request.kind) {
        case TaskTextRequest::kLost:
            lost = true;
            log.push_back(std::string("lost: ") + (request.text.IsEmpty() ? "" : request.text.CStr()));
            return;
        case TaskTextRequest::kLevelEnd:
            if (!won) log.emplace_back("won");
            won = true;
            break;
        default:
            break;
    }
    screen.CloseTaskText(true);
}

// A level begun afresh opens on its introduction, which no task asked for: the player presses its OK button.
void CCampaignRunner::PressIntroOk(CGameplayScreen& screen) {
    CUiElement* ok = screen.taskTextDialog != nullptr ? screen.taskTextDialog->FindElement("btnOk") : nullptr;
    if (ok == nullptr || !ok->OnKey(kGameKeyAction, true)) return;
    ok->OnKey(kGameKeyAction, false);
}

// The button under the task text, tapped once the hand is free; a lost level is only seen.
void CCampaignRunner::TapAnswer(CGameplayScreen& screen) {
    const TaskTextRequest& request = screen.taskText;
    if (answers.Busy()) return;
    // A level begun afresh opens on its introduction, which no task asked for.
    if (!request.shown) {
        if (screen.taskTextDialog != nullptr) answers.TapButton("btnOk");
        return;
    }
    const char* button = "btnOk";
    switch (request.kind) {
        case TaskTextRequest::kLost:
            lost = true;
            log.push_back(std::string("lost: ") + (request.text.IsEmpty() ? "" : request.text.CStr()));
            return;
        case TaskTextRequest::kLevelEnd:
            if (!won) log.emplace_back("won");
            won = true;
            button = "btnContinue";
            break;
        case TaskTextRequest::kOffer: {
            const CTask* asking = AskingTask(screen);
            const bool decline = asking != nullptr && declined.count(asking->id) > 0;
            button = request.canAccept && !decline ? "btnAcceptYes" : "btnAcceptNo";
            break;
        }
        default:
            break;
    }
    answers.TapButton(button);
}

// The task whose offer the text puts to the player now.
CTask* CCampaignRunner::AskingTask(const CGameplayScreen& screen) const {
    if (screen.taskManager == nullptr) return nullptr;
    for (CTask* task : screen.taskManager->tasks)
        if (task != nullptr && task->accepted && !task->offerDone && task->offerAsked) return task;
    return nullptr;
}

// A giver whose offer the player turned down greets him again at once. The player leaves that bubble be
// until the town can pay, and for good when he never means to accept.
bool CCampaignRunner::LeftAlone(const CGameplayScreen& screen, const CWorldObject* giver) const {
    if (screen.taskManager == nullptr) return false;
    for (const CTask* task : screen.taskManager->tasks) {
        if (task == nullptr || !task->accepted || task->offerDone || !task->offerDeclined) continue;
        if (task->giverUnit != giver && task->giverBuilding != giver) continue;
        if (declined.count(task->id) > 0 || !task->CanPayOffer()) return true;
    }
    return false;
}

CWorldObject* CCampaignRunner::SomeBubble(const CGameplayScreen& screen) const {
    const CGameMap* map = screen.map;
    if (map == nullptr) return nullptr;
    for (CMapCharacter* unit : map->taskUnits)
        if (unit != nullptr && unit->HasSpeechBubble() && !LeftAlone(screen, unit)) return unit;
    for (CMapCharacter* character : map->characters)
        if (character != nullptr && character->HasSpeechBubble() && !LeftAlone(screen, character))
            return character;
    for (CMapBuilding* building : map->buildings)
        if (building != nullptr && building->HasSpeechBubble() && !LeftAlone(screen, building))
            return building;
    return nullptr;
}

// One bubble at a time, brought into view and tapped, as the player answers the speakers and givers.
void CCampaignRunner::TapABubble(CGameplayScreen& screen) {
    if (screen.taskText.shown || screen.taskTextDialog != nullptr || hand.Busy()) return;
    if (CWorldObject* bubble = SomeBubble(screen)) hand.TapBubble(bubble);
}

// As the player taps each bubble a task put over its speaker or giver.
void CCampaignRunner::TapBubbles(CGameplayScreen& screen) {
    CGameMap* map = screen.map;
    if (map == nullptr) return;
    for (CMapCharacter* character : map->characters)
        if (character != nullptr && character->HasSpeechBubble()) character->AnswerSpeechBubble();
    for (CMapCharacter* unit : map->taskUnits)
        if (unit != nullptr && unit->HasSpeechBubble()) unit->AnswerSpeechBubble();
    for (CMapBuilding* building : map->buildings)
        if (building != nullptr && building->HasSpeechBubble()) building->AnswerSpeechBubble();
}

bool CCampaignRunner::LosesTheLevel(const CTask& task) {
    for (const CTaskStep* step : task.steps)
        if (dynamic_cast<const CLoseLevelStep*>(step) != nullptr) return true;
    return false;
}

void CCampaignRunner::ActAsOracle(CGameplayScreen& screen) {
    CTask* running = nullptr;
    for (CTask* task : screen.taskManager->tasks) {
        if (task != nullptr && task->accepted && !task->done) {
            running = task;
            break;
        }
    }
    if (running == nullptr) {
        lastStep = nullptr;
        for (CTask* task : screen.taskManager->tasks) {
            if (task == nullptr || task->accepted || task->blocked || task->done) continue;
            if (task->conditions.count == 0 || LosesTheLevel(*task)) continue;
            task->SetAccepted(true);
            return;
        }
        return;
    }
    CTaskStep* step = running->offerDone ? CurrentStep(*running) : nullptr;
    if (step == nullptr || RunsOnItsOwn(step)) return;
    // A step still current a frame after it began waits for the world: the oracle ends the wait.
    stepFrames = step == lastStep ? stepFrames + 1 : 0;
    lastStep = step;
    if (stepFrames >= 1) step->done = true;
}
