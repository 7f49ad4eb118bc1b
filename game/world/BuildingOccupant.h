#pragma once

#include <cstdint>

#include "game/map/MapCharacter.h"

class CBuilding;

// What a building asks of the characters that live, work or build in it, and what the economy asks of
// their upkeep. The character object derives from this; until it exists no character answers, and the
// buildings' lists of residents and workers stay as the saved games and the tests fill them.
class CBuildingOccupant : public CMapCharacter {
public:
    using CMapCharacter::CMapCharacter;

    // The job pointer only: the building empties its own worker list.
    virtual void ClearJob() = 0;
    // Leaves its home, which is being destroyed, and becomes a plain settler again.
    virtual void BecomeSettler() = 0;
    // The character's AI is still at work at that building.
    virtual bool IsWorkingAt(const CBuilding* building) const = 0;
    // An idle worker whose AI can build.
    virtual bool IsIdleBuilder() const = 0;
    // Orders the character's AI to build or repair the building; false when the AI refused the order.
    virtual bool OrderToBuild(CBuilding* building) = 0;
    virtual int32_t GetFoodUpkeep() const = 0;
    virtual int32_t GetGoldUpkeep() const = 0;
};
