#pragma once

#include <cstdint>

// A position or direction in 24.8 fixed point.
struct Vec2 {
    int32_t x = 0;
    int32_t y = 0;

    void Set(int32_t newX, int32_t newY) {
        x = newX;
        y = newY;
    }
    void Clear() { x = y = 0; }
    void Sub(int32_t dx, int32_t dy) {
        x -= dx;
        y -= dy;
    }
    void Scale(int32_t factor);
    // Long vectors (|x| + |y| of 46337 or more) are measured at 1/128 scale so the squares fit 32 bits.
    int32_t Length() const;
    // A zero vector stays zero.
    void Normalize();
};
