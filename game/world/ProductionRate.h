#pragma once

#include <cstdint>

// A script's override of one building type's production rate of one resource.
struct ProductionRate {
    int32_t rate = 256;  // 8.8
    int8_t buildingType = 0;
    int8_t resource = 0;
};
