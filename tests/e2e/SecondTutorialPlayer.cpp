#include "tests/e2e/SecondTutorialPlayer.h"

#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/GameServices.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 1;
constexpr int32_t kLesson = 10;
constexpr int32_t kBank = 7;
constexpr int32_t kMiningCamp = 13;
// The cells the text box points the farmer (or the daughter) to, by the zone the lesson waits for.
struct ZoneGoal {
    const char* zone;
    const char* who;
    int32_t column;
    int32_t row;
};
constexpr ZoneGoal kZoneGoals[] = {
    {"zone2", "man", 25, 11}, {"zone1", "man", 33, 4}, {"zone3", "man", 43, 10}, {"zone3", "female", 43, 11}};
// The lot west of the vein where the camp goes.
constexpr int32_t kCampColumn = 34;
constexpr int32_t kCampRow = 6;

using lesson::CellCentre;
using lesson::Is;
using lesson::Named;

bool FindProp(const CGameMap& map, const char* name, int32_t& column, int32_t& row) {
    for (row = 0; row < map.rows; ++row) {
        for (column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop != nullptr && prop->type != nullptr && Is(prop->type->name, name)) return true;
        }
    }
    return false;
}

}  // namespace

void CSecondTutorialPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CSecondTutorialPlayer::Goal(CGameplayScreen& screen) const {
    CTask* lesson = screen.taskManager != nullptr ? screen.taskManager->FindTask(kLesson) : nullptr;
    if (lesson == nullptr || !lesson->accepted || lesson->currentStep < 0 ||
        lesson->currentStep >= lesson->steps.count)
        return "";
    const CTaskStep* step = lesson->steps[lesson->currentStep];
    if (const auto* goodies = dynamic_cast<const CWaitGoodiesStep*>(step))
        return Is(goodies->name, "goodie_woodpile") ? "wood" : "gold";
    if (dynamic_cast<const CWaitRepairedStep*>(step) != nullptr) return "repair";
    if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step))
        return std::string(zone->zone != nullptr ? zone->zone : "") + " " +
               (zone->unitName != nullptr ? zone->unitName : "");
    if (dynamic_cast<const CWaitBuildingCountStep*>(step) != nullptr) return "mining camp";
    return "";
}

void CSecondTutorialPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    if (goal == "gold") {
        Gather(screen, "goodie_goldcashe1");
    } else if (goal == "wood") {
        Gather(screen, "goodie_woodpile");
    } else if (goal == "repair") {
        // A plain tap on the bank would only pick it: the keypad aims the farmer at it.
        for (CMapBuilding* building : map.buildings) {
            if (building == nullptr || building->GetTypeIndex() != kBank) continue;
            runner.hand.Select(Named(map, "man"));
            runner.hand.AimAt(building);
            return;
        }
    } else if (goal == "mining camp") {
        BuildTheMiningCamp(screen);
    } else {
        for (const ZoneGoal& zoneGoal : kZoneGoals)
            if (goal == std::string(zoneGoal.zone) + " " + zoneGoal.who)
                WalkTo(screen, zoneGoal.who, zoneGoal.column, zoneGoal.row);
    }
}

// The farmer sent onto the first pile of that kind the player can see on the map.
void CSecondTutorialPlayer::Gather(CGameplayScreen& screen, const char* propName) {
    int32_t column = 0, row = 0;
    if (!FindProp(*screen.map, propName, column, row)) return;
    runner.hand.Select(Named(*screen.map, "man"));
    runner.hand.TapWorld(CellCentre(*screen.map, column, row));
}

void CSecondTutorialPlayer::WalkTo(CGameplayScreen& screen, const char* who, int32_t column, int32_t row) {
    CCharacter* walker = Named(*screen.map, who);
    if (walker == nullptr || walker->GetOwner() != 1) return;
    runner.hand.Select(walker);
    runner.hand.TapWorld(CellCentre(*screen.map, column, row));
}

// The camp is chosen from the list and put down by the vein, where the town's idle hands put it up. The
// lesson has left the wood it costs; what the town held when it was asked for is noted.
void CSecondTutorialPlayer::BuildTheMiningCamp(CGameplayScreen& screen) {
    for (CMapBuilding* building : screen.map->buildings)
        if (building != nullptr && building->GetTypeIndex() == kMiningCamp) return;
    if (woodWhenAskedForTheCamp < 0) {
        woodWhenAskedForTheCamp = screen.economy->GetAmount(kResourceWood);
        const BuildingType* camp = screen.Services()->GetBuildingType(kMiningCamp);
        campWood = camp != nullptr ? camp->woodCost : -1;
        int32_t column = 0, row = 0;
        woodLeftLying = FindProp(*screen.map, "goodie_woodpile", column, row);
    }
    runner.hand.Build(kMiningCamp, CellCentre(*screen.map, kCampColumn, kCampRow));
}
