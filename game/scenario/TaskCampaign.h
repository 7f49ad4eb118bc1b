#pragma once

#include <cstdint>

// Task ids run from 0 to kTaskIdCount - 1; each level plays one range of them.
inline constexpr int32_t kTaskIdCount = 363;
// The level after the credits: the campaign is over.
inline constexpr int32_t kCampaignEnd = 27;

// Events the task manager sends to the application.
inline constexpr int32_t kEventStartMenu = 1001;
inline constexpr int32_t kEventStartLevel = 1004;
inline constexpr int32_t kEventScenarioMap = 1005;
inline constexpr int32_t kEventContinueResume = 1006;

// The campaign's next level; kCampaignEnd outside 0..26.
int32_t NextLevelOf(int32_t level);
bool IsChapterStartLevel(int32_t level);
// The first and last task id of the level; false outside 0..26.
bool LevelTaskRange(int32_t level, int32_t& first, int32_t& last);
// The level whose map key is exactly the text; -1 for none.
int32_t LevelOfMapKey(const char* key);
