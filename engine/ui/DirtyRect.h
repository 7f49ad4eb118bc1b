#pragma once

#include <cstdint>

// A screen area to present: columns left..right-1, rows top..bottom-1.
struct DirtyRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
