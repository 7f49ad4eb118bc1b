#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// One wrapped line of a status message.
struct MessageFeedLine {
    CHeapString text;
    // Left edge in pixels, centring the line in the feed's wrap width.
    int16_t x = 0;
    // Extra space above the line; only a message's first line has one.
    int16_t gap = 0;
    // Ticks since the line was posted.
    int16_t age = 0;
};
