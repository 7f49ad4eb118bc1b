#pragma once

#include <cstdint>

// The largest whole multiple of the logical screen that fits the desktop area; at least 1.
int32_t LargestWholeScale(int32_t screenWidth, int32_t screenHeight, int32_t desktopWidth, int32_t desktopHeight);
