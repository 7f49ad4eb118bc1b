#pragma once

#include <cstdint>

// The largest whole multiple of the logical screen that fits the desktop area; at least 1.
int32_t LargestWholeScale(int32_t screenWidth, int32_t screenHeight, int32_t desktopWidth,
                          int32_t desktopHeight);

// Nearest-neighbour enlargement by a whole scale: each of `rows` source rows of `width` pixels of
// `bytesPerPixel` bytes becomes `scale` rows of width x scale pixels, each pixel a scale x scale block.
// Pitches are in bytes; the destination bytes past each enlarged row are left alone.
void ScaleUpRows(const uint8_t* source, int32_t sourcePitch, int32_t width, int32_t rows,
                 int32_t bytesPerPixel, int32_t scale, uint8_t* target, int32_t targetPitch);
