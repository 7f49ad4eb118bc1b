#pragma once

#include <cstdint>

#include "game/scenario/TaskScript.h"

// The campaign's scripts, one lookup per level: each answers the routine of a task id of its level and null
// for every other id. CampaignTaskScript asks them in turn.

// Level 0, the first tutorial: tasks 0 to 9.
TaskScript Tutorial1Script(int32_t id);
// Level 1, the second tutorial: tasks 10 and 11.
TaskScript Tutorial2Script(int32_t id);
// Level 2, the third tutorial: tasks 12 to 25.
TaskScript Tutorial3Script(int32_t id);
// Level 3, Hope River: tasks 27 to 62.
TaskScript HopeRiverScript(int32_t id);
// Levels 4 to 9, the chapter's side levels: tasks 63 to 87.
TaskScript HopeRiverSideScript(int32_t id);
// Level 10, Lightning Bluff: tasks 88 to 170; it asks LightningBluffNorthScript for 130 to 170.
TaskScript LightningBluffScript(int32_t id);
// Level 10's tasks 130 to 170, and null for every other id.
TaskScript LightningBluffNorthScript(int32_t id);
// Level 12, Train Trouble: tasks 171 to 177.
TaskScript TrainTroubleScript(int32_t id);
// Levels 11, 14 and 16, three of the side levels Lightning Bluff opens: tasks 186 to 188 and 205 to 211.
TaskScript LightningBluffSideScript(int32_t id);
// Levels 13 and 15, Trappe Canyon and the Wong family's manor: tasks 178 to 185 and 189 to 204.
TaskScript TrappeAndWongWayScript(int32_t id);
// Level 17, Paradise Falls: tasks 212 to 250.
TaskScript ParadiseFallsScript(int32_t id);
// Levels 18 and 21, the fertilizer haul and the secret bridges that Paradise Falls opens: tasks 270 to 280
// and 360 to 362.
TaskScript FertilizerAndBridgeScript(int32_t id);
// Levels 19 and 20, the posse's trail and the bank of Bixby: tasks 251 to 269.
TaskScript PosseAndBankScript(int32_t id);
// Level 22, the Mad Russian's Valley: tasks 281 to 296.
TaskScript RussiansValleyScript(int32_t id);
// Level 23, Paradise Falls after the flood: tasks 297 to 312.
TaskScript ParadiseFloodScript(int32_t id);
// Level 24, Bandit Traitor: tasks 313 to 335.
TaskScript BanditTraitorScript(int32_t id);
// Level 25, Final Showdown: tasks 336 to 359.
TaskScript FinalShowdownScript(int32_t id);
// Level 26, the credits: task 26.
TaskScript CreditsScript(int32_t id);
