#include "tests/e2e/hoperiver/HopeRiverTownPlayer.h"

#include <algorithm>
#include <climits>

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
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 3;
constexpr int32_t kMillOffer = 29;
constexpr int32_t kMillPrice = 250;
constexpr int32_t kKidnapped = 56;
constexpr int32_t kRansom = 57;
constexpr int32_t kFinale = 60;
constexpr int32_t kHighSpirits = 48;
// The chicken let out of the old homestead's henhouse and led to the strangers' camp.
constexpr int32_t kHenhouse = 61;
// The offers that travel: the volunteer's, the swimmer's, the drifter's, the rock hound's and the chicken's.
constexpr int32_t kTrips[] = {36, 47, 49, 53, 62};
constexpr int32_t kDrifterOffer = 49;
constexpr int32_t kChickenOffer = 62;
constexpr int32_t kDrunkType = 18;
// The sheriff's posse: the rows ask for one deputy at the end; three go, so that one comes back.
constexpr int32_t kDeputies = 3;
constexpr int32_t kTownSize = 20;
// Orders of one part are given again after four seconds at the soonest.
constexpr int32_t kPatience = 132;
// Cells of the town: the square by the Hope sign, the lots south of it, the fields east of them, and the
// kidnappers' meeting ground on the far side.
constexpr Vec2 kSquare{62, 13};
constexpr Vec2 kLots{57, 19};
constexpr Vec2 kFields{66, 16};
constexpr Vec2 kRanch{64, 30};
constexpr Vec2 kOffice{56, 27};
constexpr Vec2 kFarSide{12, 44};
// On the trail by the old homestead across the river.
constexpr Vec2 kHomestead{28, 5};
const char* const kWagon = "hopewagon";
// Where the wagon rides to see the east bank.
constexpr Vec2 kLookouts[] = {{60, 27}, {68, 29}, {55, 31}, {64, 35}, {70, 40}, {58, 40}, {52, 25}};

using lesson::CellCentre;
using lesson::Is;

// Food first, then gold, then wood.
const std::vector<int32_t> kJobs = {kBuildingTypeFarm,        kBuildingTypeMiningCamp, kBuildingTypeMine,
                                    kBuildingTypeLumberMill,  kBuildingTypeLumberCamp, kBuildingTypeRanch,
                                    kBuildingTypeGeneralStore};

int32_t Count(const CGameMap& map, int32_t typeIndex) {
    int32_t count = 0;
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetOwner() == kOwnerPlayer &&
            building->GetTypeIndex() == typeIndex)
            ++count;
    return count;
}

CTask* Task(CGameplayScreen& screen, int32_t id) {
    return screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
}

const CTaskStep* WaitingStep(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->offerDone ? lesson::WaitingStep(screen, id) : nullptr;
}

// The gold veins the player sees, nearest the square first.
std::vector<Vec2> Veins(const CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    return lesson::GoldVeins(map, CellCentre(map, kSquare), [](int32_t, int32_t) { return true; });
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

std::vector<const CWorldObject*> OfType(const CGameMap& map, int32_t owner,
                                        std::initializer_list<int32_t> types) {
    std::vector<const CWorldObject*> found;
    for (const CMapCharacter* character : map.characters)
        if (character != nullptr && character->GetOwner() == owner &&
            std::find(types.begin(), types.end(), character->GetTypeIndex()) != types.end())
            found.push_back(character);
    return found;
}

}  // namespace

void CHopeRiverTownPlayer::Play(CTheGameGame& game) {
    ++frame;
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->map == nullptr || screen->economy == nullptr ||
        screen->levelIndex != kLevel)
        return;
    PutOffTheWin(*screen);
    if (runner.Answering(game) || runner.hand.Busy()) return;
    Pursue(*screen);
}

template <typename Orders>
bool CHopeRiverTownPlayer::Part(const std::string& name, Orders orders) {
    const auto last = ordered.find(name);
    if (last != ordered.end() && frame - last->second < kPatience) return false;
    // A part looks at the town again only after a while, whether it gave orders or found nothing to do.
    ordered[name] = frame;
    orders();
    if (!runner.hand.Busy()) return false;
    if (done.empty() || done.back() != name) done.push_back(name);
    return true;
}

void CHopeRiverTownPlayer::Pursue(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CEconomy& economy = *screen.economy;
    const int32_t people = map.CountPopulation(kOwnerPlayer);
    // The mill owner asks for 250 of the 300 Wood the town begins with: none is spent before he is paid.
    const CTask* mill = Task(screen, kMillOffer);
    if (Count(map, kBuildingTypeLumberMill) == 0 && (mill == nullptr || !mill->done) &&
        economy.GetAmount(kResourceWood) >= kMillPrice)
        return;
    const std::vector<Vec2> veins = Veins(screen);
    const Vec2 lots = CellCentre(map, kLots), fields = CellCentre(map, kFields),
               square = CellCentre(map, kSquare);

    // The covered wagon rides round the east bank first, so that the player sees where there is room.
    if (const CCharacter* wagon = lesson::Named(map, kWagon)) {
        for (const Vec2 cell : kLookouts) {
            const int32_t half = map.cellSize / 2;
            const Vec2 at = CellCentre(map, cell);
            if (screen.fog == nullptr || !screen.fog->IsHidden(at.x / half, at.y / half)) continue;
            if (Part("look round", [&] {
                    hand.Select(wagon);
                    hand.TapWorld(at);
                }))
                return;
            break;
        }
    }
    // A building damaged by a storm or a fire is mended before it falls.
    if (Part("repair", [&] { Repair(screen); })) return;
    if (Part("grow", [&] { hand.GrowTown(screen, kTownSize, lots, kJobs, 1); })) return;
    if (!veins.empty() &&
        Part("mining camp", [&] { hand.BuildWhereItFits(screen, kBuildingTypeMiningCamp, veins.front()); }))
        return;
    if (Part("farm",
             [&] { hand.Gather(screen, kResourceFood, economy.GetCap(kResourceFood) + 1, fields, 1); }))
        return;
    if (Part("work", [&] { hand.PutToWork(screen, kJobs, 1); })) return;
    if (Part("wood", [&] { hand.Gather(screen, kResourceWood, INT32_MAX, lots, 1); })) return;
    if (Part("gold", [&] {
            hand.Gather(screen, kResourceGold, INT32_MAX, veins.empty() ? square : veins.front(), 1);
        }))
        return;
    // The counters run low: another well, another farm once the farms have all their hands.
    const int32_t wells = Count(map, kBuildingTypeWell);
    const int32_t drinkers = Count(map, kBuildingTypeFarm) + Count(map, kBuildingTypeLumberMill) +
                             Count(map, kBuildingTypeMiningCamp) / 2;
    if (economy.GetAmount(kResourceWater) < 15 && wells < 1 + drinkers &&
        Part("well", [&] { hand.BuildAnother(screen, kBuildingTypeWell, fields); }))
        return;
    if (economy.GetAmount(kResourceFood) < people && FullyStaffed(map, kBuildingTypeFarm) &&
        Part("more farms", [&] { hand.BuildAnother(screen, kBuildingTypeFarm, fields); }))
        return;
    // The sheriff's office needs a ranch, and the ranch a general store.
    if (Part("general store", [&] { hand.BuildWhereItFits(screen, kBuildingTypeGeneralStore, square); }))
        return;
    if (Part("ranch", [&] { hand.BuildWhereItFits(screen, kBuildingTypeRanch, CellCentre(map, kRanch)); }))
        return;
    if (Part("sheriff's office",
             [&] { hand.BuildWhereItFits(screen, kBuildingTypeSheriffsOffice, CellCentre(map, kOffice)); }))
        return;
    if (SideTrips(screen)) return;
    if (people >= 10 && veins.size() > 1 && Count(map, kBuildingTypeMiningCamp) < 2 &&
        Part("second mining camp", [&] { hand.BuildAnother(screen, kBuildingTypeMiningCamp, veins[1]); }))
        return;
    if (Part("hotel", [&] { hand.BuildWhereItFits(screen, kBuildingTypeHotel, square); })) return;
    Kidnapping(screen);
}

// The nearest citizen on the map, with or without work, sent to mend the first damaged building.
void CHopeRiverTownPlayer::Repair(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    for (const CMapBuilding* building : map.buildings) {
        if (building == nullptr || building->GetOwner() != kOwnerPlayer ||
            building->GetState() != kBuildingDamaged)
            continue;
        const auto* mending = dynamic_cast<const CBuilding*>(building);
        if (mending != nullptr && mending->GetBuilder() != nullptr) continue;
        const CCharacter* best = nullptr;
        int64_t nearest = 0;
        for (const CMapCharacter* listed : map.characters) {
            const auto* citizen = dynamic_cast<const CCharacter*>(listed);
            if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
                citizen->HasSpeechBubble() ||
                map.FindCharacterAt(citizen->CentreX(), citizen->CentreY()) != citizen)
                continue;
            const int64_t dx = citizen->CentreX() - building->CentreX(),
                          dy = citizen->CentreY() - building->CentreY();
            if (best != nullptr && dx * dx + dy * dy >= nearest) continue;
            best = citizen;
            nearest = dx * dx + dy * dy;
        }
        if (best == nullptr) return;
        runner.hand.Deselect();
        runner.hand.Employ(best, building);
        return;
    }
}

// Once the co-founder is taken, a sheriff and two deputies are hired; the sheriff, with the deputies at his
// side, carries the ransom to the far side by the ford, and when the kidnappers turn on him the posse takes
// them on, one after another.
void CHopeRiverTownPlayer::Kidnapping(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    CTask* kidnapped = Task(screen, kKidnapped);
    if (kidnapped == nullptr || !kidnapped->accepted) return;
    const CTask* ransom = Task(screen, kRansom);
    const CTask* finale = Task(screen, kFinale);
    if (finale != nullptr && finale->done) return;
    if (ransom == nullptr || !ransom->done) {
        if (Part("sheriff", [&] { hand.Hire(screen, kCharacterTypeSheriff, 1); })) return;
        if (Part("deputies", [&] { hand.Hire(screen, kCharacterTypeDeputy, kDeputies); })) return;
    }
    const std::vector<const CWorldObject*> posse =
        OfType(map, kOwnerPlayer, {kCharacterTypeSheriff, kCharacterTypeDeputy});
    if (posse.empty()) return;
    const std::vector<const CWorldObject*> kidnappers =
        OfType(map, kOwnerFirstSide, {kCharacterTypeBandit, kCharacterTypeFemaleBandit});
    // The fight goes on until the last of them falls: a deputy shot after the ransom is won back would be
    // missed for the last offer.
    if (ransom != nullptr && ransom->offerDone && !kidnappers.empty()) {
        Part("fight", [&] {
            hand.Lasso(posse);
            hand.TapObject(kidnappers.front());
        });
        return;
    }
    if (ransom != nullptr && ransom->done) return;
    if (dynamic_cast<const CWaitInZoneStep*>(WaitingStep(screen, kKidnapped)) != nullptr)
        Part("to the far side", [&] {
            hand.Lasso(posse);
            hand.TapWorld(CellCentre(map, kFarSide));
        });
}

bool CHopeRiverTownPlayer::Means(int32_t offer) const {
    return runner.declined.count(offer) == 0;
}

void CHopeRiverTownPlayer::PutOffTheWin(CGameplayScreen& screen) {
    bool taken = true;
    for (const int32_t trip : kTrips) {
        const CTask* task = Task(screen, trip);
        if (Means(trip) && task != nullptr && !task->done) taken = false;
    }
    if (taken)
        runner.declined.erase(kFinale);
    else
        runner.declined.insert(kFinale);
}

bool CHopeRiverTownPlayer::SideTrips(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CTask* spirits = Task(screen, kHighSpirits);
    if (Means(kDrifterOffer) && (spirits == nullptr || !spirits->done)) {
        // The drifter comes to town once a saloon stands.
        if (Part("saloon",
                 [&] { hand.BuildWhereItFits(screen, kBuildingTypeSaloon, CellCentre(map, kSquare)); }))
            return true;
        const CTaskStep* waiting = lesson::WaitingStep(screen, kHighSpirits);
        const CCharacter* drifter = lesson::Named(map, "drifter");
        if (dynamic_cast<const CWaitReformedStep*>(waiting) != nullptr && drifter != nullptr &&
            !drifter->IsDead() && drifter->GetTypeIndex() == kDrunkType) {
            if (Part("drifter's sheriff", [&] { hand.Hire(screen, kCharacterTypeSheriff, 1); })) return true;
            const std::vector<const CWorldObject*> sheriffs =
                OfType(map, kOwnerPlayer, {kCharacterTypeSheriff});
            const auto* sheriff =
                sheriffs.empty() ? nullptr : dynamic_cast<const CCharacter*>(sheriffs.front());
            const bool leading =
                sheriff != nullptr && sheriff->GetAI() != nullptr && sheriff->GetAI()->IsReforming();
            if (sheriff != nullptr && !leading && Part("sober up", [&] { hand.Reform(sheriff, drifter); }))
                return true;
        }
        const auto* objects = dynamic_cast<const CWaitObjectsStep*>(waiting);
        if (objects != nullptr && Is(objects->name, "sheriff") &&
            Part("drifter's sheriff", [&] { hand.Hire(screen, kCharacterTypeSheriff, 1); }))
            return true;
        if (objects != nullptr && Is(objects->name, "deputy") &&
            Part("drifter's deputies", [&] { hand.Hire(screen, kCharacterTypeDeputy, objects->required); }))
            return true;
    }
    const CTask* chicken = Task(screen, kHenhouse);
    if (Means(kChickenOffer) && chicken != nullptr && !chicken->accepted) {
        // The old homestead stands across the river: the wagon rides over to see it, and the house is tapped.
        const CBuilding* house = lesson::BuildingNamed(map, "oldhouse");
        if (house == nullptr) return false;
        const int32_t half = map.cellSize / 2;
        const bool hidden =
            screen.fog != nullptr && screen.fog->IsHidden(house->CentreX() / half, house->CentreY() / half);
        const CCharacter* wagon = lesson::Named(map, kWagon);
        if (hidden) {
            return wagon != nullptr && Part("to the homestead", [&] {
                       hand.Select(wagon);
                       hand.TapWorld(CellCentre(map, kHomestead));
                   });
        }
        return Part("the old house", [&] {
            hand.Deselect();
            hand.TapObject(house);
        });
    }
    // The chicken, once out of the henhouse, is led to the strangers' camp.
    if (dynamic_cast<const CWaitInZoneStep*>(lesson::WaitingStep(screen, kHenhouse)) != nullptr) {
        const CCharacter* bird = lesson::Named(map, "chicken");
        if (bird != nullptr && !bird->IsDead() &&
            !map.IsCellInZone(bird->CentreX() / map.cellSize, bird->CentreY() / map.cellSize, "Zone9"))
            return Part("chicken", [&] { hand.SendInto(bird, "Zone9"); });
    }
    return false;
}
