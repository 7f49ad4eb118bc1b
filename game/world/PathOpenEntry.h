#pragma once

#include <cstdint>

// A half-cell waiting in the path search's open list: its Manhattan distance to the goal, where it is and the
// step number it was reached with.
struct PathOpenEntry {
    uint16_t distance = 0;
    uint8_t column = 0;
    uint8_t row = 0;
    uint16_t step = 0;
};
