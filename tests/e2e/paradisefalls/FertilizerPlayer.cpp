#include "tests/e2e/paradisefalls/FertilizerPlayer.h"

#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "level_spots/FertilizermapSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

namespace spot = spots::fertilizermap;

constexpr int32_t kLevel = 18;
constexpr int32_t kOpening = 270;
constexpr int32_t kGraveRobbed = 276;
constexpr int32_t kStoreRefuses = 277;
constexpr int32_t kDynamitePrice = 50;

using lesson::CellCentre;
using lesson::Named;

// The stretches of the wagon's road, each within the reach of one order, and the cell each ends at.
struct Stretch {
    const char* goal;
    CellSpot end;
};

const Stretch kRoad[] = {
    {"down the wash", spot::kWashMid},
    {"east end of the wash", spot::kWashEast},
    {"up the valley", spot::kScentIn},
    {"into the ranch", spot::kRanchYard},
};

bool Near(const CGameMap& map, const CWorldObject& object, CellSpot cell) {
    const int32_t column = object.CentreX() / map.cellSize;
    const int32_t row = object.CentreY() / map.cellSize;
    return (column - cell.x) * (column - cell.x) + (row - cell.y) * (row - cell.y) <= 4;
}

// The party's men still with the wagon.
std::vector<const CWorldObject*> Men(const CGameMap& map) {
    std::vector<const CWorldObject*> men;
    for (CMapCharacter* listed : map.characters) {
        const auto* man = dynamic_cast<const CCharacter*>(listed);
        if (man != nullptr && man->GetOwner() == kOwnerPlayer && !man->IsDead() &&
            man->GetTypeIndex() == kCharacterTypeMaleCitizen)
            men.push_back(man);
    }
    return men;
}

// The first thing of the prop's name lying in the zone, by its cell's centre.
bool LyingIn(const CGameMap& map, const char* prop, const char* zone, Vec2& at) {
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* lying = map.GetPropAt(column, row);
            if (lying == nullptr || !lesson::Is(lying->type->name, prop) ||
                !map.IsCellInZone(column, row, zone))
                continue;
            at = CellCentre(map, column, row);
            return true;
        }
    }
    return false;
}

bool InZone(const CGameMap& map, const CWorldObject& object, const char* zone) {
    return map.IsCellInZone(object.CentreX() / map.cellSize, object.CentreY() / map.cellSize, zone);
}

}  // namespace

void CFertilizerPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || tactics == Tactics::Idle) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

// The wagon heads for the end of the first stretch it has not reached, read from where it stands, so that a
// fresh and a loaded level play alike: past the middle of the wash it makes for the wash's east end, in the
// valley for the scent, and on into the ranch.
std::string CFertilizerPlayer::Goal(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    if (tactics == Tactics::RobTheGraveFirst) {
        const std::string grave = GraveGoal(screen);
        if (!grave.empty()) return grave == "wait" ? "" : grave;
    }
    const CCharacter* wagon = Named(map, "wagon");
    if (wagon == nullptr || lesson::WaitingStep(screen, kOpening) == nullptr) return "";
    if (map.IsCellInZone(wagon->CentreX() / map.cellSize, wagon->CentreY() / map.cellSize, "ranch"))
        return "";
    const int32_t column = wagon->CentreX() / map.cellSize;
    const int32_t row = wagon->CentreY() / map.cellSize;
    if (row < spot::kWashEast.y - 2) {
        return row <= spot::kScentIn.y + 1 || Near(map, *wagon, spot::kScentIn) ? "into the ranch"
                                                                                : "up the valley";
    }
    if (column >= spot::kWashEast.x - 2) return "up the valley";
    return column >= spot::kWashMid.x - 2 ? "east end of the wash" : "down the wash";
}

// The grave robbed, a step at a time as the town stands: "" once there is nothing more to do there, "wait"
// while the world carries out what was done (the fuse burns, the town's answer comes).
std::string CFertilizerPlayer::GraveGoal(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    const CBuilding* statue = lesson::BuildingNamed(map, "statue");
    const std::vector<const CWorldObject*> men = Men(map);
    if (men.empty()) return "";
    // A statue brought down leaves the map's list once its rubble is cleared.
    if (statue != nullptr && statue->GetState() != kBuildingDestroyed) {
        if (screen.tools != nullptr && screen.tools->charges.count > 0) return "wait";
        if (screen.GetToolCount(CToolsManager::kDynamite) > 0) return "blast the statue";
        if (screen.economy->GetAmount(kResourceGold) >= kDynamitePrice) return "buy dynamite";
        if (!InZone(map, *men.front(), "town")) return "to the town";
        Vec2 gold;
        return LyingIn(map, "goodie_goldcashe1", "town", gold) ? "gold" : "";
    }
    // The fallen statue starts the robbery's task, whose line comes before the tooth may be picked up.
    const CTask* robbed =
        screen.taskManager != nullptr ? screen.taskManager->FindTask(kGraveRobbed) : nullptr;
    if (robbed == nullptr || !robbed->done) {
        const bool toothWanted =
            dynamic_cast<const CWaitGoodiesStep*>(lesson::WaitingStep(screen, kGraveRobbed)) != nullptr;
        return toothWanted ? "tooth" : "wait";
    }
    if (dynamic_cast<const CWaitBuildingSelectedStep*>(lesson::WaitingStep(screen, kStoreRefuses)) != nullptr)
        return "try the store";
    return "";
}

void CFertilizerPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const std::vector<const CWorldObject*> men = Men(map);
    CBuilding* store = lesson::BuildingNamed(map, "store");
    if (goal == "to the town" && !men.empty()) {
        hand.SendInto(men.front(), "town");
    } else if (goal == "gold" || goal == "tooth") {
        Vec2 at = CellCentre(map, spot::kTooth);
        if (goal == "gold" && !LyingIn(map, "goodie_goldcashe1", "town", at)) return;
        hand.Select(men.front());
        hand.TapWorld(at);
    } else if (goal == "buy dynamite") {
        hand.BuyAt(store, "btn_toy_dynamite");
    } else if (goal == "blast the statue") {
        hand.UseTool(CToolsManager::kDynamite, lesson::CentreOf(*lesson::BuildingNamed(map, "statue")));
    } else if (goal == "try the store") {
        hand.TapObject(store);
    }
    for (const Stretch& stretch : kRoad) {
        if (goal != stretch.goal) continue;
        hand.SendGroup({Named(map, "wagon")}, CellCentre(map, stretch.end));
        // The men walk a little behind the wagon.
        if (!men.empty()) hand.SendGroup(men, CellCentre(map, stretch.end.Offset(-2, 0)));
    }
}
