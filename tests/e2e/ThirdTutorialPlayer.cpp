/*
 * Plays one tutorial level through the runner's hand, with no script of its own. On each turn the
 * waiting task step is read and turned into a goal string, and that string picks the gestures to
 * make. Nothing is remembered about how far a goal has got: each pass looks at the map again, so a
 * goal that takes several passes moves on as buildings and characters appear or vanish. Goal and
 * Pursue share the strings as their only contract, so a word changed in one must be changed in the
 * other. An empty goal matches no branch and makes no gesture.
 */
#include "tests/e2e/ThirdTutorialPlayer.h"

#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/CharacterType.h"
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
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLesson = 12;
constexpr int32_t kPayBack = 13;
constexpr int32_t kWagonCamp = 1;
constexpr int32_t kLumberCamp = 12;
constexpr int32_t kMiningCamp = 13;
constexpr int32_t kFarm = 17;
constexpr int32_t kWell = 19;
// Where the lesson's arrow points for the camp, and the live vein in the hills.
constexpr int32_t kCampColumn = 24;
constexpr int32_t kCampRow = 12;
constexpr int32_t kVeinColumn = 36;
constexpr int32_t kVeinRow = 3;

using lesson::CellCentre;
using lesson::CentreOf;
using lesson::Is;
using lesson::Named;
using lesson::WaitingStep;

// Gives the goal for a step that counts buildings. Types without a case, the mining camp among
// them, give an empty goal; the mine is reached through the objects step instead.
const char* BuildingGoal(int32_t type) {
    switch (type) {
        case kWagonCamp:
            return "camp";
        case kWell:
            return "well";
        case kLumberCamp:
            return "lumber camp";
        case kFarm:
            return "farm";
        default:
            return "";
    }
}

}  // namespace

void CThirdTutorialPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, 2);
    if (screen == nullptr) return;
    // While an answer or an earlier gesture is still going on, no new goal is read, so two passes
    // do not mix their taps.
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    // Only a change of goal is recorded: passes for camp, camp, house leave camp, house.
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CThirdTutorialPlayer::Goal(CGameplayScreen& screen) {
    const CTaskStep* step = WaitingStep(screen, kLesson);
    // The second task is looked at only when the first has no waiting step.
    if (step == nullptr) step = WaitingStep(screen, kPayBack);
    if (step == nullptr) return "";
    if (dynamic_cast<const CWaitGoodiesStep*>(step) != nullptr) return "berries";
    if (const auto* count = dynamic_cast<const CWaitBuildingCountStep*>(step))
        return BuildingGoal(count->buildingType);
    if (const auto* objects = dynamic_cast<const CWaitObjectsStep*>(step)) {
        if (Is(objects->name, "civilian_male") || Is(objects->name, "civilian_female")) return "house";
        if (Is(objects->buildingName, "miningcamp")) return "mine";
        return "";
    }
    // The name and type travel inside the goal, as in "employ male 13", and Pursue splits them
    // again at the space. The name must hold no space itself, or the number would not parse.
    if (const auto* employed = dynamic_cast<const CWaitEmployedStep*>(step))
        return std::string("employ ") + employed->name + " " + std::to_string(employed->buildingType);
    if (dynamic_cast<const CWaitLeftWorkStep*>(step) != nullptr) return "quit female";
    if (const auto* resource = dynamic_cast<const CWaitResourceStep*>(step))
        return resource->resource == kResourceGold ? "staff mine" : "";
    return "";
}

void CThirdTutorialPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    if (goal == "berries") {
        PickBerries(screen);
    } else if (goal == "camp") {
        MakeCamp(screen, "wagon", kCampColumn, kCampRow);
    } else if (goal == "house") {
        HouseSettlers(screen);
    } else if ((goal == "well" || goal == "farm") &&
               lesson::PlayersBuilding(map, goal == "well" ? kWell : kFarm) == nullptr) {
        // Beside the camp, on the clearing south of the trail.
        const CBuilding* camp = lesson::PlayersBuilding(map, kLumberCamp);
        if (camp == nullptr) camp = lesson::PlayersBuilding(map, kWagonCamp);
        const Vec2 near = camp != nullptr ? CentreOf(*camp) : CellCentre(map, kCampColumn, kCampRow);
        // The well goes three cells to the right of the camp's centre and the farm four to the
        // left, so they stay apart. With a cell size of 32 that is +96 and -128.
        const int32_t shift = (goal == "well" ? 3 : -4) * map.cellSize;
        hand.Build(goal == "well" ? kWell : kFarm, {near.x + shift, near.y});
    } else if (goal == "lumber camp") {
        Convert(screen, kWagonCamp, "btn_lumbercamp");
    } else if (goal.rfind("employ ", 0) == 0) {
        // The prefix "employ " is seven characters long. In "employ male 13" the space is found at
        // 11, giving "male" from 7 and 13 from 12 on.
        const size_t space = goal.find(' ', 7);
        Employ(screen, goal.substr(7, space - 7).c_str(), std::stoi(goal.substr(space + 1)));
    } else if (goal == "quit female") {
        hand.Select(Named(map, "female"));
        hand.TapButton("btn_quitjob");
    } else if (goal == "mine") {
        // This takes two passes. While wagon2 is on the map it makes a camp by the vein, even if
        // another wagon camp stands; once it is gone and a camp is there, that camp is converted.
        if (lesson::PlayersBuilding(map, kWagonCamp) != nullptr && Named(map, "wagon2") == nullptr)
            Convert(screen, kWagonCamp, "btn_minecamp");
        else
            MakeCamp(screen, "wagon2", kVeinColumn, kVeinRow);
    } else if (goal == "staff mine") {
        StaffTheMine(screen);
    }
}

// The nearest bush that still bears, picked by the farmer.
void CThirdTutorialPlayer::PickBerries(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CCharacter* farmer = Named(map, "male");
    if (farmer == nullptr) return;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            // Bushes are told by the name of their prop type. The scan goes row by row from row 0,
            // and the first match ends it.
            if (prop == nullptr || prop->type == nullptr || !Is(prop->type->name, "goodie_bush")) continue;
            runner.hand.Select(farmer);
            runner.hand.TapWorld(CellCentre(map, column, row));
            return;
        }
    }
}

// The wagon taken, Make Camp on its panel, and the camp's footprint put down near the point.
void CThirdTutorialPlayer::MakeCamp(CGameplayScreen& screen, const char* wagon, int32_t column, int32_t row) {
    CCharacter* found = Named(*screen.map, wagon);
    if (found == nullptr) return;
    runner.hand.Select(found);
    runner.hand.TapButton("btn_makecamp");
    runner.hand.PlaceFootprint(CellCentre(*screen.map, column, row));
}

// The camp tapped on the map, then its conversion button.
void CThirdTutorialPlayer::Convert(CGameplayScreen& screen, int32_t fromType, const char* button) {
    const CBuilding* camp = lesson::PlayersBuilding(*screen.map, fromType);
    if (camp == nullptr) return;
    runner.hand.TapWorld(CentreOf(*camp));
    runner.hand.TapButton(button);
}

// The citizen taken and aimed at the building: with a free place he takes the job there.
void CThirdTutorialPlayer::Employ(CGameplayScreen& screen, const char* who, int32_t buildingType) {
    CCharacter* citizen = Named(*screen.map, who);
    const CBuilding* building = lesson::PlayersBuilding(*screen.map, buildingType);
    if (citizen == nullptr || building == nullptr) return;
    runner.hand.Select(citizen);
    runner.hand.AimAt(building);
}

// Each settler still without a roof is sent into the camp.
void CThirdTutorialPlayer::HouseSettlers(CGameplayScreen& screen) {
    const CBuilding* camp = lesson::PlayersBuilding(*screen.map, kWagonCamp);
    if (camp == nullptr) return;
    for (const char* who : {"male", "female"}) {
        CCharacter* settler = Named(*screen.map, who);
        // One settler is sent in each pass, the male first. One who still has no home by the next
        // pass is sent again, and the female's turn comes when he has one.
        if (settler == nullptr || settler->GetHome() != nullptr) continue;
        runner.hand.Select(settler);
        runner.hand.AimAt(camp);
        return;
    }
}

// A citizen without work is put to the mining camp while it has room.
void CThirdTutorialPlayer::StaffTheMine(CGameplayScreen& screen) {
    const CBuilding* mine = lesson::PlayersBuilding(*screen.map, kMiningCamp);
    const BuildingType* type = mine != nullptr ? mine->GetType() : nullptr;
    // A missing mine leaves the type null too, so this one test guards both before the worker
    // count is read. With a capacity of 3, a third worker is still sent and a fourth is not.
    if (type == nullptr || mine->GetWorkerCount() >= type->workerCapacity) return;
    for (CMapCharacter* listed : screen.map->characters) {
        auto* citizen = dynamic_cast<CCharacter*>(listed);
        // Owner 1 is the player here. Someone who already has a job is passed over, so staffing
        // the mine does not empty another workplace.
        if (citizen == nullptr || citizen->GetOwner() != 1 || !citizen->SeeksJob() ||
            citizen->GetJob() != nullptr)
            continue;
        runner.hand.Select(citizen);
        // The aim acts on the citizen just selected, so the selection must come first. Returning
        // here keeps it to one worker a pass, and the room is counted afresh before the next.
        runner.hand.AimAt(mine);
        return;
    }
}
