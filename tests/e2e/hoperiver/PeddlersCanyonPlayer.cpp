#include "tests/e2e/hoperiver/PeddlersCanyonPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "level_spots/Peddlerscanyon2Spots.h"
#include "level_spots/PeddlerscanyonSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kMusterLevel = 7;
constexpr int32_t kRideLevel = 8;
constexpr int32_t kMuster = 63;
constexpr int32_t kFirstReform = 64;
constexpr int32_t kPlayer = 1;
constexpr int32_t kFirstGang = 2;
constexpr int32_t kSecondGang = 3;
constexpr int32_t kLastGang = 4;
// Half the sheriff's health: enough to stand against the last three men of a gang.
constexpr int32_t kHaleSheriff = 100;
// Near whole: the sheriff leads the posse in while he has this much of his health.
constexpr int32_t kWholeSheriff = 170;

const char* const kDrunks[] = {"drunk1", "drunk2", "drunk3"};
const char* const kLawmen[] = {"deputy1", "deputy2", "sheriff"};
const char* const kSix[] = {"sheriff", "deputy1", "deputy2", "gun1", "gun2", "gun3"};

using lesson::BuildingNamed;
using lesson::CellCentre;
using lesson::CentreOf;
using lesson::Is;
using lesson::Named;
using lesson::WaitingStep;

// The posse's road through Peddler's Canyon, a cell in each place it must reach, in order.
struct Waypoint {
    const char* name;
    CellSpot at;
};
const Waypoint kRoad[] = {
    {"ZoneA", {10, 10}}, {"ZoneB", {10, 16}},     {"ZoneC", {10, 27}},
    {"ZoneD", {10, 32}}, {"basecamp2", {31, 36}}, {"Zone6", spots::peddlerscanyon2::kHideoutFront},
    {"ZoneE", {49, 36}},
};
// The top of the west canyon, where the posse begins.
constexpr CellSpot kCanyonHead{9, 0};
// Where the sheriff waits out each gang's fight: well behind the posse, on the road it came by.
const CellSpot kRears[] = {{10, 8}, {10, 20}, {31, 36}};
constexpr int32_t kRoadLength = static_cast<int32_t>(sizeof(kRoad) / sizeof(kRoad[0]));

CTask* Task(CGameplayScreen& screen, int32_t id) {
    return screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
}

bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->accepted;
}

template <typename Step>
const Step* WaitingFor(CGameplayScreen& screen, int32_t id) {
    return dynamic_cast<const Step*>(WaitingStep(screen, id));
}

bool Alive(const CCharacter* character) {
    return character != nullptr && !character->IsDead();
}

bool Standing(const CBuilding* building) {
    return building != nullptr && building->GetState() != kBuildingDestroyed;
}

std::vector<CCharacter*> Side(const CGameMap& map, int32_t side) {
    std::vector<CCharacter*> people;
    for (CMapCharacter* listed : map.characters) {
        auto* character = dynamic_cast<CCharacter*>(listed);
        if (Alive(character) && character->GetOwner() == side) people.push_back(character);
    }
    return people;
}

bool InZone(const CGameMap& map, const CWorldObject& object, const char* zone) {
    return map.IsCellInZone(object.CentreX() / map.cellSize, object.CentreY() / map.cellSize, zone);
}

int64_t DistanceSq(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// A lawman is leading the drunk away: the player sees him walk beside him.
bool BeingLed(const CGameMap& map, const CCharacter* drunk) {
    for (const char* name : kLawmen) {
        const CCharacter* lawman = Named(map, name);
        const CCharacterAI* ai = lawman != nullptr ? lawman->GetAI() : nullptr;
        if (ai != nullptr && ai->IsReforming() && ai->actions[kAiActionReform].target == drunk) return true;
    }
    return false;
}

// The side of the hostile man nearest the posse within sight of it, 0 for none; the side left alone is not
// looked at.
int32_t ThreateningSide(const CGameMap& map, int32_t leftAlone) {
    constexpr int32_t kSight = 7;
    const int64_t reach = int64_t{kSight} * map.cellSize * kSight * map.cellSize;
    int32_t side = 0;
    int64_t nearest = reach;
    for (const CCharacter* rider : Side(map, kPlayer)) {
        for (int32_t gang : {kFirstGang, kSecondGang, kLastGang}) {
            if (gang == leftAlone) continue;
            for (const CCharacter* man : Side(map, gang)) {
                const int64_t distance = DistanceSq(CentreOf(*rider), CentreOf(*man));
                if (distance > nearest) continue;
                nearest = distance;
                side = gang;
            }
        }
    }
    return side;
}

std::vector<const CWorldObject*> Objects(const std::vector<CCharacter*>& people) {
    return {people.begin(), people.end()};
}

}  // namespace

void CPeddlersCanyonPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->map == nullptr) return;
    const int32_t level = screen->levelIndex;
    if (level != kMusterLevel && level != kRideLevel) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = level == kMusterLevel ? MusterGoal(*screen) : RideGoal(*screen);
    if (!pace.Due(goal)) return;
    if (level == kMusterLevel)
        Muster(*screen, goal);
    else
        Ride(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

// --- Whiskey Ravine ----------------------------------------------------------------------------------------

std::string CPeddlersCanyonPlayer::MusterGoal(CGameplayScreen& screen) {
    const CTaskStep* step = WaitingStep(screen, kMuster);
    if (step == nullptr) return "";
    if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step)) {
        if (zone->unitName == nullptr) return "town";
        return std::string("canyon ") + zone->unitName;
    }
    if (dynamic_cast<const CWaitRepairedStep*>(step) != nullptr) return "repair";
    if (dynamic_cast<const CWaitObjectsStep*>(step) != nullptr) {
        std::string goal = "reform";
        for (int32_t i = 0; i < 3; ++i)
            if (WaitingFor<CWaitReformedStep>(screen, kFirstReform + i) != nullptr)
                goal += std::string(" ") + kDrunks[i];
        return goal == "reform" ? "" : goal;
    }
    return "";
}

void CPeddlersCanyonPlayer::Muster(CGameplayScreen& screen, const std::string& goal) {
    const CGameMap& map = *screen.map;
    if (goal == "town") {
        std::vector<const CWorldObject*> posse;
        for (const char* name : {"sheriff", "deputy1", "deputy2"})
            if (CCharacter* rider = Named(map, name)) posse.push_back(rider);
        runner.hand.SendGroup(posse, CellCentre(map, spots::peddlerscanyon::kStreet));
    } else if (goal == "repair") {
        RepairBuildings(screen);
    } else if (goal.rfind("reform", 0) == 0) {
        ReformDrunks(screen);
    } else if (goal.rfind("canyon", 0) == 0) {
        // Those of the six not yet in the canyon ride there, round by the bridge.
        std::vector<const CWorldObject*> riders;
        for (const char* name : kSix) {
            CCharacter* rider = Named(map, name);
            if (Alive(rider) && !InZone(map, *rider, "canyonexit")) riders.push_back(rider);
        }
        runner.hand.SendGroup(riders, CellCentre(map, spots::peddlerscanyon::kExitMarker));
    }
}

// Each damaged building gets one of the player's builders who is not at another.
void CPeddlersCanyonPlayer::RepairBuildings(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    std::vector<const CMapCharacter*> busy;
    std::vector<CBuilding*> damaged;
    for (const char* name : {"generalstore", "sheriffsoffice"}) {
        CBuilding* building = BuildingNamed(map, name);
        if (building == nullptr) continue;
        if (building->GetBuilder() != nullptr)
            busy.push_back(building->GetBuilder());
        else if (building->health < building->GetMaxHealth() * 256)
            damaged.push_back(building);
    }
    for (CBuilding* building : damaged) {
        CCharacter* nearest = nullptr;
        for (CMapCharacter* listed : map.characters) {
            auto* character = dynamic_cast<CCharacter*>(listed);
            if (!Alive(character) || character->GetOwner() != kPlayer || !character->CanBuild()) continue;
            if (std::find(busy.begin(), busy.end(), character) != busy.end()) continue;
            if (nearest == nullptr || DistanceSq(CentreOf(*character), CentreOf(*building)) <
                                          DistanceSq(CentreOf(*nearest), CentreOf(*building)))
                nearest = character;
        }
        if (nearest == nullptr) return;
        busy.push_back(nearest);
        runner.hand.Repair(nearest, building);
    }
}

// Each drunk still waiting is given a lawman who is not leading another, the deputies first.
void CPeddlersCanyonPlayer::ReformDrunks(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    std::vector<const CCharacter*> taken;
    for (int32_t i = 0; i < 3; ++i) {
        if (WaitingFor<CWaitReformedStep>(screen, kFirstReform + i) == nullptr) continue;
        CCharacter* drunk = Named(map, kDrunks[i]);
        // One led away, or gone into the office (faded from sight), is left to it.
        if (!Alive(drunk) || BeingLed(map, drunk) || drunk->alpha < CCharacter::kOpaque) continue;
        for (const char* name : kLawmen) {
            CCharacter* lawman = Named(map, name);
            if (!Alive(lawman) || lawman->GetAI() == nullptr || lawman->GetAI()->IsReforming()) continue;
            if (std::find(taken.begin(), taken.end(), lawman) != taken.end()) continue;
            taken.push_back(lawman);
            runner.hand.Reform(lawman, drunk);
            break;
        }
    }
}

// --- Peddler's Canyon --------------------------------------------------------------------------------------

std::string CPeddlersCanyonPlayer::RideGoal(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    if (tactics == Tactics::SheriffAlone) {
        const size_t left = Side(map, kFirstGang).size() + Side(map, kSecondGang).size();
        return left == 0 ? "" : "sheriff alone " + std::to_string(left);
    }
    const auto fight = [&map](int32_t side) {
        return "fight " + std::to_string(side) + " " + std::to_string(Side(map, side).size());
    };
    // Riding through, the first gang is left alone until the second gang's count is met.
    const bool ridingThrough = tactics == Tactics::RideThroughFirstGang && Started(screen, 68) &&
                               !(Started(screen, 70) && WaitingStep(screen, 70) == nullptr);
    // Men of a gang shooting at the posse, or standing near it, are fought first, wherever the posse rides.
    if (const int32_t side = ThreateningSide(map, ridingThrough ? kFirstGang : 0); side > 0)
        return fight(side);
    const auto* ride = WaitingFor<CWaitInZoneStep>(screen, 67);
    if (ride != nullptr && Is(ride->zone, "ZoneA")) return "ride 0";
    // Each gang is fought to its last man once its fight has begun, then the posse rides on.
    if (!Started(screen, 68)) return "ride 1";
    if (!Side(map, kFirstGang).empty() && !ridingThrough) return fight(kFirstGang);
    if (!Started(screen, 69)) return "ride 2";
    if (!Started(screen, 70)) return "ride 3";
    if (!Side(map, kSecondGang).empty()) return fight(kSecondGang);
    if (!Started(screen, 71)) return "ride 4";
    if (!Started(screen, 72)) return "ride 5";
    if (Standing(BuildingNamed(map, "house"))) return "burn house";
    if (!Started(screen, 73)) return "ride 6";
    if (WaitingFor<CWaitCasualtiesStep>(screen, 73) != nullptr && !Side(map, kLastGang).empty())
        return fight(kLastGang);
    if (WaitingFor<CWaitDestroyedStep>(screen, 73) != nullptr && Standing(BuildingNamed(map, "banditcamp")))
        return "burn camp";
    return "";
}

void CPeddlersCanyonPlayer::Ride(CGameplayScreen& screen, const std::string& goal) {
    const CGameMap& map = *screen.map;
    CCharacter* sheriff = Named(map, "sheriff");
    std::vector<CCharacter*> fighters;
    for (CCharacter* rider : Side(map, kPlayer))
        if (rider != sheriff) fighters.push_back(rider);
    const auto rear = [&map](int32_t stage) { return CellCentre(map, kRoad[stage > 0 ? stage - 1 : 0].at); };
    if (goal.rfind("sheriff alone", 0) == 0) {
        std::vector<CCharacter*> gang = Side(map, kFirstGang);
        if (gang.empty()) gang = Side(map, kSecondGang);
        if (Alive(sheriff) && !gang.empty()) runner.hand.AttackWith({sheriff}, gang.front());
        // The others wait at the head of the canyon, too far off to come to his help.
        std::vector<CCharacter*> waiting;
        for (CCharacter* rider : fighters)
            if (rider->CentreY() > kCanyonHead.y * map.cellSize + map.cellSize) waiting.push_back(rider);
        if (!waiting.empty()) runner.hand.SendGroup(Objects(waiting), CellCentre(map, kCanyonHead));
    } else if (goal.rfind("ride ", 0) == 0) {
        const int32_t stage = std::stoi(goal.substr(5));
        if (stage < 0 || stage >= kRoadLength) return;
        // With nobody left beside him the sheriff rides on alone.
        if (fighters.empty() && Alive(sheriff)) {
            runner.hand.SendGroup({sheriff}, CellCentre(map, kRoad[stage].at));
            return;
        }
        runner.hand.SendGroup(Objects(fighters), CellCentre(map, kRoad[stage].at));
        if (Alive(sheriff))
            runner.hand.KeepBack(sheriff, stage == 0 ? CellCentre(map, kRoad[0].at) : rear(stage));
    } else if (goal.rfind("fight ", 0) == 0) {
        const int32_t side = std::stoi(goal.substr(6, 1));
        FightGang(screen, side, CellCentre(map, kRears[side - kFirstGang]));
    } else if (goal == "burn house" || goal == "burn camp") {
        // A building does not shoot back: the sheriff lends his gun.
        const CBuilding* target = BuildingNamed(map, goal == "burn house" ? "house" : "banditcamp");
        if (Alive(sheriff)) fighters.push_back(sheriff);
        if (target != nullptr) runner.hand.AttackWith(Objects(fighters), target);
    }
}

// The fighters set on the gang's man nearest them, the sheriff among them while he is near whole or the gang
// nearly beaten, and otherwise sent back to the rear.
void CPeddlersCanyonPlayer::FightGang(CGameplayScreen& screen, int32_t side, Vec2 rear) {
    const CGameMap& map = *screen.map;
    CCharacter* sheriff = Named(map, "sheriff");
    const std::vector<CCharacter*> gang = Side(map, side);
    std::vector<CCharacter*> fighters;
    for (CCharacter* rider : Side(map, kPlayer))
        if (rider != sheriff) fighters.push_back(rider);
    // The sheriff leads the posse in while near whole; hale, he rides in against the last three of a gang, or
    // when nobody else is left to; with half that health, against the last man.
    const bool sheriffFights =
        Alive(sheriff) &&
        ((sheriff->health >= kHaleSheriff * 256 && (gang.size() <= 3 || fighters.empty())) ||
         (sheriff->health >= kHaleSheriff * 128 && gang.size() == 1) ||
         sheriff->health >= kWholeSheriff * 256);
    if (sheriffFights) fighters.push_back(sheriff);
    if (fighters.empty() || gang.empty()) return;
    Vec2 centre{0, 0};
    for (const CCharacter* fighter : fighters) {
        centre.x += fighter->CentreX();
        centre.y += fighter->CentreY();
    }
    const auto count = static_cast<int32_t>(fighters.size());
    centre = {centre.x / count, centre.y / count};
    const CCharacter* target = nullptr;
    for (const CCharacter* man : gang)
        if (target == nullptr || DistanceSq(CentreOf(*man), centre) < DistanceSq(CentreOf(*target), centre))
            target = man;
    // Those already shooting are left to it; the others are set on the man.
    std::vector<CCharacter*> idle;
    for (CCharacter* fighter : fighters)
        if (fighter->GetAI() == nullptr || !fighter->GetAI()->IsAttacking()) idle.push_back(fighter);
    if (!idle.empty()) runner.hand.AttackWith(Objects(idle), target);
    if (!sheriffFights && Alive(sheriff) &&
        DistanceSq(CentreOf(*sheriff), rear) > int64_t{4} * map.cellSize * map.cellSize)
        runner.hand.KeepBack(sheriff, rear);
}
