#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"
#include "game/map/WorldObject.h"

class CMapBuilding;
class CSurface;
struct CharacterType;

// What the map asks of a character, an animal or a task unit. The character object and its AI live in the
// library above the map and derive from this.
class CMapCharacter : public CWorldObject {
public:
    using CWorldObject::CWorldObject;

    int32_t GetKind() const override { return kKindCharacter; }
    // Null until the character is bound to its type (task units never are).
    virtual const CharacterType* GetType() const = 0;
    // Binds the type with that id hash and its sprite sets; false when no type has it.
    virtual bool SetType(int32_t typeIdHash) = 0;
    // Keeps the id hash without binding a type, as task units do.
    virtual void SetTypeId(int32_t typeIdHash) = 0;
    // The id hash of the bound type, or the one kept by SetTypeId.
    virtual int32_t GetTypeId() const = 0;
    // The name scripts find the character by; null for none.
    virtual void SetScriptName(const char* name) = 0;
    // Null or empty for none.
    virtual const char* GetScriptName() const = 0;
    // A character that scripts direct: its AI starts from the first brain of the level's behaviour table.
    virtual void StartScriptedBehaviour() = 0;
    virtual void SetRestingPosition(const Vec2& position) = 0;
    virtual CMapBuilding* GetJob() const = 0;
    virtual void LeaveJob() = 0;
    virtual void LeaveHome() = 0;
    // Ends the order the character is carrying out, letting go of the building it was to build or mend.
    virtual void DropOrder() {}
    // Set once the character has died or left.
    virtual bool IsDead() const = 0;
    // The object the character's AI works on; null without an AI or a target.
    virtual CWorldObject* GetTarget() const = 0;
    // Without an AI nothing happens.
    virtual void SetTarget(CWorldObject* target) = 0;
    // The object is about to be deleted: every reference the character or its AI keeps to it is dropped.
    virtual void DropReferencesTo(const CWorldObject* /*object*/) {}
    virtual bool IsAttackingPlayer() const = 0;

    // The type's index, -1 without a type.
    int32_t GetTypeIndex() const;

    // What the map's status icons ask; a character of the map's own has no home or job to want, no hunger
    // and no AI at work.
    virtual CMapBuilding* GetHome() const { return nullptr; }
    // Its type moves into houses.
    virtual bool SeeksHome() const { return false; }
    // Its type takes jobs.
    virtual bool SeeksJob() const { return false; }
    virtual bool IsHungry() const { return false; }
    virtual bool IsPickingUp() const { return false; }
    virtual bool IsAttacking() const { return false; }

    // Set once the character is drawn in a frame; the map clears it as each frame begins.
    bool drawn = false;
    // Drawn by the character above itself, and under and around it; frames of the level's sprite sets that
    // the map picks each frame, or null; not owned.
    CSurface* statusIcon = nullptr;
    CSurface* selectionImages[2] = {};
};
