#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"

class CApplication;
class CMapBuilding;
class CWorldObject;

// What the characters' orders (fighting fires, reforming drunks, striking) ask of the screen on which the
// level is played, beyond the searches every controller uses. The screen lives in a folder above and
// implements this beside CCharacterAIHost.
class CActionHost {
public:
    // The player's finished Sheriff's Office or Church, or null.
    virtual CMapBuilding* FindSheriffsOffice() const = 0;
    virtual CMapBuilding* FindChurch() const = 0;
    // Each collection empties the screen's shared result list and fills it again: a result is valid only
    // until the next collection.
    virtual CDynArray<CWorldObject*>* CollectBurningBuildings(int32_t owner) = 0;
    virtual CDynArray<CWorldObject*>* CollectWells(int32_t owner) = 0;
    // The player bought the upgrade that makes the player's fighters hit harder.
    virtual bool IsCombatUpgradeBought() const = 0;

protected:
    ~CActionHost() = default;
};

// Null for a null application, one that is not the game's, while no level is open, or when the open
// level's screen does not offer it.
CActionHost* FindActionHost(CApplication* app);
