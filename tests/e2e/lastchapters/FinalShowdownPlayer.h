#pragma once

#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the final showdown (level 25), through the runner's hand: the two sheriffs ride into the
// occupied town together and shoot the whole gang down, the men about the mine first, turning on any who
// come near; a sheriff close to falling goes to the hotel once its keeper has been paid. Then they ride
// north to the uncle, pick up the gold lying about while the miner digs the rest, and buy the charge. The
// town raises a posse: the gang's camps burnt for the townsman's timber, a saloon built and three guns hired.
// A sheriff worn down takes his bed before a climb; the posse climbs each cliff top round the canyon's walls
// and through its guards, sets the charges and meets the Russian's last men at the halted train.
class CFinalShowdownPlayer {
public:
    enum class Tactics {
        Fair,
        // The first sheriff alone at the gang, the second left where he rides in.
        SheriffAlone,
    };

    explicit CFinalShowdownPlayer(CCampaignRunner& campaignRunner, Tactics fights = Tactics::Fair)
        : runner(campaignRunner), tactics(fights) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "free the town", "to the uncle", ...
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Act(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    Tactics tactics;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
