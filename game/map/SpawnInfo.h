#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "game/common/Owner.h"

// How a character or task unit the map spawns is set up.
struct SpawnInfo {
    // Nobody, the player or another side (Owner.h).
    int32_t owner = kOwnerNobody;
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
