#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// Display names of the device's key codes, for the controls page.
const char* FindKeyName(int32_t keyCode);
// The table's name, or the code in decimal between angle brackets ("<200>").
CHeapString GetKeyName(int32_t keyCode);
