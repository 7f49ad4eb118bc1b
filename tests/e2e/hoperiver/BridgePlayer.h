#pragma once

#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the stranded tourists' level: a lumber camp goes up by the timber and the old settler cuts
// the 50 Wood; the store is looked at, which brings out the bridge; the settler picks up the gold lying
// about the landing until the bridge's price is there, takes the store's counter, buys the bridge, lays it
// east from the shore and crosses onto the island. The runner answers the lines and taps the bubbles.
class CBridgePlayer {
public:
    explicit CBridgePlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "lumber camp", "cut wood", "store", "goodies",
    // "staff store", "buy bridge", "lay bridge", "cross".
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen);
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
