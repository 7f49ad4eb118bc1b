#include "tests/e2e/lastchapters/FinalShowdownPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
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
// A sheriff kept out of a fight still shoots at a man this close to him.
constexpr int32_t kClose = 4;
// Health in whole points. The hotel sends out a fresh sheriff of 200 whoever went in, so a bed is worth
// taking below kWornDown, before a climb; below kFalling a sheriff takes it at any time.
constexpr int32_t kWornDown = 150;
constexpr int32_t kFalling = 60;
// The peaks' guards' sides, north and south.
constexpr int32_t kNorthGuardSide = kOwnerFirstSide + 2;
constexpr int32_t kSouthGuardSide = kOwnerFirstSide + 1;
// The Russian's own men, who come out of the halted train.
constexpr int32_t kLastStand = kOwnerFirstSide + 3;
// The posse the town raises once the charge is bought: gunslingers hired at a saloon of its own, built with
// the timber the townsman pays for the gang's camps and the mine's gold.
constexpr int32_t kGuns = 3;
constexpr int32_t kSaloonGold = 200;
constexpr int32_t kSaloonWood = 150;
constexpr int32_t kGunGold = 75;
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
// The ways round the canyon's walls: the north ramp is climbed from the hills north of it, through the gap
// in its wall; the south ramp from the meadow south of it. The line is crossed west of the canyon.
constexpr CellSpot kWestOfTheWalls{54, 17};
constexpr CellSpot kNorthHills{56, 9};
constexpr CellSpot kNorthGap{66, 10};
constexpr CellSpot kSouthMeadow{55, 35};
constexpr CellSpot kSouthGap{66, 35};
constexpr CellSpot kSouthOfTheLine{54, 27};
// Where the sheriffs wait for the train, a few cells off the stop.
constexpr CellSpot kByTheLine{48, 28};
// The canyon's walls begin at this column; the line runs along these rows.
constexpr int32_t kWalls = 58;
constexpr int32_t kLineNorth = 20, kLineSouth = 24;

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

// The task's offer taken and paid for: its steps are under way, or done.
bool Paid(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->accepted && task->offerDone;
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

bool InZone(const CGameMap& map, Vec2 at, const char* zone) {
    return map.IsCellInZone(at.x / map.cellSize, at.y / map.cellSize, zone);
}

// A man on a ramp is left alone until the posse climbs it: going for him brings the whole ramp down on it.
bool OnARamp(const CGameMap& map, const CCharacter& man) {
    return InZone(map, CentreOf(man), "Zone9") || InZone(map, CentreOf(man), "Zone8");
}

// A man of the peaks' guards, who are left alone wherever they stray until the posse climbs.
bool IsGuard(const CCharacter& man) {
    return man.GetOwner() == kNorthGuardSide || man.GetOwner() == kSouthGuardSide;
}

// A bandit of any side but the player's, the peaks' guards too before they take their side.
bool IsBandit(const CCharacter& man) {
    const int32_t type = man.GetTypeIndex();
    return man.GetOwner() != kOwnerPlayer &&
           (IsHostileOwner(man.GetOwner()) || type == kCharacterTypeBandit ||
            type == kCharacterTypeFemaleBandit);
}

// The hostile man nearest any of the group, within `cells` of it (any distance for 0); only of the side when
// one is given; the ramps' guards only when `ramps`.
CCharacter* Nearest(const CGameMap& map, const std::vector<CCharacter*>& group, int32_t cells,
                    int32_t side = -1, bool ramps = false) {
    const int64_t reach = int64_t{cells} * map.cellSize * cells * map.cellSize;
    CCharacter* nearest = nullptr;
    int64_t best = 0;
    for (CMapCharacter* listed : map.characters) {
        auto* man = dynamic_cast<CCharacter*>(listed);
        if (!Alive(man) || !IsHostileOwner(man->GetOwner())) continue;
        if (side >= 0 && man->GetOwner() != side) continue;
        if (!ramps && (OnARamp(map, *man) || IsGuard(*man))) continue;
        for (const CCharacter* rider : group) {
            const int64_t distance = DistanceSq(CentreOf(*rider), CentreOf(*man));
            if ((cells > 0 && distance > reach) || (nearest != nullptr && distance >= best)) continue;
            best = distance;
            nearest = man;
        }
    }
    return nearest;
}

// The man of the side nearest the point.
CCharacter* NearestTo(const CGameMap& map, Vec2 point, int32_t side) {
    CCharacter* nearest = nullptr;
    int64_t best = 0;
    for (CMapCharacter* listed : map.characters) {
        auto* man = dynamic_cast<CCharacter*>(listed);
        if (!Alive(man) || man->GetOwner() != side) continue;
        const int64_t distance = DistanceSq(CentreOf(*man), point);
        if (nearest != nullptr && distance >= best) continue;
        nearest = man;
        best = distance;
    }
    return nearest;
}

// The player's living gunslingers.
std::vector<CCharacter*> Guns(const CGameMap& map) {
    std::vector<CCharacter*> guns;
    for (CMapCharacter* listed : map.characters) {
        auto* man = dynamic_cast<CCharacter*>(listed);
        if (Alive(man) && man->GetOwner() == kOwnerPlayer && man->GetTypeIndex() == kCharacterTypeGunslinger)
            guns.push_back(man);
    }
    return guns;
}

// The standing sheriffs and the guns hired to ride with them.
std::vector<CCharacter*> Posse(const CGameMap& map, const Sheriffs& sheriffs) {
    std::vector<CCharacter*> posse = sheriffs.Standing();
    for (CCharacter* gun : Guns(map))
        posse.push_back(gun);
    return posse;
}

// The gang's camp standing nearest the point.
const CBuilding* NearestCamp(const CGameMap& map, Vec2 from) {
    const CBuilding* nearest = nullptr;
    int64_t best = 0;
    for (CMapBuilding* listed : map.buildings) {
        const auto* camp = dynamic_cast<const CBuilding*>(listed);
        if (camp == nullptr || camp->GetTypeIndex() != kBuildingTypeBanditCamp ||
            camp->GetState() == kBuildingDestroyed || !IsHostileOwner(camp->GetOwner()))
            continue;
        const int64_t distance = DistanceSq(CentreOf(*camp), from);
        if (nearest != nullptr && distance >= best) continue;
        nearest = camp;
        best = distance;
    }
    return nearest;
}

const CBuilding* Saloon(const CGameMap& map) {
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == kBuildingTypeSaloon && building->GetState() != kBuildingDestroyed)
            return dynamic_cast<const CBuilding*>(building);
    return nullptr;
}

// A hand for the saloon's bar, which a prospector will not tend: a townsman without work first, else one at
// work elsewhere (he is called out of it).
const CCharacter* Barman(const CGameMap& map) {
    const CCharacter* barman = nullptr;
    for (const CMapCharacter* listed : map.characters) {
        const auto* citizen = dynamic_cast<const CCharacter*>(listed);
        if (!Alive(citizen) || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
            citizen->GetTypeIndex() == kCharacterTypeProspector ||
            (citizen->GetJob() != nullptr && citizen->GetJob()->GetTypeIndex() == kBuildingTypeSaloon))
            continue;
        if (barman == nullptr || (barman->GetJob() != nullptr && citizen->GetJob() == nullptr))
            barman = citizen;
    }
    return barman;
}

std::vector<const CWorldObject*> Objects(const std::vector<CCharacter*>& people) {
    return {people.begin(), people.end()};
}

bool NeedsTheBed(const CCharacter& sheriff, bool bought) {
    return sheriff.health < kFalling * 256 || (bought && sheriff.health < kWornDown * 256);
}

Vec2 Middle(const std::vector<CCharacter*>& group) {
    int64_t x = 0, y = 0;
    for (const CCharacter* man : group) {
        x += CentreOf(*man).x;
        y += CentreOf(*man).y;
    }
    const auto count = static_cast<int64_t>(std::max<size_t>(1, group.size()));
    return {static_cast<int32_t>(x / count), static_cast<int32_t>(y / count)};
}

// The next point on the way to the north ramp from the cell, round the canyon's walls.
CellSpot TowardsTheNorthRamp(const CGameMap& map, Vec2 at) {
    const int32_t column = at.x / map.cellSize, row = at.y / map.cellSize;
    if (InZone(map, at, "Zone9") || (column >= 63 && row >= 10 && row <= 12)) return kNorthRamp;
    if (row <= 11) return kNorthGap;
    if (column < kWalls && row < kLineNorth) return kNorthHills;
    return kWestOfTheWalls;
}

// The same to the south ramp, from anywhere, the north cliff top too.
CellSpot TowardsTheSouthRamp(const CGameMap& map, Vec2 at) {
    const int32_t column = at.x / map.cellSize, row = at.y / map.cellSize;
    if (InZone(map, at, "Zone8") || (column >= 63 && row >= 32 && row <= 35)) return kSouthRamp;
    if (row >= 33) return kSouthGap;
    if (column < kWalls && row >= kLineNorth) return kSouthMeadow;
    if (column < kWalls) return kSouthOfTheLine;
    return row <= 11 ? kNorthHills : kNorthGap;
}

bool Same(CellSpot a, CellSpot b) {
    return a.x == b.x && a.y == b.y;
}

// Where those who follow the guns wait while the guns go down the ramp through its guards: the gap above it;
// on the rest of the way they keep to their own.
CellSpot StretchBehind(CellSpot ahead, CellSpot own) {
    if (Same(ahead, kNorthRamp)) return kNorthGap;
    if (Same(ahead, kSouthRamp)) return kSouthGap;
    return own;
}

// Back from either cliff top, or the ways to them, to the main street.
CellSpot TowardsTown(const CGameMap& map, Vec2 at) {
    const int32_t column = at.x / map.cellSize, row = at.y / map.cellSize;
    if (column >= kWalls && row >= kLineSouth) return row < 33 ? kSouthGap : kSouthMeadow;
    if (column >= kWalls && row < kLineNorth) return row <= 11 ? kNorthHills : kNorthGap;
    return kSafe;
}

// Down from the south cliff top to the line west of the canyon.
CellSpot TowardsTheLine(const CGameMap& map, Vec2 at) {
    const int32_t column = at.x / map.cellSize, row = at.y / map.cellSize;
    if (column >= kWalls && row >= kLineSouth) return row < 33 ? kSouthGap : kSouthMeadow;
    return kByTheLine;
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
                if (Alive(man) && IsBandit(*man) && DistanceSq(CentreOf(*man), centre) < guarded) near = true;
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

// Hurt past his share: below the mark while the other sheriff is not, or while guns stand to carry the fight.
bool Spent(const CGameMap& map, const CCharacter* sheriff, const CCharacter* other) {
    return sheriff->health < kSpent * 256 && (other->health >= kSpent * 256 || !Guns(map).empty());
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
    // The hotel's keeper, once paid, heals each sheriff who comes to her door. Each bed is used once, so it
    // is kept for a sheriff close to falling, or, with the charge bought, for one worn down before a climb.
    // A sheriff only worn down takes it out of a fight, not in the middle of one.
    const bool bought = Paid(screen, kTheCharge);
    const std::vector<CCharacter*> posse = Posse(map, sheriffs);
    const bool calm = Nearest(map, posse, kSight, -1, bought) == nullptr;
    if (Running(screen, kFirstStay) && NeedsTheBed(*sheriffs.first, bought && calm))
        return "first to the hotel";
    if (Running(screen, kSecondStay) && NeedsTheBed(*sheriffs.second, bought && calm))
        return "second to the hotel";
    // The Russian's last men are the guns' to fight while any stand; the sheriffs keep to the town.
    if (!Guns(map).empty() && Nearest(map, posse, 0, kLastStand, true) != nullptr) return "last stand";
    if (Nearest(map, posse, kSight, -1, bought) != nullptr) {
        // A fight goes on while either is hurt past his share: then he falls back and the other carries it.
        const bool firstSpent = Spent(map, sheriffs.first, sheriffs.second);
        const bool secondSpent = Spent(map, sheriffs.second, sheriffs.first);
        return firstSpent ? "fight, first back" : secondSpent ? "fight, second back" : "fight";
    }
    // The whole gang, not only the nine that free the town: once the town is the player's, the rest shoot
    // its buildings down, the mine first.
    if (Nearest(map, posse, 0, kGang) != nullptr) return "free the town";
    const bool oneSpent =
        Spent(map, sheriffs.first, sheriffs.second) || Spent(map, sheriffs.second, sheriffs.first);
    if (!oneSpent && DistanceSq(CentreOf(*sheriffs.first), CentreOf(*sheriffs.second)) >
                         int64_t{kApart} * map.cellSize * kApart * map.cellSize)
        return "regroup";
    // The gang's camps burnt as soon as the town is free: the townsman's timber is the saloon's.
    if (NearestCamp(map, CentreOf(*sheriffs.first)) != nullptr) return "burn the camps";
    if (!bought && Running(screen, kBackToWork) && !Started(screen, kTheCharge)) return "to the uncle";
    // The saloon goes up as soon as its wood and gold are in, before the timber goes anywhere else.
    const int32_t gold = screen.economy->GetAmount(kResourceGold);
    const CBuilding* saloon = Saloon(map);
    if (saloon == nullptr && gold >= kSaloonGold && screen.economy->GetAmount(kResourceWood) >= kSaloonWood)
        return "saloon";
    // Its guns are hired as soon as it stands, before a storm or a fire can take it: a hand put behind its
    // bar first, called out of the mine if need be.
    if (saloon != nullptr && saloon->GetState() != kBuildingUnderConstruction &&
        static_cast<int32_t>(Guns(map).size()) < kGuns) {
        if (saloon->GetWorkerCount() == 0 && Barman(map) != nullptr) return "barman";
        if (saloon->GetWorkerCount() > 0 && gold >= kGunGold) return "hire";
    }
    if (!bought) {
        if (gold < kPrice) {
            // Gold lying where no bandit guards it first; then the freed town's mine digs the rest.
            Vec2 pickup;
            if (SafePickup(map, CentreOf(*sheriffs.first), pickup)) return "gather gold";
            return "dig";
        }
        return "to the uncle";
    }
    if (!Done(screen, kNorthGuards)) {
        // The posse raised first: its guns hired at the saloon, once a hand stands behind its bar (the
        // townsman, who digs until then).
        // With no timber for the saloon, or nobody left to tend its bar, the sheriffs climb alone.
        const bool saloonCanStand =
            saloon != nullptr || screen.economy->GetAmount(kResourceWood) >= kSaloonWood;
        if (static_cast<int32_t>(Guns(map).size()) < kGuns && saloonCanStand) {
            if (saloon == nullptr || saloon->GetState() == kBuildingUnderConstruction || gold < kGunGold)
                return "dig";
            if (saloon->GetWorkerCount() > 0) return "hire";
            if (Barman(map) != nullptr) return "barman";
        }
        return "north peak";
    }
    if (!EitherDone(screen, kNorthCharges)) return "north charge";
    if (!Done(screen, kSouthGuards)) return "south peak";
    if (!EitherDone(screen, kSouthCharges)) return "south charge";
    if (Nearest(map, posse, 0, kLastStand, true) != nullptr) return "last stand";
    // Down from the cliff top to wait for the train: the guns by the line, the sheriffs back on the main
    // street while guns stand to meet the Russian's men.
    const bool gunsMeetIt = !Guns(map).empty();
    for (const CCharacter* rider : posse) {
        const bool isSheriff = rider == sheriffs.first || rider == sheriffs.second;
        const CellSpot wait = isSheriff && gunsMeetIt ? kSafe : kByTheLine;
        if (DistanceSq(CentreOf(*rider), lesson::CellCentre(map, wait)) >
            int64_t{kApart} * map.cellSize * kApart * map.cellSize)
            return "down to the line";
    }
    return "";
}

void CFinalShowdownPlayer::Act(CGameplayScreen& screen, const std::string& goal) {
    const CGameMap& map = *screen.map;
    const Sheriffs sheriffs = TheSheriffs(map);
    const std::vector<CCharacter*> both = sheriffs.Standing();
    const std::vector<CCharacter*> posse = Posse(map, sheriffs);
    CTownPlayer& hand = runner.hand;
    if (goal == "sheriff alone") {
        if (CCharacter* man = Nearest(map, {sheriffs.first}, 0, kGang))
            hand.AttackWith({sheriffs.first}, man);
    } else if (goal == "first to the hotel" || goal == "second to the hotel") {
        // The other waits on the main street, not alone by the guards he was going for with him.
        CCharacter* sleeper = goal == "first to the hotel" ? sheriffs.first : sheriffs.second;
        CCharacter* other = sleeper == sheriffs.first ? sheriffs.second : sheriffs.first;
        hand.SendInto(sleeper, "hotel");
        // In a fight the others carry it on, the guns and the other sheriff together.
        std::vector<CCharacter*> rest;
        for (CCharacter* rider : posse)
            if (rider != sleeper) rest.push_back(rider);
        if (CCharacter* man = Nearest(map, rest, kSight, -1, Paid(screen, kTheCharge))) {
            hand.AttackWith(Objects(rest), man);
        } else if (DistanceSq(CentreOf(*other), lesson::CellCentre(map, kSafe)) >
                   int64_t{kApart} * map.cellSize * kApart * map.cellSize) {
            hand.KeepBack(other, lesson::CellCentre(map, TowardsTown(map, CentreOf(*other))));
        }
    } else if (goal == "last stand") {
        // The Russian's men, the nearest first, by the guns; a sheriff shoots only at one who comes at him,
        // and otherwise keeps to the main street. With no guns left the whole posse fights.
        const std::vector<CCharacter*> guns = Guns(map);
        if (guns.empty()) {
            hand.FightNearest(screen, Objects(posse), {kLastStand});
            return;
        }
        hand.FightNearest(screen, Objects(guns), {kLastStand});
        for (CCharacter* sheriff : both) {
            if (CCharacter* man = Nearest(map, {sheriff}, kClose, kLastStand, true)) {
                if (sheriff->GetAI() == nullptr || !sheriff->GetAI()->IsAttacking())
                    hand.AttackWith({sheriff}, man);
            } else if (DistanceSq(CentreOf(*sheriff), lesson::CellCentre(map, kSafe)) >
                       int64_t{kApart} * map.cellSize * kApart * map.cellSize) {
                hand.KeepBack(sheriff, lesson::CellCentre(map, TowardsTown(map, CentreOf(*sheriff))));
            }
        }
    } else if (goal.rfind("fight", 0) == 0 || goal == "free the town") {
        // The town's own fight begins with the men about the mine, which the gang would wreck the moment
        // the town is handed over.
        const CBuilding* mine = lesson::BuildingNamed(map, "mine");
        CCharacter* target = goal == "free the town" && mine != nullptr
                                 ? NearestTo(map, CentreOf(*mine), kGang)
                                 : Nearest(map, posse, kSight, -1, Paid(screen, kTheCharge));
        if (target == nullptr) return;
        // The guns go in first: a gang turns all its guns on the first man it meets, which is not to be a
        // sheriff while guns ride with him. The sheriffs join once the guns are shooting.
        const std::vector<CCharacter*> guns = Guns(map);
        const bool gunsIn = std::any_of(guns.begin(), guns.end(), [](const CCharacter* gun) {
            return gun->GetAI() != nullptr && gun->GetAI()->IsAttacking();
        });
        std::vector<CCharacter*> fighters;
        for (CCharacter* sheriff : posse) {
            // A sheriff hurt past his share keeps out of it while the other carries it.
            const bool isSheriff = sheriff == sheriffs.first || sheriff == sheriffs.second;
            if (isSheriff &&
                Spent(map, sheriff, sheriff == sheriffs.first ? sheriffs.second : sheriffs.first)) {
                // Once the town is theirs its street is the safe place; in the town's own fight, a few
                // cells back from the man.
                hand.KeepBack(sheriff, Done(screen, kFreeTheTown) ? lesson::CellCentre(map, kSafe)
                                                                  : AwayFrom(map, *sheriff, *target));
                continue;
            }
            if (isSheriff && !guns.empty() && !gunsIn) continue;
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
    } else if (goal == "burn the camps") {
        if (const CBuilding* camp = NearestCamp(map, Middle(posse))) hand.AttackWith(Objects(posse), camp);
    } else if (goal == "saloon") {
        hand.BuildWhereItFits(screen, kBuildingTypeSaloon, lesson::CellCentre(map, kSafe));
    } else if (goal == "barman") {
        const CBuilding* saloon = Saloon(map);
        const CCharacter* barman = Barman(map);
        if (saloon == nullptr || barman == nullptr) return;
        if (const CMapBuilding* job = barman->GetJob()) {
            // A hand inside his work is out of reach of a tap: he is picked from the building's list of its
            // workers and quits there.
            int32_t row = 0;
            const auto* work = dynamic_cast<const CBuilding*>(job);
            if (work == nullptr) return;
            while (row < work->workers.count && work->workers[row] != barman)
                ++row;
            hand.Deselect();
            hand.TapObject(work);
            hand.TapButton("btn_bldg_employ");
            for (int32_t down = 0; down < row; ++down)
                hand.PressKey(DesktopKey::Down);
            hand.TapButton("btnSelect");
            hand.TapButton("btn_quitjob");
            hand.AimAt(saloon);
        } else {
            hand.Employ(barman, saloon);
        }
    } else if (goal == "hire") {
        hand.Hire(screen, kCharacterTypeGunslinger, kGuns);
    } else if (goal == "dig") {
        // The posse waits on the main street, out of the gang's way, while the town digs.
        if (DistanceSq(Middle(posse), lesson::CellCentre(map, kSafe)) >
            int64_t{kApart} * map.cellSize * kApart * map.cellSize)
            hand.SendGroup(Objects(posse), lesson::CellCentre(map, kSafe));
        // What the gang shot up is left as it is: its mending would eat the wood and gold the posse needs,
        // and a mine shot about digs all the same.
        const CBuilding* mine = lesson::BuildingNamed(map, "mine");
        const CCharacter* miner = Named(map, "miner");
        if (mine != nullptr) {
            if (Alive(miner) && miner->GetJob() == nullptr)
                hand.Employ(miner, mine);
            else
                hand.Gather(screen, kResourceGold, kPrice, CentreOf(*mine));
        }
    } else if (goal == "down to the line") {
        // Each taken alone and sent by a tap on the ground ahead of him: the guns to the line, the sheriffs,
        // while guns stand, to the main street.
        const bool gunsMeetIt = !Guns(map).empty();
        for (CCharacter* rider : posse) {
            const bool isSheriff = rider == sheriffs.first || rider == sheriffs.second;
            hand.Select(rider);
            hand.TapWorld(lesson::CellCentre(map, isSheriff && gunsMeetIt
                                                      ? TowardsTown(map, CentreOf(*rider))
                                                      : TowardsTheLine(map, CentreOf(*rider))));
        }
    } else if (goal == "gather gold") {
        // The sheriffs pick up what lies about; the freed town digs the rest.
        CCharacter* picker =
            sheriffs.first->health > sheriffs.second->health ? sheriffs.first : sheriffs.second;
        Vec2 pickup;
        // Both ride for it, so that neither meets a stray guard alone.
        if (SafePickup(map, CentreOf(*picker), pickup)) {
            for (CCharacter* sheriff : both) {
                hand.Select(sheriff);
                hand.TapWorld(pickup);
            }
        }
        const CBuilding* mine = lesson::BuildingNamed(map, "mine");
        const CCharacter* miner = Named(map, "miner");
        if (mine != nullptr && Alive(miner) && miner->GetJob() == nullptr) hand.Employ(miner, mine);
    } else if (goal == "north peak" || goal == "south peak") {
        // Up through the guards together, as one group, but for one hurt past his share, who waits in town.
        std::vector<CCharacter*> climbers;
        for (CCharacter* sheriff : posse) {
            const bool isSheriff = sheriff == sheriffs.first || sheriff == sheriffs.second;
            if (isSheriff &&
                Spent(map, sheriff, sheriff == sheriffs.first ? sheriffs.second : sheriffs.first))
                hand.KeepBack(sheriff, lesson::CellCentre(map, kSafe));
            else
                climbers.push_back(sheriff);
        }
        // The guns lead, the sheriffs one stretch of the way behind them, so that the guards meet the guns.
        std::vector<CCharacter*> guns, lawmen;
        for (CCharacter* climber : climbers)
            (climber == sheriffs.first || climber == sheriffs.second ? lawmen : guns).push_back(climber);
        const bool north = goal == "north peak";
        const auto towards = [&](Vec2 at) {
            return north ? TowardsTheNorthRamp(map, at) : TowardsTheSouthRamp(map, at);
        };
        if (guns.empty()) {
            hand.SendGroup(Objects(climbers),
                           lesson::CellCentre(map, towards(Middle(climbers.empty() ? both : climbers))));
        } else {
            const CellSpot ahead = towards(Middle(guns));
            hand.SendGroup(Objects(guns), lesson::CellCentre(map, ahead));
            if (!lawmen.empty()) {
                const CellSpot behind = StretchBehind(ahead, towards(Middle(lawmen)));
                if (DistanceSq(Middle(lawmen), lesson::CellCentre(map, behind)) >
                    int64_t{kApart} * map.cellSize * kApart * map.cellSize / 4)
                    hand.SendGroup(Objects(lawmen), lesson::CellCentre(map, behind));
            }
        }
    } else if (goal == "north charge" || goal == "south charge") {
        // Whichever sheriff is the fitter sets it.
        CCharacter* fitter =
            sheriffs.first->health >= sheriffs.second->health ? sheriffs.first : sheriffs.second;
        hand.SendInto(fitter, goal == "north charge" ? "dynamitezone1" : "dynamitezone2");
    }
}
