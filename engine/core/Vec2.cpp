/*
 * Scales, measures and normalizes vectors in place with the fixed-point helpers.
 */
#include "engine/core/Vec2.h"

#include <cstdlib>

#include "engine/core/FixedPoint.h"

namespace {

// x * x + y * y is at most (|x| + |y|) squared, and 46336 squared is 2147024896, just inside
// int32_t.
constexpr int32_t kLongVector = 46337;

int32_t DirectLength(int32_t x, int32_t y) {
    FixedMul(x, x);
    FixedMul(y, y);
    return FixedSqrt(x + y);
}

}  // namespace

void Vec2::Scale(int32_t factor) {
    FixedMul(x, factor);
    FixedMul(y, factor);
}

int32_t Vec2::Length() const {
    const int64_t manhattan = std::llabs(static_cast<int64_t>(x)) + std::llabs(static_cast<int64_t>(y));
    if (manhattan < kLongVector) return DirectLength(x, y);
    return DirectLength(x / 128, y / 128) * 128;
}

void Vec2::Normalize() {
    const int32_t length = Length();
    if (length == 0) return;
    FixedDiv(x, length);
    FixedDiv(y, length);
}
