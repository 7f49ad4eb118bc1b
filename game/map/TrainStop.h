#pragma once

#include <cstdint>

// A place on a train's track where it slows down and halts.
struct TrainStop {
    // World pixels.
    int32_t x = 0;
    // The train waits here until a script releases it.
    bool hold = false;
    // The stop is dropped once the train has pulled away from it.
    bool removeAfterDeparture = false;
};
