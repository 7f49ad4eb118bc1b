#pragma once

#include <cstdint>

class CWorldObject;

// Where a worker of a building stands: an offset from the building's top-left corner (24.8) and the
// character standing there.
struct BuildingWorkSpot {
    int32_t x = 0;
    int32_t y = 0;
    CWorldObject* occupant = nullptr;
};

// A point in whole world pixels.
struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
};
