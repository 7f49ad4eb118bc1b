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

inline bool PrepareStretch(const CSurface& source, const CSurface& destination, int32_t x, int32_t y, int32_t w, int32_t h,
                    int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t flags, StretchJob& job) {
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

// Calls pixel(destination index, source index) for every destination pixel whose source pixel lies inside the
// source buffer: a caller's source rectangle may reach past it.
template <typename PixelFn>
void ForEachStretchPixel(const CSurface& source, const CSurface& destination, const StretchJob& job,
                         PixelFn pixel) {
    const int64_t sourceWidth = source.GetBufferWidth();
    const int64_t sourceHeight = source.GetBufferHeight();
    for (int32_t j = job.j0; j < job.j1; ++j) {
        int64_t v = job.sy + ((job.stepY * (j - job.y)) >> 8);
        v = job.mirrorY ? int64_t{job.sy} + job.sh - 1 - (v - job.sy) : v;
        if (v < 0 || v >= sourceHeight) {
            continue;
        }
        const std::ptrdiff_t destinationRow = static_cast<std::ptrdiff_t>(j) * destination.GetBufferWidth();
        int64_t p = job.stepX * (job.i0 - job.x);
        for (int32_t i = job.i0; i < job.i1; ++i, p += job.stepX) {
            int64_t u = job.sx + (p >> 8);
            u = job.mirrorX ? int64_t{job.sx} + job.sw - 1 - (u - job.sx) : u;
            if (u >= 0 && u < sourceWidth) {
                pixel(destinationRow + i, static_cast<std::ptrdiff_t>(v * sourceWidth + u));
            }
        }
    }
}

