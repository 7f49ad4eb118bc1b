/*
 * Intersects rectangles and tests points against them, with all edges inclusive.
 */
#include "engine/core/Rect.h"

#include <algorithm>

// {0, 0, 10, 10} and {10, 0, 5, 5} share an edge: the result is true with out {10, 0, 0, 5}. The
// edges are computed before out is written, so out may be one of the inputs.
bool Rect::Intersect(const Rect& other, Rect& out) const {
    const int32_t left = std::max(x, other.x);
    const int32_t right = std::min(x + w, other.x + other.w);
    const int32_t top = std::max(y, other.y);
    const int32_t bottom = std::min(y + h, other.y + other.h);
    if (right < left) {
        out.x = out.w = 0;
    } else {
        out.x = left;
        out.w = right - left;
    }
    if (bottom < top) {
        out.y = out.h = 0;
    } else {
        out.y = top;
        out.h = bottom - top;
    }
    return right >= left && bottom >= top;
}

bool PointInRect(int32_t x, int32_t y, const Rect& rect) {
    return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
}

bool PointInRectFixed(int32_t x, int32_t y, const Rect& rect) {
    // Scales the point by 256, so 3 becomes 768; shifting as unsigned keeps negative values well
    // defined.
    return PointInRect(static_cast<int32_t>(static_cast<uint32_t>(x) << 8),
                       static_cast<int32_t>(static_cast<uint32_t>(y) << 8), rect);
}
