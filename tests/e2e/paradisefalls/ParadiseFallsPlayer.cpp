#include "tests/e2e/paradisefalls/ParadiseFallsPlayer.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/ToolsManager.h"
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

constexpr int32_t kLevel = 17;
constexpr int32_t kDrunksTreasure = 238;
// The prospector's job, which hands the store over to the town.
constexpr int32_t kProspectorsJob = 224;
constexpr int32_t kBankRaid = 244;
constexpr int32_t kStationBought = 235;
constexpr int32_t kStationPrice = 1000;
constexpr int32_t kFertilizerWood = 231;
constexpr int32_t kWagonload = 300;
// Gold kept back from the station's price: ten batches of food at the post.
constexpr int32_t kFoodReserve = 350;
constexpr int32_t kPayingAVisit = 247;
constexpr int32_t kSecretStairs = 249;
constexpr int32_t kWellBoy = 233;
constexpr int32_t kScaffoldWood = 100;
// What the station's mending takes in wood and gold, a few of its steps at least.
constexpr int32_t kMendingWood = 30;
// Hands for every job of the grown town, from the camps and the mine to the farm.
constexpr int32_t kTownSize = 30;
// The posse for the ride up the line, and the lawmen kept for the bank's raiders.
constexpr int32_t kDeputies = 4;
// The valley's raiders go for the sheriff's office first: two deputies stand guard once it is up.
constexpr int32_t kGuards = 2;
// Bandits this many cells from one of the town's buildings are raiding it.
constexpr int32_t kRaidReach = 5;
// Orders of one part are given again after four seconds at the soonest.
constexpr int32_t kPatience = 132;
// Cells of the valley: the town's flat, its fields and lots, the eastern veins, the western woods, the
// gunslingers' camp, the drunks' camp, the old farm's flat, the station's stretch of line, the knoll and the
// vein a mine can stand on.
constexpr Vec2 kSquare{64, 41};
constexpr Vec2 kLots{60, 45};
constexpr Vec2 kFields{58, 38};
constexpr Vec2 kEastVeins{72, 62};
constexpr Vec2 kWoods{15, 38};
constexpr Vec2 kGunCamp{23, 15};
constexpr Vec2 kOldFarm{54, 66};
constexpr Vec2 kStationLine{64, 22};
constexpr Vec2 kKnoll{39, 31};
constexpr Vec2 kMineVein{75, 71};
// The lots of the ranch and of the sheriff's office, which stands only where a ranch does.
constexpr Vec2 kRanchLot{58, 48};
constexpr Vec2 kOfficeLot{67, 46};

const char* const kBrother1 = "brother1";
const char* const kBrother2 = "brother2";
const char* const kProspector = "oldprospector";
const char* const kMiner = "miner2";
const char* const kDrunkHouse = "drunkhouse";
const char* const kRock = "rock";
const char* const kTrainStation = "trainstation";

using lesson::BuildingNamed;
using lesson::CellCentre;
using lesson::Is;
using lesson::Named;

// The harsh valley halves what fields and wells give: a hand eats a Food (35 Gold a batch of ten at the post)
// each round, a farm's hand grows little more than that and a ranch's not much more, while a hand at the
// mine, the mill or a mining camp brings in two or three times what he eats. The people the town has room for
// go to the mine, the mill and the mining camps first, then the lumber camp and the store's counter; the
// ranch and the farm take only hands that nothing better wants. The town hall's clerks earn less than their
// food and are never hired.
const std::vector<int32_t> kJobs = {
    kBuildingTypeMine,         kBuildingTypeLumberMill, kBuildingTypeMiningCamp, kBuildingTypeLumberCamp,
    kBuildingTypeGeneralStore, kBuildingTypeRanch,      kBuildingTypeFarm};
// Where a hand brings in the most, and where one is taken from to go there.
const std::vector<int32_t> kRichJobs = {kBuildingTypeMine, kBuildingTypeLumberMill, kBuildingTypeMiningCamp};
const std::vector<int32_t> kPoorJobs = {kBuildingTypeTownHall, kBuildingTypeFarm, kBuildingTypeRanch};
// The mining camps the east hills' veins feed; a camp makes no more room for people, only work and roofs.
constexpr int32_t kMiningCamps = 3;
constexpr int32_t kCampWood = 65;
constexpr int32_t kCampGold = 65;
// The blacksmith's mining upgrade, bought with the wood the town has to spare.
constexpr int32_t kUpgradeWood = 400;

int32_t Count(const CGameMap& map, int32_t typeIndex, bool finishedOnly = false) {
    int32_t count = 0;
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == typeIndex && building->GetState() != kBuildingDestroyed &&
            (!finishedOnly || building->GetState() != kBuildingUnderConstruction))
            ++count;
    return count;
}

CTask* Task(CGameplayScreen& screen, int32_t id) {
    return screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
}

bool Done(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->done;
}

// The step the task waits at once its offer is settled.
const CTaskStep* WaitingStep(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->offerDone ? lesson::WaitingStep(screen, id) : nullptr;
}

template <typename Step>
bool WaitsAt(CGameplayScreen& screen, int32_t id) {
    return dynamic_cast<const Step*>(WaitingStep(screen, id)) != nullptr;
}

// A signal the tasks put on the map.
bool Signalled(const CGameplayScreen& screen, const char* name) {
    return screen.FindCharacterByName(name, true) != nullptr;
}

bool Living(const CCharacter* character) {
    return character != nullptr && !character->IsDead();
}

// The player's living people of the types.
std::vector<const CWorldObject*> OfType(const CGameMap& map, int32_t owner,
                                        std::initializer_list<int32_t> types) {
    std::vector<const CWorldObject*> found;
    for (const CMapCharacter* character : map.characters)
        if (character != nullptr && character->GetOwner() == owner && !character->IsDead() &&
            std::find(types.begin(), types.end(), character->GetTypeIndex()) != types.end())
            found.push_back(character);
    return found;
}

// The town's lawmen: its sheriff, his deputies and the gunslingers who joined it.
std::vector<const CWorldObject*> Lawmen(const CGameMap& map) {
    return OfType(map, kOwnerPlayer, {kCharacterTypeSheriff, kCharacterTypeDeputy, kCharacterTypeGunslinger});
}

int64_t Distance2(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The gold veins the player sees, nearest the point first.
std::vector<Vec2> Veins(const CGameplayScreen& screen, Vec2 near) {
    return lesson::GoldVeins(*screen.map, near, [&screen](int32_t column, int32_t row) {
        return screen.fog == nullptr || !screen.fog->IsHidden(2 * column, 2 * row);
    });
}

// The point still lies under the fog.
bool Unseen(const CGameplayScreen& screen, Vec2 cell) {
    const Vec2 at = CellCentre(*screen.map, cell);
    const int32_t half = screen.map->cellSize / 2;
    return screen.fog != nullptr && screen.fog->IsHidden(at.x / half, at.y / half);
}

// The player's person nearest the point who stands free on the map: no bubble, not inside a building.
const CCharacter* NearestFree(const CGameMap& map, Vec2 to, std::initializer_list<int32_t> types) {
    const CCharacter* best = nullptr;
    for (const CMapCharacter* listed : map.characters) {
        const auto* person = dynamic_cast<const CCharacter*>(listed);
        if (person == nullptr || person->GetOwner() != kOwnerPlayer || person->IsDead() ||
            person->HasSpeechBubble() || map.FindCharacterAt(person->CentreX(), person->CentreY()) != person)
            continue;
        if (types.size() > 0 && std::find(types.begin(), types.end(), person->GetTypeIndex()) == types.end())
            continue;
        if (best == nullptr ||
            Distance2(lesson::CentreOf(*person), to) < Distance2(lesson::CentreOf(*best), to))
            best = person;
    }
    return best;
}

// The player's finished building of the types, in order, with a job free.
const CBuilding* WithRoom(const CGameMap& map, const std::vector<int32_t>& types) {
    for (const int32_t type : types)
        for (const CMapBuilding* listed : map.buildings) {
            const auto* building = dynamic_cast<const CBuilding*>(listed);
            if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
                building->GetTypeIndex() == type && building->GetState() == kBuildingIntact &&
                building->GetType() != nullptr &&
                building->GetWorkerCount() < building->GetType()->workerCapacity)
                return building;
        }
    return nullptr;
}

// The player's people who would work and have no job.
int32_t Jobless(const CGameMap& map) {
    int32_t count = 0;
    for (const CMapCharacter* listed : map.characters) {
        const auto* person = dynamic_cast<const CCharacter*>(listed);
        if (person != nullptr && person->GetOwner() == kOwnerPlayer && !person->IsDead() &&
            person->SeeksJob() && person->GetJob() == nullptr)
            ++count;
    }
    return count;
}

// A hand at a poor job who stands where a tap can take him, the nearest the point of those at the poorest.
const CCharacter* AtPoorJob(const CGameMap& map, Vec2 near) {
    for (const int32_t type : kPoorJobs) {
        const CCharacter* best = nullptr;
        for (const CMapCharacter* listed : map.characters) {
            const auto* person = dynamic_cast<const CCharacter*>(listed);
            if (person == nullptr || person->GetOwner() != kOwnerPlayer || person->IsDead() ||
                person->GetJob() == nullptr || person->GetJob()->GetTypeIndex() != type ||
                person->HasSpeechBubble() ||
                map.FindCharacterAt(person->CentreX(), person->CentreY()) != person)
                continue;
            if (best == nullptr ||
                Distance2(lesson::CentreOf(*person), near) < Distance2(lesson::CentreOf(*best), near))
                best = person;
        }
        if (best != nullptr) return best;
    }
    return nullptr;
}

// The bandits the player sees, nearest the point first.
std::vector<const CWorldObject*> SeenBandits(const CGameplayScreen& screen, Vec2 near) {
    const CGameMap& map = *screen.map;
    std::vector<const CWorldObject*> bandits;
    for (const CMapCharacter* listed : map.characters) {
        if (listed == nullptr || listed->IsDead() || listed->GetOwner() == kOwnerPlayer ||
            listed->GetOwner() == kOwnerNobody)
            continue;
        const int32_t type = listed->GetTypeIndex();
        if (type != kCharacterTypeBandit && type != kCharacterTypeFemaleBandit) continue;
        const Vec2 at = lesson::CentreOf(*listed);
        if (!Unseen(screen, {at.x / map.cellSize, at.y / map.cellSize})) bandits.push_back(listed);
    }
    std::sort(bandits.begin(), bandits.end(), [near](const CWorldObject* a, const CWorldObject* b) {
        return Distance2(lesson::CentreOf(*a), near) < Distance2(lesson::CentreOf(*b), near);
    });
    return bandits;
}

// A mining camp of the player's already digs at the vein.
bool HasCampNear(const CGameMap& map, Vec2 vein) {
    const int64_t reach = int64_t{4} * map.cellSize * 4 * map.cellSize;
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == kBuildingTypeMiningCamp &&
            building->GetState() != kBuildingDestroyed &&
            Distance2(lesson::CentreOf(*building), vein) < reach)
            return true;
    return false;
}

}  // namespace

void CParadiseFallsPlayer::Play(CTheGameGame& game) {
    ++frame;
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->economy == nullptr || screen->taskManager == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    Pursue(*screen);
}

void CParadiseFallsPlayer::HoldBack(int32_t offer, bool ready) {
    if (!ready && runner.declined.insert(offer).second) heldBack.insert(offer);
    if (ready && heldBack.erase(offer) > 0) runner.declined.erase(offer);
}

template <typename Orders>
bool CParadiseFallsPlayer::Part(const std::string& name, Orders orders) {
    const auto last = ordered.find(name);
    if (last != ordered.end() && frame - last->second < kPatience) return false;
    ordered[name] = frame;
    orders();
    if (!runner.hand.Busy()) return false;
    if (done.empty() || done.back() != name) done.push_back(name);
    return true;
}

void CParadiseFallsPlayer::Pursue(CGameplayScreen& screen) {
    // Nothing is the player's before the boss hands the brothers over.
    if (!Signalled(screen, "intro") && !Done(screen, 212)) return;
    // The station's thousand in gold waits until the bank stands and its raiders are beaten, and until the
    // town has the price and its food for a while besides; the old farmer's wagonload of wood for the
    // fertilizer maker waits as long, with wood to spare for mending besides: a town that gives its wood
    // away early has nothing left to build its camps again with after a fire. The player says no until then.
    const CEconomy& economy = *screen.economy;
    HoldBack(kStationBought,
             Done(screen, kBankRaid) && economy.GetAmount(kResourceGold) >= kStationPrice + kFoodReserve);
    HoldBack(kFertilizerWood,
             Done(screen, kBankRaid) && economy.GetAmount(kResourceWood) >= kWagonload + kScaffoldWood);
    // A town about to go hungry buys its food before anything else, in a fight too.
    const int32_t people = screen.map->CountPopulation(kOwnerPlayer);
    if (economy.GetAmount(kResourceFood) < people &&
        Part("buy food", [&] { runner.hand.Buy(screen, kResourceFood, people); }))
        return;
    // Food all but gone and no gold for a batch: the wood in store sold for the next few batches, but the
    // price of a mining camp kept while the town has none, for the gold it brings in.
    if (const LevelInfo* level = screen.levelInfo;
        level != nullptr && 2 * economy.GetAmount(kResourceFood) < people &&
        economy.GetAmount(kResourceGold) < level->foodBuyPrice && level->foodBuyPrice > 0 &&
        level->woodSellPrice > 0 && level->foodBatch > 0 && level->woodBatch > 0) {
        const int32_t batches =
            (people - economy.GetAmount(kResourceFood) + level->foodBatch - 1) / level->foodBatch;
        const int32_t shortfall = batches * level->foodBuyPrice - economy.GetAmount(kResourceGold);
        const int32_t kept = Count(*screen.map, kBuildingTypeMiningCamp) == 0 ? kCampWood : 0;
        if (shortfall > 0) {
            const int32_t sold =
                (shortfall + level->woodSellPrice - 1) / level->woodSellPrice * level->woodBatch;
            const int32_t keep = std::max(kept, economy.GetAmount(kResourceWood) - sold);
            if (keep < economy.GetAmount(kResourceWood) &&
                Part("sell wood for food", [&] { runner.hand.Sell(screen, kResourceWood, keep); }))
                return;
        }
    }
    if (Defend(screen)) return;
    if (Repair(screen)) return;
    if (Stories(screen)) return;
    Build(screen);
}

// Bandits near the town, the bank's raiders or a raid of the valley's: every lawman goes for the nearest.
// Bandits who keep away from the town's buildings wait until the town has as many lawmen as they are.
bool CParadiseFallsPlayer::Defend(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    const std::vector<const CWorldObject*> lawmen = Lawmen(map);
    if (lawmen.empty()) return false;
    const Vec2 square = CellCentre(map, kSquare);
    const std::vector<const CWorldObject*> bandits = SeenBandits(screen, square);
    if (bandits.empty()) return false;
    // Raiders at one of the town's buildings, the camps out at the woods and the veins too, are met at once.
    const int64_t reach = int64_t{kRaidReach} * map.cellSize;
    for (const CWorldObject* bandit : bandits)
        for (const CMapBuilding* building : map.buildings)
            if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
                building->GetState() != kBuildingDestroyed &&
                Distance2(lesson::CentreOf(*bandit), lesson::CentreOf(*building)) < reach * reach)
                return Part("fight", [&] { runner.hand.AttackWith(lawmen, bandit); });
    if (lawmen.size() < bandits.size()) return false;
    return Part("fight", [&] { runner.hand.AttackWith(lawmen, bandits.front()); });
}

// A fire put out first, then the town mended after a blow, the cheapest repair first.
bool CParadiseFallsPlayer::Repair(CGameplayScreen& screen) {
    if (Part("fire", [&] { runner.hand.DouseFires(screen); })) return true;
    // A hungry town whose trading post is damaged buys no food: with wood short, the post is mended first,
    // and no wood goes to other mending before it trades again.
    const CGameMap& map = *screen.map;
    const CEconomy& economy = *screen.economy;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* post = dynamic_cast<const CBuilding*>(listed);
        if (post == nullptr || post->GetOwner() != kOwnerPlayer ||
            post->GetTypeIndex() != kBuildingTypeTradingPost || post->GetState() != kBuildingDamaged ||
            economy.GetAmount(kResourceFood) >= map.CountPopulation(kOwnerPlayer) ||
            economy.GetAmount(kResourceWood) >= kScaffoldWood)
            continue;
        if (post->GetBuilder() != nullptr) return false;
        const CCharacter* mender = nullptr;
        for (const CMapCharacter* character : map.characters) {
            const auto* person = dynamic_cast<const CCharacter*>(character);
            if (person == nullptr || person->GetOwner() != kOwnerPlayer || person->IsDead() ||
                !person->SeeksJob() || person->HasSpeechBubble() ||
                map.FindCharacterAt(person->CentreX(), person->CentreY()) != person ||
                std::any_of(map.buildings.begin(), map.buildings.end(), [&](const CMapBuilding* building) {
                    const auto* site = dynamic_cast<const CBuilding*>(building);
                    return site != nullptr && site->GetBuilder() == person;
                }))
                continue;
            if (mender == nullptr || Distance2(lesson::CentreOf(*person), lesson::CentreOf(*post)) <
                                         Distance2(lesson::CentreOf(*mender), lesson::CentreOf(*post)))
                mender = person;
        }
        return mender != nullptr && Part("mend the post", [&] {
                   runner.hand.Deselect();
                   runner.hand.Repair(mender, post);
               });
    }
    return Part("repair", [&] { runner.hand.RepairTown(screen); });
}

// The story lines that ask for more than a town: people sent where things happen, the prospector and the
// miner put to work, lawmen sent after drunks and old houses, tools bought and used.
bool CParadiseFallsPlayer::Stories(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CEconomy& economy = *screen.economy;
    const CCharacter* brother1 = Named(map, kBrother1);
    const CCharacter* brother2 = Named(map, kBrother2);
    const bool brothersOurs = Living(brother1) && brother1->GetOwner() == kOwnerPlayer;
    if (!brothersOurs) return false;

    // The east hills first: the expert miner waits there by the veins.
    if (Unseen(screen, kEastVeins) && Living(brother2) &&
        Part("scout east", [&] { hand.SendGroup({brother2}, CellCentre(map, kEastVeins)); }))
        return true;
    // The western woods, for the lumber camp.
    if (Unseen(screen, kWoods) && !Unseen(screen, kEastVeins) &&
        Part("scout west", [&] { hand.SendGroup({brother1}, CellCentre(map, kWoods)); }))
        return true;

    // The prospector and the expert miner dig at the mining camp.
    const CBuilding* camp = lesson::PlayersBuilding(map, kBuildingTypeMiningCamp);
    const bool campReady = camp != nullptr && camp->GetState() != kBuildingUnderConstruction;
    for (const char* digger : {kProspector, kMiner}) {
        const CCharacter* person = Named(map, digger);
        if (!campReady || !Living(person) || person->GetOwner() != kOwnerPlayer ||
            person->GetJob() != nullptr || person->HasSpeechBubble() ||
            camp->GetWorkerCount() >= camp->GetType()->workerCapacity)
            continue;
        if (Part(std::string("dig ") + digger, [&] {
                hand.Deselect();
                hand.Employ(person, camp);
            }))
            return true;
    }

    // The gunslingers' dry camp, once the town has water to spare.
    if (!Done(screen, 218) && !Signalled(screen, "getwater") && economy.GetAmount(kResourceWater) >= 30 &&
        Count(map, kBuildingTypeWell, true) > 0 &&
        Part("gunslingers", [&] { hand.SendGroup({brother2}, CellCentre(map, kGunCamp)); }))
        return true;

    // The first piece of the document lies by the flat; the hunt places the others one by one.
    const CTask* hunt = Task(screen, 229);
    if ((hunt == nullptr || !hunt->done) && Living(brother1)) {
        const bool waits = hunt == nullptr || !hunt->accepted || WaitsAt<CWaitGoodiesStep>(screen, 229);
        if (waits && Part("document", [&] { hand.PickUpNearest(brother1); })) return true;
    }

    // The old farmer's flat; his wagonload of wood is the test's to decline.
    if (Signalled(screen, "fertilizerstart") && WaitsAt<CWaitInZoneStep>(screen, 230) &&
        Part("old farm", [&] { hand.SendGroup({brother1}, CellCentre(map, kOldFarm)); }))
        return true;

    const std::vector<const CWorldObject*> lawmen = Lawmen(map);
    const bool office = Count(map, kBuildingTypeSheriffsOffice, true) > 0;

    // The drunks: found at their camp once a lawman can lead them to the office, sobered up one by one, and
    // their old house pulled down for what lies under it.
    const CTask* drunks = Task(screen, kDrunksTreasure);
    if (office && !lawmen.empty() && (drunks == nullptr || !drunks->accepted) &&
        Part("drunks' camp", [&] { hand.SendGroup({lawmen.front()}, CellCentre(map, 32, 46)); }))
        return true;
    if (Signalled(screen, "drunktreasure") && !lawmen.empty()) {
        for (const char* name : {"drunk1", "drunk2", "drunk3"}) {
            const CCharacter* drunk = Named(map, name);
            if (!Living(drunk) || drunk->GetTypeIndex() != kCharacterTypeDrunk) continue;
            const CWorldObject* lawman = lawmen[std::hash<std::string>{}(name) % lawmen.size()];
            if (Part(std::string("sober ") + name, [&] { hand.Reform(lawman, drunk); })) return true;
            break;
        }
    }
    if (const CBuilding* house = BuildingNamed(map, kDrunkHouse);
        house != nullptr && house->GetOwner() != kOwnerPlayer && house->GetOwner() != kOwnerNobody &&
        house->GetState() != kBuildingDestroyed && !lawmen.empty() &&
        Part("old house", [&] { hand.AttackWith(lawmen, house); }))
        return true;
    if (Done(screen, kDrunksTreasure) && Living(brother1) &&
        Part("treasure", [&] { hand.PickUpNearest(brother1); }))
        return true;

    // The rock on the knoll: a charge of dynamite from the store.
    const CBuilding* rock = BuildingNamed(map, kRock);
    const CBuilding* store = lesson::PlayersBuilding(map, kBuildingTypeGeneralStore);
    if (rock != nullptr && rock->GetState() != kBuildingDestroyed && store != nullptr &&
        screen.tools != nullptr && store->GetWorkerCount() > 0) {
        if (Unseen(screen, kKnoll)) {
            if (Part("to the knoll", [&] { hand.SendGroup({brother2}, CellCentre(map, 41, 33)); }))
                return true;
        } else if (screen.tools->GetToolCount(CToolsManager::kDynamite) == 0) {
            if (economy.GetAmount(kResourceGold) >= 100 &&
                Part("buy dynamite", [&] { hand.BuyAt(store, "btn_toy_dynamite"); }))
                return true;
        } else if (Part("blow the rock",
                        [&] { hand.UseTool(CToolsManager::kDynamite, lesson::CentreOf(*rock)); })) {
            return true;
        }
    }
    if (WaitsAt<CWaitInZoneStep>(screen, kSecretStairs) &&
        Part("down the stairs", [&] { hand.SendGroup({brother2}, CellCentre(map, kKnoll)); }))
        return true;

    // The station's agent by the line, once the bank's raiders are beaten.
    if (Done(screen, kBankRaid) && !Signalled(screen, "stationoffer") && !Done(screen, kStationBought) &&
        WaitingStep(screen, 234) == nullptr &&
        Part("to the station", [&] { hand.SendGroup({brother2}, CellCentre(map, kStationLine)); }))
        return true;
    // The bought station mended.
    if (const CBuilding* station = BuildingNamed(map, kTrainStation);
        station != nullptr && station->GetOwner() == kOwnerPlayer &&
        WaitsAt<CWaitRepairedStep>(screen, kStationBought) && station->GetBuilder() == nullptr &&
        economy.GetAmount(kResourceWood) >= kMendingWood &&
        economy.GetAmount(kResourceGold) >= kMendingWood) {
        if (const CCharacter* mender = NearestFree(map, lesson::CentreOf(*station), {}))
            if (Part("mend the station", [&] {
                    hand.Deselect();
                    hand.Repair(mender, station);
                }))
                return true;
    }
    // The ride up the line: a sheriff and four deputies.
    if (Task(screen, kPayingAVisit) != nullptr && Task(screen, kPayingAVisit)->accepted &&
        !Done(screen, kPayingAVisit)) {
        if (Part("sheriff", [&] { hand.Hire(screen, kCharacterTypeSheriff, 1); })) return true;
        if (Part("deputies", [&] { hand.Hire(screen, kCharacterTypeDeputy, kDeputies); })) return true;
    }
    return false;
}

// The town itself: people housed and at work, food, water and wood, and the buildings a bank needs.
bool CParadiseFallsPlayer::Build(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CEconomy& economy = *screen.economy;
    const int32_t people = map.CountPopulation(kOwnerPlayer);
    const Vec2 lots = CellCentre(map, kLots), fields = CellCentre(map, kFields),
               square = CellCentre(map, kSquare);
    const std::vector<Vec2> veins = Veins(screen, CellCentre(map, kEastVeins));

    // A hungry town that lost its trading post puts it up again before anything else: the valley's food is
    // bought there.
    if (economy.GetAmount(kResourceFood) < people && Count(map, kBuildingTypeTradingPost) == 0 &&
        Count(map, kBuildingTypeLumberCamp) > 0 && Count(map, kBuildingTypeMiningCamp) > 0 &&
        Part("trading post", [&] { hand.BuildWhereItFits(screen, kBuildingTypeTradingPost, square); }))
        return true;
    // Bandits in sight and no posse to meet them: the town that lost its lawmen, or never had any, puts up
    // the sheriff's office and hires a sheriff and his deputies before it spends on anything else. Bandits
    // who camp at the woods or the veins keep every builder and hand away from them.
    if (Lawmen(map).size() < SeenBandits(screen, square).size()) {
        if (Count(map, kBuildingTypeRanch) == 0 && Part("ranch", [&] {
                hand.BuildWhereItFits(screen, kBuildingTypeRanch, CellCentre(map, kRanchLot));
            }))
            return true;
        if (Count(map, kBuildingTypeSheriffsOffice) == 0 && Part("sheriff's office", [&] {
                hand.BuildWhereItFits(screen, kBuildingTypeSheriffsOffice, CellCentre(map, kOfficeLot));
            }))
            return true;
        if (Count(map, kBuildingTypeSheriffsOffice, true) > 0) {
            if (Part("sheriff", [&] { hand.Hire(screen, kCharacterTypeSheriff, 1); })) return true;
            if (Part("guards", [&] { hand.Hire(screen, kCharacterTypeDeputy, kDeputies); })) return true;
        }
    }
    // The camps first, and again first when a fire or a storm has taken one: the town lives by them. Not even
    // the boy's scaffold waits for them, since without them no wood or gold comes in to pay it.
    if (!Unseen(screen, kWoods) && Part("lumber camp", [&] {
            hand.BuildWhereItFits(screen, kBuildingTypeLumberCamp, CellCentre(map, kWoods));
        }))
        return true;
    if (!veins.empty() &&
        Part("mining camp", [&] { hand.BuildWhereItFits(screen, kBuildingTypeMiningCamp, veins.front()); }))
        return true;
    // The boy in the well waits for a scaffold of 100 Wood: the town builds nothing more of wood until it is
    // paid.
    const CTask* scaffold = Task(screen, kWellBoy);
    if (scaffold != nullptr && scaffold->accepted && !scaffold->offerDone &&
        economy.GetAmount(kResourceWood) < kScaffoldWood) {
        if (Part("work", [&] { hand.PutToWork(screen, kJobs, 0); })) return true;
        return false;
    }
    // No new roof while the stores do not feed the people already here.
    const int32_t size = economy.GetAmount(kResourceFood) >= people ? kTownSize : std::min(people, kTownSize);
    if (Part("grow", [&] { hand.GrowTown(screen, size, lots, kJobs, 0); })) return true;
    if (Part("well", [&] { hand.BuildWhereItFits(screen, kBuildingTypeWell, fields); })) return true;
    // A trading post, where gold buys the food the valley does not grow.
    if (Count(map, kBuildingTypeLumberCamp) > 0 && Count(map, kBuildingTypeMiningCamp) > 0 &&
        Part("trading post", [&] { hand.BuildWhereItFits(screen, kBuildingTypeTradingPost, square); }))
        return true;
    if (Part("work", [&] { hand.PutToWork(screen, kJobs, 0); })) return true;
    // Water for what drinks it: each well brings up 5 a round in this valley.
    int32_t thirst = 0;
    for (const auto& [type, drinks] :
         {std::pair{kBuildingTypeMiningCamp, 4}, std::pair{kBuildingTypeRanch, 4},
          std::pair{kBuildingTypeLumberMill, 8}, std::pair{kBuildingTypeMine, 8},
          std::pair{kBuildingTypeFarm, 8}})
        thirst += drinks * Count(map, type, true);
    if (5 * Count(map, kBuildingTypeWell) < thirst + 2 &&
        economy.GetAmount(kResourceWater) < economy.GetCap(kResourceWater) &&
        Part("more wells", [&] { hand.BuildAnother(screen, kBuildingTypeWell, fields); }))
        return true;
    // The trading post's counter and the store's each want a hand before anything is bought there: one is
    // taken off the camps if nobody is free.
    // The blacksmith sells his upgrade only with a hand at the forge.
    for (const int32_t counterType :
         {kBuildingTypeTradingPost, kBuildingTypeGeneralStore, kBuildingTypeBlacksmith}) {
        if (counterType == kBuildingTypeBlacksmith &&
            (screen.miningUpgrade || economy.GetAmount(kResourceWood) < kUpgradeWood))
            continue;
        const CBuilding* counter = lesson::PlayersBuilding(map, counterType);
        if (counter == nullptr || counter->GetState() == kBuildingUnderConstruction ||
            counter->GetWorkerCount() > 0)
            continue;
        const CCharacter* clerk = nullptr;
        for (const CMapCharacter* listed : map.characters) {
            const auto* person = dynamic_cast<const CCharacter*>(listed);
            if (person == nullptr || person->GetOwner() != kOwnerPlayer || person->IsDead() ||
                !person->SeeksJob() || person->HasSpeechBubble() ||
                Is(person->GetScriptName(), kProspector) || Is(person->GetScriptName(), kMiner) ||
                (person->GetJob() != nullptr &&
                 (person->GetJob()->GetTypeIndex() == kBuildingTypeTradingPost ||
                  person->GetJob()->GetTypeIndex() == kBuildingTypeGeneralStore ||
                  person->GetJob()->GetTypeIndex() == kBuildingTypeBlacksmith)) ||
                map.FindCharacterAt(person->CentreX(), person->CentreY()) != person)
                continue;
            if (clerk == nullptr || (clerk->GetJob() != nullptr && person->GetJob() == nullptr) ||
                ((clerk->GetJob() == nullptr) == (person->GetJob() == nullptr) &&
                 Distance2(lesson::CentreOf(*person), lesson::CentreOf(*counter)) <
                     Distance2(lesson::CentreOf(*clerk), lesson::CentreOf(*counter))))
                clerk = person;
        }
        if (clerk != nullptr && Part(counterType == kBuildingTypeTradingPost    ? "staff post"
                                     : counterType == kBuildingTypeGeneralStore ? "staff store"
                                                                                : "staff forge",
                                     [&] {
                                         hand.Deselect();
                                         hand.Select(clerk);
                                         if (clerk->GetJob() != nullptr) hand.TapButton("btn_quitjob");
                                         hand.AimAt(counter);
                                     }))
            return true;
    }
    // Food bought ahead of the people: a minute's eating in store.
    // While a camp is down the price of a new one is kept back.
    const int32_t keep =
        Count(map, kBuildingTypeLumberCamp) == 0 || Count(map, kBuildingTypeMiningCamp) == 0 ? kCampGold : 0;
    if (Part("buy food", [&] { hand.Buy(screen, kResourceFood, 2 * people, keep); })) return true;

    // A hand at a poor job moved to a rich one with room, once nobody is left without work.
    if (const CBuilding* rich = WithRoom(map, kRichJobs); rich != nullptr && Jobless(map) == 0) {
        if (const CCharacter* mover = AtPoorJob(map, lesson::CentreOf(*rich));
            mover != nullptr && Part("to richer work", [&] {
                hand.Deselect();
                hand.Select(mover);
                hand.TapButton("btn_quitjob");
                hand.AimAt(rich);
            }))
            return true;
    }
    // More mining camps by the veins once the first has its hands and others would work at poor jobs: wood
    // is all a camp costs. None goes up by the vein kept for the mine.
    if (const CBuilding* camp = lesson::PlayersBuilding(map, kBuildingTypeMiningCamp);
        camp != nullptr && camp->GetState() != kBuildingUnderConstruction &&
        WithRoom(map, {kBuildingTypeMiningCamp}) == nullptr &&
        Count(map, kBuildingTypeMiningCamp) < kMiningCamps &&
        (Jobless(map) > 0 || AtPoorJob(map, square) != nullptr) &&
        economy.GetAmount(kResourceWood) >= kCampWood + kScaffoldWood) {
        const Vec2 mineVein = CellCentre(map, kMineVein);
        const int64_t keepClear =
            Count(map, kBuildingTypeMine) > 0 ? 0 : int64_t{8} * map.cellSize * 8 * map.cellSize;
        for (const Vec2 vein : veins) {
            if (Distance2(vein, mineVein) < keepClear || HasCampNear(map, vein)) continue;
            if (Part("another mining camp",
                     [&] { hand.BuildAnother(screen, kBuildingTypeMiningCamp, vein); }))
                return true;
            break;
        }
    }
    // The blacksmith's mining upgrade: a quarter more gold from every camp and the mine, for wood.
    if (const CBuilding* smith = lesson::PlayersBuilding(map, kBuildingTypeBlacksmith);
        smith != nullptr && smith->GetState() == kBuildingIntact && smith->GetWorkerCount() > 0 &&
        !screen.miningUpgrade && economy.GetAmount(kResourceWood) >= kUpgradeWood + kScaffoldWood &&
        Part("mining upgrade", [&] { hand.BuyAt(smith, "btn_upgrade_mine"); }))
        return true;

    // A farm for the room it makes: the town's room grows by the first building of each kind, and a
    // farm is the cheapest in gold. Only hands that no camp or counter wants work its fields.
    if (Count(map, kBuildingTypeTradingPost) > 0 && Count(map, kBuildingTypeLumberCamp, true) > 0 &&
        Part("farm", [&] { hand.BuildWhereItFits(screen, kBuildingTypeFarm, fields); }))
        return true;

    // A sheriff and a guard of deputies as soon as the office stands, before the town spends on more.
    if (Count(map, kBuildingTypeSheriffsOffice, true) > 0) {
        if (Part("sheriff", [&] { hand.Hire(screen, kCharacterTypeSheriff, 1); })) return true;
        if (Part("guards", [&] { hand.Hire(screen, kCharacterTypeDeputy, kGuards); })) return true;
    }

    // What a bank needs, one after another, as the town can pay; wood to spare sold for the gold.
    const struct {
        const char* name;
        int32_t type;
        Vec2 near;
    } chain[] = {
        {"general store", kBuildingTypeGeneralStore, kSquare},
        {"lumber mill", kBuildingTypeLumberMill, kWoods},
        {"mine", kBuildingTypeMine, kEastVeins},
        {"ranch", kBuildingTypeRanch, kRanchLot},
        {"sheriff's office", kBuildingTypeSheriffsOffice, kOfficeLot},
        {"blacksmith", kBuildingTypeBlacksmith, {56, 42}},
        {"town hall", kBuildingTypeTownHall, {62, 36}},
        {"bank", kBuildingTypeBank, {68, 36}},
    };
    const CGameServices* services = FindGameServices(screen.owner);
    // A link the town cannot build yet keeps the wood it takes: none is sold for the station meanwhile.
    bool waiting = false;
    for (const auto& link : chain) {
        if (Count(map, link.type) > 0) continue;
        // The store is the prospector's to hand over; the town builds one only when a blow took his.
        if (link.type == kBuildingTypeGeneralStore && !Done(screen, kProspectorsJob)) continue;
        const BuildingType* type = services != nullptr ? services->GetBuildingType(link.type) : nullptr;
        if (type != nullptr && economy.GetAmount(kResourceGold) < type->goldCost &&
            Part("sell wood", [&] { hand.Sell(screen, kResourceWood, type->woodCost + kScaffoldWood); }))
            return true;
        // A town that lost the link to a fire or a storm when its gold is already saved buys the wood.
        if (type != nullptr && economy.GetAmount(kResourceWood) < type->woodCost &&
            economy.GetAmount(kResourceGold) >= type->goldCost + kFoodReserve && Part("buy wood", [&] {
                hand.Buy(screen, kResourceWood, type->woodCost, type->goldCost + kFoodReserve);
            }))
            return true;
        if (link.type == kBuildingTypeMine) {
            // The one vein of the east hills that lies on open ground, south of the camp's.
            if (Unseen(screen, kMineVein)) {
                if (const CCharacter* scout = NearestFree(map, CellCentre(map, kMineVein), {});
                    scout != nullptr && Part("scout the vein", [&] {
                        hand.Deselect();
                        hand.SendGroup({scout}, CellCentre(map, kMineVein));
                    }))
                    return true;
                continue;
            }
            if (veins.empty()) continue;
            if (Part(link.name, [&] { hand.BuildWhereItFits(screen, link.type, veins.front()); }))
                return true;
            continue;
        }
        if (Part(link.name, [&] { hand.BuildWhereItFits(screen, link.type, CellCentre(map, link.near)); }))
            return true;
        waiting = true;
        break;
    }
    // Once the bank stands, the town saves for the station: wood beyond what mending needs is sold, and
    // beyond the old farmer's wagonload while the player means to take it to the fertilizer maker.
    const CTask* wagonload = Task(screen, kFertilizerWood);
    const bool turnedDown =
        runner.declined.count(kFertilizerWood) > 0 && heldBack.count(kFertilizerWood) == 0;
    const int32_t woodKept =
        2 * kScaffoldWood +
        (wagonload != nullptr && wagonload->accepted && !wagonload->offerDone && !turnedDown ? kWagonload
                                                                                             : 0);
    if (Count(map, kBuildingTypeBank, true) > 0 && !waiting &&
        Part("sell wood", [&] { hand.Sell(screen, kResourceWood, woodKept); }))
        return true;
    // All the deputies for the bank's raiders, once the bank is going up or the town has gold to spare.
    if (Count(map, kBuildingTypeSheriffsOffice, true) > 0) {
        if (Count(map, kBuildingTypeBank) > 0 || economy.GetAmount(kResourceGold) > 500)
            if (Part("deputies", [&] { hand.Hire(screen, kCharacterTypeDeputy, kDeputies); })) return true;
    }
    if (Part("wood", [&] { hand.Gather(screen, kResourceWood, INT32_MAX, CellCentre(map, kWoods)); }))
        return true;
    if (Part("gold",
             [&] { hand.Gather(screen, kResourceGold, INT32_MAX, veins.empty() ? square : veins.front()); }))
        return true;
    return false;
}
