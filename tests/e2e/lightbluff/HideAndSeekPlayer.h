#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the hunt for the drunk in Happy Town: once the miner has told the game and the clock runs,
// the dude takes the counter of the player's store on the street, dynamite is bought there and a charge is
// laid at the outhouse at the head of the lane, again until it falls. A player who looks in the wrong places
// instead blows up the sheds along the street and never the outhouse, and the clock runs out. The runner
// answers the lines and taps the bubbles.
class CHideAndSeekPlayer {
public:
    enum class Tactics { Fair, WrongSheds };

    explicit CHideAndSeekPlayer(CCampaignRunner& campaignRunner, Tactics tactics = Tactics::Fair)
        : runner(campaignRunner), how(tactics) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "staff store", "buy dynamite", "blast outhouse" (or
    // "blast shed").
    std::vector<std::string> done;
    // The charges laid.
    int32_t charges = 0;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    Tactics how;
    // Three seconds: a fuse burns out well within it.
    CLessonPace pace{100};
};
