#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// A moment on the player's clock, as the slot labels show it.
struct LocalTime {
    int32_t year = 0;
    int32_t month = 0;   // 1..12
    int32_t day = 0;     // 1..31
    int32_t hour = 0;    // 0..23
    int32_t minute = 0;  // 0..59
};

// Where the slot labels take the time from; tests put a fixed clock in its place.
using LocalTimeSource = LocalTime (*)();

LocalTime CurrentLocalTime();
// "(M\D\YYYY) h:mmam" on the 12-hour clock: midnight is 12am, noon 12pm.
CHeapString DateTimeText(const LocalTime& time);
