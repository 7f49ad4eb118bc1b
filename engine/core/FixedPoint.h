#pragma once

#include <cstdint>

// 24.8 fixed point: the low 8 bits are the fraction, 256 is 1.0.
constexpr int32_t kFixedOne = 256;

// a = (a * b) >> 8, the product formed in 64 bits.
void FixedMul(int32_t& a, int32_t b);
// a = (a << 4) / (b >> 4), truncating toward zero. A divisor below 16 (shifted to 0) saturates the
// result to the largest value with a's sign, and 0 / 0 gives 0.
void FixedDiv(int32_t& a, int32_t b);
// sqrt(v / 256) * 256, rounded to nearest with halves away from zero.
int32_t FixedSqrt(int32_t v);

// Whole-degree direction of (dx, dy) with y pointing down the screen, from a 41-entry tangent table.
// A positive dx with dy = 0 gives 360; dx = 0 gives 90 for dy > 0, else 270.
int32_t DirectionAngle(int32_t dx, int32_t dy);
