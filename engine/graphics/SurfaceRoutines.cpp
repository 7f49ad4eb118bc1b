/*
 * Draws one surface onto another, or fills one, with pixel loops chosen by format. The CSurface
 * methods map the position and any mirror flags into buffer terms, then call a routine, which for
 * most draws sits in a row of kRoutines. Unscaled routines let PlaceBlock fill and clip a BlockJob
 * and pass a per-pixel lambda to ForEachPixel16 or ForEachPixelBytes; stretched ones use
 * PrepareStretch and its walkers. Source alpha plus the caller's offset decides whether a pixel is
 * skipped, blended or copied.
 */
#include "engine/graphics/SurfaceRoutines.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/graphics/PackedPixel.h"
#include "engine/graphics/StretchSampler.h"
#include "engine/graphics/SurfaceClip.h"
#include "engine/graphics/VectorClones.h"

// The routines a surface picks by its pixel format: mirrored alpha draws, solid-colour masks, stretched draws
// and whole-surface clears. Each works in buffer coordinates and clips against both buffers.

namespace {

// A block of the source placed with its top-left at (x, y) of the destination, clipped to both buffers.
// Destination pixel (x + i, y + j) shows source pixel (column(i), row(j)); mirroring reflects across the
// whole source buffer.
struct BlockJob {
    int32_t x = 0;
    int32_t y = 0;
    int32_t blockX = 0;
    int32_t blockY = 0;
    // Half-open ranges of i and j counted from the block's corner, so i0 is above 0 when the left
    // edge is cut off.
    RegionClip clip;
    bool mirrorX = false;
    bool mirrorY = false;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;

    // Reflection uses the whole buffer width, not the block: with sourceWidth 10, blockX 2 and
    // mirrorX, i = 0 reads column 7 and i = 1 reads column 6.
    int32_t SourceColumn(int32_t i) const { return mirrorX ? sourceWidth - 1 - (blockX + i) : blockX + i; }
    int32_t SourceRow(int32_t j) const { return mirrorY ? sourceHeight - 1 - (blockY + j) : blockY + j; }
};

// Fills the job before clipping, so after a false return it is only partly valid and must not be
// walked. Only the destination's pixels are tested for null; routines that read source pixels test
// those themselves, while alpha-only masks can do without them.
bool PlaceBlock(const CSurface& source, const CSurface& destination, int32_t x, int32_t y, int32_t blockX,
                int32_t blockY, int32_t w, int32_t h, int32_t flags, BlockJob& job) {
    job.x = x;
    job.y = y;
    job.blockX = blockX;
    job.blockY = blockY;
    job.mirrorX = (flags & 1) != 0;
    job.mirrorY = (flags & 2) != 0;
    job.sourceWidth = source.GetBufferWidth();
    job.sourceHeight = source.GetBufferHeight();
    return destination.GetPixels() != nullptr &&
           ClipRegion(destination.GetBufferWidth(), destination.GetBufferHeight(), job.sourceWidth,
                      job.sourceHeight, x, y, w, h, blockX, blockY, job.clip);
}

// Unmirrored rows run forward through both buffers, which the compiler vectorises.
template <typename PixelFn>
DV_VECTOR_CLONES void ForwardRow(uint16_t* __restrict d, std::ptrdiff_t s, int32_t n, PixelFn pixel) {
    // d already points at the first clipped pixel, while s is an index, so a lambda can read
    // colour and alpha with the same number. __restrict promises that pixel does not reach this
    // row through another pointer.
    for (int32_t i = 0; i < n; ++i) {
        pixel(d[i], s + i);
    }
}

// Calls pixel(destination pixel, source index) for every pair of a 16-bit block, rows as pointers.
template <typename PixelFn>
void ForEachPixel16(const BlockJob& job, CSurface& destination, PixelFn pixel) {
    for (int32_t j = job.clip.j0; j < job.clip.j1; ++j) {
        uint16_t* d = destination.GetPixels16() +
                      (static_cast<std::ptrdiff_t>(job.y) + j) * destination.GetBufferWidth() + job.x +
                      job.clip.i0;
        std::ptrdiff_t s =
            static_cast<std::ptrdiff_t>(job.SourceRow(j)) * job.sourceWidth + job.SourceColumn(job.clip.i0);
        if (!job.mirrorX) {
            ForwardRow(d, s, job.clip.Columns(), pixel);
            continue;
        }
        // Mirrored columns fall by one as i rises, so s starts at the column for i0 and counts
        // down.
        for (int32_t i = job.clip.i0; i < job.clip.i1; ++i, ++d, --s) {
            pixel(*d, s);
        }
    }
}

// The same for the byte formats: pixel(destination bytes, source index).
template <typename PixelFn>
void ForEachPixelBytes(const BlockJob& job, CSurface& destination, int32_t bytes, PixelFn pixel) {
    // s counts pixels and d counts bytes, so mirroring changes only the step of s.
    const int32_t step = job.mirrorX ? -1 : 1;
    for (int32_t j = job.clip.j0; j < job.clip.j1; ++j) {
        uint8_t* d =
            destination.GetPixels() +
            ((static_cast<std::ptrdiff_t>(job.y) + j) * destination.GetBufferWidth() + job.x + job.clip.i0) *
                bytes;
        std::ptrdiff_t s =
            static_cast<std::ptrdiff_t>(job.SourceRow(j)) * job.sourceWidth + job.SourceColumn(job.clip.i0);
        for (int32_t i = job.clip.i0; i < job.clip.i1; ++i, d += bytes, s += step) {
            pixel(d, s);
        }
    }
}

// Skip at weight 0 and below, copy above 254, blend in between; answered as 0..256. The offset is kept
// within -512..256 by the callers, which decides every pixel as the unbounded offset would.
int16_t CopyOrBlendWeight(uint8_t a, int16_t offset) {
    // Alpha 200 with offset -50 blends at 150; with offset 100 it copies. The test on a keeps
    // fully transparent pixels untouched even under a positive offset. A sum of 255 becomes 256 so
    // that a blend shifting by 8 can reach the full colour.
    const auto wt = static_cast<int16_t>(offset + a);
    return a == 0 || wt <= 0 ? int16_t{0} : (wt > 254 ? int16_t{256} : wt);
}

// Clamps before narrowing, since 65536 cast directly would wrap to 0. At 256 every non-zero alpha
// already copies and at -512 every alpha is skipped, so the bounds lose nothing.
int16_t BoundOffset(int32_t offset) {
    return static_cast<int16_t>(std::clamp(offset, -512, 256));
}

// The routines fix their pixel size at compile time and index raw memory by it, so both surfaces
// must match. Only sizes are compared, not channel layouts.
bool SameDepth(const CSurface& source, const CSurface& destination, int32_t bytes) {
    return source.GetBytesPerPixel() == bytes && destination.GetBytesPerPixel() == bytes;
}

// The block of the 16-bit alpha routines: on a rotated source the given sizes are exchanged.
void AlphaBlock(const CSurface& source, int32_t w, int32_t h, int32_t& blockW, int32_t& blockH,
                int32_t& startRow) {
    const int32_t sw = source.GetBufferWidth();
    const int32_t sh = source.GetBufferHeight();
    // With orientation 1, a 100 by 200 buffer, w 50 and h 30, the block is 30 wide and 50 high and
    // starts at row 150, so it ends on the buffer's last row. Orientation 2 starts it at row 0.
    if (source.GetOrientation() == 1 || source.GetOrientation() == 2) {
        blockW = w == 0 ? sw : h;
        blockH = h == 0 ? sh : w;
        startRow = source.GetOrientation() == 1 && h != 0 ? sh - w : 0;
    } else {
        blockW = w == 0 ? sw : w;
        blockH = h == 0 ? sh : h;
        startRow = 0;
    }
}

bool PlaceAlphaBlock16(const CSurface& source, const CSurface& destination, int32_t x, int32_t y, int32_t w,
                       int32_t h, int32_t flags, BlockJob& job) {
    int32_t blockW, blockH, startRow;
    AlphaBlock(source, w, h, blockW, blockH, startRow);
    return SameDepth(source, destination, 2) &&
           PlaceBlock(source, destination, x, y, 0, startRow, blockW, blockH, flags, job);
}

// Copies a source that has no alpha plane. A Y mirror only picks another source row, so it still
// allows whole-row memcpy; reversed columns need the per-pixel walk.
void OpaqueBlit16(const CSurface& source, CSurface& destination, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t flags) {
    BlockJob job;
    if (!PlaceAlphaBlock16(source, destination, x, y, w, h, flags, job)) {
        return;
    }
    const uint16_t* s = source.GetPixels16();
    if (!job.mirrorX) {
        for (int32_t j = job.clip.j0; j < job.clip.j1; ++j) {
            std::memcpy(destination.GetPixels16() +
                            (static_cast<std::ptrdiff_t>(y) + j) * destination.GetBufferWidth() + x +
                            job.clip.i0,
                        s + static_cast<std::ptrdiff_t>(job.SourceRow(j)) * job.sourceWidth +
                            job.SourceColumn(job.clip.i0),
                        static_cast<size_t>(job.clip.Columns()) * 2);
        }
        return;
    }
    ForEachPixel16(job, destination, [s](uint16_t& d, std::ptrdiff_t i) { d = s[i]; });
}

// Blends through the alpha plane, or copies when there is none, and then the offset matters only
// for the first test. Below -255 even alpha 255 gives a negative weight, so the draw ends at once.
template <typename P>
void Alpha16(const CSurface& source, CSurface& destination, int32_t x, int32_t y, int32_t w, int32_t h,
             int32_t flags, int32_t offset) {
    if (source.GetPixels() == nullptr || offset < -255) {
        return;
    }
    if (source.GetAlpha() == nullptr) {
        OpaqueBlit16(source, destination, x, y, w, h, flags);
        return;
    }
    BlockJob job;
    if (!PlaceAlphaBlock16(source, destination, x, y, w, h, flags, job)) {
        return;
    }
    const uint16_t* s = source.GetPixels16();
    const uint8_t* a = source.GetAlpha();
    const int16_t bounded = BoundOffset(offset);
    // There is no branch on the weight, so P::Blend must return d at 0 and the source pixel at
    // 256.
    ForEachPixel16(job, destination, [s, a, bounded](uint16_t& d, std::ptrdiff_t i) {
        d = P::Blend(d, s[i], CopyOrBlendWeight(a[i], bounded));
    });
}

// Source alpha of the byte formats: byte 3 of a 32-bit pixel, else the alpha plane.
const uint8_t* AlphaBytes(const CSurface& source, int32_t& step) {
    // Set so that a[i * step] is the alpha of pixel i: pixel 2 of a 32-bit source reads byte 2 * 4
    // + 3 = 11. A null result means there is no alpha, which callers must handle.
    step = source.GetBytesPerPixel() == 4 ? 4 : 1;
    if (source.GetBytesPerPixel() == 4) {
        return source.GetPixels() != nullptr ? source.GetPixels() + 3 : nullptr;
    }
    return source.GetAlpha();
}

// c + ((w * (t - c)) >> 8) on bytes 0-2, the shift flooring.
void BlendBytes(uint8_t* d, const uint8_t* t, int32_t w) {
    // Going from 100 to 200 at weight 128 gives 150, and so does 200 to 100. Flooring lets 10
    // towards 9 reach 9 even at weight 1. Weights 0 to 256 keep the result between both values,
    // and byte 3 of a 32-bit pixel is left alone.
    for (int32_t k = 0; k < 3; ++k) {
        d[k] = static_cast<uint8_t>(d[k] + ((w * (t[k] - d[k])) >> 8));
    }
}

// Alpha draw for the byte formats. It draws nothing when a mirror bit is set or alpha is absent,
// and it does not exchange w and h for a rotated source as the 16-bit routine does.
template <int Bytes>
void AlphaBytesRoutine(const CSurface& source, CSurface& destination, int32_t x, int32_t y, int32_t w,
                       int32_t h, int32_t flags, int32_t offset) {
    int32_t alphaStep;
    const uint8_t* a = AlphaBytes(source, alphaStep);
    BlockJob job;
    if (source.GetPixels() == nullptr || a == nullptr || offset < -255 || (flags & 3) != 0 ||
        !SameDepth(source, destination, Bytes) ||
        !PlaceBlock(source, destination, x, y, 0, 0, w == 0 ? source.GetBufferWidth() : w,
                    h == 0 ? source.GetBufferHeight() : h, 0, job)) {
        return;
    }
    const uint8_t* s = source.GetPixels();
    const int16_t bounded = BoundOffset(offset);
    ForEachPixelBytes(job, destination, Bytes, [=](uint8_t* d, std::ptrdiff_t i) {
        const int32_t alphaValue = a[i * alphaStep];
        const int32_t wt = bounded + alphaValue;
        // Alpha and sum must both exceed 8, so an offset cannot bring out nearly transparent
        // pixels: alpha 8 with offset 200 is skipped, while alpha 100 with offset 150 gives 250
        // and copies.
        if (alphaValue <= 8 || wt <= 8) {
            return;
        }
        if (wt > 246) {
            std::memcpy(d, s + i * Bytes, 3);
        } else {
            BlendBytes(d, s + i * Bytes, wt);
        }
    });
}

// Colour-keyed Rgb565 masks: every pixel that is not the key takes the colour; no mirroring.
void MaskKeyed(const CSurface& source, CSurface& destination, uint16_t colour, int32_t x, int32_t y,
               int32_t offset) {
    // Treats each drawn pixel as alpha 255: offset 0 gives 255 and stores the colour, offset -100
    // blends at 155. Taking the minimum first keeps a huge offset from overflowing the addition.
    const int32_t wt = std::min(offset, 256) + 255;
    BlockJob job;
    if (offset == -255 || wt < 0 || source.GetPixels() == nullptr || !SameDepth(source, destination, 2) ||
        !PlaceBlock(source, destination, x, y, 0, 0, source.GetBufferWidth(), source.GetBufferHeight(), 0,
                    job)) {
        return;
    }
    const uint16_t* s = source.GetPixels16();
    const uint16_t key = source.GetKeyColour();
    const auto weight = static_cast<int16_t>(wt > 244 ? 256 : wt);
    ForEachPixel16(job, destination, [=](uint16_t& d, std::ptrdiff_t i) {
        if (s[i] != key) {
            d = Pixel565::Blend(d, colour, weight);
        }
    });
}

// Paints one colour through the source's alpha plane, converting it once before the loop. There is
// no size argument; the whole source buffer is the mask.
template <typename P>
void Mask16(const CSurface& source, CSurface& destination, int32_t r, int32_t g, int32_t b, int32_t x,
            int32_t y, int32_t flags, int32_t offset) {
    // The alpha plane is the mask: a source without pixels still draws.
    if (offset < -255) {
        return;
    }
    const uint16_t colour = P::FromRgb8(r, g, b);
    // Only the Rgb565 instance looks at the key. The source's pixels then form the mask, and its
    // alpha plane and the mirror flags play no part.
    if (std::is_same_v<P, Pixel565> && source.IsColourKeyed()) {
        MaskKeyed(source, destination, colour, x, y, offset);
        return;
    }
    BlockJob job;
    if (source.GetAlpha() == nullptr || !SameDepth(source, destination, 2) ||
        !PlaceBlock(source, destination, x, y, 0, 0, source.GetBufferWidth(), source.GetBufferHeight(), flags,
                    job)) {
        return;
    }
    const uint8_t* a = source.GetAlpha();
    const int16_t bounded = BoundOffset(offset);
    ForEachPixel16(job, destination, [=](uint16_t& d, std::ptrdiff_t i) {
        d = P::Blend(d, colour, CopyOrBlendWeight(a[i], bounded));
    });
}

template <int Bytes>
void MaskBytes(const CSurface& source, CSurface& destination, int32_t r, int32_t g, int32_t b, int32_t x,
               int32_t y, int32_t flags, int32_t offset) {
    int32_t alphaStep;
    const uint8_t* a = AlphaBytes(source, alphaStep);
    BlockJob job;
    if (offset < -255 || a == nullptr || !SameDepth(source, destination, Bytes) ||
        !PlaceBlock(source, destination, x, y, 0, 0, source.GetBufferWidth(), source.GetBufferHeight(), flags,
                    job)) {
        return;
    }
    // Blue, green, red, the byte order ClearBytes also writes. The lambda may hold this array by
    // reference because the walk finishes before the function returns.
    const uint8_t colour[3] = {static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r)};
    ForEachPixelBytes(job, destination, Bytes, [=, &colour](uint8_t* d, std::ptrdiff_t i) {
        const int32_t alphaValue = a[i * alphaStep];
        // Weights above 255 would overshoot a byte; they store the colour like 255 does.
        const int32_t wt = std::min(std::min(offset, 256) + alphaValue, 255);
        if (alphaValue == 0 || wt <= 0) {
            return;
        }
        // Stored directly because a blend at 255 falls short: from 0 to 255 it gives (255 * 255)
        // >> 8 = 254.
        if (wt == 255) {
            std::memcpy(d, colour, 3);
        } else {
            BlendBytes(d, colour, wt);
        }
    });
}

// Three 5-bit channels with a guard bit above each: blue 0-4, green's top five bits 10-14, red 20-24.
uint32_t Spread(uint16_t p) {
    // Green's lowest bit is dropped, so 0xFFFF comes back from Unspread as 0xFFDF. The gaps let
    // one 32-bit operation work on three channels at once.
    return (p & 0x1Fu) | ((p & 0x07C0u) << 4) | ((p & 0xF800u) << 9);
}
uint16_t Unspread(uint32_t v) {
    return static_cast<uint16_t>((v & 0x1Fu) | ((v >> 4) & 0x07C0u) | ((v >> 9) & 0xF800u));
}

// Adds two spread pixels; a channel that passed 31 (its guard bit set) becomes 31.
uint32_t SaturatingSpreadAdd(uint32_t a, uint32_t b) {
    // Guard bits are 5, 15 and 25. For blue 20 + 15 = 35, bit 5 is set, 32 - 1 = 31 fills the five
    // bits below it, and the last mask clears the guard, leaving 31. Both inputs must arrive with
    // clear guard bits, or a sum could run into the next channel.
    const uint32_t sum = a + b;
    const uint32_t carries = sum & 0x02008020u;
    return (sum | (carries - (carries >> 5))) & 0x01F07C1Fu;
}

// Adds a share of the colour to the destination instead of blending towards it, each channel
// stopping at its maximum. It needs an alpha plane, even for a colour-keyed source.
void FastMask565(const CSurface& source, CSurface& destination, int32_t r, int32_t g, int32_t b, int32_t x,
                 int32_t y, int32_t flags, int32_t offset) {
    BlockJob job;
    if (offset < -255 || source.GetAlpha() == nullptr || !SameDepth(source, destination, 2) ||
        !PlaceBlock(source, destination, x, y, 0, 0, source.GetBufferWidth(), source.GetBufferHeight(), flags,
                    job)) {
        return;
    }
    const uint16_t colour = Pixel565::FromRgb8(r, g, b);
    const uint32_t spreadColour = Spread(colour);
    const uint8_t* a = source.GetAlpha();
    const int16_t bounded = BoundOffset(offset);
    ForEachPixel16(job, destination, [=](uint16_t& d, std::ptrdiff_t i) {
        // Weight 128 gives k = 8, so a channel of 31 adds (31 * 8) >> 4 = 15. Full weight stores
        // the exact colour, including the green bit that the spread form lacks.
        const int16_t weight = CopyOrBlendWeight(a[i], bounded);
        if (weight == 256) {
            d = colour;
        } else if (weight != 0) {
            // k <= 15 keeps every channel product below its guard bit.
            d = Unspread(SaturatingSpreadAdd(Spread(d), ((spreadColour * (weight >> 4)) >> 4) & 0x01F07C1Fu));
        }
    });
}

// Fills the fast-mask column for formats without such a routine, so the pointer can be called
// without a test.
void FastMaskNone(const CSurface&, CSurface&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
}

// Pixels arrive already matched one to one: s and a must each hold n entries, and a is read
// without a null test. StretchBlend only gets weights from 0 to 254, as 256 is copied here.
template <typename P>
DV_VECTOR_CLONES void StretchRow(uint16_t* __restrict d, const uint16_t* __restrict s,
                                 const uint8_t* __restrict a, int32_t n, int16_t offset) {
    for (int32_t i = 0; i < n; ++i) {
        const int16_t weight = CopyOrBlendWeight(a[i], offset);
        d[i] = weight == 256 ? s[i] : P::StretchBlend(d[i], s[i], static_cast<uint16_t>(weight));
    }
}

// The job may be walked only after PrepareStretch succeeds. Low offsets need no early exit,
// because anything below -255 gives weight 0 for every alpha.
template <typename P>
void Stretch16(const CSurface& source, CSurface& destination, int32_t x, int32_t y, int32_t w, int32_t h,
               int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t flags, int32_t offset) {
    StretchJob job;
    if (!SameDepth(source, destination, 2) ||
        !PrepareStretch(source, destination, x, y, w, h, sx, sy, sw, sh, flags, job)) {
        return;
    }
    const int16_t bounded = BoundOffset(offset);
    ForEachStretchRun16(source, destination, job,
                        [=](uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n) {
                            StretchRow<P>(d, s, a, n, bounded);
                        });
}

template <int Bytes>
void StretchBytes(const CSurface& source, CSurface& destination, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t flags, int32_t offset) {
    StretchJob job;
    if (!SameDepth(source, destination, Bytes) ||
        !PrepareStretch(source, destination, x, y, w, h, sx, sy, sw, sh, flags, job)) {
        return;
    }
    int32_t alphaStep;
    const uint8_t* a = AlphaBytes(source, alphaStep);
    const uint8_t* s = source.GetPixels();
    uint8_t* d = destination.GetPixels();
    const int16_t bounded = BoundOffset(offset);
    ForEachStretchPixel(source, destination, job, [=](std::ptrdiff_t di, std::ptrdiff_t si) {
        // A source without alpha counts as 255 throughout, so the offset still fades it, unlike in
        // OpaqueBlit16: -100 blends at 155.
        const int16_t weight = CopyOrBlendWeight(a != nullptr ? a[si * alphaStep] : uint8_t{255}, bounded);
        uint8_t* to = d + di * Bytes;
        const uint8_t* from = s + si * Bytes;
        if (weight == 256) {
            std::memcpy(to, from, 3);
        } else if (weight != 0) {
            // Division truncates towards zero where the shift in BlendBytes floors: 10 towards 9
            // at weight 128 stays 10 here but becomes 9 there.
            for (int32_t k = 0; k < 3; ++k) {
                to[k] = static_cast<uint8_t>(to[k] + static_cast<int32_t>(weight) * (from[k] - to[k]) / 255);
            }
        }
    });
}

template <typename P>
void Clear16(CSurface& surface, int32_t r, int32_t g, int32_t b) {
    std::fill_n(surface.GetPixels16(), surface.PixelCount(), P::FromRgb8(r, g, b));
}

// The pointer moves by Bytes but three bytes are written, so byte 3 of a 32-bit pixel, its alpha,
// survives a clear.
template <int Bytes>
void ClearBytes(CSurface& surface, int32_t r, int32_t g, int32_t b) {
    uint8_t* p = surface.GetPixels();
    for (int32_t i = 0; i < surface.PixelCount(); ++i, p += Bytes) {
        p[0] = static_cast<uint8_t>(b);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(r);
    }
}

// The format code is the index, so rows must keep the order of the codes from Rgb444 to Rgb32, and
// columns the order of the SurfaceRoutines fields. The leading number must equal the pixel size
// that row's routines check for.
const SurfaceRoutines kRoutines[] = {
    {2, Stretch16<Pixel444>, Alpha16<Pixel444>, Mask16<Pixel444>, FastMaskNone, Clear16<Pixel444>},
    {2, Stretch16<Pixel555>, Alpha16<Pixel555>, Mask16<Pixel555>, FastMaskNone, Clear16<Pixel555>},
    {2, Stretch16<Pixel565>, Alpha16<Pixel565>, Mask16<Pixel565>, FastMask565, Clear16<Pixel565>},
    {3, StretchBytes<3>, AlphaBytesRoutine<3>, MaskBytes<3>, FastMaskNone, ClearBytes<3>},
    {4, StretchBytes<4>, AlphaBytesRoutine<4>, MaskBytes<4>, FastMaskNone, ClearBytes<4>},
};

// The plain whole-surface alpha draw of a 16-bit source: skip at 9 and below, copy above 244.
void DrawAlpha565(const CSurface& source, CSurface& destination, int32_t x, int32_t y) {
    // Without an alpha plane nothing is drawn, whereas Alpha16 would copy the source.
    BlockJob job;
    if (source.GetPixels() == nullptr || source.GetAlpha() == nullptr || !SameDepth(source, destination, 2) ||
        !PlaceBlock(source, destination, x, y, 0, 0, source.GetBufferWidth(), source.GetBufferHeight(), 0,
                    job)) {
        return;
    }
    const uint16_t* s = source.GetPixels16();
    const uint8_t* a = source.GetAlpha();
    ForEachPixel16(job, destination, [=](uint16_t& d, std::ptrdiff_t i) {
        // Alpha 9 gives weight 0, 10 to 244 blend unchanged and 245 gives 256. Alpha16 at offset 0
        // still blends 1 to 9 and 245 to 254.
        const uint32_t alphaValue = a[i];
        d = Pixel565::Blend(
            d, s[i], static_cast<int16_t>(alphaValue <= 9 ? 0 : (alphaValue > 244 ? 256 : alphaValue)));
    });
}

// Uses the cutoffs of AlphaBytesRoutine at offset 0, skipping up to 8 and copying from 247, but
// always takes the whole source.
template <int Bytes>
void DrawAlphaBytes(const CSurface& source, CSurface& destination, int32_t x, int32_t y) {
    int32_t alphaStep;
    const uint8_t* a = AlphaBytes(source, alphaStep);
    BlockJob job;
    if (source.GetPixels() == nullptr || a == nullptr || !SameDepth(source, destination, Bytes) ||
        !PlaceBlock(source, destination, x, y, 0, 0, source.GetBufferWidth(), source.GetBufferHeight(), 0,
                    job)) {
        return;
    }
    const uint8_t* s = source.GetPixels();
    ForEachPixelBytes(job, destination, Bytes, [=](uint8_t* d, std::ptrdiff_t i) {
        const int32_t alphaValue = a[i * alphaStep];
        if (alphaValue > 246) {
            std::memcpy(d, s + i * Bytes, 3);
        } else if (alphaValue > 8) {
            BlendBytes(d, s + i * Bytes, alphaValue);
        }
    });
}

}  // namespace

const SurfaceRoutines& RoutinesForFormat(int32_t format) {
    return kRoutines[format >= Rgb444 && format <= Rgb32 ? format : Rgb565];
}

// The position is mapped and the flags swapped first because the routines know only buffer
// coordinates. Offset 0 leaves the source alpha as it is.
void CSurface::DrawFlipped(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t flags) {
    if (destination == nullptr) {
        return;
    }
    MapDrawPosition(*destination, x, y);
    alphaRoutine(*this, *destination, x, y, w, h, SwapMirrorFlags(flags), 0);
}

// Chooses by bitsPerPixel instead of a stored routine pointer, so a 16-bit surface gets the
// cutoffs of DrawAlpha565. Depths not listed draw nothing.
void CSurface::DrawAlpha(CSurface* destination, int32_t x, int32_t y) {
    if (destination == nullptr) {
        return;
    }
    MapDrawPosition(*destination, x, y);
    switch (bitsPerPixel) {
        case 32:
            DrawAlphaBytes<4>(*this, *destination, x, y);
            break;
        case 24:
            DrawAlphaBytes<3>(*this, *destination, x, y);
            break;
        case 16:
            DrawAlpha565(*this, *destination, x, y);
            break;
        case 15:
            // Zero w and h select the whole source. In this case a source without alpha is copied
            // opaque.
            Alpha16<Pixel555>(*this, *destination, x, y, 0, 0, 0, 0);
            break;
        default:
            break;
    }
}

// The size arguments are ignored, since mask routines cover the whole source and clip it to the
// destination.
void CSurface::DrawMaskColored(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x, int32_t y,
                               int32_t /*w*/, int32_t /*h*/, int32_t flags, int32_t alphaOffset) {
    if (destination == nullptr) {
        return;
    }
    MapDrawPosition(*destination, x, y);
    maskRoutine(*this, *destination, r, g, b, x, y, SwapMirrorFlags(flags), alphaOffset);
}

// Takes the same steps as DrawMaskColored, but of the table's fast masks only the Rgb565 one
// draws.
void CSurface::DrawMaskColoredFast(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x,
                                   int32_t y, int32_t /*w*/, int32_t /*h*/, int32_t flags,
                                   int32_t alphaOffset) {
    if (destination == nullptr) {
        return;
    }
    MapDrawPosition(*destination, x, y);
    fastMaskRoutine(*this, *destination, r, g, b, x, y, SwapMirrorFlags(flags), alphaOffset);
}

// Only the position and flags are converted here; both sizes and the source box reach
// PrepareStretch as given.
void CSurface::StretchDraw(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                           int32_t sy, int32_t sw, int32_t sh, int32_t flags, int32_t alphaOffset) {
    if (destination == nullptr) {
        return;
    }
    MapDrawPosition(*destination, x, y);
    stretchRoutine(*this, *destination, x, y, w, h, sx, sy, sw, sh, SwapMirrorFlags(flags), alphaOffset);
}
