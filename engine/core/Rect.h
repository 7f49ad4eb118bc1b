#pragma once

#include <cstdint>

// {x, y, w, h}; the right edge x + w and the bottom edge y + h belong to the rectangle in every test.
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    void Set(int32_t newX, int32_t newY, int32_t newW, int32_t newH) {
        x = newX;
        y = newY;
        w = newW;
        h = newH;
    }
    void Clear() { Set(0, 0, 0, 0); }
    void Assign(const Rect& other) { *this = other; }
    int32_t CenterX() const { return x + w / 2; }
    int32_t CenterY() const { return y + h / 2; }

    // Each axis is written on its own; true when the rectangles overlap or touch (a width or height of 0).
    bool Intersect(const Rect& other, Rect& out) const;
};

bool PointInRect(int32_t x, int32_t y, const Rect& rect);
// The same test for an integer point against a rectangle in 24.8.
bool PointInRectFixed(int32_t x, int32_t y, const Rect& rect);
