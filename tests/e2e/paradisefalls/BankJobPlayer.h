#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The player of the bank job in Bixby: the two women build a well, a lumber camp by the west woods, a mining
// camp by the hills' veins and a farm, which bring the settler women; once the partner's offer has made
// outlaws of them the two leaders scout the bank from the ridge, and the band puts down the bank's deputies,
// wrecks the bank and beats the backup that rides in. A reckless ringleader instead takes on the bank's
// deputies, the bank and the backup alone while the others keep back at the camp, and falls. The runner
// answers the lines and the offer.
class CBankJobPlayer {
public:
    enum class Tactics { Fair, RingleaderAlone };

    explicit CBankJobPlayer(CCampaignRunner& campaignRunner, Tactics how = Tactics::Fair)
        : runner(campaignRunner), tactics(how) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "build well", "build lumbercamp", ..., "scout",
    // "guards", "bank", "backup" (or "keep back", "alone", "alone at the bank").
    std::vector<std::string> done;

private:
    std::string Goal(CGameplayScreen& screen) const;
    void Pursue(CGameplayScreen& screen, const std::string& goal);

    CCampaignRunner& runner;
    Tactics tactics;
    // Five seconds: a fighter whose target fell, or a lot not taken, is given the order again.
    CLessonPace pace{165};
};
