#pragma once

#include <cstdint>

#include "game/common/CampaignTable.h"
#include "game/common/LevelInfo.h"
// The level files are named where the map reads them.
#include "game/map/LevelFiles.h"

// The campaign's levels, 0 to kLevelCount - 1.
inline constexpr int32_t kLevelCount = kCampaignLevelCount;

// A new descriptor of a level of the campaign, owned by the caller; null for any other level or when memory
// runs out.
LevelInfo* CreateLevelInfo(int32_t level);
// The level starts with its bottom panel collapsed.
bool IsCollapsedPanelLevel(int32_t level);
