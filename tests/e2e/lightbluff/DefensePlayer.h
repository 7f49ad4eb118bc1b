#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of Sweetwater Springs, whose bank a gang means to rob: once the banker has handed the square
// over, he keeps the saloon's counter, where three gunslingers are hired beside the sheriff; the settlers
// work the farms and a mining camp by the gold vein; whoever rides on the town is met by every gun, a fire
// is doused and the bank mended when it is low. The town is held below the gang's fifteen until seven guns
// stand, then a general store makes room for it to grow, and the gang that comes is fought down. A player
// who loses the bank instead takes his guns off to the east edge and leaves the bank to the raiders. The
// runner answers the lines.
class CDefensePlayer {
public:
    enum class Tactics { Fair, LeaveTheBank };

    explicit CDefensePlayer(CCampaignRunner& campaignRunner, Tactics tactics = Tactics::Fair)
        : runner(campaignRunner), how(tactics) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The parts of the plan that gave orders, each once in a row: "saloon", "hire", "gold", "defend",
    // "store", "grow", ... (or "stay away").
    std::vector<std::string> done;

private:
    template <typename Orders>
    bool Part(const std::string& name, Orders orders);
    void Pursue(CGameplayScreen& screen);
    void Defend(CGameplayScreen& screen);
    void Repair(CGameplayScreen& screen, int32_t belowPercent);
    void HouseNewcomer(CGameplayScreen& screen);

    CCampaignRunner& runner;
    Tactics how;
    int32_t frame = 0;
    // The frame at which each part last looked.
    std::map<std::string, int32_t> ordered;
};
