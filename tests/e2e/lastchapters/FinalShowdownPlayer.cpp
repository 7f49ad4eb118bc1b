#include "tests/e2e/lastchapters/FinalShowdownPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/scripts/CellSpot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kShowdown = 25;
constexpr int32_t kGang = kOwnerFirstSide;
constexpr int32_t kFreeTheTown = 337;
constexpr int32_t kBackToWork = 340;
constexpr int32_t kTheCharge = 342;
constexpr int32_t kFirstStay = 345;
constexpr int32_t kSecondStay = 346;
constexpr int32_t kNorthGuards = 348;
constexpr int32_t kSouthGuards = 349;
constexpr int32_t kNorthCharges[] = {350, 351};
constexpr int32_t kSouthCharges[] = {352, 353};
constexpr int32_t kPrice = 600;
// A hostile man within this many cells of a sheriff is fought before anything else.
constexpr int32_t kSight = 7;
// A sheriff with less than this much health, in whole points, is worn down: the hotel's bed is kept for
// then.
constexpr int32_t kWornDown = 100;
constexpr int32_t kFalling = 50;
// A sheriff with less than this keeps out of a fight the other can carry, kFallBack cells back from it.
constexpr int32_t kSpent = 100;
constexpr int32_t kFallBack = 6;
// The town's main street by the line, well back from the canyon and where the Russian's men come out.
constexpr CellSpot kSafe{40, 20};
// The hotel's door, where its zone lies, and the street below it.
constexpr CellSpot kHotelDoor{31, 11};
constexpr CellSpot kBelowTheHotel{31, 16};
// The sheriffs ride together: one this many cells from the other first rides back to him.
constexpr int32_t kApart = 6;
// Gold lying within this many cells of a bandit is his to guard.
constexpr int32_t kGuarded = 12;
// The middles of the guards' ground on each ramp.
constexpr CellSpot kNorthRamp{67, 14};
constexpr CellSpot kSouthRamp{67, 29};

using lesson::CentreOf;
using lesson::Named;

bool Alive(const CCharacter* character) {
    return character != nullptr && !character->IsDead();
}

int64_t DistanceSq(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

CTask* Task(CGameplayScreen& screen, int32_t id) {
    return screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
}

bool Done(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->done;
}

bool Running(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->accepted && !task->done;
}

bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->accepted;
}

struct Sheriffs {
    CCharacter* first = nullptr;
    CCharacter* second = nullptr;

    std::vector<CCharacter*> Standing() const {
        std::vector<CCharacter*> both;
        if (Alive(first)) both.push_back(first);
        if (Alive(second)) both.push_back(second);
        return both;
    }
};

Sheriffs TheSheriffs(const CGameMap& map) {
    return {Named(map, "sheriff1"), Named(map, "sheriff2")};
}

// The hostile man nearest any of the group, within `cells` of it (any distance for 0); only of the side when
// one is given.
CCharacter* Nearest(const CGameMap& map, const std::vector<CCharacter*>& group, int32_t cells,
                    int32_t side = -1) {
    const int64_t reach = int64_t{cells} * map.cellSize * cells * map.cellSize;
    CCharacter* nearest = nullptr;
    int64_t best = 0;
    for (CMapCharacter* listed : map.characters) {
        auto* man = dynamic_cast<CCharacter*>(listed);
        if (!Alive(man) || !IsHostileOwner(man->GetOwner())) continue;
        if (side >= 0 && man->GetOwner() != side) continue;
        for (const CCharacter* rider : group) {
            const int64_t distance = DistanceSq(CentreOf(*rider), CentreOf(*man));
            if ((cells > 0 && distance > reach) || (nearest != nullptr && distance >= best)) continue;
            best = distance;
            nearest = man;
        }
    }
    return nearest;
}

std::vector<const CWorldObject*> Objects(const std::vector<CCharacter*>& people) {
    return {people.begin(), people.end()};
}

bool WornDown(const CCharacter* sheriff) {
    return sheriff->health < kWornDown * 256;
}

// The pickup lying nearest the point that no hostile man stands within `guard` cells of (0: any).
bool SafePickup(const CGameMap& map, Vec2 from, Vec2& pickup, int32_t guard = kGuarded) {
    const int64_t guarded = int64_t{guard} * map.cellSize * guard * map.cellSize;
    int64_t best = -1;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            if (!map.HasPickupAt(column, row)) continue;
            const Vec2 centre = lesson::CellCentre(map, column, row);
            bool near = false;
            for (CMapCharacter* listed : map.characters) {
                const auto* man = dynamic_cast<const CCharacter*>(listed);
                if (Alive(man) && IsHostileOwner(man->GetOwner()) &&
                    DistanceSq(CentreOf(*man), centre) < guarded)
                    near = true;
            }
            const int64_t distance = DistanceSq(centre, from);
            if (near || (best >= 0 && distance >= best)) continue;
            best = distance;
            pickup = centre;
        }
    }
    return best >= 0;
}

// A few cells back from the man, on the far side of the sheriff, within the map.
Vec2 AwayFrom(const CGameMap& map, const CCharacter& sheriff, const CCharacter& man) {
    const Vec2 from = CentreOf(sheriff), threat = CentreOf(man);
    int64_t dx = from.x - threat.x, dy = from.y - threat.y;
    const int64_t length = std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(double(dx * dx + dy * dy))));
    dx = dx * kFallBack * map.cellSize / length;
    dy = dy * kFallBack * map.cellSize / length;
    const int32_t maxX = map.columns * map.cellSize - map.cellSize,
                  maxY = map.rows * map.cellSize - map.cellSize;
    return {static_cast<int32_t>(std::clamp<int64_t>(from.x + dx, map.cellSize, maxX)),
            static_cast<int32_t>(std::clamp<int64_t>(from.y + dy, map.cellSize, maxY))};
}

bool InHotelZone(const CGameMap& map, Vec2 at) {
    const int32_t column = at.x / map.cellSize, row = at.y / map.cellSize;
    return column >= kHotelDoor.x - 4 && column <= kHotelDoor.x + 4 && row >= kHotelDoor.y - 2 &&
           row <= kHotelDoor.y + 2;
}

// Hurt past his share: below the mark while the other is not.
bool Spent(const CCharacter* sheriff, const CCharacter* other) {
    return sheriff->health < kSpent * 256 && other->health >= kSpent * 256;
}

bool EitherDone(CGameplayScreen& screen, const int32_t (&ids)[2]) {
    return Done(screen, ids[0]) || Done(screen, ids[1]);
}

}  // namespace

void CFinalShowdownPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kShowdown);
    if (screen == nullptr || runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (goal.empty() || !pace.Due(goal)) return;
    Act(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CFinalShowdownPlayer::Goal(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    const Sheriffs sheriffs = TheSheriffs(map);
    if (!Alive(sheriffs.first) || !Alive(sheriffs.second)) return "";
    if (tactics == Tactics::SheriffAlone) return "sheriff alone";
    // The hotel's keeper, once paid, heals each sheriff who comes to her door.
    if (Running(screen, kFirstStay) && WornDown(sheriffs.first)) return "first to the hotel";
    // The second's bed is kept until the charge is bought, unless he is close to falling: the first's pays
    // for the rest of the charge.
    if (Running(screen, kSecondStay) && WornDown(sheriffs.second) &&
        (Done(screen, kTheCharge) || sheriffs.second->health < kFalling * 256))
        return "second to the hotel";
    if (Nearest(map, sheriffs.Standing(), kSight) != nullptr) {
        // A fight goes on while either is hurt past his share: then he falls back and the other carries it.
        const bool firstSpent = Spent(sheriffs.first, sheriffs.second);
        const bool secondSpent = Spent(sheriffs.second, sheriffs.first);
        return firstSpent ? "fight, first back" : secondSpent ? "fight, second back" : "fight";
    }
    if (!Done(screen, kFreeTheTown)) return "free the town";
    const bool oneSpent = Spent(sheriffs.first, sheriffs.second) || Spent(sheriffs.second, sheriffs.first);
    if (!oneSpent && DistanceSq(CentreOf(*sheriffs.first), CentreOf(*sheriffs.second)) >
                         int64_t{kApart} * map.cellSize * kApart * map.cellSize)
        return "regroup";
    if (!Done(screen, kTheCharge)) {
        if (Running(screen, kBackToWork) && !Started(screen, kTheCharge)) return "to the uncle";
        if (screen.economy->GetAmount(kResourceGold) < kPrice) {
            // Gold lying where no bandit guards it first; then the hotel's beds, which the town pays for;
            // then the rest of the gang, who guard what is left.
            Vec2 pickup;
            if (SafePickup(map, CentreOf(*sheriffs.first), pickup)) return "gather gold";
            if (Running(screen, kFirstStay)) return "first to the hotel";
            if (Running(screen, kSecondStay)) return "second to the hotel";
            if (Nearest(map, sheriffs.Standing(), 0, kGang) != nullptr) return "free the town";
            return "gather guarded gold";
        }
        return "to the uncle";
    }
    if (!Done(screen, kNorthGuards)) return "north peak";
    if (!EitherDone(screen, kNorthCharges)) return "north charge";
    if (!Done(screen, kSouthGuards)) return "south peak";
    if (!EitherDone(screen, kSouthCharges)) return "south charge";
    if (Nearest(map, sheriffs.Standing(), 0) != nullptr) return "last stand";
    return "";
}

void CFinalShowdownPlayer::Act(CGameplayScreen& screen, const std::string& goal) {
    const CGameMap& map = *screen.map;
    const Sheriffs sheriffs = TheSheriffs(map);
    const std::vector<CCharacter*> both = sheriffs.Standing();
    CTownPlayer& hand = runner.hand;
    if (goal == "sheriff alone") {
        if (CCharacter* man = Nearest(map, {sheriffs.first}, 0, kGang))
            hand.AttackWith({sheriffs.first}, man);
    } else if (goal == "first to the hotel") {
        hand.SendInto(sheriffs.first, "hotel");
    } else if (goal == "second to the hotel") {
        hand.SendInto(sheriffs.second, "hotel");
    } else if (goal.rfind("fight", 0) == 0 || goal == "last stand" || goal == "free the town") {
        CCharacter* target = Nearest(map, both, goal == "last stand" || goal == "free the town" ? 0 : kSight,
                                     goal == "free the town" ? kGang : -1);
        if (target == nullptr) return;
        std::vector<CCharacter*> fighters;
        for (CCharacter* sheriff : both) {
            // One hurt past his share keeps out of it while the other carries it.
            if (Spent(sheriff, sheriff == sheriffs.first ? sheriffs.second : sheriffs.first)) {
                // Once the town is theirs its street is the safe place; in the town's own fight, a few
                // cells back from the man.
                hand.KeepBack(sheriff, Done(screen, kFreeTheTown) ? lesson::CellCentre(map, kSafe)
                                                                  : AwayFrom(map, *sheriff, *target));
                continue;
            }
            // Those already shooting are left to it.
            if (sheriff->GetAI() == nullptr || !sheriff->GetAI()->IsAttacking()) fighters.push_back(sheriff);
        }
        if (!fighters.empty()) hand.AttackWith(Objects(fighters), target);
    } else if (goal == "regroup") {
        // The fitter waits where he stands and the other rides to him.
        const bool firstLeads = sheriffs.first->health >= sheriffs.second->health;
        CCharacter* leader = firstLeads ? sheriffs.first : sheriffs.second;
        // Not at the hotel's door, though, where a sheriff who walks up is put to bed.
        Vec2 meet = CentreOf(*leader);
        if (InHotelZone(map, meet)) meet = lesson::CellCentre(map, kBelowTheHotel);
        hand.KeepBack(leader, meet);
        hand.SendGroup({firstLeads ? sheriffs.second : sheriffs.first}, meet);
    } else if (goal == "to the uncle") {
        hand.SendInto(sheriffs.first, "tnt");
        hand.SendInto(sheriffs.second, "tnt");
    } else if (goal == "gather gold" || goal == "gather guarded gold") {
        // The sheriffs pick up what lies about; the freed town digs the rest.
        CCharacter* picker =
            sheriffs.first->health > sheriffs.second->health ? sheriffs.first : sheriffs.second;
        Vec2 pickup;
        // Both ride for it, so that neither meets a stray guard alone.
        if (SafePickup(map, CentreOf(*picker), pickup, goal == "gather gold" ? kGuarded : 0)) {
            for (CCharacter* sheriff : both) {
                hand.Select(sheriff);
                hand.TapWorld(pickup);
            }
        }
        const CBuilding* mine = lesson::BuildingNamed(map, "mine");
        if (mine != nullptr) hand.Gather(screen, kResourceGold, kPrice, CentreOf(*mine));
    } else if (goal == "north peak" || goal == "south peak") {
        // Up through the guards together, as one group, but for one hurt past his share, who waits in town.
        std::vector<CCharacter*> climbers;
        for (CCharacter* sheriff : both) {
            if (Spent(sheriff, sheriff == sheriffs.first ? sheriffs.second : sheriffs.first))
                hand.KeepBack(sheriff, lesson::CellCentre(map, kSafe));
            else
                climbers.push_back(sheriff);
        }
        hand.SendGroup(Objects(climbers),
                       lesson::CellCentre(map, goal == "north peak" ? kNorthRamp : kSouthRamp));
    } else if (goal == "north charge" || goal == "south charge") {
        // Whichever sheriff is the fitter sets it.
        CCharacter* fitter =
            sheriffs.first->health >= sheriffs.second->health ? sheriffs.first : sheriffs.second;
        hand.SendInto(fitter, goal == "north charge" ? "dynamitezone1" : "dynamitezone2");
    }
}
