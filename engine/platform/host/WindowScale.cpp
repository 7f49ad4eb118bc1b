#include "engine/platform/host/WindowScale.h"

#include <algorithm>

int32_t LargestWholeScale(int32_t screenWidth, int32_t screenHeight, int32_t desktopWidth, int32_t desktopHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    return std::max(1, std::min(desktopWidth / screenWidth, desktopHeight / screenHeight));
}
