#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CSurface;

// One square ground picture of a terrain type. Each corner code is the type's number where the picture
// shows the type at that corner and 0 where it shows nothing beneath.
struct TerrainTile {
    // The frame at the surface's top-left; false without either.
    bool Draw(CSurface* surface) const;

    CHeapString name;
    // A frame of the type's sprite set; the set owns it.
    CSurface* frame = nullptr;
    // Top-left, top-right, bottom-left, bottom-right.
    int8_t codes[4] = {};
    // Set for the type's plain full tile.
    int8_t base = 0;
};
