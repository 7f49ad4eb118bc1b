#pragma once

#include <cstdint>

// A read position over a text file held whole in memory.
struct TextCursor {
    const uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t position = 0;
};
