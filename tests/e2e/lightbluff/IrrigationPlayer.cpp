/*
 * Plays the irrigation level by reading which step the scenario waits on and answering it with a
 * single order. Goal translates the kind of the waiting step into a string, and Pursue acts on it
 * through the runner's hand, while Play holds both back as long as the runner is answering or the
 * hand is busy. The ditch count is the one thing carried from order to order: it places both the
 * next ditch and the next try at a farm.
 */
#include "tests/e2e/lightbluff/IrrigationPlayer.h"

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "level_spots/IrrigationSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

namespace spot = spots::irrigation;

constexpr int32_t kLevel = 14;
constexpr int32_t kLesson = 186;
constexpr int32_t kFarmTask = 187;
const char* const kReverend = "reverend";
const char* const kStore = "generalstore";
// The ditches go where the fields meet the well's lot, one beside the other westwards.
constexpr int32_t kDitchRow = 12;
constexpr int32_t kFirstDitchColumn = 18;
constexpr int32_t kDitchStep = 4;

using lesson::BuildingNamed;
using lesson::CellCentre;
using lesson::Is;
using lesson::WaitingStep;

}  // namespace

void CIrrigationPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CIrrigationPlayer::Goal(CGameplayScreen& screen) const {
    const CTaskStep* step = WaitingStep(screen, kLesson);
    // The lesson's own step goes first; the farm task is looked at only when the lesson waits on
    // nothing.
    if (step == nullptr) step = WaitingStep(screen, kFarmTask);
    if (step == nullptr) return "";
    // The zone's name travels inside the goal: a zone called "farm" becomes "to farm", and Pursue
    // cuts the first three characters off again.
    if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step))
        return zone->zone != nullptr ? std::string("to ") + zone->zone : "";
    if (dynamic_cast<const CWaitToolCountStep*>(step) != nullptr) return "buy irrigation";
    const auto* count = dynamic_cast<const CWaitBuildingCountStep*>(step);
    if (count == nullptr) return "";
    if (count->buildingType == kBuildingTypeWell) return "well";
    if (count->buildingType != kBuildingTypeFarm || screen.tools == nullptr) return "";
    // A ditch being dug is watched until it is done; a farm going up, until it stands.
    if (screen.tools->irrigationJobs.count > 0 ||
        lesson::PlayersBuilding(*screen.map, kBuildingTypeFarm) != nullptr)
        return "";
    // Each ditch needs a tool in stock, so the farm step may send the player back to the store
    // between ditches.
    if (screen.tools->GetToolCount(CToolsManager::kIrrigation) < 1) return "buy irrigation";
    return "farm";
}

void CIrrigationPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    if (goal.rfind("to ", 0) == 0) {
        hand.SendInto(lesson::Named(map, kReverend), goal.substr(3));
    } else if (goal == "well") {
        hand.BuildWhereItFits(screen, kBuildingTypeWell, CellCentre(map, spot::kWellLot));
    } else if (goal == "buy irrigation") {
        hand.BuyAt(BuildingNamed(map, kStore), "btn_toy_irrigate");
    } else if (goal == "farm") {
        // The farm is tried on the grass dug so far; where it does not fit yet, one more ditch is dug.
        const Vec2 fields = CellCentre(map, kFirstDitchColumn - kDitchStep * ditches / 2, kDitchRow);
        // With no ditch dug there is no grass to try, so the first look goes straight to digging.
        // When the farm is placed, the return saves the tool.
        if (ditches > 0 && hand.BuildAnother(screen, kBuildingTypeFarm, fields)) return;
        // Ditches fall at columns 18, 14, 10 and so on. The count must rise after the order, or
        // the first column would be skipped.
        hand.UseTool(CToolsManager::kIrrigation,
                     CellCentre(map, kFirstDitchColumn - kDitchStep * ditches, kDitchRow));
        ++ditches;
    }
}
