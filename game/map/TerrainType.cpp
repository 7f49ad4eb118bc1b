/*
 * Builds a ground type, storing its two flags as 0 or 1.
 */
#include "game/map/TerrainType.h"

TerrainType::TerrainType(const char* typeName, bool isBuildable, bool isWalkable)
    : name(typeName), buildable(isBuildable ? 1 : 0), walkable(isWalkable ? 1 : 0) {}
