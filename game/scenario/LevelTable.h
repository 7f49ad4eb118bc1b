#pragma once

#include <cstdint>

#include "game/common/LevelInfo.h"
// The level files are named where the map reads them.
#include "game/map/LevelFiles.h"

constexpr int32_t kLevelCount = 27;

// A new descriptor of level 0..26, owned by the caller; null for any other level or when memory runs out.
LevelInfo* CreateLevelInfo(int32_t level);
// The level starts with its bottom panel collapsed.
bool IsCollapsedPanelLevel(int32_t level);
