#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the irrigation lesson in McCready Valley: the reverend walks into the farm owner's fields, a
// well goes up on the packed lot by the road, the reverend walks down to the general store, buys irrigation
// there once the store owner has it for sale, and the ditches are dug on the dry fields by the well until a
// farm fits on the grass they leave; the farm goes up there. The runner answers the lines and the farm
// owner's offer to ride home.
class CIrrigationPlayer {
public:
    explicit CIrrigationPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "to farm", "well", "to genstore", "buy
    // irrigation", "irrigate", "farm".
    std::vector<std::string> done;
    // The ditches dug.
    int32_t ditches = 0;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    // Five seconds: a ditch is dug in three.
    CLessonPace pace{165};
};
