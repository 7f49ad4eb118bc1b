#include "tests/e2e/lightbluff/TrappeCanyonPlayer.h"

#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/scripts/CellSpot.h"
#include "game/world/Building.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 13;
constexpr int32_t kBlueMayor = 183;
constexpr int32_t kRedMayor = 184;
const char* const kSheriff = "sheriff";

using lesson::BuildingNamed;
using lesson::CellCentre;
using lesson::Is;
using lesson::Named;
using lesson::WaitingStep;

// The three stages of the search: the task that leads each, the gang it fights, the cell the posse rides to
// for each zone the stage waits at (gathering first where the ride leads into a fight), and where the sheriff
// waits out the stage's fight.
struct Ride {
    const char* zone;
    CellSpot at;
    const CellSpot* muster;
};
constexpr CellSpot kGulch{10, 39};
constexpr CellSpot kBelowThePass{20, 24};
struct Stage {
    int32_t task;
    int32_t gang;
    std::vector<Ride> rides;
    CellSpot rear;
};
// Each fight's zone is ridden into at its edge nearest the posse, a few cells short of where its gang
// appears, so that the posse meets the gang together and not in its midst.
const Stage kStages[] = {
    {178, 2, {{"Zone2", {23, 53}, nullptr}}, {28, 55}},
    {179, 3, {{"Zone1", kGulch, nullptr}, {"Zone3", {7, 34}, &kGulch}}, {10, 41}},
    {182, 4, {{"Zone4", {20, 18}, &kBelowThePass}}, {20, 25}},
};
// How near a bandit comes before the posse turns on him, and how near the posse gathers round a muster
// point, in cells.
constexpr int32_t kSight = 6;
constexpr int32_t kMustered = 4;
// The sheriff rides and fights with the posse while he has this much health left.
constexpr int32_t kHale = 130 * 256;
// Five seconds: a retreat not yet under way is ordered again.
constexpr int32_t kRetreatPatience = 165;

bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = screen.taskManager->FindTask(id);
    return task != nullptr && task->accepted;
}

bool Finished(CGameplayScreen& screen, int32_t id) {
    const CTask* task = screen.taskManager->FindTask(id);
    return task != nullptr && task->done;
}

bool Alive(const CMapCharacter* character) {
    return character != nullptr && !character->IsDead();
}

std::vector<const CWorldObject*> Side(const CGameMap& map, int32_t side) {
    std::vector<const CWorldObject*> people;
    for (const CMapCharacter* character : map.characters)
        if (Alive(character) && character->GetOwner() == side) people.push_back(character);
    return people;
}

bool Hale(const CMapCharacter* character) {
    return Alive(character) && character->health >= kHale;
}

// The posse, its sheriff among them while he is hale; the sheriff alone, whatever his health, when he rides
// alone.
std::vector<const CWorldObject*> Riders(const CGameMap& map, CTrappeCanyonPlayer::Tactics tactics) {
    if (tactics == CTrappeCanyonPlayer::Tactics::SheriffAlone) {
        const CMapCharacter* sheriff = Named(map, kSheriff);
        return {sheriff};
    }
    std::vector<const CWorldObject*> riders;
    for (const CWorldObject* person : Side(map, kOwnerPlayer)) {
        const auto* rider = static_cast<const CMapCharacter*>(person);
        if (!Is(rider->GetScriptName(), kSheriff) || Hale(rider)) riders.push_back(person);
    }
    return riders;
}

bool Near(const CGameMap& map, const CWorldObject& one, CellSpot at, int32_t cells) {
    const Vec2 point = CellCentre(map, at);
    const int64_t dx = one.CentreX() - point.x, dy = one.CentreY() - point.y;
    return dx * dx + dy * dy <= int64_t{cells} * cells * map.cellSize * map.cellSize;
}

bool AllNear(const CGameMap& map, const std::vector<const CWorldObject*>& group, CellSpot at) {
    for (const CWorldObject* one : group)
        if (!Near(map, *one, at, kMustered)) return false;
    return true;
}

// The stage under way: the first whose task has not finished.
const Stage* CurrentStage(CGameplayScreen& screen) {
    for (const Stage& stage : kStages)
        if (!Finished(screen, stage.task)) return &stage;
    return nullptr;
}

}  // namespace

void CTrappeCanyonPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->taskManager == nullptr) return;
    if (retreatWait > 0) --retreatWait;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    // A wounded sheriff is sent back out of the fight at once, before any other order.
    const CMapCharacter* sheriff = Named(*screen->map, kSheriff);
    const Stage* stage = CurrentStage(*screen);
    if (tactics == Tactics::Fair && stage != nullptr && Alive(sheriff) && !Hale(sheriff) &&
        retreatWait == 0 && !Near(*screen->map, *sheriff, stage->rear, 2)) {
        runner.hand.KeepBack(sheriff, CellCentre(*screen->map, stage->rear));
        retreatWait = kRetreatPatience;
        return;
    }
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Act(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CTrappeCanyonPlayer::Goal(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    if (!Alive(Named(map, kSheriff)) || Started(screen, kBlueMayor) || Started(screen, kRedMayor)) return "";
    // One who speaks from under the fog (a freed mayor, a claimant) is gone to, to hear him.
    if (lesson::UnheardSpeaker(screen) != nullptr) return "hear";
    const Stage* stage = CurrentStage(screen);
    if (stage == nullptr || !Started(screen, stage->task)) return "";
    const std::vector<const CWorldObject*> gang = Side(map, stage->gang);
    // Bandits who come near are fought first, wherever the posse is riding.
    const auto fight = [&map](int32_t side) {
        return "fight " + std::to_string(side) + " " + std::to_string(Side(map, side).size());
    };
    if (const int32_t side = lesson::NearestThreat(map, Side(map, kOwnerPlayer), {2, 3, 4}, kSight); side > 0)
        return fight(side);
    const CTaskStep* step = WaitingStep(screen, stage->task);
    if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step)) {
        for (const Ride& ride : stage->rides)
            if (Is(zone->zone, ride.zone) && ride.muster != nullptr &&
                !AllNear(map, Riders(map, tactics), *ride.muster))
                return std::string("muster ") + ride.zone;
        return std::string("ride ") + zone->zone;
    }
    // The gang is fought to its last man once its fight has begun, then its house, where it holds one.
    if (dynamic_cast<const CWaitCasualtiesStep*>(step) != nullptr && !gang.empty()) return fight(stage->gang);
    const CBuilding* house = BuildingNamed(map, "house");
    if (dynamic_cast<const CWaitDestroyedStep*>(step) != nullptr && house != nullptr &&
        house->GetState() != kBuildingDestroyed)
        return "house";
    return "";
}

void CTrappeCanyonPlayer::Act(CGameplayScreen& screen, const std::string& goal) {
    const CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const Stage* stage = CurrentStage(screen);
    if (stage == nullptr) return;
    const std::vector<const CWorldObject*> riders = Riders(map, tactics);
    if (goal == "hear") {
        if (const CWorldObject* speaker = lesson::UnheardSpeaker(screen))
            hand.SendGroup(riders, lesson::CentreOf(*speaker));
    } else if (goal.rfind("ride ", 0) == 0 || goal.rfind("muster ", 0) == 0) {
        const std::string zone = goal.substr(goal.find(' ') + 1);
        for (const Ride& ride : stage->rides) {
            if (zone != ride.zone) continue;
            const bool mustering = goal[0] == 'm' && ride.muster != nullptr;
            hand.SendGroup(riders, CellCentre(map, mustering ? *ride.muster : ride.at));
        }
    } else if (goal.rfind("fight ", 0) == 0) {
        hand.FightNearest(screen, riders, {std::stoi(goal.substr(6))});
    } else if (goal == "house") {
        if (const CBuilding* house = BuildingNamed(map, "house")) hand.AttackWith(riders, house);
    }
}
