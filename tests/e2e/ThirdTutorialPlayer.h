#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/LessonPace.h"

class CCampaignRunner;
class CGameplayScreen;
class CTaskStep;
class CTheGameGame;

// The player of the third tutorial: reads what the lesson waits for, as its text box says, and does it
// through the runner's hand, by taps, lassos, keys and the build list: berries picked, the wagon's camp
// made, the settlers housed, a well, the lumber camp, the two jobs, a farm, the daughter moved to the farm,
// the second wagon's camp made a mining camp by the vein, its workers found, and the gold waited for. The
// runner answers the lines, the offers and the bubbles.
class CThirdTutorialPlayer {
public:
    explicit CThirdTutorialPlayer(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame, before the runner's step; gives new orders only while the hand is idle.
    void Play(CTheGameGame& game);

    // The intentions given, in order, each once in a row: "berries", "camp", "house male", ...
    std::vector<std::string> done;

private:
    // What the lesson asks for now, or "" while it asks nothing of the player.
    std::string Goal(CGameplayScreen& screen);
    void Pursue(CGameplayScreen& screen, const std::string& goal);
    void PickBerries(CGameplayScreen& screen);
    void MakeCamp(CGameplayScreen& screen, const char* wagon, int32_t column, int32_t row);
    void Convert(CGameplayScreen& screen, int32_t fromType, const char* button);
    void Employ(CGameplayScreen& screen, const char* who, int32_t buildingType);
    void HouseSettlers(CGameplayScreen& screen);
    void StaffTheMine(CGameplayScreen& screen);

    CCampaignRunner& runner;
    // Twelve seconds: an order that has not taken by then is given again.
    CLessonPace pace{400};
};
