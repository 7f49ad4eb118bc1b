#include "tests/e2e/paradisefalls/ParadiseFallsPlayer.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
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
constexpr int32_t kBankRaid = 244;
constexpr int32_t kStationBought = 235;
constexpr int32_t kPayingAVisit = 247;
constexpr int32_t kSecretStairs = 249;
constexpr int32_t kWellBoy = 233;
constexpr int32_t kScaffoldWood = 100;
constexpr int32_t kTownSize = 16;
// The posse for the ride up the line, and the lawmen kept for the bank's raiders.
constexpr int32_t kDeputies = 4;
// Orders of one part are given again after four seconds at the soonest.
constexpr int32_t kPatience = 132;
constexpr int32_t kGoldVeinKind = 2;
// Cells of the valley: the town's flat, its fields and lots, the eastern veins, the western woods, the
// gunslingers' camp, the drunks' camp, the old farm's flat, the station's stretch of line and the knoll.
constexpr Vec2 kSquare{64, 41};
constexpr Vec2 kLots{60, 45};
constexpr Vec2 kFields{58, 38};
constexpr Vec2 kEastVeins{72, 62};
constexpr Vec2 kWoods{15, 38};
constexpr Vec2 kGunCamp{23, 15};
constexpr Vec2 kOldFarm{54, 66};
constexpr Vec2 kStationLine{64, 22};
constexpr Vec2 kKnoll{39, 31};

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

// Food first: the hungry leave the valley as fast as newcomers ride in. Then the trading post's counter,
// where gold buys what the valley lacks, wood, the store's counter, and gold.
const std::vector<int32_t> kJobs = {
    kBuildingTypeFarm,       kBuildingTypeTradingPost, kBuildingTypeLumberCamp, kBuildingTypeGeneralStore,
    kBuildingTypeMiningCamp, kBuildingTypeRanch,       kBuildingTypeLumberMill, kBuildingTypeMine,
    kBuildingTypeBlacksmith, kBuildingTypeTownHall,    kBuildingTypeBank};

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

int64_t Distance2(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The gold veins the player sees, nearest the point first.
std::vector<Vec2> Veins(const CGameplayScreen& screen, Vec2 near) {
    const CGameMap& map = *screen.map;
    std::vector<Vec2> veins;
    for (int32_t row = 0; row < map.rows; ++row)
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop != nullptr && prop->type != nullptr && prop->type->kind == kGoldVeinKind &&
                prop->amount > 0 && prop->column == column && prop->row == row &&
                (screen.fog == nullptr || !screen.fog->IsHidden(2 * column, 2 * row)))
                veins.push_back(CellCentre(map, column, row));
        }
    std::sort(veins.begin(), veins.end(),
              [near](Vec2 a, Vec2 b) { return Distance2(a, near) < Distance2(b, near); });
    return veins;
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

}  // namespace

void CParadiseFallsPlayer::Play(CTheGameGame& game) {
    ++frame;
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->economy == nullptr || screen->taskManager == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    Pursue(*screen);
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
    // The station's thousand in gold waits until the bank stands and its raiders are beaten: the player says
    // no to its agent until then.
    if (Done(screen, kBankRaid))
        runner.declined.erase(kStationBought);
    else
        runner.declined.insert(kStationBought);
    if (Defend(screen)) return;
    if (Repair(screen)) return;
    if (Stories(screen)) return;
    Build(screen);
}

// Bandits near the town, the bank's raiders or a raid of the valley's: every lawman goes for the nearest.
bool CParadiseFallsPlayer::Defend(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    const std::vector<const CWorldObject*> lawmen =
        OfType(map, kOwnerPlayer, {kCharacterTypeSheriff, kCharacterTypeDeputy, kCharacterTypeGunslinger});
    if (lawmen.empty()) return false;
    const Vec2 square = CellCentre(map, kSquare);
    const CWorldObject* nearest = nullptr;
    for (const CMapCharacter* listed : map.characters) {
        if (listed == nullptr || listed->IsDead() || listed->GetOwner() == kOwnerPlayer ||
            listed->GetOwner() == kOwnerNobody)
            continue;
        const int32_t type = listed->GetTypeIndex();
        if (type != kCharacterTypeBandit && type != kCharacterTypeFemaleBandit) continue;
        const Vec2 at = lesson::CentreOf(*listed);
        if (Unseen(screen, {at.x / map.cellSize, at.y / map.cellSize})) continue;
        if (nearest == nullptr || Distance2(at, square) < Distance2(lesson::CentreOf(*nearest), square))
            nearest = listed;
    }
    if (nearest == nullptr) return false;
    return Part("fight", [&] { runner.hand.AttackWith(lawmen, nearest); });
}

// The nearest citizen mends the first damaged building of the player's.
bool CParadiseFallsPlayer::Repair(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    // Mending costs wood and gold as it goes: without them nobody can.
    if (screen.economy->GetAmount(kResourceWood) < 10 || screen.economy->GetAmount(kResourceGold) < 10)
        return false;
    for (const CMapBuilding* building : map.buildings) {
        if (building == nullptr || building->GetOwner() != kOwnerPlayer ||
            building->GetState() != kBuildingDamaged)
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
            if (best == nullptr || Distance2(lesson::CentreOf(*citizen), lesson::CentreOf(*building)) <
                                       Distance2(lesson::CentreOf(*best), lesson::CentreOf(*building)))
                best = citizen;
        }
        if (best == nullptr) return false;
        return Part("repair", [&] {
            runner.hand.Deselect();
            runner.hand.Repair(best, building);
        });
    }
    return false;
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

    const std::vector<const CWorldObject*> lawmen =
        OfType(map, kOwnerPlayer, {kCharacterTypeSheriff, kCharacterTypeDeputy, kCharacterTypeGunslinger});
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
        WaitsAt<CWaitRepairedStep>(screen, kStationBought) && station->GetBuilder() == nullptr) {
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

    // The boy in the well waits for a scaffold of 100 Wood: the town builds nothing of wood until it is paid.
    const CTask* scaffold = Task(screen, kWellBoy);
    if (scaffold != nullptr && scaffold->accepted && !scaffold->offerDone &&
        economy.GetAmount(kResourceWood) < kScaffoldWood) {
        if (Part("work", [&] { hand.PutToWork(screen, kJobs, 0); })) return true;
        return false;
    }
    if (Part("grow", [&] { hand.GrowTown(screen, kTownSize, lots, kJobs, 0); })) return true;
    if (!Unseen(screen, kWoods) && Part("lumber camp", [&] {
            hand.BuildWhereItFits(screen, kBuildingTypeLumberCamp, CellCentre(map, kWoods));
        }))
        return true;
    if (Part("well", [&] { hand.BuildWhereItFits(screen, kBuildingTypeWell, fields); })) return true;
    if (!veins.empty() &&
        Part("mining camp", [&] { hand.BuildWhereItFits(screen, kBuildingTypeMiningCamp, veins.front()); }))
        return true;
    if (Part("work", [&] { hand.PutToWork(screen, kJobs, 0); })) return true;
    if (Count(map, kBuildingTypeLumberCamp, true) > 0 &&
        Part("farm", [&] { hand.Gather(screen, kResourceFood, economy.GetCap(kResourceFood) + 1, fields); }))
        return true;
    // The harsh valley halves what farms and wells give: a farm drinks more than a well brings up, and a farm
    // feeds fewer than five. Farms as the town grows, two wells to a farm, once the lumber camp stands.
    const int32_t farms = Count(map, kBuildingTypeFarm), wells = Count(map, kBuildingTypeWell);
    if (Count(map, kBuildingTypeLumberCamp, true) > 0) {
        if (wells < 2 * farms + 1 && economy.GetAmount(kResourceWater) < economy.GetCap(kResourceWater) &&
            Part("more wells", [&] { hand.BuildAnother(screen, kBuildingTypeWell, fields); }))
            return true;
        if (farms < people / 4 + 1 &&
            Part("more farms", [&] { hand.BuildAnother(screen, kBuildingTypeFarm, fields); }))
            return true;
    }
    // A trading post, where gold buys the food and wood the valley lacks.
    if (Count(map, kBuildingTypeFarm, true) > 0 && economy.GetAmount(kResourceGold) >= 150 &&
        Part("trading post", [&] { hand.BuildWhereItFits(screen, kBuildingTypeTradingPost, square); }))
        return true;
    // The trading post's counter and the store's each want a hand before anything is bought there: one is
    // taken off the fields or the camps if nobody is free.
    for (const int32_t counterType : {kBuildingTypeTradingPost, kBuildingTypeGeneralStore}) {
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
                person->GetJob() == counter ||
                map.FindCharacterAt(person->CentreX(), person->CentreY()) != person)
                continue;
            if (clerk == nullptr || (clerk->GetJob() != nullptr && person->GetJob() == nullptr) ||
                ((clerk->GetJob() == nullptr) == (person->GetJob() == nullptr) &&
                 Distance2(lesson::CentreOf(*person), lesson::CentreOf(*counter)) <
                     Distance2(lesson::CentreOf(*clerk), lesson::CentreOf(*counter))))
                clerk = person;
        }
        if (clerk != nullptr &&
            Part(counterType == kBuildingTypeTradingPost ? "staff post" : "staff store", [&] {
                hand.Deselect();
                hand.Select(clerk);
                if (clerk->GetJob() != nullptr) hand.TapButton("btn_quitjob");
                hand.AimAt(counter);
            }))
            return true;
    }
    if (const CBuilding* post = lesson::PlayersBuilding(map, kBuildingTypeTradingPost);
        post != nullptr && post->GetState() != kBuildingUnderConstruction && post->GetWorkerCount() > 0) {
        if (economy.GetAmount(kResourceFood) < people && economy.GetAmount(kResourceGold) >= 100 &&
            Part("buy food", [&] { hand.BuyAt(post, "btn_buy_food", 2); }))
            return true;
        if (economy.GetAmount(kResourceWood) < 300 && economy.GetAmount(kResourceGold) >= 300 &&
            Part("buy wood", [&] { hand.BuyAt(post, "btn_buy_wood", 3); }))
            return true;
    }

    // What a bank needs, one after another, as the town can pay.
    const struct {
        const char* name;
        int32_t type;
        Vec2 near;
    } chain[] = {
        {"lumber mill", kBuildingTypeLumberMill, kWoods},
        {"ranch", kBuildingTypeRanch, {58, 48}},
        {"sheriff's office", kBuildingTypeSheriffsOffice, {67, 46}},
        {"mine", kBuildingTypeMine, kEastVeins},
        {"blacksmith", kBuildingTypeBlacksmith, {56, 42}},
        {"town hall", kBuildingTypeTownHall, {62, 36}},
        {"bank", kBuildingTypeBank, {68, 36}},
    };
    for (const auto& link : chain) {
        if (Count(map, link.type) > 0) continue;
        if (link.type == kBuildingTypeMine) {
            if (veins.empty()) continue;
            if (Part(link.name, [&] { hand.BuildWhereItFits(screen, link.type, veins.front()); }))
                return true;
            continue;
        }
        if (Part(link.name, [&] { hand.BuildWhereItFits(screen, link.type, CellCentre(map, link.near)); }))
            return true;
        break;
    }
    // Lawmen for the bank's raiders, once the office stands.
    if (Count(map, kBuildingTypeSheriffsOffice, true) > 0) {
        if (Part("sheriff", [&] { hand.Hire(screen, kCharacterTypeSheriff, 1); })) return true;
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
