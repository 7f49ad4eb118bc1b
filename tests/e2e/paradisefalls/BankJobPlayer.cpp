/*
 * Each frame Play boils the map and the tasks down to one goal string, and Pursue turns that
 * string into orders for the runner's hand. Goal works from what stands, which tasks are accepted
 * and what kind of step they wait at, so progress is read from the level rather than counted here.
 * The exception is the list of past goals, which Goal searches to give one order a single time.
 * The strings tie the two methods together: a goal that Pursue does not match gives no order.
 */
#include "tests/e2e/paradisefalls/BankJobPlayer.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "level_spots/Banktest2Spots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 20;
constexpr int32_t kConversion = 263;
constexpr int32_t kScouting = 264;
constexpr int32_t kRaid = 265;
constexpr int32_t kBackup = 266;
constexpr int32_t kVillain = 2;
const char* const kRingleader = "ringleader";
const char* const kPartner = "partner";

using lesson::CellCentre;
using lesson::Named;
using lesson::WaitingStep;

// The camp's buildings, in the order the women put them up (the farm needs the well), each near its lot: the
// well and the farm on the open ground east of the sign, the lumber camp at the edge of the west woods, the
// mining camp at the foot of the hills by the veins.
struct Lot {
    // Goal appends this to "build " and Pursue compares the same text to find the lot again, so
    // names must differ from one another.
    const char* name;
    int32_t type;
    CellSpot near;
};
const Lot kLots[] = {
    {"well", kBuildingTypeWell, {13, 30}},
    {"lumbercamp", kBuildingTypeLumberCamp, {10, 21}},
    {"miningcamp", kBuildingTypeMiningCamp, {27, 29}},
    {"farm", kBuildingTypeFarm, {17, 25}},
};
// On the ridge west of town, inside "scout".
constexpr CellSpot kRidge{10, 10};

const CTask* Task(CGameplayScreen& screen, int32_t id) {
    return screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
}

bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->accepted;
}

template <typename Step>
bool WaitsFor(CGameplayScreen& screen, int32_t id) {
    // The cast of a null pointer is null, so a task with no waiting step and one waiting at
    // another kind of step both give false.
    return dynamic_cast<const Step*>(WaitingStep(screen, id)) != nullptr;
}

bool Alive(const CMapCharacter* character) {
    return character != nullptr && !character->IsDead();
}

bool Stands(const CGameMap& map, int32_t type) {
    // The owner is checked so that someone else's building of the same type does not count as the
    // player's.
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer && building->GetTypeIndex() == type)
            return true;
    return false;
}

// The player's outlaws still on their feet.
std::vector<const CWorldObject*> Band(const CGameMap& map) {
    std::vector<const CWorldObject*> band;
    for (const CMapCharacter* character : map.characters)
        if (Alive(character) && character->GetOwner() == kOwnerPlayer &&
            character->GetTypeIndex() == kCharacterTypeFemaleBanditYours)
            band.push_back(character);
    return band;
}

// The villain's man nearest the character.
const CMapCharacter* NearestFoe(const CGameMap& map, const CWorldObject& from) {
    const CMapCharacter* nearest = nullptr;
    int64_t best = INT64_MAX;
    for (const CMapCharacter* character : map.characters) {
        if (!Alive(character) || character->GetOwner() != kVillain) continue;
        const int64_t dx = character->CentreX() - from.CentreX();
        const int64_t dy = character->CentreY() - from.CentreY();
        // Squared distances order the same as real ones, so no root is needed. On a tie the
        // earlier character stays: offsets (30, 40) and (50, 0) both give 2500, and the second is
        // skipped.
        if (dx * dx + dy * dy >= best) continue;
        best = dx * dx + dy * dy;
        nearest = character;
    }
    return nearest;
}

}  // namespace

void CBankJobPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->taskManager == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    // The goal is worked out before the pace is asked, since the pace depends on which goal it is.
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    // Recorded even when Pursue found no target. Only the last entry is compared, so guards, bank,
    // guards would make three entries.
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CBankJobPlayer::Goal(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    // Pursue dereferences the ringleader without a test, so no fighting goal may be returned once
    // she is gone.
    if (!Alive(Named(map, kRingleader)) || !Alive(Named(map, kPartner))) return "";
    if (!Started(screen, kConversion)) {
        // The first missing building wins: with the well and the lumber camp up, the goal is
        // "build miningcamp". If the well were lost, the goal would go back to it.
        for (const Lot& lot : kLots)
            if (!Stands(map, lot.type)) return std::string("build ") + lot.name;
        return "";
    }
    if (WaitsFor<CWaitObjectsStep>(screen, kConversion) && !Started(screen, kScouting)) return "scout";
    if (WaitsFor<CWaitCasualtiesStep>(screen, kRaid)) {
        if (tactics == Tactics::Fair) return "guards";
        // The whole history is searched, not just its end, so the others are sent back once; Play
        // records that goal after the order, and the next look gives "alone".
        return std::find(done.begin(), done.end(), "keep back") == done.end() ? "keep back" : "alone";
    }
    if (WaitsFor<CWaitDestroyedStep>(screen, kRaid))
        return tactics == Tactics::Fair ? "bank" : "alone at the bank";
    if (WaitsFor<CWaitCasualtiesStep>(screen, kBackup)) return tactics == Tactics::Fair ? "backup" : "alone";
    return "";
}

void CBankJobPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CMapCharacter* ringleader = Named(map, kRingleader);
    const CMapCharacter* partner = Named(map, kPartner);
    if (goal.rfind("build ", 0) == 0) {
        for (const Lot& lot : kLots)
            if (goal == std::string("build ") + lot.name)
                hand.BuildWhereItFits(screen, lot.type, CellCentre(map, lot.near));
    } else if (goal == "scout") {
        hand.SendGroup({ringleader, partner}, CellCentre(map, kRidge));
    } else if (goal == "guards" || goal == "backup") {
        const std::vector<const CWorldObject*> band = Band(map);
        // The whole band gets one target, the foe nearest the ringleader, chosen afresh at each
        // order; with no foe alive nothing is ordered.
        if (const CMapCharacter* foe = NearestFoe(map, *ringleader)) hand.AttackWith(band, foe);
    } else if (goal == "bank") {
        if (const CWorldObject* bank = lesson::BuildingNamed(map, "bank")) hand.AttackWith(Band(map), bank);
    } else if (goal == "keep back") {
        // Everyone but the ringleader back to the camp, out of the fight.
        for (const CWorldObject* outlaw : Band(map))
            if (outlaw != ringleader) hand.KeepBack(outlaw, CellCentre(map, spots::banktest2::kCamp1));
    } else if (goal == "alone at the bank") {
        if (const CWorldObject* bank = lesson::BuildingNamed(map, "bank"))
            hand.AttackWith({ringleader}, bank);
    } else if (goal == "alone") {
        if (const CMapCharacter* foe = NearestFoe(map, *ringleader)) hand.AttackWith({ringleader}, foe);
    }
}
