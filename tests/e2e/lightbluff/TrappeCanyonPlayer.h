#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of Trappe Canyon (level 13), reading what its tasks wait for and doing it through the runner's
// hand. The sheriff must live: he rides and fights with the posse while he is hale, and is sent back behind
// it once wounded.
//
// The posse rides up the canyon camp by camp: into the first camp, where it fights the gang to its last man;
// north through the gulch to the second camp, where it fights the second gang and then shoots down the house
// the mayor is held in; up the pass to the last camp and its gang. The two claimants that come out of the
// last camp are left to the runner, which answers the first one's offer.
class CTrappeCanyonPlayer {
public:
    enum class Tactics {
        Fair,
        // The sheriff rides up the canyon and fights its gangs alone, the rest of the posse left at the camp
        // ground.
        SheriffAlone,
    };

    explicit CTrappeCanyonPlayer(CCampaignRunner& campaignRunner, Tactics fights = Tactics::Fair)
        : runner(campaignRunner), tactics(fights) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "ride Zone2", "fight 2 4", "house", ...
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Act(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    Tactics tactics;
    // Frames until a wounded sheriff's retreat may be ordered again.
    int32_t retreatWait = 0;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
