#pragma once

#include <cstdint>

// One joke statistic of the end-of-level dialog: a label and a value drawn at random, either a number in
// [min, max] or one of the entry's texts.
struct FunStat {
    static constexpr int32_t kCount = 24;

    int32_t min = 0;
    int32_t max = 0;
    const char* label = nullptr;
    // Null for a numeric entry; else max + 1 texts.
    const char* const* texts = nullptr;

    // Fills the entry n; false outside 0 .. kCount - 1.
    bool Make(int32_t n);
    // min + random (max - min + 1), or min when max is not above it; random is the game's draw in [0, n).
    template <typename Random>
    int32_t Draw(Random&& random) const {
        return max > min ? min + random(max - min + 1) : min;
    }
};
