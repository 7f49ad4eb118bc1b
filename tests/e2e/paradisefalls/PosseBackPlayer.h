#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the Dillard Trail: the two brothers ride together to each of the old posse's three, in the
// order given, and do what each asks. At the hotel they stand in its yard until they are made deputies, then
// shoot the nearest chickens one at a time until the count is done; at the woodsman's clearing they gather
// the woodpiles lying about until the town holds his 50 Wood; at the pasture they pick up the horseman's four
// horseshoes. The runner answers the lines and taps the bubbles.
class CPosseBackPlayer {
public:
    // The errands by the zones they lie in.
    enum class Errand { Hotel, Woodsman, Horseman };

    explicit CPosseBackPlayer(CCampaignRunner& campaignRunner,
                              std::vector<Errand> errands = {Errand::Hotel, Errand::Woodsman,
                                                             Errand::Horseman})
        : runner(campaignRunner), order(std::move(errands)) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "to hotelzone", "chicken 0", ..., "to woodzone",
    // "wood 3", ..., "to horsezone", "horseshoe 4", ...
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    std::vector<Errand> order;
    // Five seconds: an order that did not take (a bird that ran off, a pile not reached) is given again.
    CLessonPace pace{165};
};
