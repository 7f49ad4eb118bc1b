#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

class CBuilding;
class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;
class CWorldObject;

// The player of Lightning Bluff's south, through the runner's hand: Cole walked into town, the boarded-up
// houses and the sheriff's office mended, a farm by the well, gold dug at the meadow's vein and timber cut in
// the west woods; a general store and a ranch, so that Cole takes the badge, and Cole sobering up the drunk,
// who then raises the town's finer buildings (blacksmith, water tower, church, town hall, bank) that draw
// the ten northern townsfolk across the tracks. Old Abner is found in the west woods and his rabbit led to
// her hole; the station is bought from the crooked boss and mended, and the sheriff rides down the line
// when no train comes. Once the north is the town's, a mayor is hired at the town hall and given his gazebo
// and statue, and the sheriff and two deputies go after him when he disappears. The runner answers the
// lines, the offers and the bubbles; what it declines is the test's choice.
class CLightningBluffTownPlayer {
public:
    explicit CLightningBluffTownPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The parts of the plan that gave orders, each once in a row: "into town", "repair", ...
    std::vector<std::string> done;

private:
    // One part of the plan: when it is due, its orders are given; true when they were.
    template <typename Orders>
    bool Part(const std::string& name, Orders orders);
    void Pursue(CGameplayScreen& screen);
    void SeekSpeaker(CGameplayScreen& screen);
    void WalkToward(CGameplayScreen& screen, const CWorldObject* walker, Vec2 at);
    void Defend(CGameplayScreen& screen);
    void MendOffice(CGameplayScreen& screen, const CBuilding* office);
    bool Law(CGameplayScreen& screen);
    void PullDownDryCamp(CGameplayScreen& screen);
    void ShiftToTimber(CGameplayScreen& screen);
    void CancelBesiegedSite(CGameplayScreen& screen);
    bool Story(CGameplayScreen& screen);
    bool Economy(CGameplayScreen& screen);
    bool FinerBuildings(CGameplayScreen& screen);

    CCampaignRunner& runner;
    int32_t frame = 0;
    // The frame at which each part last looked: it looks again only after a while, once the world had time
    // to carry out its last orders.
    std::map<std::string, int32_t> ordered;
    // The sites raiders stand by, and the frame since which they have.
    std::map<const CWorldObject*, int32_t> besieged;
    // The veins a mine was looked for at and found no room.
    size_t mineTries = 0;
    // What the next of the finer buildings costs, as last looked at: nothing while all stand.
    int32_t nextGold = 0;
    int32_t nextWood = 0;
};
