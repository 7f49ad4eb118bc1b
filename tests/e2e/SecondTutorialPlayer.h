#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the second tutorial: reads what the lesson waits for and does it through the runner's hand:
// the farmer taken by a lasso and sent onto each pile of loot and timber, aimed at the damaged bank with the
// keypad to repair it, walked to the prospector, the vein and the edge of the woods with the daughter, and
// the mining camp chosen from the build list and put down by the vein. The world does the walking, picking
// up, repairing and building; the runner answers the lines and bubbles.
class CSecondTutorialPlayer {
public:
    explicit CSecondTutorialPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "gold", "wood", "repair", ...
    std::vector<std::string> done;
    // The town's wood as the lesson first asked for the mining camp (-1 until then), what the camp costs,
    // and whether a pile of wood still lay on the map then.
    int32_t woodWhenAskedForTheCamp = -1;
    int32_t campWood = -1;
    bool woodLeftLying = false;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);
    void Gather(CGameplayScreen& screen, const char* propName);
    void WalkTo(CGameplayScreen& screen, const char* who, int32_t column, int32_t row);
    void BuildTheMiningCamp(CGameplayScreen& screen);

    CCampaignRunner& runner;
    // Three seconds: a man who stopped short is sent again.
    CLessonPace pace{100};
};
