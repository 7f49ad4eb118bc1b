#pragma once

#include <cstdint>

// Width and height of a UI node, in logical screen pixels.
struct UiSize {
    int32_t w = 0;
    int32_t h = 0;
};
