#include "game/scenario/TaskCampaign.h"

#include <cstring>

#include "game/scenario/LevelTable.h"

namespace {

struct CampaignLevel {
    const char* mapKey;
    int16_t firstTask;
    int16_t lastTask;
    int8_t next;
};

constexpr CampaignLevel kCampaign[kLevelCount] = {
    {"tutorial1", 0, 9, 1},          {"tutorial2", 10, 11, 2},        {"tutorial3", 12, 25, 3},
    {"hoperiverhustle", 27, 62, 10}, {"firetut", 79, 81, 3},          {"rubble", 75, 77, 3},
    {"bridge", 78, 78, 3},           {"peddlerscanyon", 63, 66, 8},   {"peddlerscanyon2", 67, 74, 3},
    {"chickenrun", 82, 87, 3},       {"lightningbluff", 88, 170, 17}, {"defensemap", 205, 209, 10},
    {"trains", 171, 177, 10},        {"findmayor", 178, 185, 10},     {"irrigation", 186, 188, 10},
    {"wongway", 189, 204, 10},       {"hidenboom", 210, 211, 10},     {"paradisefalls", 212, 250, 22},
    {"fertilizer", 270, 280, 17},    {"posse", 251, 258, 20},         {"bankjob", 259, 269, 17},
    {"secretbridge", 360, 362, 17},  {"valleystomp", 281, 296, 23},   {"paradisefall2", 297, 312, 24},
    {"bandittraitor", 313, 335, 25}, {"finalfight", 336, 359, 26},    {"credits", 26, 26, 27},
};

bool IsCampaignLevel(int32_t level) {
    return level >= 0 && level < kLevelCount;
}

}  // namespace

int32_t NextLevelOf(int32_t level) {
    return IsCampaignLevel(level) ? kCampaign[level].next : kCampaignEnd;
}

bool IsChapterStartLevel(int32_t level) {
    return level == 0 || level == 3 || level == 10 || level == 17 || level == 22 || level == 24;
}

bool LevelTaskRange(int32_t level, int32_t& first, int32_t& last) {
    if (!IsCampaignLevel(level)) return false;
    first = kCampaign[level].firstTask;
    last = kCampaign[level].lastTask;
    return true;
}

int32_t LevelOfMapKey(const char* key) {
    if (key == nullptr) return -1;
    for (int32_t level = 0; level < kLevelCount; ++level) {
        if (std::strcmp(kCampaign[level].mapKey, key) == 0) return level;
    }
    return -1;
}
