#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/scenario/scripts/CellSpot.h"
#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CCharacter;
class CGameplayScreen;
class CTheGameGame;

// The player of Train Trouble (level 12), reading what the train's task waits for and doing it through the
// runner's hand: the posse takes up the town's gold and hires two guns at the saloon, climbs the trail onto
// the mesa and beats the gang the lookout warns; a charge of the store's dynamite, bought with what gold is
// left, is laid on the boulders in the cutting; the posse rides through into the valley, beats the gang at
// its camp and breaks the outhouse open, and, if the conductor steps out under the fog, walks over to find
// him. The runner answers the lines and the conductor's offer of the ride home. The gangs shoot at the
// sheriff first: he follows the riders and stays back from the fights until a gang's last man.
class CTrainTroublePlayer {
public:
    enum class Tactics {
        // Each fight to the gang's count, the sheriff spared once wounded.
        Fair,
        // The sheriff sent alone up the trail at the mesa gang, the deputies left in town.
        SheriffAlone,
    };

    explicit CTrainTroublePlayer(CCampaignRunner& campaignRunner, Tactics fights = Tactics::Fair)
        : runner(campaignRunner), tactics(fights) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "to Zone4", "fight 3 5", "gold", "buy dynamite",
    // "blast 6", "to Zone2", "fight 4 9", "break outhouse", ...
    std::vector<std::string> done;
    // The charges of dynamite laid.
    int32_t charges = 0;

private:
    std::string Goal(CGameplayScreen& screen);
    void Pursue(CGameplayScreen& screen, const std::string& goal);
    void Fight(CGameplayScreen& screen, int32_t side, Vec2 rear);
    void ClearTheCutting(CGameplayScreen& screen);
    void Ride(CGameplayScreen& screen, const std::vector<CellSpot>& way, size_t to);
    std::vector<CCharacter*> Posse(CGameplayScreen& screen) const;

    CCampaignRunner& runner;
    Tactics tactics;
    // Where the outhouse stood, once the posse has set on it.
    Vec2 outhouseAt{-1, -1};
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
