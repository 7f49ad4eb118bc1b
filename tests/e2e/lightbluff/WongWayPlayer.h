#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the Wong family's manor (level 15), reading what its tasks wait for and doing it through the
// runner's hand. Ruth and the Reverend must live: they walk with the party but are kept out of every fight.
//
// The party first frees the gunslingers in the pen by the road, then goes up to the overlook and fights the
// sentries to their last man, and frees the two pens in the east and the north-east, keeping well east of the
// courtyard, and gathers on the overlook again. Then it takes one of the two roads to the boss:
// - through the front gate: the party gathers on the ridge, from where it sees the boss's gang in the
//   courtyard, and fights the gang until it is beaten; the boss's bought sheriff walks off;
// - round the back: the party walks west along the valley's south edge, far below the courtyard, and north
//   to the old house, fights the crooked sheriff when he turns on it, and shoots the manor down once the boss
//   has bolted into it.
// The party keeps together on the way and turns on any of the boss's men who come near. Ruth and the
// Reverend fight beside the gunslingers while they are hale, and wait out the rest at the road's start once
// wounded.
class CWongWayPlayer {
public:
    enum class Road {
        FrontGate,
        BackWay,
        // Ruth sent alone against the sentries while the others wait at the road's start: she falls.
        RuthAlone,
    };

    explicit CWongWayPlayer(CCampaignRunner& campaignRunner, Road taken = Road::FrontGate)
        : runner(campaignRunner), road(taken) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "pen zone7", "overlook", "fight 2 3", ...
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen);
    void Act(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    Road road;
    // The waypoints of the road the whole party has gathered at, in order.
    int32_t gathered = 0;
    // Frames the party has been on its way to the next waypoint.
    int32_t gatherFrames = 0;
    // Frames the front gate's count has waited with the gang beaten.
    int32_t frontGateHeld = 0;
    // Frames until a wounded one's retreat may be ordered again.
    int32_t retreatWait = 0;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
