#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of Lightning Bluff's north, through the runner's hand: a sheriff and his deputies hired when
// the crooked boss's men come over the tracks, the posse set on whoever of the raid or the boss's waves
// stands nearest, the bandits' saloon burnt once they fall back to it, and the north handed over mended
// building by building, a new saloon built for it and five outhouses put up about the town. The runner
// answers the lines, the offers and the bubbles: the reverend's ride north, the banker's closing of the
// books and the outhouse's rattle.
class CLightningBluffNorthPlayer {
public:
    explicit CLightningBluffNorthPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // Whether the player builds the five outhouses that open the secret way.
    bool outhouses = true;
    // The parts of the plan that gave orders, each once in a row: "posse", "fight", "saloon", ...
    std::vector<std::string> done;

private:
    template <typename Orders>
    bool Part(const std::string& name, Orders orders);
    void Pursue(CGameplayScreen& screen);
    bool Fight(CGameplayScreen& screen);
    bool Mend(CGameplayScreen& screen);

    CCampaignRunner& runner;
    int32_t frame = 0;
    std::map<std::string, int32_t> ordered;
    // The ride north and the banker's offer are turned down until the secret way has been taken.
    bool holdingBack = false;
};
