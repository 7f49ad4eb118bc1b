/*
 * Answers questions about level order, task ranges and map keys from the table kCampaignLevels.
 * The table is checked while compiling, so ranges, next levels or keys that do not fit together
 * stop the build and the lookups need not test for them. Lookups by level number go through
 * FindCampaignLevel, and each function turns a null row into its own answer for a level outside
 * the campaign.
 */
#include "game/scenario/TaskCampaign.h"

#include <cstring>
#include <string_view>

namespace {

// Every task id belongs to exactly one level, every level goes on to a level or ends the campaign, and no
// two levels share a map key.
constexpr bool CampaignHolds() {
    for (int32_t id = 0; id < kTaskIdCount; ++id) {
        int32_t owners = 0;
        for (const CampaignLevel& level : kCampaignLevels)
            owners += level.firstTask <= id && id <= level.lastTask ? 1 : 0;
        // 0 owners is a gap between the ranges, 2 or more an overlap.
        if (owners != 1) return false;
    }
    for (const CampaignLevel& level : kCampaignLevels) {
        if (level.firstTask > level.lastTask || level.lastTask >= kTaskIdCount) return false;
        if (level.nextLevel < 0 || level.nextLevel > kCampaignEnd) return false;
        // Each row also meets itself, so a unique key counts exactly 1.
        int32_t sameKey = 0;
        for (const CampaignLevel& other : kCampaignLevels)
            sameKey += std::string_view(level.mapKey) == other.mapKey ? 1 : 0;
        if (sameKey != 1) return false;
    }
    return true;
}
static_assert(CampaignHolds(), "data/campaign.txt: task ranges, next levels or map keys do not fit together");

}  // namespace

int32_t NextLevelOf(int32_t level) {
    const CampaignLevel* row = FindCampaignLevel(level);
    return row != nullptr ? row->nextLevel : kCampaignEnd;
}

bool IsChapterStartLevel(int32_t level) {
    const CampaignLevel* row = FindCampaignLevel(level);
    return row != nullptr && row->chapterStart;
}

bool LevelTaskRange(int32_t level, int32_t& first, int32_t& last) {
    const CampaignLevel* row = FindCampaignLevel(level);
    // On false, first and last keep what the caller had in them.
    if (row == nullptr) return false;
    first = row->firstTask;
    last = row->lastTask;
    return true;
}

int32_t LevelOfMapKey(const char* key) {
    if (key == nullptr) return -1;
    for (int32_t level = 0; level < kCampaignLevelCount; ++level) {
        if (std::strcmp(kCampaignLevels[level].mapKey, key) == 0) return level;
    }
    return -1;
}
