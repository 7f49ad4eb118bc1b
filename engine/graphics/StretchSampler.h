#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/graphics/Surface.h"

// The scaled draws (the surface's stretch routines and StretchDrawOriented) step a 24.8 source position by
// one addition per pixel.
struct StretchJob {
    int32_t i0, i1, j0, j1;
    int64_t stepX, stepY;
    int32_t x, y, sx, sy, sw, sh;
    bool mirrorX, mirrorY;
};

inline bool PrepareStretch(const CSurface& source, const CSurface& destination, int32_t x, int32_t y,
                           int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                           int32_t flags, StretchJob& job) {
    if (source.GetPixels() == nullptr || destination.GetPixels() == nullptr) {
        return false;
    }
    const int32_t dw = destination.GetBufferWidth();
    const int32_t dh = destination.GetBufferHeight();
    w = w == 0 ? source.GetBufferWidth() : w;
    h = h == 0 ? source.GetBufferHeight() : h;
    // A non-positive size has nothing to scale into, and would divide by zero.
    if (w <= 0 || h <= 0 || x >= dw || y >= dh || int64_t{x} + w < 0 || int64_t{y} + h < 0) {
        return false;
    }
    job.sw = sw == 0 ? source.GetBufferWidth() : sw;
    job.sh = sh == 0 ? source.GetBufferHeight() : sh;
    job.stepX = (int64_t{job.sw} * 4096) / (int64_t{w} * 16);
    job.stepY = (int64_t{job.sh} * 4096) / (int64_t{h} * 16);
    job.i0 = std::max(x, 0);
    job.i1 = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + w, dw));
    job.j0 = std::max(y, 0);
    job.j1 = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + h, dh));
    job.x = x;
    job.y = y;
    job.sx = sx;
    job.sy = sy;
    job.mirrorX = (flags & 1) != 0;
    job.mirrorY = (flags & 2) != 0;
    return true;
}

// The source column of destination column i; mirroring reflects within the source rectangle.
inline int64_t StretchColumn(const StretchJob& job, int64_t i) {
    const int64_t u = job.sx + ((job.stepX * (i - job.x)) >> 8);
    return job.mirrorX ? int64_t{job.sx} + job.sw - 1 - (u - job.sx) : u;
}

inline int64_t StretchRow(const StretchJob& job, int64_t j) {
    const int64_t v = job.sy + ((job.stepY * (j - job.y)) >> 8);
    return job.mirrorY ? int64_t{job.sy} + job.sh - 1 - (v - job.sy) : v;
}

// The source column moves monotonically with the destination column, so the columns whose source lies inside
// the source buffer (a caller's source rectangle may reach past it) form one run [first, last).
inline bool FindStretchColumns(const CSurface& source, const StretchJob& job, int32_t& first, int32_t& last) {
    auto inside = [&](int32_t i) {
        const int64_t u = StretchColumn(job, i);
        return u >= 0 && u < source.GetBufferWidth();
    };
    first = job.i0;
    while (first < job.i1 && !inside(first)) {
        ++first;
    }
    last = first;
    while (last < job.i1 && inside(last)) {
        ++last;
    }
    return first < last;
}

// Calls row(destination row, source row, first, last) for every destination row whose source row exists.
template <typename RowFn>
void ForEachStretchRow(const CSurface& source, CSurface& destination, const StretchJob& job, RowFn row) {
    int32_t first, last;
    if (!FindStretchColumns(source, job, first, last)) {
        return;
    }
    for (int32_t j = job.j0; j < job.j1; ++j) {
        const int64_t v = StretchRow(job, j);
        if (v >= 0 && v < source.GetBufferHeight()) {
            row(static_cast<std::ptrdiff_t>(j) * destination.GetBufferWidth(),
                static_cast<std::ptrdiff_t>(v) * source.GetBufferWidth(), first, last);
        }
    }
}

// Calls pixel(destination index, source index) for every destination pixel with a source pixel.
template <typename PixelFn>
void ForEachStretchPixel(const CSurface& source, CSurface& destination, const StretchJob& job,
                         PixelFn pixel) {
    ForEachStretchRow(
        source, destination, job,
        [&](std::ptrdiff_t destinationRow, std::ptrdiff_t sourceRow, int32_t first, int32_t last) {
            for (int32_t i = first; i < last; ++i) {
                pixel(destinationRow + i, sourceRow + static_cast<std::ptrdiff_t>(StretchColumn(job, i)));
            }
        });
}

// The 16-bit scaled draws gather each row's source pixels (and alpha) into short runs and hand them to a row
// loop that can be vectorised: row(destination, pixels, alpha, count), alpha 255 throughout when the source
// has no alpha plane.
template <typename RowFn>
void ForEachStretchRun16(const CSurface& source, CSurface& destination, const StretchJob& job, RowFn row) {
    constexpr int32_t kRun = 256;
    const uint8_t* sourceAlpha = source.GetAlpha();
    const uint16_t* sourcePixels = source.GetPixels16();
    ForEachStretchRow(
        source, destination, job,
        [&](std::ptrdiff_t destinationRow, std::ptrdiff_t sourceRow, int32_t first, int32_t last) {
            uint16_t pixels[kRun];
            uint8_t alpha[kRun];
            for (int32_t start = first; start < last; start += kRun) {
                const int32_t count = std::min(kRun, last - start);
                for (int32_t k = 0; k < count; ++k) {
                    const std::ptrdiff_t at = sourceRow + StretchColumn(job, start + k);
                    pixels[k] = sourcePixels[at];
                    alpha[k] = sourceAlpha != nullptr ? sourceAlpha[at] : uint8_t{255};
                }
                row(destination.GetPixels16() + destinationRow + start, pixels, alpha, count);
            }
        });
}
