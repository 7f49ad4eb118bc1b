#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// Where a layout element is shown in its container, and how it fades in and out. Delays and
// durations are seconds in 24.8 fixed point.
struct Placement {
    CHeapString name;
    int16_t x = 0;
    int16_t y = 0;
    int8_t alignX = 0;
    int8_t alignY = 0;
    int8_t alignXInParent = 0;
    int8_t alignYInParent = 0;
    bool fadeIn = false;
    int32_t inDelay = 0;
    int32_t inDuration = 0;
    bool fadeOut = false;
    int32_t outDelay = 0;
    int32_t outDuration = 0;
};
