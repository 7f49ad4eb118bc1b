/*
 * Lights one player building and lets the fire live on in the buildings themselves: the burning
 * flag and the three tick counters belong to CBuilding, so this class adds nothing to the saved
 * record. Each tick burns the lit buildings, looks for any still alight, and ends the disaster
 * when there is none or the duration has run out.
 */
#include "game/world/DisasterFire.h"

#include "game/common/BuildingType.h"
#include "game/common/DisasterDefinition.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/world/Building.h"

bool CFire::Start() {
    if (!CDisaster::Start()) return false;
    auto* building = dynamic_cast<CBuilding*>(map->PickRandomPlayerBuilding(true));
    if (building == nullptr) return false;
    Ignite(building);
    return true;
}

void CFire::Ignite(CBuilding* building) {
    const BuildingType* type = building->GetType();
    // Spread passes in every unlit neighbour, so this check is what keeps the fire off types that
    // don't burn.
    if (type != nullptr && type->flammable != 0) building->SetOnFire(true);
}

void CFire::Tick() {
    for (int32_t i = 0; i < map->buildings.count; ++i) {
        CBuilding* building = PlayerBuildingAt(i);
        if (building != nullptr && building->burning) Burn(building);
    }
    // Counted after the pass: a spread may light a building the pass had already gone by.
    bool anyBurning = false;
    for (int32_t i = 0; i < map->buildings.count && !anyBurning; ++i) {
        const CBuilding* building = PlayerBuildingAt(i);
        anyBurning = building != nullptr && building->burning;
    }
    if (!anyBurning) End();
    // May follow the End above in the same tick; the finished flag keeps the message from being
    // posted twice.
    CDisaster::Tick();
}

CBuilding* CFire::PlayerBuildingAt(int32_t index) const {
    auto* building = dynamic_cast<CBuilding*>(map->buildings.items[index]);
    return building != nullptr && building->owner == kOwnerPlayer ? building : nullptr;
}

void CFire::Burn(CBuilding* building) {
    // The three counters run independently. With a grow interval of 10, the strength rises at
    // every tenth burning tick until it reaches the maximum.
    if (++building->fireGrowTicks >= definition->fireGrowInterval) {
        building->fireGrowTicks = 0;
        if (building->fireStrength < definition->fireMaxStrength) ++building->fireStrength;
    }
    if (++building->fireDamageTicks >= definition->damageInterval) {
        building->fireDamageTicks = 0;
        building->Damage(definition->damage);
    }
    if (++building->fireSpreadTicks < definition->fireSpreadInterval) return;
    building->fireSpreadTicks = 0;
    Spread(building);
}

void CFire::Spread(const CBuilding* building) {
    // Pixels times an 8.8 scale give a 24.8 length: radius 40 at scale 256 is 10240, or 40 pixels.
    // The centre is shifted by 8 to match.
    const int32_t reach = definition->fireSpreadRadius * DisplayScale();
    const Rect around{(building->CentreX() << 8) - reach, (building->CentreY() << 8) - reach, 2 * reach,
                      2 * reach};
    CDynArray<CBuilding*> near{4};
    CollectPlayerBuildings(around, near);
    for (CBuilding* other : near) {
        if (!other->burning) Ignite(other);
    }
}
