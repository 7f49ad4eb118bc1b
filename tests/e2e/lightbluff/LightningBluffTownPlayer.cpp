#include "tests/e2e/lightbluff/LightningBluffTownPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/GameServices.h"
#include "game/common/Owner.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/TownPlayer.h"

namespace {

constexpr int32_t kLevel = 10;
constexpr int32_t kWelcomeHome = 92;
constexpr int32_t kOfficeMended = 95;
constexpr int32_t kOfficeBuilt = 96;
constexpr int32_t kLostFarmer = 102;
constexpr int32_t kBunnySale = 103;
constexpr int32_t kRabbitHole = 104;
constexpr int32_t kBunnyDigs = 105;
constexpr int32_t kSoberUp = 106;
constexpr int32_t kStation = 114;
constexpr int32_t kMidFight = 135;
constexpr int32_t kMissingMayor = 131;
constexpr int32_t kBanditWaves = 136;
constexpr int32_t kNorthHandedOver = 137;
constexpr int32_t kPrice = 1000;
// The timber for the town hall, the dearest of the finer buildings, with some to spare.
constexpr int32_t kDearestWood = 500;
// Orders of one part are given again after four seconds at the soonest.
constexpr int32_t kPatience = 132;
// Cells of the town: the square by the road sign, the lots west of the houses, the fields by the well.
constexpr Vec2 kSquare{39, 53};
constexpr Vec2 kLots{30, 60};
constexpr Vec2 kFields{48, 52};
// Where Cole first steps into town, in sight from the road.
constexpr Vec2 kTownEdge{36, 66};
// How far from the square, in cells, the town's lawmen go after raiders.
constexpr int32_t kTownReach = 22;
// The last row of cells north of the tracks: the north is the boss's, and its fights and sites are the
// north's player's.
constexpr int32_t kTracksRow = 40;
// A site with raiders this near it, in cells, waits for them to be driven off: its builder would flee.
constexpr int32_t kClearOfRaiders = 5;
// A building the town cannot do without goes up this far, in cells, from raiders when it can.
constexpr int32_t kRaidersReach = 8;
// Two minutes of frames: how long a site waits for raiders by it to leave before it is given up.
constexpr int32_t kBesiegedFrames = 2 * 60 * 33;
// The deputies the office hires as soon as it stands.
constexpr int32_t kDeputies = 2;
// The gold an office raised anew and its deputies cost.
constexpr int32_t kLawReserve = 400;
constexpr PostUse kPostUse{true, true};

using lesson::CellCentre;
using lesson::Named;

// Wood and gold first, which the town lacks most, then food, which the post can sell it too; the finer
// buildings take their hands last.
const std::vector<int32_t> kJobs = {
    kBuildingTypeLumberCamp, kBuildingTypeMiningCamp, kBuildingTypeFarm,  kBuildingTypeTradingPost,
    kBuildingTypeMine,       kBuildingTypeLumberMill, kBuildingTypeRanch, kBuildingTypeGeneralStore,
    kBuildingTypeBlacksmith, kBuildingTypeTownHall,   kBuildingTypeBank,  kBuildingTypeChurch};

int32_t Count(const CGameMap& map, int32_t typeIndex) {
    int32_t count = 0;
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == typeIndex && building->GetState() != kBuildingDestroyed)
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

bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->accepted;
}

template <typename Step>
bool WaitsAt(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->offerDone && dynamic_cast<const Step*>(lesson::WaitingStep(screen, id));
}

// The gold veins the player sees, nearest the square first.
std::vector<Vec2> Veins(const CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    return lesson::GoldVeins(map, CellCentre(map, kSquare), [](int32_t, int32_t) { return true; });
}

// A trading post of the player's, whole or damaged, with a hand behind its counter.
bool PostAtWork(const CGameMap& map) {
    for (const CMapBuilding* listed : map.buildings) {
        const auto* post = dynamic_cast<const CBuilding*>(listed);
        if (post != nullptr && post->GetOwner() == kOwnerPlayer &&
            post->GetTypeIndex() == kBuildingTypeTradingPost &&
            (post->GetState() == kBuildingIntact || post->GetState() == kBuildingDamaged) &&
            post->GetWorkerCount() > 0)
            return true;
    }
    return false;
}

// Every building of the type has all its hands.
bool FullyStaffed(const CGameMap& map, int32_t typeIndex) {
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == typeIndex && building->GetType() != nullptr &&
            building->GetWorkerCount() < building->GetType()->workerCapacity)
            return false;
    }
    return true;
}

bool InTheSouth(const CGameMap& map, const CWorldObject& object) {
    return map.WorldToCell(object.CentreY()) > kTracksRow;
}

// What a damaged building takes from the stores to be mended whole: each repair step costs the same.
struct Cost {
    int32_t gold = 0;
    int32_t wood = 0;
};

Cost MendingCost(const CBuilding& building, const BuildingType& type) {
    if (type.repairAmount <= 0) return {};
    int32_t health = 0;
    building.GetHealth(&health);
    const int32_t steps = (building.GetMaxHealth() * 256 - health) / 256 / type.repairAmount + 1;
    return {steps * type.repairGold, steps * type.repairWood};
}

// The stores the north's ruins will take to mend while the boss's waves come: the north is the town's once
// they are beaten, and until then the south builds nothing new out of them.
Cost NorthMending(CGameplayScreen& screen) {
    Cost cost;
    if (!Started(screen, kBanditWaves) || Started(screen, kNorthHandedOver)) return cost;
    const CGameMap& map = *screen.map;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building == nullptr || IsHostileOwner(building->GetOwner()) ||
            building->GetState() != kBuildingDamaged || InTheSouth(map, *building) ||
            building->GetType() == nullptr)
            continue;
        const Cost mending = MendingCost(*building, *building->GetType());
        cost.gold += mending.gold;
        cost.wood += mending.wood;
    }
    return cost;
}

// Whether spending `cost` out of `stock` would take it below `kept`, where it holds that much.
bool DipsInto(int32_t stock, int32_t cost, int32_t kept) {
    return kept > 0 && stock >= kept && stock - cost < kept;
}

int32_t Deputies(const CGameMap& map) {
    int32_t deputies = 0;
    for (const CMapCharacter* character : map.characters)
        if (character != nullptr && !character->IsDead() && character->GetOwner() == kOwnerPlayer &&
            character->GetTypeIndex() == kCharacterTypeDeputy)
            ++deputies;
    return deputies;
}

// The player's lawman nearest the point, a sheriff before a deputy.
const CCharacter* Lawman(const CGameMap& map) {
    for (const int32_t type : {kCharacterTypeSheriff, kCharacterTypeDeputy})
        for (const CMapCharacter* character : map.characters)
            if (character != nullptr && character->GetOwner() == kOwnerPlayer &&
                character->GetTypeIndex() == type && !character->IsDead())
                return dynamic_cast<const CCharacter*>(character);
    return nullptr;
}

// The citizen is the builder of one of the sites.
bool Builds(const CGameMap& map, const CCharacter* citizen) {
    for (const CMapBuilding* listed : map.buildings) {
        const auto* site = dynamic_cast<const CBuilding*>(listed);
        if (site != nullptr && site->GetBuilder() == citizen) return true;
    }
    return false;
}

// A townsperson of the player's who can be spared for an errand: on the map, not building, no bubble over
// him. The reverend and the townswoman go last, they have lines to say.
const CCharacter* Errand(const CGameMap& map) {
    const CCharacter* spare = nullptr;
    for (const CMapCharacter* listed : map.characters) {
        const auto* citizen = dynamic_cast<const CCharacter*>(listed);
        if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
            citizen->HasSpeechBubble() || citizen->IsDead() ||
            map.FindCharacterAt(citizen->CentreX(), citizen->CentreY()) != citizen)
            continue;
        if (Builds(map, citizen)) continue;
        const bool named = lesson::Is(citizen->GetScriptName(), "josiah") ||
                           lesson::Is(citizen->GetScriptName(), "ruth") ||
                           lesson::Is(citizen->GetScriptName(), "cole");
        if (!named) return citizen;
        if (spare == nullptr) spare = citizen;
    }
    return spare;
}

// Of the town's corners, the first with no man of the other sides within reach; while raiders stand about
// all of them, the one farthest from its nearest raider. Raiders stay by what they burnt, and builders run
// from them.
Vec2 AwayFromRaiders(const CGameMap& map, std::initializer_list<Vec2> cells) {
    const int64_t reach = int64_t{kRaidersReach} * map.cellSize;
    Vec2 best = CellCentre(map, *cells.begin());
    int64_t farthest = -1;
    for (const Vec2 cell : cells) {
        const Vec2 at = CellCentre(map, cell);
        int64_t nearest = INT64_MAX;
        for (const CMapCharacter* character : map.characters)
            if (character != nullptr && !character->IsDead() && IsHostileOwner(character->GetOwner())) {
                const int64_t dx = character->CentreX() - at.x, dy = character->CentreY() - at.y;
                nearest = std::min(nearest, dx * dx + dy * dy);
            }
        if (nearest > reach * reach) return at;
        if (nearest > farthest) {
            farthest = nearest;
            best = at;
        }
    }
    return best;
}

// A tree in sight within the lumber camp's reach: cells whose centres lie within its range and a half.
bool TreesInReach(const CGameplayScreen& screen, const CBuilding& camp) {
    const CGameMap& map = *screen.map;
    const int32_t range = camp.GetGatherRange(kResourceWood);
    const int32_t column0 = map.WorldToCell(camp.CentreX()), row0 = map.WorldToCell(camp.CentreY());
    for (int32_t row = std::max(0, row0 - range); row <= std::min(map.rows - 1, row0 + range); ++row)
        for (int32_t column = std::max(0, column0 - range);
             column <= std::min(map.columns - 1, column0 + range); ++column) {
            const int64_t dx = column - column0, dy = row - row0;
            const MapProp* prop = map.FindPropOfKindAt(column, row, 1);
            if (prop != nullptr && prop->amount > 0 &&
                4 * (dx * dx + dy * dy) <= (2 * range + 1) * (2 * range + 1) &&
                (screen.fog == nullptr || !screen.fog->IsHidden(2 * column, 2 * row)))
                return true;
        }
    return false;
}

}  // namespace

void CLightningBluffTownPlayer::Play(CTheGameGame& game) {
    ++frame;
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->map == nullptr || screen->economy == nullptr ||
        screen->taskManager == nullptr || screen->levelIndex != kLevel)
        return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    Pursue(*screen);
}

template <typename Orders>
bool CLightningBluffTownPlayer::Part(const std::string& name, Orders orders) {
    const auto last = ordered.find(name);
    if (last != ordered.end() && frame - last->second < kPatience) return false;
    // A part looks at the town again only after a while, whether it gave orders or found nothing to do.
    ordered[name] = frame;
    orders();
    if (!runner.hand.Busy()) return false;
    if (done.empty() || done.back() != name) done.push_back(name);
    return true;
}

void CLightningBluffTownPlayer::Pursue(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    // Cole walks up the south road into town; nothing is the player's before he is there.
    if (WaitsAt<CWaitInZoneStep>(screen, kWelcomeHome)) {
        if (const CCharacter* cole = Named(map, "cole"))
            Part("into town", [&] {
                hand.Select(cole);
                hand.TapWorld(CellCentre(map, kTownEdge));
            });
        return;
    }
    if (Part("speaker", [&] { SeekSpeaker(screen); })) return;
    if (!Done(screen, kWelcomeHome)) return;
    if (Story(screen)) return;
    if (Economy(screen)) return;
    FinerBuildings(screen);
}

// A line waits for a tap on its speaker's bubble while the speaker stands in the fog: the player's person
// nearest him walks his way until he is in sight.
void CLightningBluffTownPlayer::SeekSpeaker(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    if (screen.fog == nullptr) return;
    const int32_t half = map.cellSize / 2;
    for (const CTask* task : screen.taskManager->tasks) {
        if (task == nullptr || !task->accepted || task->done || !task->offerDone) continue;
        const auto* line = dynamic_cast<const CDialogueStep*>(lesson::WaitingStep(screen, task->id));
        // A bubble under the fog is not shown at all.
        if (line == nullptr || line->bubblePending || line->speaker == nullptr ||
            line->speaker->IsBubbleAnswered())
            continue;
        const Vec2 at = lesson::CentreOf(*line->speaker);
        if (!screen.fog->IsHidden(at.x / half, at.y / half)) continue;
        const CCharacter* walker = nullptr;
        int64_t nearest = 0;
        for (const CMapCharacter* listed : map.characters) {
            const auto* person = dynamic_cast<const CCharacter*>(listed);
            if (person == nullptr || person->GetOwner() != kOwnerPlayer || person->IsDead() ||
                map.FindCharacterAt(person->CentreX(), person->CentreY()) != person)
                continue;
            const int64_t dx = person->CentreX() - at.x, dy = person->CentreY() - at.y;
            if (walker != nullptr && dx * dx + dy * dy >= nearest) continue;
            walker = person;
            nearest = dx * dx + dy * dy;
        }
        if (walker != nullptr) WalkToward(screen, walker, at);
        return;
    }
}

// The person walks towards the point, six cells at a time, so that every step ends on ground in sight.
void CLightningBluffTownPlayer::WalkToward(CGameplayScreen& screen, const CWorldObject* walker, Vec2 at) {
    const Vec2 from = lesson::CentreOf(*walker);
    const int64_t dx = at.x - from.x, dy = at.y - from.y;
    const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    if (length < 1) return;
    const double step = std::min(length, 6.0 * screen.map->cellSize);
    const Vec2 to{from.x + static_cast<int32_t>(dx * step / length),
                  from.y + static_cast<int32_t>(dy * step / length)};
    runner.hand.Deselect();
    runner.hand.Select(walker);
    runner.hand.TapWorld(to);
}

// The damaged sheriff's office, when nobody mends it, taken in hand by the townsperson nearest it.
void CLightningBluffTownPlayer::MendOffice(CGameplayScreen& screen, const CBuilding* office) {
    const CGameMap& map = *screen.map;
    const CCharacter* mender = nullptr;
    for (const CMapCharacter* listed : map.characters) {
        const auto* citizen = dynamic_cast<const CCharacter*>(listed);
        if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
            !citizen->CanBuild() || citizen->HasSpeechBubble() || citizen->IsDead() ||
            map.FindCharacterAt(citizen->CentreX(), citizen->CentreY()) != citizen)
            continue;
        if (Builds(map, citizen)) continue;
        const int64_t dx = citizen->CentreX() - office->CentreX(),
                      dy = citizen->CentreY() - office->CentreY();
        const int64_t mx = mender ? mender->CentreX() - office->CentreX() : 0,
                      my = mender ? mender->CentreY() - office->CentreY() : 0;
        if (mender == nullptr || dx * dx + dy * dy < mx * mx + my * my) mender = citizen;
    }
    if (mender == nullptr) return;
    runner.hand.Deselect();
    runner.hand.Repair(mender, office);
}

// The town's law in one go: the sheriff's office mended, or raised anew once the old one is rubble (where
// no raiders stand, and only once a ranch stands, which a new office needs), only when the stores pay for
// all of it and for the deputies hired from it straight after. Raiders ride for the office, and one mended
// or raised with nobody to keep it is soon burnt again.
bool CLightningBluffTownPlayer::Law(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    const CEconomy& economy = *screen.economy;
    const CGameServices* services = FindGameServices(screen.owner);
    const CharacterType* deputy =
        services != nullptr ? services->GetCharacterType(kCharacterTypeDeputy) : nullptr;
    const BuildingType* type =
        services != nullptr ? services->GetBuildingType(kBuildingTypeSheriffsOffice) : nullptr;
    if (deputy == nullptr || type == nullptr) return false;
    const int32_t hire = std::max(0, kDeputies - Deputies(map)) * deputy->hireCost;
    const CBuilding* office = nullptr;
    for (const CMapBuilding* listed : map.buildings)
        if (listed != nullptr && listed->GetOwner() == kOwnerPlayer &&
            listed->GetTypeIndex() == kBuildingTypeSheriffsOffice && listed->GetState() != kBuildingDestroyed)
            office = dynamic_cast<const CBuilding*>(listed);
    if (office == nullptr) {
        if (economy.GetAmount(kResourceGold) < type->goldCost + hire ||
            economy.GetAmount(kResourceWood) < type->woodCost)
            return false;
        return Part("sheriff's office", [&] {
            runner.hand.BuildAnother(screen, kBuildingTypeSheriffsOffice,
                                     AwayFromRaiders(map, {kLots, kSquare, kFields}));
        });
    }
    if (office->GetState() != kBuildingDamaged || office->GetBuilder() != nullptr || type->repairAmount <= 0)
        return false;
    const Cost mending = MendingCost(*office, *type);
    // The office the town comes home to is mended as soon as the stores pay for it: only once it stands can
    // the first deputies be hired.
    const int32_t reserve = Done(screen, kOfficeMended) || Done(screen, kOfficeBuilt) ? hire : 0;
    if (economy.GetAmount(kResourceGold) < mending.gold + reserve ||
        economy.GetAmount(kResourceWood) < mending.wood)
        return false;
    return Part("mend office", [&] { MendOffice(screen, office); });
}

// A site of the player's in the south that raiders have stood by for two minutes is given up, so that it can
// go up where builders can work: raiders who burnt what they came for do not leave.
void CLightningBluffTownPlayer::CancelBesiegedSite(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    const int64_t clearance = int64_t{kClearOfRaiders} * map.cellSize;
    std::map<const CWorldObject*, int32_t> still;
    const CBuilding* given = nullptr;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* site = dynamic_cast<const CBuilding*>(listed);
        if (site == nullptr || site->GetOwner() != kOwnerPlayer ||
            site->GetState() != kBuildingUnderConstruction || site->GetBuilder() != nullptr ||
            !InTheSouth(map, *site))
            continue;
        bool threatened = false;
        for (const CMapCharacter* character : map.characters)
            if (character != nullptr && !character->IsDead() && IsHostileOwner(character->GetOwner())) {
                const int64_t dx = character->CentreX() - site->CentreX(),
                              dy = character->CentreY() - site->CentreY();
                threatened = threatened || dx * dx + dy * dy <= clearance * clearance;
            }
        if (!threatened) continue;
        const auto since = besieged.find(site);
        still[site] = since != besieged.end() ? since->second : frame;
        if (given == nullptr && frame - still[site] >= kBesiegedFrames) given = site;
    }
    besieged = still;
    if (given == nullptr) return;
    besieged.erase(given);
    runner.hand.Deselect();
    runner.hand.TapObject(given);
    runner.hand.TapButton("btn_destroy");
    runner.hand.TapButton("btnYes_CancelConstr");
}

// A lumber camp with hands and no timber coming in, once no tree stands within its reach, demolished from
// its bar and the demolition confirmed.
void CLightningBluffTownPlayer::PullDownDryCamp(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* camp = dynamic_cast<const CBuilding*>(listed);
        if (camp == nullptr || camp->GetOwner() != kOwnerPlayer ||
            camp->GetTypeIndex() != kBuildingTypeLumberCamp || camp->GetState() != kBuildingIntact ||
            camp->GetWorkerCount() == 0)
            continue;
        int32_t food = 0, water = 0, gold = 0, wood = 0;
        camp->GetResourceFlow(food, water, gold, wood);
        if (wood > 0) continue;
        if (TreesInReach(screen, *camp)) continue;
        runner.hand.Deselect();
        runner.hand.TapObject(camp);
        runner.hand.TapButton("btn_destroy");
        runner.hand.TapButton("btnYes_Destroy");
        return;
    }
}

// An empty lumber camp by standing trees gets a hand from the best-manned farm or mining camp, which keeps at
// least one.
void CLightningBluffTownPlayer::ShiftToTimber(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    const CBuilding* camp = nullptr;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (camp == nullptr && building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == kBuildingTypeLumberCamp && building->GetState() == kBuildingIntact &&
            building->GetWorkerCount() == 0 && InTheSouth(map, *building) && TreesInReach(screen, *building))
            camp = building;
    }
    if (camp == nullptr) return;
    const CCharacter* mover = nullptr;
    int32_t most = 1;
    for (const CMapCharacter* listed : map.characters) {
        const auto* citizen = dynamic_cast<const CCharacter*>(listed);
        const CMapBuilding* job = citizen != nullptr ? citizen->GetJob() : nullptr;
        if (job == nullptr || citizen->GetOwner() != kOwnerPlayer || citizen->IsDead() ||
            citizen->HasSpeechBubble() ||
            (job->GetTypeIndex() != kBuildingTypeFarm && job->GetTypeIndex() != kBuildingTypeMiningCamp))
            continue;
        const auto* workplace = dynamic_cast<const CBuilding*>(job);
        if (workplace == nullptr || workplace->GetWorkerCount() <= most) continue;
        mover = citizen;
        most = workplace->GetWorkerCount();
    }
    if (mover == nullptr) return;
    // A building takes on only the jobless: he quits first.
    runner.hand.Deselect();
    runner.hand.Select(mover);
    runner.hand.TapButton("btn_quitjob");
    runner.hand.Employ(mover, camp);
}

// Bandits that come for the town are met by its lawmen, all together, at the nearest of them.
void CLightningBluffTownPlayer::Defend(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    std::vector<const CWorldObject*> posse;
    for (const CMapCharacter* character : map.characters)
        if (character != nullptr && character->GetOwner() == kOwnerPlayer && !character->IsDead() &&
            (character->GetTypeIndex() == kCharacterTypeSheriff ||
             character->GetTypeIndex() == kCharacterTypeDeputy ||
             character->GetTypeIndex() == kCharacterTypeGunslinger))
            posse.push_back(character);
    if (posse.empty()) return;
    const Vec2 from = lesson::CentreOf(*posse.front());
    const Vec2 square = CellCentre(map, kSquare);
    // Raiders who burnt what they came for stay about the town, and its people run from them: once nobody
    // strikes, whoever of a hostile side stands in the south near the square is driven off too. Not while
    // the boss's men fight the town: those fights are the north's player's.
    const bool storyFight = (Started(screen, kMidFight) && !Done(screen, kMidFight)) ||
                            (Started(screen, kBanditWaves) && !Done(screen, kBanditWaves));
    const int64_t reach = int64_t{kTownReach} * map.cellSize;
    const CMapCharacter* target = nullptr;
    for (const bool idleToo : {false, true}) {
        if (target != nullptr || (idleToo && storyFight)) break;
        int64_t nearest = 0;
        for (const CMapCharacter* character : map.characters) {
            if (character == nullptr || character->IsDead() || character->GetOwner() < kOwnerFirstSide)
                continue;
            const int64_t sx = character->CentreX() - square.x, sy = character->CentreY() - square.y;
            const bool raider = idleToo &&
                                (character->GetTypeIndex() == kCharacterTypeBandit ||
                                 character->GetTypeIndex() == kCharacterTypeFemaleBandit) &&
                                InTheSouth(map, *character) && sx * sx + sy * sy <= reach * reach;
            if (!character->IsAttackingPlayer() && !raider) continue;
            const int64_t dx = character->CentreX() - from.x, dy = character->CentreY() - from.y;
            if (target != nullptr && dx * dx + dy * dy >= nearest) continue;
            target = character;
            nearest = dx * dx + dy * dy;
        }
    }
    if (target == nullptr) return;
    runner.hand.Deselect();
    runner.hand.AttackWith(posse, target);
}

// The story lines that want an errand run or a building looked at.
bool CLightningBluffTownPlayer::Story(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CEconomy& economy = *screen.economy;
    if (Part("defend", [&] { Defend(screen); })) return true;
    // Two deputies keep the peace once the office stands.
    if ((Done(screen, kOfficeMended) || Done(screen, kOfficeBuilt)) &&
        Part("deputies", [&] { hand.Hire(screen, kCharacterTypeDeputy, kDeputies); }))
        return true;
    // Gus is the player's once he has had his say: the lawman leads him to the sheriff's office, so not
    // while raiders have it in ashes (the town raises it again first).
    if (WaitsAt<CWaitReformedStep>(screen, kSoberUp) && screen.FindSheriffsOffice() != nullptr) {
        const CCharacter* drunk = Named(map, "drunk");
        const CCharacter* lawman = Lawman(map);
        if (drunk != nullptr && lawman != nullptr && Part("sober up", [&] {
                hand.Deselect();
                hand.Reform(lawman, drunk);
            }))
            return true;
    }
    // Old Abner's farm looked at, and somebody sent to find him in the west woods.
    if (!Started(screen, kLostFarmer)) {
        const CBuilding* farm = lesson::BuildingNamed(map, "farm");
        const int32_t half = map.cellSize / 2;
        if (farm != nullptr && screen.fog != nullptr &&
            screen.fog->IsHidden(farm->CentreX() / half, farm->CentreY() / half)) {
            if (const CCharacter* errand = Errand(map);
                errand != nullptr &&
                Part("to the old farm", [&] { WalkToward(screen, errand, lesson::CentreOf(*farm)); }))
                return true;
        } else if (farm != nullptr && Part("old farm", [&] {
                       hand.Deselect();
                       hand.TapObject(farm);
                       hand.Wait(10);
                       hand.Deselect();
                   })) {
            return true;
        }
    } else if (WaitsAt<CWaitInZoneStep>(screen, kLostFarmer)) {
        if (const CCharacter* errand = Errand(map); errand != nullptr && Part("lost farmer", [&] {
                                                        hand.Deselect();
                                                        hand.SendInto(errand, "lostfarmer");
                                                    }))
            return true;
    }
    // The rabbit: somebody finds her hole by the tracks, then she is led to it and digs.
    if (Done(screen, kBunnySale) && !Started(screen, kRabbitHole)) {
        if (const CCharacter* errand = Errand(map); errand != nullptr && Part("rabbit hole", [&] {
                                                        hand.Deselect();
                                                        hand.SendInto(errand, "bunnyzone");
                                                    }))
            return true;
    }
    if (WaitsAt<CWaitInZoneStep>(screen, kBunnyDigs)) {
        if (const CCharacter* bunny = Named(map, "bunny"); bunny != nullptr && Part("bunny digs", [&] {
                                                               hand.Deselect();
                                                               hand.SendInto(bunny, "bunnyzone");
                                                           }))
            return true;
    }
    // Once the north is the town's, a mayor for the town hall; he wants a gazebo and a statue (the finer
    // buildings raise them once he unlocks them), and when he goes missing, the sheriff and two deputies
    // pick up his trail.
    if (Started(screen, kNorthHandedOver) && !Started(screen, kMissingMayor) &&
        Part("mayor", [&] { hand.Hire(screen, kCharacterTypeMayor, 1); }))
        return true;
    if (WaitsAt<CWaitObjectsStep>(screen, kMissingMayor) && Part("mayor's posse", [&] {
            if (hand.Hire(screen, kCharacterTypeSheriff, 1))
                hand.Hire(screen, kCharacterTypeDeputy, kDeputies);
        }))
        return true;
    // The station, once the town can pay the crooked boss his price.
    // The law comes first: while the town has no deputies, the station waits until the stores would still
    // pay for an office and them.
    const int32_t lawReserve = Deputies(map) >= kDeputies ? 0 : kLawReserve;
    if (!Started(screen, kStation) && economy.GetAmount(kResourceGold) >= kPrice + lawReserve) {
        if (const CCharacter* errand = Errand(map); errand != nullptr && Part("station", [&] {
                                                        hand.Deselect();
                                                        hand.SendInto(errand, "station");
                                                    }))
            return true;
    }
    return false;
}

// Food, water, gold, wood and roofs for the town.
bool CLightningBluffTownPlayer::Economy(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CEconomy& economy = *screen.economy;
    const int32_t people = map.CountPopulation(kOwnerPlayer);
    const std::vector<Vec2> veins = Veins(screen);
    const Vec2 lots = CellCentre(map, kLots), fields = CellCentre(map, kFields),
               square = CellCentre(map, kSquare);
    // A fire is put out before it takes the building; a site nobody builds gets a builder.
    if (Part("fire", [&] { hand.DouseFires(screen); })) return true;
    if (Part("sites", [&] { hand.StaffSites(screen, true, kClearOfRaiders); })) return true;
    // The office first, until it has stood once: it keeps raiders off the town that is still to be built.
    if (!Done(screen, kOfficeMended) && !Done(screen, kOfficeBuilt) && Law(screen)) return true;
    if (Part("besieged site", [&] { CancelBesiegedSite(screen); })) return true;
    // Timber and gold first: the town begins with too little of either for what it must mend and build.
    if (Part("lumber camp", [&] { hand.BuildWhereItFits(screen, kBuildingTypeLumberCamp, lots); }))
        return true;
    if (!veins.empty() &&
        Part("mining camp", [&] { hand.BuildWhereItFits(screen, kBuildingTypeMiningCamp, veins.front()); }))
        return true;
    // The farm once the camps stand, so that the first hands go to the camps, or sooner if Food runs out.
    const CBuilding* lumberCamp = lesson::PlayersBuilding(map, kBuildingTypeLumberCamp);
    const CBuilding* miningCamp = lesson::PlayersBuilding(map, kBuildingTypeMiningCamp);
    const bool campsStand = lumberCamp != nullptr && lumberCamp->GetState() == kBuildingIntact &&
                            miningCamp != nullptr && miningCamp->GetState() == kBuildingIntact;
    if ((campsStand || economy.GetAmount(kResourceFood) < 10) && Part("farm", [&] {
            hand.Gather(screen, kResourceFood, economy.GetCap(kResourceFood) + 1, fields, 1);
        }))
        return true;
    // The dug gold buys what the camps cannot bring in fast enough.
    // While the town has no deputies, the gold for the law is kept back too.
    const int32_t keep = 150 + (Deputies(map) >= kDeputies ? 0 : kLawReserve);
    // The post hires only the jobless: in a town where all work, a hand quits his job to man it; a post a
    // storm or a raid has damaged still trades.
    if (economy.GetAmount(kResourceWood) < 150 &&
        Part("buy wood", [&] { hand.Buy(screen, kResourceWood, 300, keep, kPostUse); }))
        return true;
    if (economy.GetAmount(kResourceFood) < std::min(economy.GetCap(kResourceFood), people + 10) &&
        Part("buy food",
             [&] { hand.Buy(screen, kResourceFood, economy.GetCap(kResourceFood), keep, kPostUse); }))
        return true;
    // Timber piled up in a town without Gold is sold at a post that has its hand: Gold pays for the law, the
    // food and the roofs. Twice what the dearest building takes is more than any town needs: the rest is
    // sold whatever the Gold.
    if (((economy.GetAmount(kResourceGold) < 150 && economy.GetAmount(kResourceWood) > 350) ||
         economy.GetAmount(kResourceWood) > 2 * kDearestWood) &&
        PostAtWork(map) && Part("sell wood", [&] {
            hand.Sell(screen, kResourceWood, economy.GetAmount(kResourceGold) < 150 ? 250 : kDearestWood,
                      kPostUse);
        }))
        return true;
    // The next of the finer buildings waits for its Gold while more timber than it takes lies in store: the
    // rest is sold for it.
    if (economy.GetAmount(kResourceGold) < nextGold && economy.GetAmount(kResourceWood) > nextWood + 300 &&
        PostAtWork(map) &&
        Part("wood for gold", [&] { hand.Sell(screen, kResourceWood, nextWood + 100, kPostUse); }))
        return true;
    // Gold piled past the station's price goes on timber, enough for the dearest of the finer buildings:
    // a town whose hands all work elsewhere cuts none.
    if (economy.GetAmount(kResourceWood) < kDearestWood && economy.GetAmount(kResourceGold) > kPrice + 200 &&
        Part("spare gold on wood", [&] { hand.Buy(screen, kResourceWood, kDearestWood, kPrice, kPostUse); }))
        return true;
    // A lumber camp that has cut every tree in its reach brings nothing in but keeps its hands: pulled down,
    // it lets them go to the other camps, or to a new one by standing woods.
    if (Part("dry lumber camp", [&] { PullDownDryCamp(screen); })) return true;
    // A lumber camp by standing trees with nobody at it while the stores are out of timber: a town whose
    // hands all work has none to send, so one leaves the best-manned farm or mining camp for it.
    if (economy.GetAmount(kResourceWood) < 100 && Part("hand to timber", [&] { ShiftToTimber(screen); }))
        return true;
    // Lumber camps cost no timber: more of them while timber runs short.
    if (economy.GetAmount(kResourceWood) < 300 && FullyStaffed(map, kBuildingTypeLumberCamp) &&
        Count(map, kBuildingTypeLumberCamp) < 3 && Part("more lumber", [&] {
            hand.BuildAnother(screen, kBuildingTypeLumberCamp,
                              AwayFromRaiders(map, {kLots, kFields, kSquare}));
        }))
        return true;
    // The sheriff's office before any other mending: only from it can deputies be hired to drive raiders
    // off.
    if (Law(screen)) return true;
    // The trading post rebuilt if bandits burnt it.
    if (Part("trading post", [&] {
            hand.BuildWhereItFits(screen, kBuildingTypeTradingPost,
                                  AwayFromRaiders(map, {kSquare, kLots, kFields}));
        }))
        return true;
    // A building damaged, by the years or by a storm, is mended before anything new is put up, while some
    // timber is left for the camps and the roofs.
    if (economy.GetAmount(kResourceWood) >= 60 &&
        Part("repair", [&] { hand.RepairTown(screen, kBuildingTypeSheriffsOffice); }))
        return true;
    // A building type raises the people cap once, whatever the number standing: a second house makes room
    // only for the people who need a roof, so the town grows by new kinds of buildings, not more houses.
    if (people < economy.GetCap(kResourcePeople) &&
        Part("grow", [&] { hand.GrowTown(screen, economy.GetCap(kResourcePeople), lots, kJobs, 1); }))
        return true;
    if (Part("work", [&] { hand.PutToWork(screen, kJobs, 1); })) return true;
    if (Part("wood", [&] { hand.Gather(screen, kResourceWood, INT32_MAX, lots, 1); })) return true;
    if (Part("gold", [&] {
            hand.Gather(screen, kResourceGold, INT32_MAX, veins.empty() ? square : veins.front(), 1);
        }))
        return true;
    const int32_t wells = Count(map, kBuildingTypeWell);
    const int32_t drinkers = Count(map, kBuildingTypeFarm) + Count(map, kBuildingTypeLumberMill) +
                             Count(map, kBuildingTypeMiningCamp) / 2;
    if (economy.GetAmount(kResourceWater) < 15 && wells < 1 + drinkers &&
        Part("well", [&] { hand.BuildAnother(screen, kBuildingTypeWell, fields); }))
        return true;
    if (economy.GetAmount(kResourceFood) < people && FullyStaffed(map, kBuildingTypeFarm) &&
        Count(map, kBuildingTypeFarm) < 3 &&
        Part("more farms", [&] { hand.BuildAnother(screen, kBuildingTypeFarm, fields); }))
        return true;
    if (people >= 10 && veins.size() > 1 && Count(map, kBuildingTypeMiningCamp) < 2 &&
        Part("second mining camp", [&] { hand.BuildAnother(screen, kBuildingTypeMiningCamp, veins[1]); }))
        return true;
    return false;
}

// The buildings the story asks for, one at a time in the order their prerequisites allow.
bool CLightningBluffTownPlayer::FinerBuildings(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    // Raiders who stay about the town keep builders off the ground by them: new buildings go up elsewhere.
    const Vec2 square = AwayFromRaiders(map, {kSquare, kLots, kFields}),
               lots = AwayFromRaiders(map, {kLots, kSquare, kFields});
    const std::vector<Vec2> veins = Veins(screen);
    struct Want {
        const char* part;
        int32_t type;
        Vec2 near;
    };
    const Want wants[] = {
        // The ranch first: it makes Cole the sheriff.
        {"ranch", kBuildingTypeRanch, lots},
        {"general store", kBuildingTypeGeneralStore, square},
        {"lumber mill", kBuildingTypeLumberMill, lots},
        // The windmill's stores make room for the Food the Hope River folks ask for.
        {"windmill", kBuildingTypeSilo, CellCentre(map, kFields)},
        {"water tower", kBuildingTypeWaterTower, square},
        {"church", kBuildingTypeChurch, square},
        {"town hall", kBuildingTypeTownHall, square},
        // A mine goes on a vein whole: each vein is tried in turn until one has room.
        {"mine", kBuildingTypeMine, veins.empty() ? square : veins[mineTries % veins.size()]},
        {"blacksmith", kBuildingTypeBlacksmith, square},
        {"bank", kBuildingTypeBank, square},
        // The mayor's wishes, offered once he is in town.
        {"gazebo", kBuildingTypeGazebo, square},
        {"statue", kBuildingTypeStatue, square},
    };
    const CGameServices* services = FindGameServices(screen.owner);
    const CEconomy& economy = *screen.economy;
    const Cost north = NorthMending(screen);
    nextGold = nextWood = 0;
    for (const Want& want : wants) {
        const BuildingType* type = services != nullptr ? services->GetBuildingType(want.type) : nullptr;
        if (Count(map, want.type) > 0 || type == nullptr) continue;
        // What the build list does not offer yet is passed over; what it offers waits until it is paid for,
        // and, once the stores hold what the north's mending will take, until it leaves them that much.
        if (!screen.placement.IsBuildingTypeAllowed(*type) || !screen.placement.HasPrerequisites(*type))
            continue;
        nextGold = type->goldCost;
        nextWood = type->woodCost;
        if (DipsInto(economy.GetAmount(kResourceGold), type->goldCost, north.gold) ||
            DipsInto(economy.GetAmount(kResourceWood), type->woodCost, north.wood))
            return false;
        const int32_t failures = hand.failures;
        const bool given = Part(want.part, [&] { hand.BuildWhereItFits(screen, want.type, want.near); });
        // No vein had room this time: the next is tried next time, and the buildings after the mine now.
        if (want.type == kBuildingTypeMine && hand.failures > failures) {
            ++mineTries;
            continue;
        }
        return given;
    }
    return false;
}
