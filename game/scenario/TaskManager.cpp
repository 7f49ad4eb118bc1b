/*
 * Builds the tasks of a level from their scripts and drives them frame by frame from conditions to
 * offer to steps. LoadLevelTasks fills the list, and Update advances each task by its state.
 * Leaving the level comes either from a finished winning task or from travelTarget, which a map
 * key sets and Update follows after its loop. Both routes change the host's level selection where
 * needed, then ask it for the switch.
 */
#include "game/scenario/TaskManager.h"

#include "engine/core/Serializer.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskHost.h"

namespace {

constexpr int32_t kCreditsLevel = 26;
constexpr int32_t kLevelWinningKind = 3;

}  // namespace

CTaskManager::CTaskManager(CTaskHost* taskHost, TaskScriptLookup scripts)
    : host(taskHost), scriptLookup(scripts) {}

CTaskManager::~CTaskManager() {
    tasks.DeleteAll();
}

// The level index changes and the old tasks are deleted even when loading then fails; a failure
// midway leaves the tasks built so far in the list.
bool CTaskManager::LoadLevelTasks(int32_t level) {
    levelIndex = level;
    tasks.DeleteAll();
    int32_t first = 0;
    int32_t last = 0;
    if (!LevelTaskRange(level, first, last)) return false;
    // The campaign's scripts are written level by level: a level none of whose ids has one yet is played
    // without a story, while a level with some of them missing cannot be told and fails.
    if (!HasAnyScript(first, last)) return true;
    for (int32_t id = first; id <= last; ++id) {
        CTask* task = CreateTask(host, id, scriptLookup);
        if (task == nullptr) return false;
        // The script has already run inside CreateTask, so a script cannot count on this pointer.
        task->manager = this;
        if (!tasks.Add(task)) {
            delete task;
            return false;
        }
    }
    return true;
}

bool CTaskManager::HasAnyScript(int32_t first, int32_t last) const {
    // Without a lookup the level counts as having no scripts, and LoadLevelTasks succeeds with an
    // empty list.
    if (scriptLookup == nullptr) return false;
    for (int32_t id = first; id <= last; ++id) {
        if (scriptLookup(id) != nullptr) return true;
    }
    return false;
}

bool CTaskManager::Update() {
    // The count is read again each time round: nothing a task does may shorten the list under the loop.
    for (int32_t i = 0; i < tasks.count; ++i) {
        CTask* task = tasks[i];
        if (task == nullptr) continue;
        // Tested first, so a finished task runs no more steps; one of the winning kind ends the
        // level and the tasks after it are not run.
        if (task->done) {
            if (task->kind != kLevelWinningKind) continue;
            OnLevelWon();
            return true;
        }
        if (task->accepted && task->offerDone) {
            task->RunSteps();
        } else if (task->accepted) {
            task->RunOffer();
        } else if (!task->blocked && AreConditionsMet(*task)) {
            // Acceptance takes this task's turn, so its offer or steps start with the next Update
            // at the earliest.
            task->SetAccepted(true);
        }
    }
    return FollowTravelTarget();
}

bool CTaskManager::AreConditionsMet(CTask& task) {
    // A task without conditions never starts by itself; it has to be accepted from elsewhere.
    if (task.conditions.count == 0) return false;
    for (int32_t i = 0; i < task.conditions.count; ++i) {
        CTaskCondition* condition = task.conditions[i];
        if (condition != nullptr && !condition->IsMet()) return false;
    }
    return true;
}

CTask* CTaskManager::FindTask(int32_t id) {
    for (int32_t i = tasks.count - 1; i >= 0; --i) {
        if (tasks[i] != nullptr && tasks[i]->id == id) return tasks[i];
    }
    return nullptr;
}

void CTaskManager::SendEvent(int32_t event, int32_t data) {
    host->SendLevelEvent(event, data);
}

void CTaskManager::OnLevelWon() {
    const int32_t next = host->GetDescriptorNextLevel();
    if (levelIndex == kCreditsLevel) {
        SendEvent(kEventMainMenu, 0);
    } else if (next == -1) {
        // With no successor in the descriptor the campaign's own order decides, which may lead
        // back to a saved primary level.
        ContinueCampaign(NextLevelOf(levelIndex));
    } else {
        GoToLevel(next);
    }
}

void CTaskManager::RestartLevel() {
    SendEvent(kEventStartLevel, host->GetActiveLevel());
}

void CTaskManager::GoToLevel(int32_t level) {
    if (level < 0 || level >= kCampaignEnd) {
        if (!host->OpenMainMenu()) host->RequestQuit(1);
        return;
    }
    host->SetActiveLevel(level);
    SendEvent(IsChapterStartLevel(level) ? kEventScenarioMap : kEventStartLevel, level);
}

void CTaskManager::StartSideLevel(int32_t level) {
    // Saved before the selection changes, so the slot still describes the level being left and
    // ContinueCampaign can return to it.
    host->SaveResume();
    host->SelectSideLevel(level);
    SendEvent(kEventStartLevel, level);
}

void CTaskManager::ContinueCampaign(int32_t level) {
    // The selection comes first because the header is written from it, and the resume test after
    // that relies on the new header.
    host->SelectPrimaryLevel(level);
    host->RewriteResumeHeader();
    if (host->HasResumedPrimaryLevel()) {
        SendEvent(kEventResume, 1);
    } else {
        SendEvent(kEventStartLevel, level);
    }
}

bool CTaskManager::FollowTravelTarget() {
    // Leaving at -1 also keeps a missing descriptor successor, itself -1, from matching below. The
    // order matters where targets coincide: if the descriptor and NextLevelOf both name level 6,
    // travel to 6 takes GoToLevel and not ContinueCampaign.
    if (travelTarget == -1) return false;
    if (travelTarget == host->GetDescriptorNextLevel()) {
        GoToLevel(travelTarget);
    } else if (travelTarget == levelIndex) {
        RestartLevel();
    } else if (travelTarget == NextLevelOf(levelIndex)) {
        ContinueCampaign(travelTarget);
    } else {
        StartSideLevel(travelTarget);
    }
    return true;
}

void CTaskManager::SetTravelTarget(const char* mapKey) {
    const int32_t level = LevelOfMapKey(mapKey);
    // An unknown key leaves an earlier target in force.
    if (level != -1) travelTarget = level;
}

void CTaskManager::NotifyAllTasks(CWorldObject* object) {
    for (int32_t i = 0; i < tasks.count; ++i) {
        if (tasks[i] != nullptr) tasks[i]->NotifyObjectRemoved(object);
    }
}

bool CTaskManager::Serialize(CStream* stream, bool writing) {
    Serializer ser;
    ser.stream = stream;
    ser.writing = writing;
    int32_t level = levelIndex;
    ser.Int(&level);
    if (!ser.ok) return false;
    // Loading rebuilds the tasks from their scripts first; the record then only fills in their
    // saved state.
    if (!writing && !LoadLevelTasks(level)) return false;
    int32_t count = tasks.count;
    ser.Int(&count);
    if (!ser.ok) return false;
    // A damaged or foreign record may claim more tasks than the level's scripts build.
    if (count < 0 || count > tasks.count) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (tasks[i] == nullptr || !tasks[i]->Serialize(ser)) return false;
    }
    return true;
}
