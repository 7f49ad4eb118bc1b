#pragma once

#include <cstdint>

#include "game/world/AiSlot.h"

class CApplication;
class CCharacter;
class CCharacterAIHost;
class CGameMap;
class CWorldObject;
struct Serializer;

// The controller that decides, tick by tick, what one character does. It holds a slot for the character's
// brain, nine for actions it is ordered to do and eight for reactions to what happens to it; exactly one is
// active, and the shared behaviour in that slot runs one step a tick on the slot's state. Around that it
// takes orders, walks to points and objects, checks on its own timers whether to flee or attack, and saves
// and reads back its state.
//
// The character owns its controller. Behaviours are shared and owned by the level's behaviour table; slot
// targets are weak references that the map drops when it deletes an object (DropReferencesTo).
class CCharacterAI {
public:
    // The world's automatic attack orders are at least this many frames apart.
    static constexpr int16_t kAutoAttackCooldown = 5;
    static constexpr int16_t kFleeCheckInterval = 15;
    static constexpr int16_t kAutoAttackInterval = 12;
    // Saved references to characters are this plus the character's index.
    static constexpr int16_t kCharacterReferenceBase = 1000;

    explicit CCharacterAI(CCharacter* owner);
    CCharacterAI(const CCharacterAI&) = delete;
    CCharacterAI& operator=(const CCharacterAI&) = delete;

    // --- Modes and slots ------------------------------------------------------------------------------
    // Clears the params of the base, current action and current reaction slots, then makes the slot of that
    // index in the mode the active one at state 0.
    void SwitchMode(int32_t newMode, int32_t index);
    AiSlot& ActiveSlot();
    const AiSlot& ActiveSlot() const;
    CWorldObject* GetTarget() const { return ActiveSlot().target; }
    void SetTarget(CWorldObject* object) { ActiveSlot().SetTarget(object); }
    int32_t GetState() const { return ActiveSlot().state; }
    // Unless the brain is the drunk's: puts the brain into the base slot at state 0. Answers IsDrunk.
    bool SetBaseBehaviour(CBehaviour* brain);

    // --- Orders ---------------------------------------------------------------------------------------
    // False when refused: the action is missing, or (for any action but await orders) the controller is in
    // a reaction or its character is busy building.
    bool Order(int32_t action, CWorldObject* target);
    // Pixels; false when refused.
    bool MoveTo(int32_t x, int32_t y);
    void MoveToPickUp(int32_t x, int32_t y);
    // Walks to the object's centre (a character) or anchor (a building); false for anything else or when no
    // path is found.
    bool GoTo(CWorldObject* object);
    // Pixels, not clamped; false when no path is found.
    bool WalkTo(int32_t x, int32_t y);
    void StopMoving();
    bool IsMoving() const;
    bool HasArrived() const { return !IsMoving(); }
    // Ends a build or repair: the building looks for a builder again.
    void StopAction();
    void StartBeingReformed(CWorldObject* reformer);
    void StartMovingIn();

    // --- The tick and saving --------------------------------------------------------------------------
    void Update();
    // The behaviours must be assigned before a read, so that the same slots are read as were written.
    // Saved modes and indexes outside their tables, a slot state its behaviour has no handler for, and
    // references to objects the map does not hold, fail the read.
    bool Serialize(Serializer& serializer);
    // Forgets every reference to an object that is about to be deleted.
    void DropReferencesTo(const CWorldObject* object);

    // --- Queries --------------------------------------------------------------------------------------
    bool IsDrunk() const;
    bool IsCombatant() const;
    bool CanAttack() const;
    bool CanPickUp() const;
    bool CanReform() const;
    bool CanBuild() const { return HasAction(kAiActionBuild); }
    bool CanFightFire() const { return HasAction(kAiActionFightFire); }
    bool IsAttacking() const { return InAction(kAiActionAttack); }
    bool IsApproachingTarget() const;
    bool IsPickingUp() const { return InAction(kAiActionPickup); }
    bool IsReforming() const { return InAction(kAiActionReform); }
    bool IsBuildingAction() const { return InAction(kAiActionBuild); }
    bool IsAwaitingOrders() const;
    bool IsAttackingPlayer() const;
    bool IsAtWork() const;
    bool IsDead() const { return InReaction(kAiReactionDead); }
    bool IsFleeing() const { return InReaction(kAiReactionFlee); }
    bool IsInReaction() const { return mode == kAiModeReaction; }
    bool IsInside() const { return inside == 1; }
    bool IsBusy() const;
    bool IsIdleWorker() const;
    bool ShouldFlee() const;
    bool HasAction(int32_t action) const;

    // --- State, in the order of the controller's description ------------------------------------------
    AiSlot base;
    AiSlot actions[kAiActionCount];
    AiSlot reactions[kAiReactionCount];
    int8_t workFacing = 3;
    int8_t mode = kAiModeBase;
    int8_t previousMode = kAiModeBase;
    int8_t currentAction = 0;
    int8_t currentReaction = 0;
    // 0-7, by the brain's name; not saved.
    int8_t brainKind = 0;
    // 1 while the character is inside a building as its builder.
    uint8_t inside = 0;
    // A behaviour took the character off the map or changed its type this tick.
    bool skipRestOfTick = false;
    // Locked inside a building as its builder: only await orders is taken.
    bool busy = false;
    // A civilian walks to, or stands at, its work spot.
    bool goingToWork = false;
    // Not owned.
    CCharacter* character = nullptr;
    // May be picked as a builder or sent to pick something up.
    bool available = true;
    CApplication* app = nullptr;

private:
    bool InAction(int32_t action) const { return mode == kAiModeAction && currentAction == action; }
    bool InReaction(int32_t reaction) const { return mode == kAiModeReaction && currentReaction == reaction; }
    bool IsSubjectOfReform() const {
        return InReaction(kAiReactionBeingReformed) || InReaction(kAiReactionReformed);
    }
    CCharacterAIHost* Host() const;
    CGameMap* Map() const;
    bool MoveToPixel(int32_t x, int32_t y, bool clamp);
    // True when the character took flight, which ends its tick.
    bool CheckFlee();
    void CheckAutoAttack();
    CWorldObject* PickAutoAttackTarget() const;
    bool SerializeSlot(Serializer& serializer, const CGameMap& map, AiSlot& slot, bool active);
    bool SerializeReference(Serializer& serializer, const CGameMap& map, CWorldObject*& object);
};
