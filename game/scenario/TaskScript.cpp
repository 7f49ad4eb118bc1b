#include "game/scenario/TaskScript.h"

#include <new>

#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"

TaskScript CampaignTaskScript(int32_t /*id*/) {
    return nullptr;
}

CTask* CreateTask(CTaskHost* host, int32_t id, TaskScriptLookup lookup) {
    if (id < 0 || id >= kTaskIdCount || lookup == nullptr) return nullptr;
    const TaskScript script = lookup(id);
    if (script == nullptr) return nullptr;
    auto* task = new (std::nothrow) CTask(host);
    if (task == nullptr) return nullptr;
    task->id = static_cast<int16_t>(id);
    if (!script(*task) || task->IsBroken()) {
        delete task;
        return nullptr;
    }
    return task;
}
