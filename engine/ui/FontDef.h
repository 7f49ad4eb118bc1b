#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CBitmapFont;

// A font named by the style sheet; it owns its loaded font.
struct FontDef {
    FontDef() = default;
    FontDef(const FontDef&) = delete;
    FontDef& operator=(const FontDef&) = delete;
    ~FontDef();

    CHeapString name;
    // Relative to the application's image folder.
    CHeapString file;
    int8_t add_width = 0;   // NOLINT(readability-identifier-naming): the layout files' key
    int8_t add_height = 0;  // NOLINT(readability-identifier-naming): the layout files' key
    CBitmapFont* font = nullptr;
};
