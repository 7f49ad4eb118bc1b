#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "game/common/CampaignTable.h"

// The campaign's level files, one a level of the campaign table, below the program folder (or in the
// common pack).
inline constexpr const char* kLevelFolder = "gamedata\\levels_new\\";

// The level's file name ("tutorial1.lvl"); null outside 0 .. kCampaignLevelCount - 1.
const char* GetLevelFileName(int32_t levelIndex);
// The level's path below the program folder; empty for an index outside the campaign.
CHeapString GetLevelFilePath(int32_t levelIndex);

// Names in level files and saved games are shown and matched as they stand, so only the bytes 9 to 126
// are kept, and at most kMaxStrippedLength of them: a longer name is cut.
inline constexpr int32_t kMaxStrippedLength = 199;
CHeapString StripControlChars(const CHeapString& text);
