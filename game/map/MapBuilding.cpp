/*
 * Answers questions about a building from its virtual type and state getters, so each call sees
 * the current values.
 */
#include "game/map/MapBuilding.h"

#include "game/common/BuildingType.h"

int32_t CMapBuilding::GetTypeIndex() const {
    const BuildingType* type = GetType();
    return type != nullptr ? type->index : -1;
}

bool CMapBuilding::IsStanding() const {
    const int32_t state = GetState();
    return state != kBuildingDestroyed && state != kBuildingUnderConstruction;
}
