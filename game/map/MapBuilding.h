#pragma once

#include <cstdint>

#include "game/map/WorldObject.h"

struct BuildingType;

// Building states.
inline constexpr int32_t kBuildingIntact = 0;
inline constexpr int32_t kBuildingDamaged = 1;
inline constexpr int32_t kBuildingRepairing = 2;
inline constexpr int32_t kBuildingDestroyed = 3;
inline constexpr int32_t kBuildingUnderConstruction = 4;

// What the map asks of a building. The building object itself lives in the library above the map and
// derives from this.
class CMapBuilding : public CWorldObject {
public:
    using CWorldObject::CWorldObject;

    int32_t GetKind() const override { return kKindBuilding; }
    // Null until the building is bound to its type.
    virtual const BuildingType* GetType() const = 0;
    virtual int32_t GetState() const = 0;
    // Frees every entry point of the building that the character holds.
    virtual void ReleaseEntryPoint(CWorldObject* character) = 0;
    // Binds the type whose key has that hash; false when the type cannot be bound. A hash that names no type
    // leaves the building untyped and answers true.
    virtual bool SetType(int32_t typeIdHash) = 0;
    virtual void SetState(int32_t state) = 0;
    // Puts the top-left of the bounds on the world pixel and keeps the name scripts find the building by
    // (null for none).
    virtual void Place(int32_t x, int32_t y, const char* scriptName) = 0;
    // Null or empty for none.
    virtual const char* GetScriptName() const = 0;
    // The second pass of drawing, once per frame; origin is the world pixel drawn at the surface's top-left.
    virtual void DrawOverlays(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) = 0;
    // The building draws once per cached cell image: the map resets the flag before it renders one.
    virtual void ResetDrawnFlag() = 0;

    // The type's index, -1 without a type.
    int32_t GetTypeIndex() const;
    // Standing: neither destroyed nor under construction.
    bool IsStanding() const;
};
