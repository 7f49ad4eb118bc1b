#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CCharacter;
class CGameplayScreen;
class CTheGameGame;

// The player of the first tutorial: does what its text box asks through the runner's hand: takes the sheriff
// (and later each deputy) by a lasso and taps the spot the arrow marks, draws one lasso round the posse, and
// with the posse selected taps a bandit until both have fallen. The runner answers the lines and bubbles.
class CFirstTutorialPlayer {
public:
    explicit CFirstTutorialPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "gotozone sheriff", "lasso", "fight bandit2", ...
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);
    void WalkTo(CGameplayScreen& screen, const char* zone, const char* who);
    std::vector<CCharacter*> Posse(CGameplayScreen& screen) const;
    void Fight(CGameplayScreen& screen, const CCharacter* target);

    CCampaignRunner& runner;
    // A second: a man who stopped short is sent again once he stands.
    CLessonPace pace{33};
    std::string lastFight;
    // The orders given so far for the goal pursued now.
    int32_t tries = 0;
};
