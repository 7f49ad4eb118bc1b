/*
 * Draws, fills and copies 16-bit surfaces from logical coordinates, turning them into buffer
 * positions when the screen is rotated. The clipped draws go through DrawClipped, which cuts the
 * rectangle and shifts the source origin before it calls the real draw. Fills map their rectangle
 * with BufferRect and then visit each pixel, while copies and stretches swap or map the rectangles
 * first and leave the pixel walk to other code. In the draws and copies a width or height of 0
 * stands for the source's own size, so a size cut down to 0 must never be passed on.
 */
#include "engine/graphics/OrientedDrawing.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/PackedPixel.h"
#include "engine/graphics/StretchSampler.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceClip.h"
#include "engine/graphics/SurfaceHost.h"
#include "engine/graphics/VectorClones.h"

namespace {

// Without a host the screen counts as unrotated, orientation 0.
int32_t ScreenOrientation(const CSurfaceHost* application) {
    return application != nullptr ? application->GetScreenOrientation() : 0;
}

// The clipped draws share one cut: the part left of and above the clip is skipped in the source too.
template <typename DrawFn>
void DrawClipped(CSurface* destination, CSurface* source, int32_t x, int32_t y, int32_t w, int32_t h,
                 int32_t sx, int32_t sy, const Rect& clip, DrawFn draw) {
    if (destination == nullptr || source == nullptr) {
        return;
    }
    // Resolved before clipping, because the cut below needs real sizes.
    w = w == 0 ? source->GetWidth() : w;
    h = h == 0 ? source->GetHeight() : h;
    Rect out;
    // False means that the clip changed nothing, so the rectangle goes through as it is.
    if (!ClipRect(Rect{x, y, w, h}, clip, out)) {
        draw(x, y, w, h, sx, sy);
        return;
    }
    const int32_t dx = out.x - x;
    const int32_t dy = out.y - y;
    // ClipRect moves the left edge without shortening the width, so the skipped part is taken off
    // here. With x = -5, w = 20 and a clip from 0 to 100, out is x = 0, w = 20; dx is 5, cutW is
    // min(20, 15) = 15, and the source starts at sx + 5.
    const int32_t cutW = std::min(out.w, w - dx);
    const int32_t cutH = std::min(out.h, h - dy);
    // A negative size (wholly outside the clip) draws nothing further down; only 0 would mean "whole source".
    if (cutW != 0 && cutH != 0) {
        draw(out.x, out.y, cutW, cutH, sx + dx, sy + dy);
    }
}

// Mapped with the corner rule, rejected when wholly outside, then clamped to the buffer.
bool BufferRect(const CSurface& surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t& x1, int32_t& y1,
                int32_t& x2, int32_t& y2) {
    if (surface.GetPixels() == nullptr) {
        return false;
    }
    surface.MapCornersToBuffer(x, y, w, h, x1, y1, x2, y2);
    // A rectangle that only touches an edge gets through, but the clamp then leaves it an empty
    // range: x1 equal to the buffer width gives x2 the same value.
    if (x1 > surface.GetBufferWidth() || y1 > surface.GetBufferHeight() || x2 < 0 || y2 < 0) {
        return false;
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, surface.GetBufferWidth());
    y2 = std::min(y2, surface.GetBufferHeight());
    // The corners are already written when the format is refused, so callers must use them only
    // after true.
    return surface.GetBitsPerPixel() == 16 && surface.GetBytesPerPixel() == 2;
}

// Expects corners already clamped by BufferRect, as it does no bounds check of its own. x2 and y2
// are exclusive, and an empty or reversed range visits nothing.
template <typename PixelFn>
void ForEachInRect(CSurface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, PixelFn pixel) {
    for (int32_t y = y1; y < y2; ++y) {
        uint16_t* row = surface.GetPixels16() + static_cast<std::ptrdiff_t>(y) * surface.GetBufferWidth();
        for (int32_t x = x1; x < x2; ++x) {
            row[x] = pixel(row[x]);
        }
    }
}

// Alpha 10 and below skips, above 244 copies; a source without an alpha plane arrives as alpha 255.
DV_VECTOR_CLONES void StretchedRow(uint16_t* __restrict d, const uint16_t* __restrict s,
                                   const uint8_t* __restrict a, int32_t n) {
    // Each pixel is blended, with the weight deciding the result, so the loop has no skip that
    // would hinder vector code. Weight 0 keeps d and 256 gives s exactly: alpha 244 blends with
    // 244, while 245 already copies. The three arrays must not overlap, as __restrict promises.
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t alpha = a[i];
        d[i] = Pixel565::Blend(d[i], s[i],
                               alpha > 244 ? int16_t{256} : (alpha > 10 ? int16_t{alpha} : int16_t{0}));
    }
}

// A rotated screen takes the block at the rotated place, with width and height swapped.
void CopyOriented(const CSurfaceHost* application, CSurface* source, CSurface* destination, int32_t x,
                  int32_t y, int32_t w, int32_t h,
                  void (CSurface::*copy)(CSurface*, int32_t, int32_t, int32_t, int32_t)) {
    if (source == nullptr || destination == nullptr) {
        return;
    }
    // Filled in before the switch, as the rotated cases swap w and h.
    w = w == 0 ? source->GetWidth() : w;
    h = h == 0 ? source->GetHeight() : h;
    // Example with x = 30, y = 10. In orientation 1, a destination buffer 480 high and a source
    // buffer 100 high put the block at (10, 480 - 100 - 30) = (10, 350). In orientation 2, a
    // destination buffer 320 wide and a source buffer 50 wide put it at (320 - 50 - 10, 30) =
    // (260, 30).
    switch (ScreenOrientation(application)) {
        case 0:
            (source->*copy)(destination, x, y, w, h);
            break;
        case 1:
            (source->*copy)(destination, y, destination->GetBufferHeight() - source->GetBufferHeight() - x, h,
                            w);
            break;
        case 2:
            (source->*copy)(destination, destination->GetBufferWidth() - source->GetBufferWidth() - y, x, h,
                            w);
            break;
        // Any other orientation copies nothing.
        default:
            break;
    }
}

// Outside the mask the answer is 0, which is under the caller's threshold, so the destination
// stays there. The mask must have an alpha plane; DrawImageWithMask checks that once before its
// loops.
uint8_t MaskAlphaAt(const CSurface& mask, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= mask.GetBufferWidth() || y >= mask.GetBufferHeight()) {
        return 0;
    }
    return mask.GetAlpha()[static_cast<std::ptrdiff_t>(y) * mask.GetBufferWidth() + x];
}

}  // namespace

bool ClipRect(const Rect& rect, const Rect& clip, Rect& out) {
    // Copied first and then edited, so out must not be the same object as clip.
    out = rect;
    bool changed = false;
    if (out.x < clip.x) {
        out.x = clip.x;
        changed = true;
    }
    if (out.y < clip.y) {
        out.y = clip.y;
        changed = true;
    }
    // Compares with the moved left edge and the original width. For x = -5, w = 20 and a clip from
    // 0 to 10, out.x is already 0, 10 < 20 holds, and the width becomes 10.
    if (clip.x + clip.w < out.x + out.w) {
        out.w = clip.x + clip.w - out.x;
        changed = true;
    }
    if (clip.y + clip.h < out.y + out.h) {
        out.h = clip.y + clip.h - out.y;
        changed = true;
    }
    return changed;
}

void DrawImageClipped(CSurfaceHost* /*owner*/, CSurface* destination, CSurface* source, int32_t x, int32_t y,
                      int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t alphaOffset, const Rect& clip) {
    // DrawClipped calls the lambda before it returns, so capturing by reference is sound, and it
    // has already turned away a null source or destination.
    DrawClipped(destination, source, x, y, w, h, sx, sy, clip,
                [&](int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t fromX, int32_t fromY) {
                    source->DrawRegion(destination, dx, dy, dw, dh, fromX, fromY, alphaOffset);
                });
}

void DrawImageTintedClipped(CSurfaceHost* /*owner*/, CSurface* destination, CSurface* source, int32_t r,
                            int32_t g, int32_t b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                            int32_t sy, int32_t alphaOffset, const Rect& clip) {
    DrawClipped(destination, source, x, y, w, h, sx, sy, clip,
                [&](int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t fromX, int32_t fromY) {
                    source->DrawRegionTinted(destination, r, g, b, dx, dy, dw, dh, fromX, fromY, alphaOffset);
                });
}

void DrawImageWithMaskClipped(CSurfaceHost* /*owner*/, CSurface* destination, CSurface* source, int32_t x,
                              int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, const Rect& clip,
                              CSurface* mask, int32_t mx, int32_t my) {
    DrawClipped(destination, source, x, y, w, h, sx, sy, clip,
                [&](int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t fromX, int32_t fromY) {
                    // mx and my are passed on uncut: the mask is anchored to the destination, so
                    // moving the draw's corner must not move the mask.
                    DrawImageWithMask(destination, source, dx, dy, dw, dh, fromX, fromY, mask, mx, my);
                });
}

void DrawImageWithMask(CSurface* destination, CSurface* source, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t sx, int32_t sy, CSurface* mask, int32_t mx, int32_t my) {
    if (destination == nullptr || source == nullptr || mask == nullptr || source->GetPixels() == nullptr ||
        source->GetAlpha() == nullptr || destination->GetPixels() == nullptr || mask->GetAlpha() == nullptr ||
        source->GetPixelFormat() != Rgb565 || destination->GetBytesPerPixel() != 2) {
        return;
    }
    w = w == 0 ? source->GetWidth() : w;
    h = h == 0 ? source->GetHeight() : h;
    // The clip holds ranges of offsets, i and j, which are added to the destination corner and the
    // source corner alike, so both stay in step.
    RegionClip clip;
    if (!ClipRegion(destination->GetBufferWidth(), destination->GetBufferHeight(), source->GetBufferWidth(),
                    source->GetBufferHeight(), x, y, w, h, sx, sy, clip)) {
        return;
    }
    // Rows are addressed by the buffer width, which is the logical width of the unrotated pictures this
    // serves.
    for (int32_t j = clip.j0; j < clip.j1; ++j) {
        // One index serves the source's pixels and its alpha plane, which share the same row
        // width.
        const std::ptrdiff_t from = (static_cast<std::ptrdiff_t>(sy) + j) * source->GetBufferWidth() + sx;
        uint16_t* to = destination->GetPixels16() +
                       (static_cast<std::ptrdiff_t>(y) + j) * destination->GetBufferWidth() + x;
        for (int32_t i = clip.i0; i < clip.i1; ++i) {
            // The destination position is made relative to the mask's corner: x = 100, i = 5 and
            // mx = 90 read mask column 15. The mask only decides whether a pixel is drawn; the
            // strength comes from the source's alpha.
            if (MaskAlphaAt(*mask, x + i - mx, y + j - my) <= 15) {
                continue;
            }
            // Alpha 10 and below leaves the pixel as it is, 11 to 239 is used directly as the
            // weight, and from 240 on the source pixel is copied. The stretched draw starts
            // copying only at 245.
            const uint32_t a = source->GetAlpha()[from + i];
            to[i] = Pixel565::Blend(to[i], source->GetPixels16()[from + i],
                                    static_cast<int16_t>(a > 239 ? 256 : (a > 10 ? a : 0)));
        }
    }
}

void CopySurfaceOriented(CSurfaceHost* application, CSurface* source, CSurface* destination, int32_t x,
                         int32_t y, int32_t w, int32_t h) {
    // Shares the placement rules with the alpha copy; only the member function handed over
    // differs.
    CopyOriented(application, source, destination, x, y, w, h, &CSurface::CopyTo);
}

void CopyAlphaOriented(CSurfaceHost* application, CSurface* source, CSurface* destination, int32_t x,
                       int32_t y, int32_t w, int32_t h) {
    CopyOriented(application, source, destination, x, y, w, h, &CSurface::CopyAlphaTo);
}

bool CreateSurfaceBufferOriented(CSurfaceHost* application, CSurface* surface, int32_t w, int32_t h) {
    if (application == nullptr || surface == nullptr) {
        return false;
    }
    // Any orientation other than 0 swaps the sides, so the buffer matches the blocks that
    // CopyOriented writes with h as their width.
    return application->GetScreenOrientation() != 0 ? surface->Create(h, w) : surface->Create(w, h);
}

CSurface* NewSurfaceOriented(CSurfaceHost* application, int32_t w, int32_t h, bool keepAlpha) {
    if (application == nullptr) {
        return nullptr;
    }
    CSurface* surface = application->NewSurface();
    if (surface == nullptr) {
        return nullptr;
    }
    if (!CreateSurfaceBufferOriented(application, surface, w, h)) {
        // The surface has not reached the caller yet, so it has to be released here or it would
        // leak.
        ReleaseOwned(surface);
        return nullptr;
    }
    if (!keepAlpha) {
        surface->FreeAlpha();
        surface->OptionalOp3();
    }
    return surface;
}

void StretchDrawOriented(CSurface* destination, CSurface* source, int32_t x, int32_t y, int32_t w, int32_t h,
                         int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
    if (destination == nullptr || source == nullptr || source->GetPixels() == nullptr ||
        source->GetBytesPerPixel() != 2 || destination->GetBytesPerPixel() != 2) {
        return;
    }
    // Changes the local copies of both rectangles, so it must run before PrepareStretch, which
    // from here on gets buffer coordinates.
    MapRectsForOrientation(destination, source, x, y, w, h, sx, sy, sw, sh);
    StretchJob job;
    if (!PrepareStretch(*source, *destination, x, y, w, h, sx, sy, sw, sh, 0, job)) {
        return;
    }
    ForEachStretchRun16(*source, *destination, job, StretchedRow);
}

void FillRectOriented(CSurface* surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g,
                      int32_t b, int32_t a) {
    // Only the low byte counts: 256 becomes 0 and changes nothing, -1 becomes 255 and fills
    // opaquely.
    a &= 0xFF;
    if (surface == nullptr) {
        return;
    }
    // Opaque fills need their own path because weight 255 falls short of the colour: blending
    // channel 0 toward 31 gives 31 * 255 >> 8 = 30. The 16-bit test in BufferRect applies only to
    // the blended path.
    if (a == 255) {
        surface->FillRect(x, y, w, h, r, g, b);
        return;
    }
    int32_t x1, y1, x2, y2;
    if (!BufferRect(*surface, x, y, w, h, x1, y1, x2, y2)) {
        return;
    }
    const uint16_t colour = Pixel565::FromRgb8(r, g, b);
    ForEachInRect(*surface, x1, y1, x2, y2,
                  [=](uint16_t p) { return Pixel565::Blend(p, colour, static_cast<int16_t>(a)); });
}

void BrightenRectOriented(CSurface* surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g,
                          int32_t b) {
    int32_t x1, y1, x2, y2;
    if (surface == nullptr || !BufferRect(*surface, x, y, w, h, x1, y1, x2, y2)) {
        return;
    }
    // Reduced to 5-6-5 once, outside the loop. Weight 256 adds the whole colour, so a red of 20
    // plus 15 stops at 31 instead of spilling into other bits.
    const uint16_t colour = Pixel565::FromRgb8(r, g, b);
    ForEachInRect(*surface, x1, y1, x2, y2, [=](uint16_t p) { return Pixel565::Add(p, colour, 256); });
}

void MapRectByOrientation(const CSurface* surface, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    // Without a surface the rectangle stays as it was.
    if (surface != nullptr) {
        surface->MapRectToBuffer(x, y, w, h);
    }
}

void MapRectsForOrientation(const CSurface* destination, const CSurface* source, int32_t& x, int32_t& y,
                            int32_t& w, int32_t& h, int32_t& sx, int32_t& sy, int32_t& sw, int32_t& sh) {
    // The destination's orientation alone decides whether anything is mapped, yet each rectangle
    // is mapped by its own surface, because the two buffers can differ in size.
    if (destination == nullptr || source == nullptr ||
        (destination->GetOrientation() != 1 && destination->GetOrientation() != 2)) {
        return;
    }
    source->MapRectToBuffer(sx, sy, sw, sh);
    destination->MapRectToBuffer(x, y, w, h);
}
