#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the chicken hunt: once the farmer has handed the junkie over, the junkie shoots the nearest
// bird of the pox-ridden flock, one at a time, until the count is done, then goes for the rabbit. A player
// who lets the rabbit win instead keeps the junkie's gun quiet: he runs him to and fro past the rabbit, never
// letting him stop to shoot, until the rabbit's bites have killed him. The runner answers the lines.
class CChickenRunPlayer {
public:
    explicit CChickenRunPlayer(CCampaignRunner& campaignRunner, bool loseToTheRabbit = false)
        : runner(campaignRunner), yield(loseToTheRabbit) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "chicken 0", "chicken 2", ..., "rabbit" (or
    // "dodge 0", "dodge 1", ...).
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    bool yield;
    // The frames the player has looked at the level.
    int32_t frames = 0;
    // Five seconds: a bird that ran off is given chase again.
    CLessonPace pace{165};
};
