#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of Paradise Falls, the chapter's town in the harsh valley, through the runner's hand: the
// brothers scout the east hills, where the expert miner joins, and the western woods; a mining camp by the
// eastern veins takes the prospector and the miner, so the store and the tools come to the town; wells and
// houses on the flat, more mining camps by the veins, the people the town has room for put where they earn
// more than their food and moved off the fields when the mine or the mill wants hands; the lumber mill,
// mine, ranch, sheriff's office, blacksmith (whose mining upgrade the spare wood buys) and town hall that a
// bank needs, the surplus wood sold for their gold; food bought ahead of the people; the thirsty gunslingers
// watered, lawmen hired, the drunks sobered up and their old house pulled down for the treasure, the
// document's pieces picked up, the boy in the well saved, the rock on the knoll blown up for the stairs, the
// old farmer met; the bank's raiders beaten; fires doused and the town mended after a blow, a hungry town's
// trading post mended or put up again before all else and its wood sold for food when the gold is out, the
// camps put up again before the boy's scaffold, and the wood of a building lost to a blow bought; the station
// bought once the town has saved its price and food besides, and repaired; and a sheriff with four deputies
// for the ride up the line. The old farmer's wagonload of wood goes only from a town with wood to spare. The
// runner answers the lines, offers and bubbles; what it declines is the test's choice.
class CParadiseFallsPlayer {
public:
    explicit CParadiseFallsPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The parts of the plan that gave orders, each once in a row: "scout east", "mining camp", ...
    std::vector<std::string> done;

private:
    template <typename Orders>
    bool Part(const std::string& name, Orders orders);
    void Pursue(CGameplayScreen& screen);
    bool Stories(CGameplayScreen& screen);
    bool Defend(CGameplayScreen& screen);
    bool Repair(CGameplayScreen& screen);
    bool Build(CGameplayScreen& screen);
    // The offer turned down for now, until `ready`; an offer the runner declines for its own reasons stays
    // declined.
    void HoldBack(int32_t offer, bool ready);

    CCampaignRunner& runner;
    int32_t frame = 0;
    // The frame at which each part last looked: it looks again only after a while.
    std::map<std::string, int32_t> ordered;
    // The offers this player turned down for now.
    std::set<int32_t> heldBack;
};
