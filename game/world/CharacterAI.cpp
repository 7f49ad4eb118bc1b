/*
 * Decides what one character does, through a mode that puts its brain, an ordered action or a
 * reaction in charge. Update handles death first, then lets the behaviour in the active slot run,
 * and last checks flight and automatic attack on timers kept in the character. Orders release the
 * present work before they switch slots, because StopAction finds the building through the mode
 * and slot still active. Inactive slots keep their targets, so DropReferencesTo has to cover them
 * too. Serialize uses one field order for reading and writing and stores targets as indexes into
 * the map's lists.
 */
#include "game/world/CharacterAI.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Serializer.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/world/Behaviour.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAIHost.h"
#include "game/world/CivilianBehaviour.h"
#include "game/world/WorldHost.h"

namespace {

// Matches just these two spellings, case included: "DRUNK" would not count. A missing type or an
// empty name is never drunk.
bool NameIsDrunk(const CharacterType* type) {
    if (type == nullptr || type->displayName.IsEmpty()) return false;
    const char* name = type->displayName.CStr();
    return std::strcmp(name, "drunk") == 0 || std::strcmp(name, "Drunk") == 0;
}

// Releases a building whose builder stops working on it.
void ReleaseBuilding(CBuilding& building) {
    building.SetBuilder(nullptr);
    building.SetBuilderBusy(false);
    building.SetWorkStopped(false);
    building.SetNeedsBuilder(true);
    // Other states stay as they are; only a repair under way has to be turned back into a lasting
    // state, chosen from the health reached so far.
    if (building.GetState() != kBuildingRepairing) return;
    int32_t health = 0;
    building.GetHealth(&health);
    if (health < 1) {
        building.SetState(kBuildingDestroyed);
    } else if (health >= building.GetMaxHealth() * 256) {
        building.SetState(kBuildingIntact);
    } else {
        building.SetState(kBuildingDamaged);
    }
}

// Compares addresses only, so the object is not read. Answers -1 for null and for an object the
// list does not hold.
template <typename T>
int32_t IndexIn(const CDynArray<T*>& list, const CWorldObject* object) {
    if (object == nullptr) return -1;
    for (int32_t i = 0; i < list.count; ++i)
        if (list.items[i] == object) return i;
    return -1;
}

// The counterpart of IndexIn: an index below 0 or past the end gives null, which lets
// SerializeReference try a number against one list after the other.
template <typename T>
CWorldObject* ItemAt(const CDynArray<T*>& list, int32_t index) {
    return index >= 0 && index < list.count ? list.items[index] : nullptr;
}

}  // namespace

// A null owner is accepted: app is then null as well, and Update returns at once.
CCharacterAI::CCharacterAI(CCharacter* owner)
    : character(owner), app(owner != nullptr ? owner->app : nullptr) {}

CCharacterAIHost* CCharacterAI::Host() const {
    return FindCharacterAIHost(app);
}

// Null when the application has no world host or the host has no map; callers check before they
// use it.
CGameMap* CCharacterAI::Map() const {
    CWorldHost* host = FindWorldHost(app);
    return host != nullptr ? host->GetMap() : nullptr;
}

// --- Modes and slots ---

AiSlot& CCharacterAI::ActiveSlot() {
    // The reference belongs to the slot active now. After SwitchMode it has to be fetched again,
    // or a target would be set on the slot just left.
    if (mode == kAiModeAction) return actions[currentAction];
    if (mode == kAiModeReaction) return reactions[currentReaction];
    return base;
}

const AiSlot& CCharacterAI::ActiveSlot() const {
    if (mode == kAiModeAction) return actions[currentAction];
    if (mode == kAiModeReaction) return reactions[currentReaction];
    return base;
}

// For the base mode the index is the brain's state; for the other two modes it picks the slot,
// which starts at state 0. Targets are not cleared here.
void CCharacterAI::SwitchMode(int32_t newMode, int32_t index) {
    // Runs before the current indexes change, so the slot being left is among those cleared and a
    // later return to it does not find old timers.
    base.ClearParams();
    actions[currentAction].ClearParams();
    reactions[currentReaction].ClearParams();
    previousMode = mode;
    mode = static_cast<int8_t>(newMode);
    if (newMode == kAiModeBase) {
        available = true;
        busy = false;
        base.state = static_cast<int8_t>(index);
    } else if (newMode == kAiModeAction) {
        if (index < 0 || index >= kAiActionCount) return;
        if (actions[index].behaviour != nullptr) {
            currentAction = static_cast<int8_t>(index);
            // State 0 is the entry step of an action; IsApproachingTarget relies on this for a
            // fresh attack.
            actions[index].state = 0;
        } else if (index == kAiActionAwaitOrders) {
            // Without an await-orders action a finished order falls back to the brain.
            busy = false;
            available = true;
            mode = kAiModeBase;
            base.state = 0;
        }
    } else if (newMode == kAiModeReaction) {
        if (index < 0 || index >= kAiReactionCount) return;
        currentReaction = static_cast<int8_t>(index);
        reactions[index].state = 0;
    }
}

bool CCharacterAI::SetBaseBehaviour(CBehaviour* brain) {
    if (IsDrunk()) return true;
    base.behaviour = brain;
    base.state = 0;
    return false;
}

// --- Orders ---

bool CCharacterAI::Order(int32_t action, CWorldObject* target) {
    if (action < 0 || action >= kAiActionCount) return false;
    if (action != kAiActionAwaitOrders &&
        (actions[action].behaviour == nullptr || mode == kAiModeReaction || busy)) {
        return false;
    }
    // Must come before SwitchMode: it reads the old mode and slot to find the building being built
    // or repaired, which would otherwise stay claimed by this character.
    StopAction();
    goingToWork = false;
    switch (action) {
        case kAiActionBuild:
        case kAiActionRepair:
        case kAiActionArrest:
        case kAiActionFightFire:
            // The switch comes first so that ActiveSlot is already the slot of the new action when
            // the target is stored.
            SwitchMode(kAiModeAction, action);
            ActiveSlot().SetTarget(target);
            break;
        case kAiActionMove:
            // A move keeps no target in its slot; the object only supplies the destination at this
            // moment.
            GoTo(target);
            SwitchMode(kAiModeAction, action);
            break;
        case kAiActionAttack:
        case kAiActionReform:
            SwitchMode(kAiModeAction, action);
            ActiveSlot().SetTarget(target);
            GoTo(target);
            break;
        case kAiActionAwaitOrders:
            SwitchMode(kAiModeAction, action);
            break;
        default:
            // A pick-up only stops what the character did; MoveToPickUp starts it.
            break;
    }
    // True means the order was taken. Whether GoTo found a path is not reported.
    return true;
}

bool CCharacterAI::MoveTo(int32_t x, int32_t y) {
    if (mode == kAiModeReaction || busy || actions[kAiActionMove].behaviour == nullptr) return false;
    goingToWork = false;
    StopAction();
    // Clamped, so a point beyond the map's edge leads to the nearest half cell on the map.
    MoveToPixel(x, y, true);
    SwitchMode(kAiModeAction, kAiActionMove);
    return true;
}

void CCharacterAI::MoveToPickUp(int32_t x, int32_t y) {
    StopAction();
    // Sets the walk going as an ordinary move; the switch after it then hands the walking
    // character to the pick-up slot.
    MoveTo(x, y);
    SwitchMode(kAiModeAction, kAiActionPickup);
}

// Turns pixels into half cells, two to a map cell each way, and starts the walk there.
bool CCharacterAI::MoveToPixel(int32_t x, int32_t y, bool clamp) {
    CGameMap* map = Map();
    if (map == nullptr || character == nullptr) return false;
    int32_t column = map->WorldToHalfCell(x);
    int32_t row = map->WorldToHalfCell(y);
    if (clamp) {
        // With 50 columns the valid half cells are 0 to 99, so 120 becomes 99. The inner max keeps
        // the upper bound from dropping below 0 on an empty map, which std::clamp does not allow.
        column = std::clamp(column, 0, std::max(0, 2 * map->columns - 1));
        row = std::clamp(row, 0, std::max(0, 2 * map->rows - 1));
    }
    return character->MoveToCell(column, row);
}

bool CCharacterAI::GoTo(CWorldObject* object) {
    if (object == nullptr || character == nullptr) return false;
    // Uses where the character stands now; this call does not follow one that moves on.
    if (object->IsCharacter()) return MoveToPixel(object->CentreX(), object->CentreY(), false);
    if (!object->IsBuilding()) return false;
    CCharacterAIHost* host = Host();
    if (host == nullptr) return false;
    const Vec2 anchor = host->GetObjectAnchor(object);
    return MoveToPixel(anchor.x, anchor.y, false);
}

bool CCharacterAI::WalkTo(int32_t x, int32_t y) {
    goingToWork = false;
    return MoveToPixel(x, y, false);
}

void CCharacterAI::StopMoving() {
    if (character != nullptr) character->StopMoving();
}

bool CCharacterAI::IsMoving() const {
    return character != nullptr && character->IsMoving();
}

// Leaves the mode and the slot's target alone, so callers switch afterwards. The cast gives null
// for a missing target or one that is no building, and then only goingToWork is cleared.
void CCharacterAI::StopAction() {
    if (mode == kAiModeAction && (currentAction == kAiActionBuild || currentAction == kAiActionRepair)) {
        if (auto* building = dynamic_cast<CBuilding*>(actions[currentAction].target))
            ReleaseBuilding(*building);
    }
    goingToWork = false;
}

void CCharacterAI::StartBeingReformed(CWorldObject* reformer) {
    // The reformer has to go into the reaction's slot, hence the switch before SetTarget.
    SwitchMode(kAiModeReaction, kAiReactionBeingReformed);
    ActiveSlot().SetTarget(reformer);
    GoTo(reformer);
}

void CCharacterAI::StartMovingIn() {
    // Called while the old action is still active, so that a building under work is released
    // before the reaction takes over.
    StopAction();
    SwitchMode(kAiModeReaction, kAiReactionMoveIn);
}

// --- The tick ---

void CCharacterAI::Update() {
    if (character == nullptr) return;
    int32_t health = 0;
    character->GetHealth(&health);
    // Without the IsDead test each tick would enter the death reaction anew at state 0, and its
    // behaviour could never get past its first step.
    if (health < 1 && !IsDead()) {
        // A builder killed on his way lets go of the site he had claimed, or nobody else would build it.
        StopAction();
        SwitchMode(kAiModeReaction, kAiReactionDead);
        return;
    }
    AiSlot& slot = ActiveSlot();
    // The behaviour may switch modes or change the character during this call, so what follows
    // asks the controller again instead of relying on the slot taken above.
    if (slot.behaviour != nullptr) slot.behaviour->Dispatch(*this, slot);
    if (IsDead() || skipRestOfTick) return;
    // Flight comes before attack: a character that has just started to run does not also look for
    // a target in the same tick.
    if (CheckFlee()) return;
    CheckAutoAttack();
}

// Counts down one a tick and checks at 0. From 15, fifteen calls only count and the sixteenth
// checks.
bool CCharacterAI::CheckFlee() {
    if (character->fleeTimer > 0) {
        --character->fleeTimer;
        return false;
    }
    character->fleeTimer = static_cast<int16_t>(character->fleeTimer + kFleeCheckInterval);
    // Switching again would put a flight under way back to state 0.
    if (IsFleeing()) return false;
    if (ShouldFlee()) {
        // A builder or mender who runs lets go of the building he was on his way to: left claimed, a site
        // would wait for him for good and no other builder would take it.
        const bool onABuilding =
            mode == kAiModeAction && (currentAction == kAiActionBuild || currentAction == kAiActionRepair);
        // A builder already inside keeps his claim on the building.
        if (onABuilding && !IsInside()) StopAction();
        SwitchMode(kAiModeReaction, kAiReactionFlee);
        return true;
    }
    // Reached only when a check found no reason to run, so this holds the centre of the last place
    // where the character was calm, and is not overwritten during flight.
    character->calmPos =
        Vec2{character->bounds.x + character->bounds.w / 2, character->bounds.y + character->bounds.h / 2};
    return false;
}

// Works like the flee timer: from 12, twelve calls count down and the thirteenth looks for a
// target.
void CCharacterAI::CheckAutoAttack() {
    if (character->autoAttackTimer > 0) {
        --character->autoAttackTimer;
        return;
    }
    character->autoAttackTimer = static_cast<int16_t>(character->autoAttackTimer + kAutoAttackInterval);
    const CharacterType* type = character->type;
    // IsBusy leaves only characters led by their brain or awaiting orders. Prey needs its own test
    // because IsCombatant counts it in.
    if (IsBusy() || !IsCombatant() || (type != nullptr && type->isPrey != 0) || IsAttacking()) return;
    CWorldObject* target = PickAutoAttackTarget();
    if (target == nullptr) return;
    CCharacterAIHost* host = Host();
    // The cooldown lives in the host, not in the character, so one character's attack also holds
    // back others that share the host.
    if (host == nullptr || host->GetAiCooldown() > 0) return;
    host->SetAiCooldown(static_cast<int16_t>(host->GetAiCooldown() + kAutoAttackCooldown));
    Order(kAiActionAttack, target);
}

// Prefers an enemy in the character's own range and otherwise borrows the target of a fighting
// ally. An own enemy that fails the tests below gives null; the ally is not asked then.
CWorldObject* CCharacterAI::PickAutoAttackTarget() const {
    CCharacterAIHost* host = Host();
    if (host == nullptr) return nullptr;
    CWorldObject* target = host->FindEnemyInRange(character);
    if (target == nullptr) {
        auto* ally = dynamic_cast<CCharacter*>(host->FindFightingAlly(character));
        if (ally != nullptr && ally->ai != nullptr) target = ally->ai->GetTarget();
    }
    if (target == nullptr) return nullptr;
    if (auto* other = dynamic_cast<CCharacter*>(target)) {
        // A character in its death reaction, or prey, is no target, even when an ally is after it.
        if (other->ai != nullptr && other->ai->IsDead()) return nullptr;
        if (other->type != nullptr && other->type->isPrey != 0) return nullptr;
    }
    int32_t health = 0;
    target->GetHealth(&health);
    return health < 1 ? nullptr : target;
}

// Goes through inactive slots as well, since switching modes leaves their targets in place and a
// later switch or save would meet a pointer to a deleted object.
void CCharacterAI::DropReferencesTo(const CWorldObject* object) {
    if (object == nullptr) return;
    auto forget = [object](AiSlot& slot) {
        if (slot.target == object) slot.target = nullptr;
        if (slot.previousTarget == object) slot.previousTarget = nullptr;
    };
    forget(base);
    for (AiSlot& slot : actions)
        forget(slot);
    for (AiSlot& slot : reactions)
        forget(slot);
}

// --- Queries ---

bool CCharacterAI::HasAction(int32_t action) const {
    return action >= 0 && action < kAiActionCount && actions[action].behaviour != nullptr;
}

bool CCharacterAI::IsDrunk() const {
    // Either sign is enough: the brain in the base slot or the name of the type. The name works
    // even before a brain has been assigned.
    if (base.behaviour != nullptr && base.behaviour->GetTypeId() == CBehaviour::kTypeDrunk) return true;
    return character != nullptr && NameIsDrunk(character->type);
}

// Prey counts as a combatant even without an attack action, which makes ShouldFlee turn it down.
bool CCharacterAI::IsCombatant() const {
    if (IsSubjectOfReform() || IsDead()) return false;
    const bool prey = character != nullptr && character->type != nullptr && character->type->isPrey != 0;
    return HasAction(kAiActionAttack) || prey;
}

bool CCharacterAI::CanAttack() const {
    return HasAction(kAiActionAttack) && !IsDead();
}

bool CCharacterAI::CanPickUp() const {
    return !IsSubjectOfReform() && HasAction(kAiActionPickup) && !IsDead();
}

bool CCharacterAI::CanReform() const {
    return !IsSubjectOfReform() && HasAction(kAiActionReform) && !IsDead();
}

bool CCharacterAI::IsApproachingTarget() const {
    // State 0 is where SwitchMode starts the attack, so this holds from the order until the
    // behaviour moves to another state.
    return IsAttacking() && actions[kAiActionAttack].behaviour != nullptr &&
           actions[kAiActionAttack].state == 0;
}

bool CCharacterAI::IsAwaitingOrders() const {
    return HasAction(kAiActionAwaitOrders) && InAction(kAiActionAwaitOrders);
}

bool CCharacterAI::IsAttackingPlayer() const {
    // In the attack action the active slot is the attack slot, so this is its victim, or null once
    // that object has been dropped.
    const CWorldObject* target = GetTarget();
    return IsAttacking() && target != nullptr && target->GetOwner() == kOwnerPlayer;
}

bool CCharacterAI::IsAtWork() const {
    if (mode != kAiModeBase || base.behaviour == nullptr) return false;
    // State numbers belong to each behaviour, so the brain's type has to be known before the state
    // is compared with a civilian's.
    if (base.behaviour->GetTypeId() != CBehaviour::kTypeCivilian) return false;
    return base.state == CCivilianBehaviour::kStateWorking || goingToWork;
}

// Tells whether a reaction or a real order is active. The busy field is separate and marks a
// builder locked inside a building.
bool CCharacterAI::IsBusy() const {
    return mode == kAiModeReaction || (mode == kAiModeAction && currentAction != kAiActionAwaitOrders);
}

bool CCharacterAI::IsIdleWorker() const {
    // IsBusy lets awaiting orders pass, so a worker is free under its brain or while it waits,
    // provided it is marked available.
    if (!HasAction(kAiActionBuild) || mode == kAiModeReaction || IsBusy() || !available) return false;
    return mode == kAiModeBase || IsAwaitingOrders();
}

bool CCharacterAI::ShouldFlee() const {
    // Cheap tests first; the host searches for an enemy only for a character that is no combatant
    // and whose type may flee.
    if (IsCombatant() || character == nullptr || character->type == nullptr) return false;
    if (character->type->mayFlee == 0) return false;
    CCharacterAIHost* host = Host();
    return host != nullptr && host->FindEnemyInRange(character) != nullptr;
}

// --- Saving ---

bool CCharacterAI::Serialize(Serializer& serializer) {
    serializer.Char(&workFacing);
    serializer.Char(&mode);
    serializer.Char(&previousMode);
    serializer.Char(&currentAction);
    serializer.Char(&currentReaction);
    serializer.Bool(&busy);
    serializer.Bool(&available);
    if (!serializer.ok) return false;
    // Indexes outside the slot tables would point past them.
    if (!serializer.writing) {
        const bool modesValid = mode >= kAiModeBase && mode <= kAiModeReaction &&
                                previousMode >= kAiModeBase && previousMode <= kAiModeReaction;
        const bool indexesValid = currentAction >= 0 && currentAction < kAiActionCount &&
                                  currentReaction >= 0 && currentReaction < kAiReactionCount;
        if (!modesValid || !indexesValid) return false;
    }
    // Every slot's targets are written as indexes into the map's lists; the map is found once for all.
    CGameMap* map = Map();
    if (map == nullptr) return false;
    // Taken after the mode and indexes are read and checked, because ActiveSlot indexes the tables
    // with them. Reader and writer thus agree on which slot carries params.
    const AiSlot* active = &ActiveSlot();
    if (!SerializeSlot(serializer, *map, base, active == &base)) return false;
    // Slots without a behaviour take no space in the record.
    for (AiSlot& slot : actions) {
        if (slot.behaviour != nullptr && !SerializeSlot(serializer, *map, slot, active == &slot))
            return false;
    }
    for (AiSlot& slot : reactions) {
        if (slot.behaviour != nullptr && !SerializeSlot(serializer, *map, slot, active == &slot))
            return false;
    }
    return serializer.ok;
}

bool CCharacterAI::SerializeSlot(Serializer& serializer, const CGameMap& map, AiSlot& slot, bool active) {
    serializer.Char(&slot.state);
    serializer.Char(&slot.previousState);
    // Only the active slot's params are stored; on a read the other slots keep the params they
    // had.
    if (active) {
        for (int32_t& param : slot.params)
            serializer.Int(&param);
    }
    if (!serializer.ok) return false;
    // A state the slot's behaviour has no handler for is never dispatched: the read is refused. The previous
    // state is only kept (a type change may leave one of the former brain's states there), and an empty slot
    // (the windbourne brain) is never run.
    const CBehaviour* behaviour = slot.behaviour;
    if (!serializer.writing && behaviour != nullptr && !behaviour->HasState(slot.state)) return false;
    // The handlers count on from the timers and fades read (a timer a tick at a time), so a value outside
    // their bounds is a damaged record, refused before a count runs past the integer's range.
    if (!serializer.writing && active && behaviour != nullptr && !behaviour->ParamsInBounds(slot))
        return false;
    return SerializeReference(serializer, map, slot.target) &&
           SerializeReference(serializer, map, slot.previousTarget);
}

// One number covers both lists: building 12 is 12, character 7 is 1007, none is -1. The lists must
// be filled in the same order as at the save before this reads.
bool CCharacterAI::SerializeReference(Serializer& serializer, const CGameMap& map, CWorldObject*& object) {
    int16_t reference = -1;
    if (serializer.writing) {
        // An object the lists no longer hold (not found) is written as none.
        const int32_t building = IndexIn(map.buildings, object);
        const int32_t other = building < 0 ? IndexIn(map.characters, object) : -1;
        if (building >= 0 && building <= INT16_MAX) {
            reference = static_cast<int16_t>(building);
        } else if (other >= 0 && other <= INT16_MAX - kCharacterReferenceBase) {
            reference = static_cast<int16_t>(kCharacterReferenceBase + other);
        }
        serializer.Short(&reference);
        return serializer.ok;
    }
    serializer.Short(&reference);
    if (!serializer.ok) return false;
    if (reference == -1) {
        object = nullptr;
        return true;
    }
    object = ItemAt(map.buildings, reference);
    // With 40 buildings, 1007 is past their list and gives character 7, while 500 becomes -500
    // here, finds nothing and fails the read.
    if (object == nullptr) object = ItemAt(map.characters, reference - kCharacterReferenceBase);
    return object != nullptr;
}
