#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of Hope River, the chapter's town, through the runner's hand: the mill owner's mill staffed,
// gold dug at the vein in the hills south of the square, farms and wells for the people, houses as the town
// fills, a general store, a ranch and a sheriff's office, the heir's hotel once his licence is bought, and
// a sheriff with his deputies hired for the kidnapping: the sheriff carries the ransom across the ford to
// the far side, and the posse beats the kidnappers when they turn on him. The runner answers the lines, the
// offers and the bubbles; what it declines is the test's choice.
//
// The side trips the runner does not decline are taken as they come: the volunteer's, the swimmer's and the
// rock hound's offers come by themselves as the town grows; for the drifter's a saloon is built, a sheriff
// sobers him up and two deputies are hired; for the chicken's the wagon rides over the ford to the old
// homestead, the house is tapped, and the chicken is led to the strangers' camp. The deputy's offer, which
// wins the level, is turned down until every trip meant has been taken.
class CHopeRiverTownPlayer {
public:
    explicit CHopeRiverTownPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The parts of the plan that gave orders, each once in a row: "mining camp", "grow 20", ...
    std::vector<std::string> done;

private:
    // One part of the plan: when it is due, its orders are given; true when they were.
    template <typename Orders>
    bool Part(const std::string& name, Orders orders);
    void Pursue(CGameplayScreen& screen);
    void Repair(CGameplayScreen& screen);
    void Kidnapping(CGameplayScreen& screen);
    // The drifter's and the chicken's trips; true when orders were given.
    bool SideTrips(CGameplayScreen& screen);
    bool Means(int32_t offer) const;
    // The deputy's offer waits while a trip the player means to take is still to be taken.
    void PutOffTheWin(CGameplayScreen& screen);

    CCampaignRunner& runner;
    int32_t frame = 0;
    // The frame at which each part last looked: it looks again only after a while, once the world had time
    // to carry out its last orders.
    std::map<std::string, int32_t> ordered;
};
