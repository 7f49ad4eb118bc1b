#include "tests/e2e/lightbluff/DefensePlayer.h"

#include <algorithm>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 11;
constexpr int32_t kDefence = 205;
constexpr int32_t kTownSize = 15;
// Three guns beside the sheriff before the first raid, seven before the gang.
constexpr int32_t kFirstGuns = 3;
constexpr int32_t kGunsForTheGang = 7;
constexpr int32_t kGuns = 8;
// A building is mended once it is down to two fifths, and before the store stands only at a fifth: mending
// takes wood, which the store's price must leave.
constexpr int32_t kMendBelowPercent = 40;
constexpr int32_t kMendAtLastPercent = 20;
// Orders of one part are given again after four seconds at the soonest; a fight is looked at every second.
constexpr int32_t kPatience = 132;
constexpr int32_t kFightPatience = 33;
const char* const kBank = "bank";
const char* const kSaloon = "saloon";
const char* const kBanker = "banker";
// Three wells water the two farms and the mining camp; the third goes up by the farms when water runs low.
constexpr int32_t kWells = 3;
constexpr int32_t kLowWater = 10;
constexpr Vec2 kWellLot{22, 13};
// The lots east of the square.
constexpr Vec2 kLots{36, 18};
// Where a player who leaves the bank to the raiders keeps his guns: the east edge, away from where raiders
// ride in.
constexpr Vec2 kFarCorner{44, 30};
// The gold vein in the hills north-east of the square.
constexpr Vec2 kVein{39, 7};

using lesson::BuildingNamed;
using lesson::CellCentre;

bool Fighter(const CMapCharacter* character) {
    if (character == nullptr || character->IsDead() || character->GetOwner() != kOwnerPlayer) return false;
    const int32_t type = character->GetTypeIndex();
    return type == kCharacterTypeSheriff || type == kCharacterTypeDeputy || type == kCharacterTypeGunslinger;
}

int32_t Count(const CGameMap& map, int32_t typeIndex) {
    int32_t count = 0;
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == typeIndex)
            ++count;
    return count;
}

int32_t Hands(const CGameMap& map, int32_t typeIndex) {
    int32_t hands = 0;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == typeIndex)
            hands += building->GetWorkerCount();
    }
    return hands;
}

// Where the next hand goes: the farms feed the town, the miners dig the guns' gold, a hand on each in turn
// until both farms and the camp have all theirs.
std::vector<int32_t> Jobs(const CGameMap& map) {
    const int32_t farmers = Hands(map, kBuildingTypeFarm), miners = Hands(map, kBuildingTypeMiningCamp);
    if (farmers < 2) return {kBuildingTypeFarm};
    // A hand goes to the nearest of the jobs given: the camp is given alone until it has all four.
    if (miners < 4 && Count(map, kBuildingTypeMiningCamp) > 0) return {kBuildingTypeMiningCamp};
    return {kBuildingTypeFarm, kBuildingTypeMiningCamp, kBuildingTypeBank};
}

int64_t DistanceSq(const CWorldObject& a, const CWorldObject& b) {
    const int64_t dx = a.CentreX() - b.CentreX(), dy = a.CentreY() - b.CentreY();
    return dx * dx + dy * dy;
}

}  // namespace

void CDefensePlayer::Play(CTheGameGame& game) {
    ++frame;
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->economy == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    // Nothing is the player's before the banker has handed the square over.
    const CBuilding* bank = BuildingNamed(*screen->map, kBank);
    if (bank == nullptr || bank->GetOwner() != kOwnerPlayer) return;
    Pursue(*screen);
}

template <typename Orders>
bool CDefensePlayer::Part(const std::string& name, Orders orders) {
    const auto last = ordered.find(name);
    const int32_t patience = name == "defend" ? kFightPatience : kPatience;
    if (last != ordered.end() && frame - last->second < patience) return false;
    ordered[name] = frame;
    orders();
    if (!runner.hand.Busy()) return false;
    if (done.empty() || done.back() != name) done.push_back(name);
    return true;
}

void CDefensePlayer::Pursue(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const Vec2 lots = CellCentre(map, kLots);
    const CBuilding* saloon = BuildingNamed(map, kSaloon);
    const bool saloonStaffed = saloon != nullptr && saloon->GetWorkerCount() > 0;
    int32_t guns = 0;
    for (const CMapCharacter* character : map.characters)
        guns += Fighter(character) && character->GetTypeIndex() == kCharacterTypeGunslinger ? 1 : 0;
    const int32_t room = screen.economy->GetCap(kResourcePeople);
    if (how == Tactics::LeaveTheBank) {
        // Every gun taken off to the far corner of the map, out of the raiders' way, and kept there.
        std::vector<const CWorldObject*> posse;
        for (const CMapCharacter* character : map.characters)
            if (Fighter(character)) posse.push_back(character);
        if (!posse.empty()) Part("stay away", [&] { hand.SendGroup(posse, CellCentre(map, kFarCorner)); });
        return;
    }
    if (Part("defend", [&] { Defend(screen); })) return;
    if (Part("fire", [&] { runner.hand.DouseFires(screen); })) return;
    // The saloon's counter is taken first, by the banker, who eats from his own purse: the guns are hired
    // there.
    if (!saloonStaffed && Part("saloon", [&] { hand.Employ(lesson::Named(map, kBanker), saloon); })) return;
    // A town without food starves: the farm has its first hands before anything but the counter.
    if (Hands(map, kBuildingTypeFarm) < 2 &&
        Part("farm", [&] { hand.PutToWork(screen, {kBuildingTypeFarm}); }))
        return;
    if (saloonStaffed && guns < kFirstGuns &&
        Part("hire", [&] { hand.Hire(screen, kCharacterTypeGunslinger, guns + 1); }))
        return;
    // Gold for the guns.
    if (Part("gold", [&] { hand.BuildWhereItFits(screen, kBuildingTypeMiningCamp, CellCentre(map, kVein)); }))
        return;
    // The farms and the camp drink all the two wells give: a dry town brings in half of everything.
    if (screen.economy->GetAmount(kResourceWater) < kLowWater && Count(map, kBuildingTypeWell) < kWells &&
        Part("well", [&] { hand.BuildAnother(screen, kBuildingTypeWell, CellCentre(map, kWellLot)); }))
        return;
    // Mending takes wood, which the store's price must leave: before the store the bank is mended only
    // when it is close to falling.
    if (Part("repair", [&] { Repair(screen, room >= kTownSize ? kMendBelowPercent : kMendAtLastPercent); }))
        return;
    // Every building type counts once towards the room for people: the home and the saloon leave room for
    // twelve, and a general store makes it sixteen.
    if (room < kTownSize && guns >= kGunsForTheGang &&
        Part("store", [&] { hand.BuildWhereItFits(screen, kBuildingTypeGeneralStore, lots); }))
        return;
    // A newcomer moves in where he is to work: the mining camp first, until it has its four.
    if (Part("house", [&] { HouseNewcomer(screen); })) return;
    if (map.CountPopulation(kOwnerPlayer) < room &&
        Part("grow", [&] { hand.GrowTown(screen, kTownSize, lots, Jobs(map), 1); }))
        return;
    if (Part("work", [&] { hand.PutToWork(screen, Jobs(map), 1); })) return;
    // The town is kept below the gang's fifteen until there are guns enough to meet it; then the store's
    // price comes before more guns.
    if (saloonStaffed && guns < kGuns && (guns < kGunsForTheGang || room >= kTownSize) &&
        Part("hire", [&] { hand.Hire(screen, kCharacterTypeGunslinger, guns + 1); }))
        return;
}

// Whoever of another side stands in the world is met by every gun of the town, the nearest to the bank first.
void CDefensePlayer::Defend(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    const CBuilding* bank = BuildingNamed(map, kBank);
    if (bank == nullptr) return;
    const CMapCharacter* target = nullptr;
    for (const CMapCharacter* character : map.characters) {
        if (character == nullptr || character->IsDead() || character->GetOwner() < kOwnerFirstSide) continue;
        if (target == nullptr || DistanceSq(*character, *bank) < DistanceSq(*target, *bank))
            target = character;
    }
    if (target == nullptr) return;
    std::vector<const CWorldObject*> guns;
    for (const CMapCharacter* character : map.characters)
        if (Fighter(character)) guns.push_back(character);
    if (guns.empty()) return;
    runner.hand.AttackWith(guns, target);
}

// A settler without a roof sent to move in at the first building with room of the ones the next hand is
// wanted at, else at any with room.
void CDefensePlayer::HouseNewcomer(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    std::vector<int32_t> homes = Jobs(map);
    homes.push_back(kBuildingTypeHouse);
    for (const CMapCharacter* listed : map.characters) {
        const int32_t type = listed != nullptr ? listed->GetTypeIndex() : -1;
        if (type < kCharacterTypeMaleSettler || type > kCharacterTypeFemaleSettler2 ||
            listed->GetOwner() != kOwnerPlayer || listed->IsDead() || listed->GetHome() != nullptr ||
            listed->HasSpeechBubble() || map.FindCharacterAt(listed->CentreX(), listed->CentreY()) != listed)
            continue;
        for (const int32_t homeType : homes)
            for (const CMapBuilding* building : map.buildings) {
                const auto* home = dynamic_cast<const CBuilding*>(building);
                if (home == nullptr || home->GetOwner() != kOwnerPlayer || home->GetTypeIndex() != homeType ||
                    home->GetState() != kBuildingIntact || home->GetType() == nullptr ||
                    home->GetResidentCount() >= home->GetType()->residentCapacity)
                    continue;
                runner.hand.Employ(listed, home);
                return;
            }
        return;
    }
}

// The bank, or another of the town's buildings, mended by the nearest hand free to do it.
void CDefensePlayer::Repair(CGameplayScreen& screen, int32_t belowPercent) {
    const CGameMap& map = *screen.map;
    for (const CMapBuilding* building : map.buildings) {
        if (building == nullptr || building->GetOwner() != kOwnerPlayer ||
            building->GetState() != kBuildingDamaged)
            continue;
        // A scratch is left: mending costs gold and wood the town needs for its guns and its food.
        const auto* damaged = dynamic_cast<const CBuilding*>(building);
        if (damaged == nullptr || damaged->GetType() == nullptr ||
            damaged->health >= damaged->GetType()->maxHealth * 256 * belowPercent / 100)
            continue;
        const auto* mending = dynamic_cast<const CBuilding*>(building);
        if (mending != nullptr && mending->GetBuilder() != nullptr) continue;
        const CCharacter* best = nullptr;
        for (const CMapCharacter* listed : map.characters) {
            const auto* citizen = dynamic_cast<const CCharacter*>(listed);
            if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
                citizen->HasSpeechBubble() ||
                map.FindCharacterAt(citizen->CentreX(), citizen->CentreY()) != citizen)
                continue;
            if (best == nullptr || DistanceSq(*citizen, *building) < DistanceSq(*best, *building))
                best = citizen;
        }
        if (best == nullptr) return;
        runner.hand.Deselect();
        runner.hand.Employ(best, building);
        return;
    }
}
