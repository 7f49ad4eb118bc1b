#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class CApplication;
class CBehaviourTable;
class CMapBuilding;
class CMapCharacter;
class CWorldObject;

// What the characters' AI controllers and their behaviours ask of the screen on which the level is played:
// the level's behaviour table, the searches over the world, housing and jobs, and the two counters that all
// controllers share. The screen lives in a folder above and implements this beside CWorldHost.
class CCharacterAIHost {
public:
    // Null until the level has made it.
    virtual CBehaviourTable* GetBehaviourTable() = 0;
    // The first other character of another non-zero side whose controller fights and lives and whose type's
    // threat reaches the character; null for a character of side 0.
    virtual CMapCharacter* FindEnemyInRange(const CMapCharacter* character) = 0;
    // The first other character of the same non-zero side that fights a character within its own threat
    // radius of this one.
    virtual CMapCharacter* FindFightingAlly(const CMapCharacter* character) = 0;
    // Each collection empties the shared result list and fills it again: a result is valid only until the
    // next collection. Scenery is never listed.
    virtual CDynArray<CWorldObject*>* CollectBuildingsInRect(const Rect& rect) = 0;
    virtual CDynArray<CWorldObject*>* CollectBuildingsOfOwner(int32_t owner) = 0;
    // The player's finished saloon, or null.
    virtual CMapBuilding* FindSaloon() const = 0;
    virtual void CountDrunk() = 0;
    virtual void CountDrunkReformed() = 0;
    // True when the character now lives (works) there.
    virtual bool HouseCharacter(CMapBuilding* building, CMapCharacter* character) = 0;
    virtual bool EmployCharacter(CMapBuilding* building, CMapCharacter* character, bool forced) = 0;
    // The world pixel a character walks to when it goes to the building; (0, 0) for null.
    virtual Vec2 GetObjectAnchor(const CWorldObject* building) = 0;
    // Limits automatic attack orders to one every few frames in the whole world.
    virtual int16_t GetAiCooldown() const = 0;
    virtual void SetAiCooldown(int16_t value) = 0;
    // The building index the last walking-about settler chose, -1 at the start of a level.
    virtual int16_t GetAiMarker() const = 0;
    virtual void SetAiMarker(int16_t value) = 0;

protected:
    ~CCharacterAIHost() = default;
};

// Null for a null application, one that is not the game's, while no level is open, or when the open
// level's screen does not offer it.
CCharacterAIHost* FindCharacterAIHost(CApplication* app);
