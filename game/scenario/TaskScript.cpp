/*
 * Finds a task's script by asking the level lookups in turn, and builds the task by letting that
 * script fill it.
 */
#include "game/scenario/TaskScript.h"

#include <new>

#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/scripts/CampaignScripts.h"

namespace {

// The levels' lookups; every one answers null outside its own level.
constexpr TaskScriptLookup kLevelLookups[] = {
    Tutorial1Script,        Tutorial2Script,      Tutorial3Script,     HopeRiverScript,
    HopeRiverSideScript,    LightningBluffScript, TrainTroubleScript,  LightningBluffSideScript,
    TrappeAndWongWayScript, ParadiseFallsScript,  PosseAndBankScript,  FertilizerAndBridgeScript,
    RussiansValleyScript,   ParadiseFloodScript,  BanditTraitorScript, FinalShowdownScript,
    CreditsScript,
};

}  // namespace

// The first lookup that answers wins, so an id claimed by two levels would get the script listed
// earlier.
TaskScript CampaignTaskScript(int32_t id) {
    for (TaskScriptLookup lookup : kLevelLookups) {
        if (const TaskScript script = lookup(id)) return script;
    }
    return nullptr;
}

CTask* CreateTask(CTaskHost* host, int32_t id, TaskScriptLookup lookup) {
    if (id < 0 || id >= kTaskIdCount || lookup == nullptr) return nullptr;
    const TaskScript script = lookup(id);
    if (script == nullptr) return nullptr;
    auto* task = new (std::nothrow) CTask(host);
    if (task == nullptr) return nullptr;
    // Set before the script runs, so the script can already read it.
    task->id = static_cast<int16_t>(id);
    // A script may return true although a builder failed, so both are tested and a half-filled
    // task is deleted.
    if (!script(*task) || task->IsBroken()) {
        delete task;
        return nullptr;
    }
    return task;
}
