#pragma once

#include <cstdint>

// Hue, saturation and lightness in 0..255, computed in double precision; results truncate toward zero.
void RgbToHsl(int32_t r, int32_t g, int32_t b, int32_t& h, int32_t& s, int32_t& l);
// Channels clamped to 0..255; a hue outside the six sextants gives grey.
void HslToRgb(int32_t h, int32_t s, int32_t l, int32_t& r, int32_t& g, int32_t& b);
