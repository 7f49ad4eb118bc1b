#pragma once

#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the fertilizer haul: the covered wagon, too wide for the slot canyon, is driven the long way
// round by the dry wash and up the east valley to Ezra Muckle's ranch, a stretch at a time, with the party's
// men walking beside it; at the stink of the ranch the runner takes the maker's offer for the 300 Wood the
// party carries. Asked to idle, the player gives no orders at all, and the party's food runs out. Asked to
// rob the grave first, a man goes through the slot canyon to the town, picks up its gold, buys a charge at
// the store, blows up old Jeb's statue, pockets the gold tooth and tries the store again before the haul.
class CFertilizerPlayer {
public:
    enum class Tactics { Haul, Idle, RobTheGraveFirst };

    explicit CFertilizerPlayer(CCampaignRunner& campaignRunner, Tactics how = Tactics::Haul)
        : runner(campaignRunner), tactics(how) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "down the wash", "east end of the wash", "up the
    // valley", "into the ranch"; robbing the grave first, "to the town", "gold", "buy dynamite", "blast the
    // statue", "tooth", "try the store".
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    std::string GraveGoal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    Tactics tactics;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
