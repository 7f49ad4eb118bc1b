/*
 * Plays level 4 from the kind of step on which task 79 is waiting. A building count step calls for
 * the well, a fire count step for dousing, and anything else for no order. Play runs this choice
 * once the runner and its hand are free, and Pursue turns the chosen aim into a call on the hand
 * in the same frame, so what Goal saw still holds there.
 */
#include "tests/e2e/hoperiver/FireTutorialPlayer.h"

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "level_spots/FiretutSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 4;
constexpr int32_t kLesson = 79;

using lesson::WaitingStep;

// The first burning building of the player in the map's list order, or null; fires on other
// owners' buildings are passed over.
const CBuilding* Burning(const CGameMap& map) {
    for (CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building != nullptr && building->burning && building->GetOwner() == kOwnerPlayer) return building;
    }
    return nullptr;
}

// The player's townsperson nearest the fire.
const CCharacter* Bucketeer(const CGameMap& map, const CBuilding& fire) {
    const CCharacter* nearest = nullptr;
    // Minus one stands for nobody measured yet, since a squared distance cannot be negative; the
    // first townsperson is therefore taken whatever the distance.
    int64_t best = -1;
    for (CMapCharacter* listed : map.characters) {
        const auto* person = dynamic_cast<const CCharacter*>(listed);
        if (person == nullptr || person->GetOwner() != kOwnerPlayer) continue;
        const int64_t dx = person->CentreX() - fire.CentreX();
        const int64_t dy = person->CentreY() - fire.CentreY();
        if (best >= 0 && dx * dx + dy * dy >= best) continue;
        best = dx * dx + dy * dy;
        nearest = person;
    }
    return nearest;
}

}  // namespace

void CFireTutorialPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CFireTutorialPlayer::Goal(CGameplayScreen& screen) {
    const CTaskStep* step = WaitingStep(screen, kLesson);
    // A well already on the map silences the order even if the step still waits, so a second one
    // is not asked for.
    if (dynamic_cast<const CWaitBuildingCountStep*>(step) != nullptr)
        return lesson::PlayersBuilding(*screen.map, kBuildingTypeWell) != nullptr ? "" : "well";
    if (dynamic_cast<const CWaitFireCountDropStep*>(step) != nullptr)
        return Burning(*screen.map) != nullptr ? "douse" : "";
    return "";
}

void CFireTutorialPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    if (goal == "well") {
        namespace spot = spots::firetut;
        // The lot is given in cells, and the hand wants map units, hence the cell size on both
        // axes.
        runner.hand.Build(kBuildingTypeWell,
                          {spot::kWellLot.x * map.cellSize, spot::kWellLot.y * map.cellSize});
    } else if (goal == "douse") {
        // Not checked for null: "douse" is chosen only when this same search found a fire a moment
        // earlier.
        const CBuilding* fire = Burning(map);
        if (const CCharacter* person = Bucketeer(map, *fire)) runner.hand.DouseFire(person, fire);
    }
}
