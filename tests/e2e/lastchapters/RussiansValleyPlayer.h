#pragma once

#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the Russian's valley (level 22), who pulls his town down through the runner's hand: the
// posse rides up the road, turns on any of the gang who come near, and otherwise sets on the nearest of the
// buildings the end waits for (the three houses, the saloon, the hotel, the town hall, the smithy and the
// bank). The sheriff
// waits back on the road, and comes in only against the gang's last two men while he is hale.
class CRussiansValleyPlayer {
public:
    enum class Tactics {
        Fair,
        // The sheriff alone at the town and its gang, the rest of the posse left where it stands.
        SheriffAlone,
    };

    explicit CRussiansValleyPlayer(CCampaignRunner& campaignRunner, Tactics fights = Tactics::Fair)
        : runner(campaignRunner), tactics(fights) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "fight 3", "pull down saloon", ...
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Act(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    Tactics tactics;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
