#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "game/scenario/StartCondition.h"

// The start-condition kinds, by the kind code the scripts pass to CTask::AddCondition. The kinds are small
// and share one pair of files.

// 1: a named character or task unit exists, or without a name the player has a character of the type.
class CObjectExistsCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    int32_t unitType = -1;
    const char* name = nullptr;
};

// 3: a building of the type stands, of any owner.
class CBuildingStandsCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    int32_t buildingType = -1;
};

// 4: the HUD follows a building of the type, or of the name; the selection is then taken away.
class CSelectedCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    int32_t buildingType = -1;
    CHeapString name;
};

// 5: the goodie has been found; a name that is not a goodie holds at once.
class CGoodieFoundCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    const char* name = nullptr;
    uint8_t goodie = 255;
};

// 6: a character of the owner, or the named character, stands in the zone.
class CInZoneCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    void OnObjectRemoved(CWorldObject* object) override;
    const char* name = nullptr;
    int32_t owner = -1;
    const char* zone = nullptr;
    CWorldObject* cachedObject = nullptr;
};

// 8: the town holds the amount (resource 4: the player's population).
class CResourceCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    int32_t resource = -1;
    int32_t amount = 0;
};

// 9: the player has more standing buildings of the type than when the condition was first asked.
class CBuildingCountCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    int32_t buildingType = -1;
    int32_t firstCount = -1;
};

// 10: as 9, counting only the player's intact buildings.
class CIntactBuildingCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    int8_t buildingType = -1;
    int32_t firstCount = -1;
};

// 11: the named character is dead or the named building destroyed; without a name a building of the type
// is destroyed.
class CDestroyedCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    CHeapString name;
    int8_t buildingType = -1;
};

// 12: the named character works in a building of the type.
class CEmployedCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    CHeapString name;
    int8_t buildingType = -1;
};

// 13: the named character has no work.
class CJoblessCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    CHeapString name;
};

// 14: at least count characters of the owner died in this level.
class CCasualtiesCondition final : public CTaskCondition {
public:
    bool IsMet() override;
    int32_t extra = -1;
    int32_t owner = -1;
    int32_t count = 0;
};
