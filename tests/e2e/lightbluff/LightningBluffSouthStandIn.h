#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// Lightning Bluff's south as its player leaves it when the boss's first raid comes, made by the oracle for
// the tests of the north while the town's own player cannot yet play that far: the homecomer sent into town
// by the runner's hand (his welcome hands the south over), then set directly: the sheriff's office mended and
// both hire commands given back (as the south's repairs and the ranch give them), the town's stores and its
// northern townsfolk (the banker among them) set down, the train's return from its side level signalled, and
// the counts of five and ten townsfolk signalled in turn, the second once the first raid is beaten. Beside
// the town's own player it leaves the homecomer's welcome and the first story lines to him, steps in only
// once the rabbit has dug up her gems, and leaves the station's purchase, which opens the train's story, to
// him. Every act is written down in `acts`.
class CLightningBluffSouthStandIn {
public:
    explicit CLightningBluffSouthStandIn(bool besideTheTownPlayer = false) : beside(besideTheTownPlayer) {}

    // One look a frame at level 10, while the runner is idle.
    void Look(CTheGameGame& game, CCampaignRunner& runner);

    std::vector<std::string> acts;

private:
    void Act(CGameplayScreen& screen, CCampaignRunner& runner);
    bool Did(const std::string& act) const;
    void Signal(CGameplayScreen& screen, const char* name);

    bool beside;
    int32_t frames = 0;
};
