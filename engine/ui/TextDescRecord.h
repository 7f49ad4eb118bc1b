#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/ui/TokenString.h"

// A caption of a layout element and how to draw it.
struct TextDesc {
    static constexpr uint8_t kColorGiven = 1;
    static constexpr uint8_t kEffectGiven = 2;

    static bool ParseKey(TextDesc& text, const CTokenString& key, const CTokenString& value);

    CHeapString caption;
    CHeapString style;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t effect = 0;
    uint8_t flags = 0;
};
