/*
 * Fits a small screen to a larger desktop area by a whole multiple and enlarges its pixels to
 * match. Each source row is widened once into the top row of its block, and that finished row is
 * then copied down for the rest. The per-pixel work is therefore done once per source row,
 * whatever the scale.
 */
#include "engine/platform/host/WindowScale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// One pixel repeated across its block's first row; the pixel's bytes move as one value where they fit one.
template <typename Pixel>
void WidenRow(const uint8_t* source, int32_t width, int32_t scale, uint8_t* target) {
    for (int32_t x = 0; x < width; ++x) {
        Pixel pixel;
        // Goes through memcpy because a byte pointer need not be aligned for Pixel.
        std::memcpy(&pixel, source + x * sizeof(Pixel), sizeof(Pixel));
        for (int32_t copy = 0; copy < scale; ++copy, target += sizeof(Pixel))
            std::memcpy(target, &pixel, sizeof(Pixel));
    }
}

void WidenRowBytes(const uint8_t* source, int32_t width, int32_t bytesPerPixel, int32_t scale,
                   uint8_t* target) {
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t copy = 0; copy < scale; ++copy, target += bytesPerPixel)
            std::memcpy(target, source + x * bytesPerPixel, static_cast<size_t>(bytesPerPixel));
    }
}

void WidenRow(const uint8_t* source, int32_t width, int32_t bytesPerPixel, int32_t scale, uint8_t* target) {
    // A size without a typed loop, such as 3 bytes, takes the bytewise one, with the same result.
    switch (bytesPerPixel) {
        case 4:
            return WidenRow<uint32_t>(source, width, scale, target);
        case 2:
            return WidenRow<uint16_t>(source, width, scale, target);
        default:
            return WidenRowBytes(source, width, bytesPerPixel, scale, target);
    }
}

}  // namespace

int32_t LargestWholeScale(int32_t screenWidth, int32_t screenHeight, int32_t desktopWidth,
                          int32_t desktopHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    // Division rounds down: 240x320 on 1920x1080 gives min(8, 3) = 3. A desktop smaller than the
    // screen gives 0, raised to 1.
    return std::max(1, std::min(desktopWidth / screenWidth, desktopHeight / screenHeight));
}

void ScaleUpRows(const uint8_t* source, int32_t sourcePitch, int32_t width, int32_t rows,
                 int32_t bytesPerPixel, int32_t scale, uint8_t* target, int32_t targetPitch) {
    if (width <= 0 || rows <= 0 || bytesPerPixel <= 0 || scale <= 0) return;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(scale * bytesPerPixel);
    for (int32_t row = 0; row < rows; ++row, source += sourcePitch) {
        // At scale 3, source row 2 starts at target row 6.
        uint8_t* first = target + static_cast<ptrdiff_t>(row) * scale * targetPitch;
        WidenRow(source, width, bytesPerPixel, scale, first);
        // The block's other rows repeat its first.
        for (int32_t copy = 1; copy < scale; ++copy)
            std::memcpy(first + copy * targetPitch, first, rowBytes);
    }
}
