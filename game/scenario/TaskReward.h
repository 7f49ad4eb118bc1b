#pragma once

#include <cstdint>

// A resource paid when a task completes.
struct TaskReward {
    int8_t resource = 0;
    int16_t amount = 0;
};
