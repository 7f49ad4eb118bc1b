#pragma once

#include <cstdint>

// The ELF hash of a text's bytes (taken as signed 8-bit values), masked to 31 bits; 0 for an empty or null
// text. Type ids, sprite names, pack entries and script names are compared by it.
int32_t HashName(const char* text);
