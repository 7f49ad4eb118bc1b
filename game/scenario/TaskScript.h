#pragma once

#include <cstdint>

class CTask;
class CTaskHost;

// A task script fills a new task, in the order of its table row, through CTask's script interface; false
// when the task cannot be told its story. Task id n runs script n.
using TaskScript = bool (*)(CTask& task);
// The script of a task id; null when there is none.
using TaskScriptLookup = TaskScript (*)(int32_t id);

// The campaign's scripts, asked level by level (game/scenario/scripts); null for an id none of them has.
TaskScript CampaignTaskScript(int32_t id);

// A new task of that id filled by its script; null for an id outside the campaign, without a script, when
// the script fails or a builder of the script could not make what it asked for.
CTask* CreateTask(CTaskHost* host, int32_t id, TaskScriptLookup lookup);
