#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// How a character or task unit the map spawns is set up.
struct SpawnInfo {
    // 0 none, 1 the player, 2 and above other sides.
    int32_t owner = 0;
    // Empty: a spawned character gets a name from the map's names.
    CHeapString displayName;
    // The name scripts find the object by; may be null.
    const char* scriptTag = nullptr;
    // Take the character's sprite sets at once, which must succeed.
    bool loadSpritesNow = false;
};

// A half-cell where new settlers appear.
struct ArrivalPoint {
    int32_t x = 0;
    int32_t y = 0;
};
