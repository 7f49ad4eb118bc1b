#include "tests/e2e/paradisefalls/FertilizerPlayer.h"

#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Character.h"
#include "level_spots/FertilizermapSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

namespace spot = spots::fertilizermap;

constexpr int32_t kLevel = 18;
constexpr int32_t kOpening = 270;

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

}  // namespace

void CFertilizerPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || idling) return;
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

void CFertilizerPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    for (const Stretch& stretch : kRoad) {
        if (goal != stretch.goal) continue;
        hand.SendGroup({Named(map, "wagon")}, CellCentre(map, stretch.end));
        // The men walk a little behind the wagon.
        const std::vector<const CWorldObject*> men = Men(map);
        if (!men.empty()) hand.SendGroup(men, CellCentre(map, stretch.end.Offset(-2, 0)));
    }
}
