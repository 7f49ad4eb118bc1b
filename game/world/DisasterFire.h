#pragma once

#include <cstdint>

#include "game/world/Disaster.h"

class CBuilding;

// Sets one of the player's flammable buildings alight; the flames grow, damage and spread to the player's
// buildings around until none burns.
class CFire final : public CDisaster {
public:
    using CDisaster::CDisaster;

    // False when the player has nothing that burns.
    bool Start() override;
    void Tick() override;

private:
    CBuilding* PlayerBuildingAt(int32_t index) const;
    static void Ignite(CBuilding* building);
    void Burn(CBuilding* building);
    void Spread(const CBuilding* building);
};
