#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/Vec2.h"
#include "game/world/Disaster.h"

class CMapBuilding;

// Launches a raiding party at its first tick and ends.
class CBanditRaid final : public CDisaster {
public:
    using CDisaster::CDisaster;

    // Attempts per raider at finding a free half-cell around a spawn point before the party stays smaller.
    static constexpr int32_t kSpawnAttemptsPerRaider = 64;

    bool Start() override;
    void Tick() override;

    // Puts count raiders on the map, at the spawn point (world pixels) or, with -1, on a free stretch of an
    // edge, under the first owner number from 2 up that has no characters, and sends them against the
    // target. Until the raiders have brains they only carry the target.
    void LaunchRaid(int32_t count, CMapBuilding* target, int32_t x, int32_t y);

private:
    CMapBuilding* PickTarget() const;
    int32_t RaiderOwner() const;
    // Free half-cells reached by a random walk from the spawn point.
    void CollectAroundPoint(int32_t count, int32_t x, int32_t y, CDynArray<Vec2>& out) const;
};
