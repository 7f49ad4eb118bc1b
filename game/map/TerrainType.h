#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// One kind of ground. Cells store a type by its 1-based number in the map's terrain list.
class TerrainType {
public:
    static constexpr int16_t kVariantChance = 500;

    TerrainType(const char* typeName, bool isBuildable, bool isWalkable);

    CHeapString name;
    // Per mille: how often a full-ground layer is a random variant rather than the plain tile.
    int16_t variantChance = kVariantChance;
    uint8_t buildable = 0;
    uint8_t walkable = 0;
};
