#include "tests/e2e/lastchapters/RussiansValleyPlayer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeTable.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/scripts/CellSpot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kValley = 22;
constexpr int32_t kPlayer = 1;
constexpr int32_t kGang = 3;
// The sheriff's health, in whole points: he fights while he has this much, and against the last two of a
// fight with half of it.
constexpr int32_t kHaleSheriff = 150;
// The gang is fought when one of them comes within this many cells of the posse.
constexpr int32_t kSight = 7;
// The road the posse rides up, where the sheriff waits once wounded.
constexpr CellSpot kRoad{34, 28};

// The buildings the Russian's end waits for: the three houses by name, the others by type.
const char* const kTargets[] = {"saloon",     "townhall", "hotel",  "bank",
                                "blacksmith", "house1",   "house2", "house3"};

using lesson::CellCentre;
using lesson::CentreOf;
using lesson::Named;

bool Alive(const CCharacter* character) {
    return character != nullptr && !character->IsDead();
}

std::vector<CCharacter*> Side(const CGameMap& map, int32_t side) {
    std::vector<CCharacter*> people;
    for (CMapCharacter* listed : map.characters) {
        auto* character = dynamic_cast<CCharacter*>(listed);
        if (Alive(character) && character->GetOwner() == side) people.push_back(character);
    }
    return people;
}

int64_t DistanceSq(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

Vec2 Centre(const std::vector<CCharacter*>& group) {
    Vec2 sum{0, 0};
    for (const CCharacter* one : group) {
        sum.x += one->CentreX();
        sum.y += one->CentreY();
    }
    const auto count = static_cast<int32_t>(group.empty() ? 1 : group.size());
    return {sum.x / count, sum.y / count};
}

// The standing building of the name, else of the type, if any.
CBuilding* StandingOfType(const CGameMap& map, const char* type) {
    const int32_t index = FindBuildingTypeIndex(HashName(type));
    for (CMapBuilding* listed : map.buildings) {
        auto* building = dynamic_cast<CBuilding*>(listed);
        if (building == nullptr || building->GetState() == kBuildingDestroyed) continue;
        if (lesson::Is(building->GetScriptName(), type) || (index >= 0 && building->GetTypeIndex() == index))
            return building;
    }
    return nullptr;
}

// The gang's man nearest the group, when one stands within sight of it.
CCharacter* Threat(const CGameMap& map, const std::vector<CCharacter*>& group) {
    const int64_t reach = int64_t{kSight} * map.cellSize * kSight * map.cellSize;
    CCharacter* nearest = nullptr;
    int64_t best = reach;
    for (CCharacter* man : Side(map, kGang)) {
        for (const CCharacter* rider : group) {
            const int64_t distance = DistanceSq(CentreOf(*rider), CentreOf(*man));
            if (distance > best) continue;
            best = distance;
            nearest = man;
        }
    }
    return nearest;
}

std::vector<const CWorldObject*> Objects(const std::vector<CCharacter*>& people) {
    return {people.begin(), people.end()};
}

}  // namespace

void CRussiansValleyPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kValley);
    if (screen == nullptr || runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (goal.empty() || !pace.Due(goal)) return;
    Act(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CRussiansValleyPlayer::Goal(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    const CCharacter* sheriff = Named(map, "sheriff");
    if (!Alive(sheriff)) return "";
    if (tactics == Tactics::SheriffAlone) return "sheriff alone";
    if (Threat(map, Side(map, kPlayer)) != nullptr) return "fight";
    const Vec2 posse = Centre(Side(map, kPlayer));
    const char* nearest = nullptr;
    int64_t best = 0;
    for (const char* type : kTargets) {
        const CBuilding* building = StandingOfType(map, type);
        if (building == nullptr) continue;
        const int64_t distance = DistanceSq(CentreOf(*building), posse);
        if (nearest == nullptr || distance < best) {
            nearest = type;
            best = distance;
        }
    }
    return nearest != nullptr ? std::string("pull down ") + nearest : "";
}

void CRussiansValleyPlayer::Act(CGameplayScreen& screen, const std::string& goal) {
    const CGameMap& map = *screen.map;
    CCharacter* sheriff = Named(map, "sheriff");
    std::vector<CCharacter*> fighters;
    for (CCharacter* rider : Side(map, kPlayer))
        if (rider != sheriff) fighters.push_back(rider);
    if (goal == "sheriff alone") {
        // He rides at the town by himself: at whoever of the gang comes near, else at the nearest building.
        CCharacter* man = Threat(map, {sheriff});
        const CBuilding* building = nullptr;
        for (const char* type : kTargets)
            if (building == nullptr) building = StandingOfType(map, type);
        if (man != nullptr)
            runner.hand.AttackWith({sheriff}, man);
        else if (building != nullptr)
            runner.hand.AttackWith({sheriff}, building);
        return;
    }
    const bool hale = sheriff->health >= kHaleSheriff * 256;
    if (goal == "fight") {
        CCharacter* target = Threat(map, Side(map, kPlayer));
        if (target == nullptr) return;
        // The sheriff comes in only against the last two of the gang, and only while he is hale.
        if ((hale && Side(map, kGang).size() <= 2) || fighters.empty()) fighters.push_back(sheriff);
        // Those already shooting are left to it; the others are set on the man.
        std::vector<CCharacter*> idle;
        for (CCharacter* fighter : fighters)
            if (fighter->GetAI() == nullptr || !fighter->GetAI()->IsAttacking()) idle.push_back(fighter);
        if (!idle.empty()) runner.hand.AttackWith(Objects(idle), target);
    } else if (goal.rfind("pull down ", 0) == 0) {
        const CBuilding* target = StandingOfType(map, goal.substr(10).c_str());
        // Each building that falls calls out more of the gang round it: the sheriff stays back on the road.
        if (fighters.empty()) fighters.push_back(sheriff);
        if (target != nullptr) runner.hand.AttackWith(Objects(fighters), target);
    }
    if (!fighters.empty() && fighters.back() != sheriff &&
        DistanceSq(CentreOf(*sheriff), CellCentre(map, kRoad)) > int64_t{4} * map.cellSize * map.cellSize)
        runner.hand.KeepBack(sheriff, CellCentre(map, kRoad));
}
