#include "tests/e2e/lightbluff/LightningBluffNorthPlayer.h"

#include <cstdint>
#include <initializer_list>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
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

constexpr int32_t kLevel = 10;
constexpr int32_t kRaid = 135;
constexpr int32_t kShowdown = 136;
constexpr int32_t kNorthTown = 137;
constexpr int32_t kRideNorth = 167;
constexpr int32_t kClosingTheBooks = 168;
constexpr int32_t kSecretWay = 170;
constexpr int32_t kRaiders = 6;
constexpr int32_t kFirstWave = 4;
constexpr int32_t kSecondWave = 5;
// The rows ask for none; the boss brings seven men a wave, so the sheriff rides with five.
constexpr int32_t kDeputies = 5;
constexpr int32_t kOuthouses = 5;
// Orders of one part are given again after four seconds at the soonest.
constexpr int32_t kPatience = 132;
// The square by the road sign, and the north's main street above the tracks.
constexpr Vec2 kSquare{39, 56};
constexpr Vec2 kNorthStreet{30, 14};

const char* const kNorthBuildings[] = {"northhouse1", "northhouse2", "northhouse3", "northhotel1",
                                       "northhotel2", "northranch",  "northstore",  "northsilo",
                                       "northpost",   "northmill"};

using lesson::CellCentre;

CTask* Task(CGameplayScreen& screen, int32_t id) {
    return screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
}

const CTaskStep* WaitingStep(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->offerDone ? lesson::WaitingStep(screen, id) : nullptr;
}

// The casualty wait the task stands at, counted from its first; 0 while it stands at none.
int32_t CasualtyWait(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    const CTaskStep* step = WaitingStep(screen, id);
    if (task == nullptr || dynamic_cast<const CWaitCasualtiesStep*>(step) == nullptr) return 0;
    int32_t waits = 0;
    for (int32_t i = 0; i <= task->currentStep; ++i)
        if (dynamic_cast<const CWaitCasualtiesStep*>(task->steps[i]) != nullptr) ++waits;
    return waits;
}

int64_t Distance2(const CWorldObject& a, const CWorldObject& b) {
    const int64_t dx = a.CentreX() - b.CentreX(), dy = a.CentreY() - b.CentreY();
    return dx * dx + dy * dy;
}

std::vector<const CWorldObject*> Posse(const CGameMap& map) {
    std::vector<const CWorldObject*> posse;
    for (const CMapCharacter* character : map.characters)
        if (character != nullptr && !character->IsDead() && character->GetOwner() == kOwnerPlayer &&
            (character->GetTypeIndex() == kCharacterTypeSheriff ||
             character->GetTypeIndex() == kCharacterTypeDeputy ||
             character->GetTypeIndex() == kCharacterTypeGunslinger))
            posse.push_back(character);
    return posse;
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

void CLightningBluffNorthPlayer::Play(CTheGameGame& game) {
    ++frame;
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->economy == nullptr || screen->taskManager == nullptr) return;
    // A player who means to take the outhouse's secret way says no to the ride north and to the banker
    // until he has been.
    const CTask* secret = Task(*screen, kSecretWay);
    // Only what it turned down itself is taken back: the runner's owner may decline the same offers.
    const bool holdBack = outhouses && (secret == nullptr || !secret->done);
    if (holdBack != holdingBack) {
        for (const int32_t offer : {kRideNorth, kClosingTheBooks}) {
            if (holdBack)
                runner.declined.insert(offer);
            else
                runner.declined.erase(offer);
        }
        holdingBack = holdBack;
    }
    if (runner.Answering(game) || runner.hand.Busy()) return;
    Pursue(*screen);
}

template <typename Orders>
bool CLightningBluffNorthPlayer::Part(const std::string& name, Orders orders) {
    const auto last = ordered.find(name);
    if (last != ordered.end() && frame - last->second < kPatience) return false;
    ordered[name] = frame;
    orders();
    if (!runner.hand.Busy()) return false;
    if (done.empty() || done.back() != name) done.push_back(name);
    return true;
}

void CLightningBluffNorthPlayer::Pursue(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CTask* raid = Task(screen, kRaid);
    const CTask* showdown = Task(screen, kShowdown);
    const bool trouble = (raid != nullptr && raid->accepted && !raid->done) ||
                         (showdown != nullptr && showdown->accepted && !showdown->done);
    // Once the boss is beaten, the men he left behind would burn the north as soon as it is the town's.
    const bool mopUp = showdown != nullptr && showdown->done;
    // The posse is hired as the raids come, and made up again after a fight.
    if (trouble) {
        if (Part("sheriff", [&] { hand.Hire(screen, kCharacterTypeSheriff, 1); })) return;
        if (Part("deputies", [&] { hand.Hire(screen, kCharacterTypeDeputy, kDeputies); })) return;
        if (Fight(screen)) return;
    }
    if (mopUp && Fight(screen)) return;
    const CTask* north = Task(screen, kNorthTown);
    if (north == nullptr || !north->accepted) return;
    if (Mend(screen)) return;
    if (outhouses && Count(map, kBuildingTypeOuthouse) < kOuthouses &&
        Part("outhouse", [&] { hand.BuildAnother(screen, kBuildingTypeOuthouse, CellCentre(map, kSquare)); }))
        return;
}

// The posse set on the nearest man of the side whose fight runs; the saloon burnt once they fall back to it.
bool CLightningBluffNorthPlayer::Fight(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const std::vector<const CWorldObject*> posse = Posse(map);
    if (posse.empty()) return false;
    if (dynamic_cast<const CWaitDestroyedStep*>(WaitingStep(screen, kShowdown)) != nullptr) {
        const CBuilding* saloon = lesson::BuildingNamed(map, "banditsaloon");
        if (saloon == nullptr || saloon->GetState() == kBuildingDestroyed) return false;
        return Part("saloon", [&] { hand.AttackWith(posse, saloon); });
    }
    std::vector<int32_t> sides;
    const CTask* showdown = Task(screen, kShowdown);
    if (showdown != nullptr && showdown->done) sides = {kRaiders, kFirstWave, kSecondWave};
    if (CasualtyWait(screen, kRaid) > 0) sides.push_back(kRaiders);
    switch (CasualtyWait(screen, kShowdown)) {
        case 1:
            sides.push_back(kFirstWave);
            break;
        case 2:
            sides.push_back(kSecondWave);
            break;
        default:
            break;
    }
    const CWorldObject* target = nullptr;
    for (const CMapCharacter* character : map.characters) {
        if (character == nullptr || character->IsDead()) continue;
        bool counted = false;
        for (const int32_t side : sides)
            counted = counted || character->GetOwner() == side;
        // The treasure's men are left to the treasure hunt.
        if (!counted || screen.IsObjectInZone(const_cast<CMapCharacter*>(character), "treasure")) continue;
        if (target == nullptr || Distance2(*character, *posse.front()) < Distance2(*target, *posse.front()))
            target = character;
    }
    if (target == nullptr) return false;
    return Part("fight", [&] { hand.AttackWith(posse, target); });
}

// The north handed over: each damaged building mended by the nearest citizen free to go, one that fell
// built again, and a new saloon put up for the north.
bool CLightningBluffNorthPlayer::Mend(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    for (const char* name : kNorthBuildings) {
        const CBuilding* building = lesson::BuildingNamed(map, name);
        if (building == nullptr || building->GetOwner() != kOwnerPlayer) continue;
        if (building->GetState() == kBuildingDestroyed) {
            if (Part(std::string("rebuild ") + name, [&] {
                    hand.BuildAnother(screen, building->GetTypeIndex(), lesson::CentreOf(*building));
                }))
                return true;
            continue;
        }
        if (building->GetState() != kBuildingDamaged || building->GetBuilder() != nullptr) continue;
        // A mending the stores cannot pay would be refused: the hand is left to the town that fills them.
        if (const BuildingType* type = building->GetType();
            type == nullptr || screen.economy->GetAmount(kResourceGold) < type->repairGold ||
            screen.economy->GetAmount(kResourceWood) < type->repairWood)
            continue;
        const CCharacter* best = nullptr;
        for (const CMapCharacter* listed : map.characters) {
            const auto* citizen = dynamic_cast<const CCharacter*>(listed);
            if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
                citizen->HasSpeechBubble() ||
                map.FindCharacterAt(citizen->CentreX(), citizen->CentreY()) != citizen)
                continue;
            if (best == nullptr || Distance2(*citizen, *building) < Distance2(*best, *building))
                best = citizen;
        }
        if (best == nullptr) break;
        if (Part(std::string("repair ") + name, [&] {
                hand.Deselect();
                hand.Repair(best, building);
            }))
            return true;
    }
    return Part("new saloon",
                [&] { hand.BuildWhereItFits(screen, kBuildingTypeSaloon, CellCentre(map, kNorthStreet)); });
}
