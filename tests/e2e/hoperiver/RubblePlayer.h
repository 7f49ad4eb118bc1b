#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the rockslide at Granite Pass: the founder follows the rock hound to the store, runs the
// errands to the sawyer's camp and the stationer's yard and back, takes the store to buy dynamite, blasts
// the boulders out of the pass and walks through to the trapped miners. The runner answers the lines, the
// miners' offer and the statistics.
class CRubblePlayer {
public:
    explicit CRubblePlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "to generalstore", "buy dynamite", "blast", ...
    std::vector<std::string> done;
    // The charges laid, and the boulders each found standing in the pass as it was laid.
    int32_t charges = 0;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);
    void ClearThePass(CGameplayScreen& screen);

    CCampaignRunner& runner;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
