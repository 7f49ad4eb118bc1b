/*
 * Runs a civilian's day as a small state machine: decide, walk, wait or work, then decide again.
 * The handlers are const and keep nothing about a character here; target, state and tick count
 * live in the slot, and the goingToWork flag in the controller. Deciding first tries a change of
 * type, then the workplace, then a random stroll. Walking looks at the target on arrival to choose
 * the next state, so whoever starts a walk must set both state and target.
 */
#include "game/world/CivilianBehaviour.h"

#include "game/common/BuildingType.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/world/AiSlot.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"
#include "game/world/WorldHost.h"

namespace {

constexpr int32_t kMale = 1;
constexpr int32_t kFemale = 2;
// Work spots farther than this (squared, in map cells) from where the walk ended are not reached.
constexpr int32_t kWorkSpotReachSq = 3;

bool IsDownOrUnbuilt(const CBuilding* building) {
    const int32_t state = building->GetState();
    return state == kBuildingDestroyed || state == kBuildingUnderConstruction;
}

bool IsVisitable(const CBuilding* building) {
    const BuildingType* type = building->GetType();
    return type != nullptr && type->visitable != 0;
}

bool HasWorkSpots(const CBuilding* building) {
    const BuildingType* type = building->GetType();
    return type != nullptr && type->workSpots.count > 0;
}

// Looks at characters of all owners, not just the player's.
bool AnyWomanOnMap(CApplication* app) {
    CWorldHost* host = FindWorldHost(app);
    CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    if (map == nullptr) return false;
    for (CMapCharacter* character : map->characters) {
        const CharacterType* type = character != nullptr ? character->GetType() : nullptr;
        if (type != nullptr && type->sex == kFemale) return true;
    }
    return false;
}

// Keeps the buildings for which keep answers true, in their order.
template <typename Keep>
void Filter(CDynArray<CBuilding*>& list, Keep keep) {
    // Going backwards keeps the indices still to be visited valid when an entry is removed.
    for (int32_t i = list.count - 1; i >= 0; --i)
        if (!keep(list.items[i])) list.RemoveAt(i);
}

}  // namespace

CCivilianBehaviour::CCivilianBehaviour(CApplication* application) : CBehaviour(kTypeCivilian, application) {
    // States 3 to 7 are never entered.
    static const Handler kHandlers[kHandlerCount] = {
        State(&CCivilianBehaviour::Decide),
        State(&CCivilianBehaviour::Walking),
        State(&CCivilianBehaviour::Wait),
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        State(&CCivilianBehaviour::Working),
    };
    SetHandlers(kHandlers);
    // Named with its class because virtual dispatch does not reach a derived class during
    // construction.
    CCivilianBehaviour::Reset();
}

// The times are compared with counters that grow by ticks. A working spell lasts ten times as long
// as a wait.
void CCivilianBehaviour::Reset() {
    drunkAfter = 2970 * kTick;
    waitTime = 330 * kTick;
    workTime = 3300 * kTick;
}

CBehaviour::ParamKinds CCivilianBehaviour::KindsOfParams(int32_t state) const {
    // Only these two states use a parameter, the tick count in params[0].
    return state == kStateWait || state == kStateWorking ? ParamKinds{ParamBit(0), 0} : ParamKinds{};
}

// --- State 0 ---

void CCivilianBehaviour::Decide(CCharacterAI& ai, AiSlot& slot) const {
    // The order matters: a change of type ends the decision, and strolling is left for those with
    // neither a change nor work to go to.
    if (BecomeSettlerWhenHomeless(ai) || TakeToDrink(ai) || GoToWork(ai, slot)) return;
    Wander(ai, slot);
}

bool CCivilianBehaviour::BecomeSettlerWhenHomeless(CCharacterAI& ai) const {
    CCharacter& character = *ai.character;
    if (character.home != nullptr || character.type == nullptr || character.type->seeksHome == 0)
        return false;
    ChangeType(ai, character.type->sex == kMale ? "settler_male" : "settler_female");
    // The character is no longer a civilian, so what remains of this tick must not run for it.
    ai.skipRestOfTick = true;
    return true;
}

bool CCivilianBehaviour::TakeToDrink(CCharacterAI& ai) const {
    CCharacter& character = *ai.character;
    const CharacterType* type = character.type;
    if (type == nullptr || type->mayTurnDrunk == 0 || character.job != nullptr) return false;
    // Only a jobless man of the player who has been idle long enough and has no script name
    // qualifies. The searches over the map come last, after these cheap tests.
    if (character.idleTime < drunkAfter || character.GetOwner() != kOwnerPlayer) return false;
    if (!character.scriptName.IsEmpty() || type->sex != kMale) return false;
    CCharacterAIHost* host = Host(ai);
    if (host == nullptr || host->FindSaloon() == nullptr || !AnyWomanOnMap(app)) return false;
    // The count goes up only after the change has succeeded, so a failed one is not counted.
    if (!ChangeType(ai, "drunk")) return false;
    host->CountDrunk();
    ai.skipRestOfTick = true;
    return true;
}

// True means that a work spot was taken, not that the walk began: if the way is blocked, the
// civilian waits and the result is still true.
bool CCivilianBehaviour::WalkToWorkSpot(CCharacterAI& ai, AiSlot& slot, CBuilding& workplace) const {
    int32_t x = 0;
    int32_t y = 0;
    if (!HasWorkSpots(&workplace) || !workplace.TakeWorkSpot(ai.character, x, y)) return false;
    if (ai.WalkTo(x, y)) {
        // Walking reads this flag on arrival; without it the civilian would wait at the workplace
        // instead of working.
        ai.goingToWork = true;
        slot.Enter(kStateWalking);
        slot.SetTarget(&workplace);
    } else {
        ai.goingToWork = false;
        slot.Enter(kStateWait);
        slot.SetTarget(nullptr);
    }
    return true;
}

bool CCivilianBehaviour::GoToWork(CCharacterAI& ai, AiSlot& slot) const {
    CCharacter& character = *ai.character;
    CBuilding* workplace = character.job;
    // Only the first occupant goes to work from here; other workers fall through to Wander.
    if (workplace == nullptr || workplace->GetFirstOccupant() != &character || !HasWorkSpots(workplace))
        return false;
    int32_t x = 0;
    int32_t y = 0;
    if (!workplace->TakeWorkSpot(&character, x, y)) return false;
    if (ai.WalkTo(x, y)) {
        ai.goingToWork = true;
        slot.Enter(kStateWalking);
        slot.SetTarget(workplace);
        return true;
    }
    // The work spot cannot be reached: go and stand at some building of the town instead.
    ai.goingToWork = false;
    CDynArray<CBuilding*> buildings(8);
    CollectDestructibleBuildings(ai, character.GetOwner(), buildings);
    Filter(buildings, [workplace](const CBuilding* building) {
        return !(IsDownOrUnbuilt(building) && (!IsVisitable(building) || building == workplace));
    });
    // An empty list must not reach the random choice. Returning true keeps Wander from running in
    // the same tick.
    if (buildings.count == 0) {
        slot.Enter(kStateWait);
        slot.SetTarget(nullptr);
        return true;
    }
    CBuilding* visit = buildings.items[Random(buildings.count)];
    if (ai.WalkTo(visit->CentreX(), visit->CentreY())) {
        slot.Enter(kStateWalking);
        slot.SetTarget(visit);
    } else {
        slot.Enter(kStateWait);
        slot.SetTarget(nullptr);
    }
    return true;
}

void CCivilianBehaviour::Wander(CCharacterAI& ai, AiSlot& slot) const {
    CCharacter& character = *ai.character;
    CDynArray<CBuilding*> buildings(8);
    CollectDestructibleBuildings(ai, character.GetOwner(), buildings);
    Filter(buildings, [](const CBuilding* building) { return !IsDownOrUnbuilt(building); });
    // The state stays at Decide, so the search is repeated the next time the slot runs.
    if (buildings.count == 0) return;
    switch (Random(3)) {
        case 0: {
            CBuilding* workplace = character.job;
            // The workplace is passed over if it was the previous target. If no spot can be taken,
            // the state does not change and the civilian decides again.
            if (workplace != nullptr && workplace != slot.previousTarget)
                WalkToWorkSpot(ai, slot, *workplace);
            break;
        }
        case 1: {
            CBuilding* workplace = character.job;
            Filter(buildings, [workplace](const CBuilding* b) { return IsVisitable(b) && b != workplace; });
            if (buildings.count == 0) return;
            CBuilding* visit = buildings.items[Random(buildings.count)];
            CWorldHost* host = FindWorldHost(app);
            CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
            // MoveToCell takes half cells, hence the conversion of the centre. A missing map
            // counts as a failed walk and leads to a wait.
            const bool moving =
                map != nullptr && character.MoveToCell(map->WorldToHalfCell(visit->CentreX()),
                                                       map->WorldToHalfCell(visit->CentreY()));
            slot.Enter(moving ? kStateWalking : kStateWait);
            slot.SetTarget(moving ? visit : nullptr);
            break;
        }
        default:
            slot.Enter(kStateWait);
            break;
    }
}

// --- States 1, 2 and 8 ---

void CCivilianBehaviour::Walking(CCharacterAI& ai, AiSlot& slot) const {
    // The target can vanish during the walk; then there is nothing to arrive at.
    if (slot.target == nullptr) {
        slot.Enter(kStateDecide);
        return;
    }
    if (ai.IsMoving()) return;
    CCharacter& character = *ai.character;
    CBuilding* workplace = character.job;
    if (workplace != nullptr && slot.target == workplace) {
        const BuildingType* type = workplace->GetType();
        const int32_t facing = type != nullptr ? type->workFacing : -1;
        // The distance is squared: one cell off diagonally is 1 + 1 = 2 and close enough, two
        // cells straight is 4 and too far.
        if (workplace->WorkSpotDistanceSq(&character) > kWorkSpotReachSq) {
            ai.goingToWork = false;
            // Work starts only when the building type gives a facing and the walk was meant for
            // work; otherwise arriving at the workplace leads to a wait.
            slot.Enter(kStateDecide);
        } else if (facing >= 0 && ai.goingToWork) {
            slot.Enter(kStateWorking);
            ai.workFacing = static_cast<int8_t>(facing);
        } else {
            slot.Enter(kStateWait);
        }
    } else {
        // At another building a civilian with a job pauses, while one without decides again at
        // once.
        slot.Enter(workplace != nullptr ? kStateWait : kStateDecide);
    }
    PlayIdle(ai);
}

void CCivilianBehaviour::Wait(CCharacterAI& ai, AiSlot& slot) const {
    PlayIdle(ai);
    CountTick(slot.params[0]);
    if (slot.params[0] < waitTime) return;
    slot.SetTarget(ai.character->job);
    slot.Enter(kStateDecide);
}

void CCivilianBehaviour::Working(CCharacterAI& ai, AiSlot& slot) const {
    // The flag has served its purpose on arrival; left set, it could turn a later stroll to the
    // workplace into work.
    ai.goingToWork = false;
    CountTick(slot.params[0]);
    // Losing the job ends the work at the next run, whatever time is left.
    if (ai.character->job != nullptr && slot.params[0] < workTime) {
        PlayWork(ai);
        return;
    }
    slot.Enter(kStateDecide);
    PlayIdle(ai);
}
