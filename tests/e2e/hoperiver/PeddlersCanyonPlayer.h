#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CCharacter;
class CGameplayScreen;
class CTheGameGame;
class CWorldObject;

// The player of the posse's two levels, reading what their tasks wait for and doing it through the runner's
// hand.
//
// Whiskey Ravine (level 7): the posse rides into town; the storekeeper and the drunks, once the player's,
// repair the store and the sheriff's office; each deputy leads a drunk to the office to be reformed; then
// the sheriff, the deputies and the three gunslingers ride round by the north-west bridge into the canyon.
//
// Peddler's Canyon (level 8): the posse rides south zone by zone (ZoneA to the robbed man, ZoneB and the
// first gang, ZoneC to the club member, ZoneD and the second gang), over the toll bridge to the second base
// camp, burns the old hideout in the pass and rides east into the last gang's camp, fighting each gang until
// its last man, and the camp down. The sheriff leads while he is near whole, is kept back once wounded, and
// comes in again against the last men of a gang.
class CPeddlersCanyonPlayer {
public:
    // How the fights of level 8 are fought.
    enum class Tactics {
        // Each gang to its last man, the sheriff spared once wounded.
        Fair,
        // The posse rides on through the first gang without turning on it, and fights it only once the second
        // gang's count is met.
        RideThroughFirstGang,
        // The sheriff sent alone at the gangs, the rest of the posse left where it stands.
        SheriffAlone,
    };

    explicit CPeddlersCanyonPlayer(CCampaignRunner& campaignRunner, Tactics fights = Tactics::Fair)
        : runner(campaignRunner), tactics(fights) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "town", "repair", "reform drunk1", ...
    std::vector<std::string> done;

private:
    std::string MusterGoal(CGameplayScreen& screen);
    void Muster(CGameplayScreen& screen, const std::string& goal);
    std::string RideGoal(CGameplayScreen& screen);
    void Ride(CGameplayScreen& screen, const std::string& goal);
    void FightGang(CGameplayScreen& screen, int32_t side, Vec2 rear);
    void ReformDrunks(CGameplayScreen& screen);
    void RepairBuildings(CGameplayScreen& screen);

    CCampaignRunner& runner;
    Tactics tactics;
    // Ten seconds: an order that has not taken by then is given again.
    CLessonPace pace{330};
};
