#pragma once

#include <cstdint>

#include "game/common/AppEvent.h"
#include "game/common/CampaignTable.h"

// Task ids run from 0 to kTaskIdCount - 1; each level plays one range of them.
inline constexpr int32_t kTaskIdCount = 363;
// The level after the credits: the campaign is over.
inline constexpr int32_t kCampaignEnd = kCampaignLevelCount;

// The campaign's next level; kCampaignEnd outside the campaign.
int32_t NextLevelOf(int32_t level);
bool IsChapterStartLevel(int32_t level);
// The first and last task id of the level; false outside the campaign.
bool LevelTaskRange(int32_t level, int32_t& first, int32_t& last);
// The level whose map key is exactly the text; -1 for none.
int32_t LevelOfMapKey(const char* key);
