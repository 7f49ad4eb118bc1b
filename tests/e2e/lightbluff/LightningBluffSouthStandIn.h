#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// Lightning Bluff's south as its player leaves it when the boss's first raid comes, made by the oracle for
// the tests of the north alone, which would otherwise play the south's hours first: the homecomer sent into
// town by the runner's hand (his welcome hands the south over), then set directly: the sheriff's office
// mended and both hire commands given back (as the south's repairs and the ranch give them), the town's
// stores and its northern townsfolk (the banker among them) set down, the train's return from its side level
// signalled, and the counts of five and ten townsfolk signalled in turn, the second once the first raid is
// beaten. Every act is written down in `acts`. The chapter's runs play the south by its own player.
class CLightningBluffSouthStandIn {
public:
    // One look a frame at level 10, while the runner is idle.
    void Look(CTheGameGame& game, CCampaignRunner& runner);

    std::vector<std::string> acts;

private:
    void Act(CGameplayScreen& screen, CCampaignRunner& runner);
    bool Did(const std::string& act) const;
    void Signal(CGameplayScreen& screen, const char* name);

    int32_t frames = 0;
};
