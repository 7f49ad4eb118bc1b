/*
 * Looks up a building's type by hash and stores its place in 1/256 pixels.
 */
#include "tools/level/ToolBuilding.h"

#include "tools/level/GameTypes.h"

bool CToolBuilding::SetType(int32_t typeIdHash) {
    type = FindToolBuildingType(typeIdHash);
    return type != nullptr;
}

void CToolBuilding::Place(int32_t x, int32_t y, const char* name) {
    bounds.x = x << 8;
    bounds.y = y << 8;
    scriptName = name != nullptr ? name : "";
}
