#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CBitmapFont;

// A text style of the style sheet: colour, outline effect and the font it is drawn with.
struct TextStyle {
    CHeapString name;
    CHeapString fontName;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t effect = 0;
    // Bound by CStyleSheet::BindStyles; the font belongs to its definition.
    CBitmapFont* font = nullptr;
};
