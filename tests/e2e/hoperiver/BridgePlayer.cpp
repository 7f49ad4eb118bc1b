/*
 * Turns what one task of level 6 is waiting for into a player's gestures. On each turn Goal names
 * the next thing to do from the kind of step that waits and from the state of the map, and Pursue
 * carries that name out through the runner's hand. No plan is kept between turns, so a goal lasts
 * as long as the state that calls for it. The goal's text is the only link between the two
 * methods: a name without a branch in Pursue, the empty one included, makes no gesture.
 */
#include "tests/e2e/hoperiver/BridgePlayer.h"

#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "level_spots/BridgeSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

namespace spot = spots::bridge;

constexpr int32_t kLevel = 6;
constexpr int32_t kRescue = 78;
// Goal compares the player's gold with this figure; it is not read from the store.
constexpr int32_t kBridgePrice = 100;
// The clearing at the forest's east edge, for the lumber camp.
constexpr int32_t kTimberColumn = 20;
constexpr int32_t kTimberRow = 8;

using lesson::CellCentre;
using lesson::Named;
using lesson::PlayersBuilding;
using lesson::WaitingStep;

// One of the player's townsfolk who take jobs: one without work first, else one who works at the building
// given; null when there is none.
CCharacter* Hand(const CGameMap& map, const CMapBuilding* spareFrom) {
    // The first worker found at spareFrom is only held here, since someone without work may stand
    // later in the list and is preferred. With a null spareFrom only the jobless can be returned.
    CCharacter* spare = nullptr;
    for (CMapCharacter* listed : map.characters) {
        auto* person = dynamic_cast<CCharacter*>(listed);
        if (person == nullptr || person->GetOwner() != kOwnerPlayer || !person->SeeksJob()) continue;
        if (person->GetJob() == nullptr) return person;
        if (spare == nullptr && spareFrom != nullptr && person->GetJob() == spareFrom) spare = person;
    }
    return spare;
}

// A missing building counts as unstaffed.
bool Staffed(const CBuilding* building) {
    return building != nullptr && building->GetWorkerCount() > 0;
}

// Planks show on the water east of the shore: the bridge laid is growing.
bool BridgeGrowing(const CGameMap& map) {
    // Only the shore's row is searched, both end columns included, and a single corner of planks
    // is enough.
    for (int32_t column = spot::kBridgeShore.x; column <= spot::kIslandLanding.x; ++column)
        if (map.CountCornersOfTerrain(column, spot::kBridgeShore.y, "bridge") > 0) return true;
    return false;
}

}  // namespace

void CBridgePlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr) return;
    // The goal is judged only between gestures, so a new one is not begun on top of one still
    // under way.
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    // Repeats in a row are listed once: "cut wood", "cut wood", "store" leaves two entries. The
    // goal is listed once pursued, whether or not anyone was free to do it.
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CBridgePlayer::Goal(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    const CTaskStep* step = WaitingStep(screen, kRescue);
    if (step == nullptr) return "";
    if (const auto* objects = dynamic_cast<const CWaitObjectsStep*>(step)) {
        if (!lesson::Is(objects->buildingName, "lumbercamp")) return "";
        return PlayersBuilding(map, kBuildingTypeLumberCamp) == nullptr ? "lumber camp" : "";
    }
    // The resource itself is not looked at: one worker at the camp is the whole answer, and after
    // that the player just waits.
    if (dynamic_cast<const CWaitResourceStep*>(step) != nullptr)
        return Staffed(PlayersBuilding(map, kBuildingTypeLumberCamp)) ? "" : "cut wood";
    if (dynamic_cast<const CWaitBuildingSelectedStep*>(step) != nullptr) return "store";
    if (dynamic_cast<const CWaitBridgeBuiltStep*>(step) != nullptr) {
        // The order matters. A bridge in hand is laid before anything else, and one already
        // growing ends the shopping; tested after the gold, it would send the player for goodies
        // or a second bridge. With neither, 99 gold gives "goodies", while 100 goes on to the
        // store, which needs a worker before the purchase.
        if (screen.GetToolCount(CToolsManager::kBridge) > 0) return "lay bridge";
        if (BridgeGrowing(map)) return "";
        if (screen.economy->GetAmount(kResourceGold) < kBridgePrice) return "goodies";
        return Staffed(PlayersBuilding(map, kBuildingTypeGeneralStore)) ? "buy bridge" : "staff store";
    }
    if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step))
        return lesson::Is(zone->zone, "Zone2") ? "cross" : "";
    return "";
}

void CBridgePlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    CBuilding* store = PlayersBuilding(map, kBuildingTypeGeneralStore);
    CBuilding* lumberCamp = PlayersBuilding(map, kBuildingTypeLumberCamp);
    if (goal == "lumber camp") {
        hand.Build(kBuildingTypeLumberCamp, CellCentre(map, kTimberColumn, kTimberRow));
    } else if (goal == "cut wood") {
        // Nobody is taken from another job here; with no one idle the turn passes without a
        // gesture.
        if (CCharacter* cutter = Hand(map, nullptr)) {
            hand.Select(cutter);
            hand.AimAt(lumberCamp);
        }
    } else if (goal == "store") {
        hand.TapObject(store);
    } else if (goal == "staff store") {
        // The wood is in: the cutter leaves the camp for the counter.
        if (CCharacter* keeper = Hand(map, lumberCamp)) {
            hand.Select(keeper);
            if (keeper->GetJob() != nullptr) hand.TapButton("btn_quitjob");
            hand.AimAt(store);
        }
    } else if (goal == "goodies") {
        // The store's worker is asked last, because the purchase that follows needs the store
        // staffed.
        CCharacter* finder = Hand(map, lumberCamp);
        if (finder == nullptr) finder = Hand(map, store);
        if (finder != nullptr) hand.PickUpNearest(finder);
    } else if (goal == "buy bridge") {
        hand.BuyAt(store, "btn_toy_bridge");
    } else if (goal == "lay bridge") {
        // The tool's aim stands on the corners of the cells: the bridge starts at the shore cell's east
        // edge, the corner a tap in the next cell east takes.
        hand.UseTool(CToolsManager::kBridge, CellCentre(map, spot::kBridgeShore.x + 1, spot::kBridgeShore.y));
    } else if (goal == "cross") {
        CCharacter* walker = Hand(map, lumberCamp);
        if (walker == nullptr) walker = Hand(map, store);
        hand.SendInto(walker, "Zone2");
    }
}
