#pragma once

#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the fire lesson: builds the well the lesson asks for on the lot south of the street, and
// once the house across the way burns, directs a townsperson onto it with the keypad until the fire is out.
// The runner answers the lines and the founder's offer to go home.
class CFireTutorialPlayer {
public:
    explicit CFireTutorialPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "well", "douse".
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen);
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
