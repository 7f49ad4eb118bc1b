#pragma once

#include <cstdint>

// A position in logical screen pixels.
struct UiPoint {
    int32_t x = 0;
    int32_t y = 0;
};
