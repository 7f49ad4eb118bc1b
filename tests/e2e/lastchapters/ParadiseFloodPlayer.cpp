#include "tests/e2e/lastchapters/ParadiseFloodPlayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kFlood = 23;
constexpr int32_t kLostDeputy = 310;
constexpr int32_t kTurncoat = 312;
// Orders for one part of the plan are given again only after this many frames.
constexpr int32_t kPatience = 330;
// The sheriff's ride is looked at again sooner: he walks on as soon as he has seen a place.
constexpr int32_t kRidePatience = 132;
constexpr int32_t kTownSize = 10;
// A crate this near a rider is fetched before he rides on, in cells.
constexpr int32_t kOnTheWay = 10;

// The buildings the flood left, nobody's until the player taps them.
const char* const kSurvivors[] = {"gstore", "house", "post", "saloon", "woodcamp", "windmill"};

// Food before all: the hungry leave; then the camps for the barrels.
const std::vector<int32_t> kJobs = {kBuildingTypeFarm, kBuildingTypeLumberCamp, kBuildingTypeMiningCamp,
                                    kBuildingTypeGeneralStore};

using lesson::CellCentre;
using lesson::CentreOf;
using lesson::Named;

struct Cell {
    int32_t x, y;
};

// The town's lots on the east bank and its fields beside them, the west woods by the lumber camp and the east
// hills' veins.
constexpr Cell kLots{60, 36}, kFields{66, 33}, kWoods{8, 20}, kHills{72, 12};

// Where the sheriff rides to see what the flood left, in turn: over the south ford to the windmill's meadow
// and the woods, up to the lost deputy's hollow, along the north past the saloon to the trading post by
// the pool, and back over the north ford to the east hills and their veins.
constexpr Cell kRide[] = {{44, 32}, {30, 30}, {16, 28}, {9, 21}, {7, 7},  {24, 10},
                          {38, 16}, {50, 20}, {58, 14}, {70, 9}, {76, 19}};

bool Done(CGameplayScreen& screen, int32_t id) {
    const CTask* task = screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
    return task != nullptr && task->done;
}

bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
    return task != nullptr && (task->accepted || task->done);
}

bool Living(const CCharacter* character) {
    return character != nullptr && !character->IsDead();
}

bool Ours(const CCharacter* character) {
    return Living(character) && character->GetOwner() == kOwnerPlayer;
}

// The point still lies under the fog.
bool Unseen(const CGameplayScreen& screen, Vec2 at) {
    const int32_t half = screen.map->cellSize / 2;
    return screen.fog != nullptr && screen.fog->IsHidden(at.x / half, at.y / half);
}

int64_t Distance2(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The gold veins the player sees, nearest the point first.
std::vector<Vec2> Veins(const CGameplayScreen& screen, Vec2 near) {
    const CGameMap& map = *screen.map;
    return lesson::GoldVeins(map, near, [&](int32_t column, int32_t row) {
        return !Unseen(screen, CellCentre(map, column, row));
    });
}

// The washed-up crate or woodpile in sight nearest the point; false when none lies in sight.
bool NearestCrate(const CGameplayScreen& screen, Vec2 from, Vec2& crate) {
    const CGameMap& map = *screen.map;
    int64_t best = -1;
    for (int32_t row = 0; row < map.rows; ++row)
        for (int32_t column = 0; column < map.columns; ++column) {
            const Vec2 at = CellCentre(map, column, row);
            if (!map.HasPickupAt(column, row) || Unseen(screen, at)) continue;
            if (best >= 0 && Distance2(at, from) >= best) continue;
            best = Distance2(at, from);
            crate = at;
        }
    return best >= 0;
}

int32_t Count(const CGameMap& map, int32_t typeIndex) {
    int32_t count = 0;
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == typeIndex && building->GetState() != kBuildingDestroyed)
            ++count;
    return count;
}

}  // namespace

void CParadiseFloodPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kFlood);
    if (screen == nullptr || screen->economy == nullptr || screen->taskManager == nullptr) return;
    ++frame;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    Pursue(*screen);
}

template <typename Orders>
bool CParadiseFloodPlayer::Part(const std::string& name, Orders orders, int32_t patience) {
    const auto last = ordered.find(name);
    if (last != ordered.end() && frame - last->second < (patience < 0 ? kPatience : patience)) return false;
    ordered[name] = frame;
    orders();
    if (!runner.hand.Busy()) return false;
    if (done.empty() || done.back() != name) done.push_back(name);
    return true;
}

void CParadiseFloodPlayer::Pursue(CGameplayScreen& screen) {
    if (Claim(screen)) return;
    if (Ride(screen)) return;
    Town(screen);
}

// What the flood left is the town's once the player looks it over: a tap on each building in sight.
bool CParadiseFloodPlayer::Claim(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    for (const char* name : kSurvivors) {
        const CBuilding* building = lesson::BuildingNamed(map, name);
        if (building == nullptr || building->GetOwner() == kOwnerPlayer ||
            Unseen(screen, CentreOf(*building)))
            continue;
        if (Part(std::string("claim ") + name, [&] {
                runner.hand.Deselect();
                runner.hand.TapObject(building);
            }))
            return true;
    }
    return false;
}

// The sheriff's ride over the flooded valley: raiders fought, crates near him fetched, the next place he has
// not seen yet visited, the lost deputy's hollow entered; then he and the lawmen who joined him fetch what
// lies in sight.
bool CParadiseFloodPlayer::Ride(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CCharacter* sheriff = Named(map, "sheriff");
    if (!Ours(sheriff)) return false;
    std::vector<const CCharacter*> riders = {sheriff};
    for (const char* name : {"lostdeputy", "lostgun"})
        if (const CCharacter* lawman = Named(map, name); Ours(lawman)) riders.push_back(lawman);

    // Raiders in sight, come for the town's farm: the lawmen go for the nearest first.
    std::vector<int32_t> raiders;
    for (const CMapCharacter* man : map.characters)
        if (man != nullptr && !man->IsDead() && IsHostileOwner(man->GetOwner()) &&
            !Unseen(screen, CentreOf(*man)) &&
            std::find(raiders.begin(), raiders.end(), man->GetOwner()) == raiders.end())
            raiders.push_back(man->GetOwner());
    if (!raiders.empty() && Part(
                                "fight",
                                [&] {
                                    hand.FightNearest(screen, {riders.begin(), riders.end()}, raiders);
                                },
                                kRidePatience))
        return true;

    const int64_t onTheWay = int64_t{kOnTheWay} * map.cellSize;
    Vec2 crate;
    for (const CCharacter* rider : riders) {
        const std::string name = rider->GetScriptName();
        const bool near = NearestCrate(screen, CentreOf(*rider), crate) &&
                          Distance2(crate, CentreOf(*rider)) <= onTheWay * onTheWay;
        if (near && Part(
                        "fetch " + name,
                        [&] {
                            hand.Deselect();
                            hand.Select(rider);
                            hand.TapWorld(crate);
                        },
                        kRidePatience))
            return true;
    }
    // The lost deputy waits in his hollow for somebody of the town to come by: once he is in sight, the
    // sheriff rides over to him.
    if (const CCharacter* deputy = Named(map, "lostdeputy");
        !Started(screen, kLostDeputy) && Living(deputy) && !Unseen(screen, CentreOf(*deputy)) &&
        Part(
            "to the deputy",
            [&] {
                hand.Deselect();
                hand.SendGroup({sheriff}, CentreOf(*deputy));
            },
            kRidePatience))
        return true;
    for (const Cell& place : kRide) {
        if (!Unseen(screen, CellCentre(map, place))) continue;
        if (Part(
                "ride",
                [&] {
                    hand.Deselect();
                    hand.SendGroup({sheriff}, CellCentre(map, place));
                },
                kRidePatience))
            return true;
        break;
    }
    for (const CCharacter* rider : riders) {
        const std::string name = rider->GetScriptName();
        if (rider->IsMoving() || !NearestCrate(screen, CentreOf(*rider), crate)) continue;
        if (Part(
                "fetch " + name,
                [&] {
                    hand.Deselect();
                    hand.Select(rider);
                    hand.TapWorld(crate);
                },
                kRidePatience))
            return true;
    }
    return false;
}

// The town round the house: people housed and at work, a mining camp on the nearest vein in sight, a farm
// that feeds the town, the lumber camp in the woods, and the camps kept at it until the barrels and the
// turncoat are paid.
bool CParadiseFloodPlayer::Town(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CEconomy& economy = *screen.economy;
    const Vec2 lots = CellCentre(map, kLots), fields = CellCentre(map, kFields);
    if (Part("grow", [&] { hand.GrowTown(screen, kTownSize, lots, kJobs, 0); })) return true;
    if (Part("repair", [&] { hand.RepairTown(screen); })) return true;
    const std::vector<Vec2> veins = Veins(screen, CellCentre(map, kHills));
    if (!veins.empty() && economy.GetAmount(kResourceWood) >= 65 &&
        Part("mining camp", [&] { hand.BuildWhereItFits(screen, kBuildingTypeMiningCamp, veins.front()); }))
        return true;
    // A farm once the town has a camp for its wood: the wreckage's food does not last.
    const bool woodcamp = Count(map, kBuildingTypeLumberCamp) > 0;
    if (woodcamp && Part("food", [&] { hand.Gather(screen, kResourceFood, INT32_MAX, fields); })) return true;
    if (woodcamp &&
        Part("wood", [&] { hand.Gather(screen, kResourceWood, INT32_MAX, CellCentre(map, kWoods)); }))
        return true;
    if (!veins.empty() && !Done(screen, kTurncoat) &&
        Part("gold", [&] { hand.Gather(screen, kResourceGold, INT32_MAX, veins.front()); }))
        return true;
    if (Part("work", [&] { hand.PutToWork(screen, kJobs, 0); })) return true;
    return false;
}
