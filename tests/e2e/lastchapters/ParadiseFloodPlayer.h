#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of Paradise Falls after the flood (level 23), through the runner's hand: the sheriff rides over
// the fords to see what the water left and carries the washed-up crates home, the buildings left standing are
// taken back with a tap each, the town is grown round the house on the east bank, and its camps fill the
// three barrels (300 Wood, 300 Gold, 30 Food) and then the turncoat's 400 Gold.
class CParadiseFloodPlayer {
public:
    explicit CParadiseFloodPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The parts of the plan that gave orders, in order, each once in a row: "claim post", "wood", ...
    std::vector<std::string> done;

private:
    // The part's orders, unless it gave some a short while ago; true when the hand has work from them.
    template <typename Orders>
    bool Part(const std::string& name, Orders orders, int32_t patience = -1);
    void Pursue(CGameplayScreen& screen);
    bool Claim(CGameplayScreen& screen);
    bool Ride(CGameplayScreen& screen);
    bool Town(CGameplayScreen& screen);

    CCampaignRunner& runner;
    int32_t frame = 0;
    std::map<std::string, int32_t> ordered;
};
