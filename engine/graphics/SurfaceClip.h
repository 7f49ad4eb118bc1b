#pragma once

#include <algorithm>
#include <cstdint>

// The pairs of a region transfer: destination pixel (x + i, y + j) takes source pixel (sx + i, sy + j) for
// i0 <= i < i1 and j0 <= j < j1, exactly where both lie inside their buffers. Worked out once per call in
// 64 bits, so no caller's size can reach outside either buffer.
struct RegionClip {
    int32_t i0 = 0;
    int32_t i1 = 0;
    int32_t j0 = 0;
    int32_t j1 = 0;

    int32_t Columns() const { return i1 - i0; }
    int32_t Rows() const { return j1 - j0; }
};

inline bool ClipRegion(int32_t dw, int32_t dh, int32_t sw, int32_t sh, int32_t x, int32_t y, int32_t w,
                       int32_t h, int32_t sx, int32_t sy, RegionClip& out) {
    const int64_t i0 = std::max<int64_t>({0, -int64_t{x}, -int64_t{sx}});
    const int64_t i1 = std::min<int64_t>({w, int64_t{dw} - x, int64_t{sw} - sx});
    const int64_t j0 = std::max<int64_t>({0, -int64_t{y}, -int64_t{sy}});
    const int64_t j1 = std::min<int64_t>({h, int64_t{dh} - y, int64_t{sh} - sy});
    if (i0 >= i1 || j0 >= j1) {
        return false;
    }
    out.i0 = static_cast<int32_t>(i0);
    out.i1 = static_cast<int32_t>(i1);
    out.j0 = static_cast<int32_t>(j0);
    out.j1 = static_cast<int32_t>(j1);
    return true;
}
