#pragma once

#include <string>

#include "game/map/MapBuilding.h"

// A building as a level file records it: type, place, owner, health, names. It binds the game's own
// building types, so footprints and health limits are the game's.
class CToolBuilding final : public CMapBuilding {
public:
    using CMapBuilding::CMapBuilding;

    const BuildingType* GetType() const override { return type; }
    int32_t GetState() const override { return state; }
    void ReleaseEntryPoint(CWorldObject* /*character*/) override {}
    bool SetType(int32_t typeIdHash) override;
    void SetState(int32_t newState) override { state = newState; }
    void Place(int32_t x, int32_t y, const char* name) override;
    const char* GetScriptName() const override { return scriptName.c_str(); }
    // The tools never draw.
    void DrawOverlays(CSurface* /*surface*/, int32_t /*originX*/, int32_t /*originY*/,
                      const Rect& /*clip*/) override {}
    void ResetDrawnFlag() override {}

    const BuildingType* type = nullptr;
    int32_t state = kBuildingIntact;
    std::string scriptName;
};
