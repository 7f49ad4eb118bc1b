#pragma once

#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of Copperhead Canyon (level 24), reading what the story waits for and doing it through the
// runner's hand: a deputy takes the washerwoman's outlaw clothes for the sheriff; the deputy and the
// disguised sheriff meet the boss in her camp; the posse rides by the hitching rail to the homestead, where
// the hotel gives the sheriff back his horse and his star; a deputy gathers the gold lying about and buys the
// pen's gunslingers; the posse fetches the boss out of the den, rescues the boatman at the springs and puts
// him behind his store's counter; the bridge is bought there and laid east from the crossing, and the sheriff
// and the boss ride over to the far bank. Whoever of the gang comes near is fought, the sheriff and the boss
// kept out of it.
class CBanditTraitorPlayer {
public:
    enum class Tactics {
        Fair,
        // The sheriff rides into the den in his own coat, alone, before anything else, and rides to and fro
        // there instead of standing to fight.
        SheriffIntoTheDen,
    };

    explicit CBanditTraitorPlayer(CCampaignRunner& campaignRunner, Tactics tactics = Tactics::Fair)
        : runner(campaignRunner), play(tactics) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "disguise", "meet the boss", ...
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Act(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    Tactics play;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
