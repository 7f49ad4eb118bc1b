/*
 * Arithmetic on fixed-point numbers with eight fraction bits, where 256 is 1.0, and a table-driven
 * direction finder in whole degrees. FixedMul and FixedDiv write the result over their first
 * argument.
 */
#include "engine/core/FixedPoint.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Degrees whose tangent is i/40; used as they stand.
constexpr int32_t kArcTangent[41] = {0,  1,  3,  4,  6,  7,  8,  9,  11, 12, 14, 15, 17, 18,
                                     19, 20, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34,
                                     35, 36, 37, 38, 38, 39, 40, 41, 42, 42, 43, 44, 45};

}  // namespace

// 1.5 times 2.0 is 384 * 512 >> 8 = 768, or 3.0. The shift rounds negative products down.
void FixedMul(int32_t& a, int32_t b) {
    a = static_cast<int32_t>((static_cast<int64_t>(a) * b) >> 8);
}

void FixedDiv(int32_t& a, int32_t b) {
    // The dividend is shifted in 32 bits, as the callers' values always were; the division itself is
    // done in 64 bits so that INT32_MIN / -1 cannot trap.
    const auto dividend = static_cast<int32_t>(static_cast<uint32_t>(a) << 4);
    // Four bits up on the dividend and four down on the divisor give the eight fraction bits: 768
    // / 512 becomes 12288 / 32 = 384, or 1.5. A divisor of 0 to 15 becomes zero here and saturates
    // by the sign of a.
    const int32_t divisor = b >> 4;
    if (divisor == 0) {
        if (a == 0) return;
        a = a > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
        return;
    }
    a = static_cast<int32_t>(static_cast<int64_t>(dividend) / divisor);
}

// v must not be negative. 4.0 is 1024 and gives 512, or 2.0.
int32_t FixedSqrt(int32_t v) {
    const double root = std::sqrt(static_cast<double>(v) / 256.0) * 256.0;
    return static_cast<int32_t>(std::round(root));
}

// Angles run from +x towards +y. The vector is folded into one eighth of the circle, looked up,
// then added to or taken from the nearest axis. Straight along +x gives 360, not 0, and a zero
// vector gives 270.
int32_t DirectionAngle(int32_t dx, int32_t dy) {
    if (dx == 0) return dy > 0 ? 90 : 270;
    int32_t a = std::abs(dx);
    int32_t b = std::abs(dy);
    int32_t base;
    int32_t sign;
    const bool swap = a < b;
    if (dx > 0 && dy > 0) {
        base = swap ? 90 : 0;
        sign = swap ? -1 : 1;
    } else if (dx > 0) {
        base = swap ? 270 : 360;
        sign = swap ? 1 : -1;
    } else if (dy > 0) {
        base = swap ? 90 : 180;
        sign = swap ? 1 : -1;
    } else {
        base = swap ? 270 : 180;
        sign = swap ? -1 : 1;
    }
    if (swap) {
        const int32_t t = a;
        a = b;
        b = t;
    }
    // The ratio is in 256ths and at most 256, which keeps the index within 0 to 40. For (100, 50)
    // it is 128, index 20, so 26 degrees; (50, 100) gives 90 - 26 = 64. The smaller side must stay
    // below 524288 for the shift to fit.
    const int32_t ratio = (b << 12) / (a << 4);
    const int32_t index = (ratio * 40 * 256) >> 16;
    return base + sign * kArcTangent[index];
}
