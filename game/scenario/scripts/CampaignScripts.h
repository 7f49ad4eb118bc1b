#pragma once

#include <cstdint>

#include "game/scenario/TaskScript.h"

// The campaign's scripts, one lookup per level: each answers the routine of a task id of its level and null
// for every other id. CampaignTaskScript asks them in turn.

// Level 0, the first tutorial: tasks 0 to 9.
TaskScript Tutorial1Script(int32_t id);
