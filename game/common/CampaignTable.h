#pragma once

#include <cstdint>
#include <iterator>

// What each level of the campaign is, one row per line of the data set's campaign list (data/campaign.txt),
// from which the build writes CampaignLevels.inc: one DV_CAMPAIGN_LEVEL(level, file, key, first task,
// last task, next level, chapter start) a line. The data build compiles the level files of the same list.
struct CampaignLevel {
    // "tutorial1.lvl": the level file below the levels folder.
    const char* fileName;
    // What travel steps and the territory map name the level by.
    const char* mapKey;
    int16_t firstTask;
    int16_t lastTask;
    // The level the campaign goes on to; kCampaignLevelCount ends the campaign.
    int8_t nextLevel;
    // The territory map shows before the level.
    bool chapterStart;
};

inline constexpr CampaignLevel kCampaignLevels[] = {
#define DV_CAMPAIGN_LEVEL(level, file, key, first, last, next, chapter) \
    {file ".lvl", key, first, last, next, (chapter) != 0},
#include "game/common/CampaignLevels.inc"
#undef DV_CAMPAIGN_LEVEL
};

// Levels run from 0 to kCampaignLevelCount - 1.
inline constexpr int32_t kCampaignLevelCount = static_cast<int32_t>(std::size(kCampaignLevels));

// The level's row; null outside 0 .. kCampaignLevelCount - 1.
constexpr const CampaignLevel* FindCampaignLevel(int32_t level) {
    return level >= 0 && level < kCampaignLevelCount ? &kCampaignLevels[level] : nullptr;
}
