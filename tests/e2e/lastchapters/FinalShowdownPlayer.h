#pragma once

#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the final showdown (level 25), through the runner's hand: the two sheriffs ride into the
// occupied town together and shoot the whole gang down, the men about the mine first, turning on any who
// come near; one hurt past his share keeps out of the fight while the other carries it, and one close to
// falling goes to the hotel once its keeper has been paid. The town raises a posse as soon as it is free:
// the gang's camps burnt for the townsman's timber, a saloon built once its wood and gold are in and three
// guns hired there at once, the townsman called out of the mine to tend its bar. Then the sheriffs ride north
// to the uncle, pick up the gold lying about while the town digs the rest, and buy the charge. Both take
// their beds, if worn down, before a climb; the guns lead each climb round the canyon's walls and through
// its guards, the sheriffs at the gap above the ramp until the guns are shooting, a charge is set on each
// cliff top, and the guns meet the Russian's last men at the halted train while the sheriffs keep to the
// town.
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
