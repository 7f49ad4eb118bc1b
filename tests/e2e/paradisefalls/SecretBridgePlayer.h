#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of Island Town's three minutes: with the dude's gold the store's bridges are bought, laid from
// the home island west and east and on to the far islands, and the dude fetches the teeth of the west while
// his neighbour fetches those of the east. The runner answers the lines and taps the bubbles.
class CSecretBridgePlayer {
public:
    // Asked to idle, the player gives no orders at all, and the three minutes run out.
    explicit CSecretBridgePlayer(CCampaignRunner& campaignRunner, bool idle = false)
        : runner(campaignRunner), idling(idle) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "buy bridges", "lay west", "lay far west",
    // "lay east", "lay far east", "fetch west", "fetch far west", "fetch east", "fetch far east".
    std::vector<std::string> done;

private:
    // The goals that stand now, the most pressing first.
    std::vector<std::string> Goals(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    bool idling;
    // The frame each goal's orders were last given: an order that has not taken after ten seconds is given
    // again, and meanwhile the next goal is seen to.
    std::map<std::string, int32_t> given;
    int32_t frame = 0;
};
