#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskScript.h"

class CStream;
class CTaskHost;
class CWorldObject;

// The tasks of the level being played: built from the level's range of task ids, ticked once per frame,
// saved with the play state, and the level changes they ask for.
class CTaskManager {
public:
    explicit CTaskManager(CTaskHost* taskHost, TaskScriptLookup scripts = CampaignTaskScript);
    CTaskManager(const CTaskManager&) = delete;
    CTaskManager& operator=(const CTaskManager&) = delete;
    virtual ~CTaskManager();

    bool LoadLevelTasks(int32_t level);
    // True when a level-changing event went to the application: the caller then ends its frame at once.
    bool Update();
    bool AreConditionsMet(CTask& task);
    // Searched from the last task to the first.
    CTask* FindTask(int32_t id);
    void OnLevelWon();
    void RestartLevel();
    void GoToLevel(int32_t level);
    void StartSideLevel(int32_t level);
    void ContinueCampaign(int32_t level);
    bool FollowTravelTarget();
    // A key that names no level is ignored.
    void SetTravelTarget(const char* mapKey);
    // Before the object is deleted.
    void NotifyAllTasks(CWorldObject* object);
    bool Serialize(CStream* stream, bool writing);

    COwningArray<CTask> tasks{1};
    CTaskHost* host = nullptr;
    int32_t travelTarget = -1;
    int32_t levelIndex = -1;

private:
    void SendEvent(int32_t event, int32_t data);
    bool HasAnyScript(int32_t first, int32_t last) const;
    TaskScriptLookup scriptLookup = nullptr;
};
