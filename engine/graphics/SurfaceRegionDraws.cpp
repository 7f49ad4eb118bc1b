#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/graphics/PackedPixel.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceClip.h"
#include "engine/graphics/VectorClones.h"

// The region draws: the way every sprite, picture and glyph reaches the screen. The clip is worked out once
// per call; the rows then run through small kernels that the compiler turns into vector code, because the
// choice between skip, blend and copy is folded into one weight (0 keeps the destination, 256 takes the
// source).

namespace {

// One clipped transfer between two 16-bit buffers, as row pointers and strides.
struct RegionJob {
    const uint16_t* source = nullptr;
    const uint8_t* alpha = nullptr;
    uint16_t* destination = nullptr;
    std::ptrdiff_t sourceStride = 0;
    std::ptrdiff_t destinationStride = 0;
    int32_t columns = 0;
    int32_t rows = 0;

    void NextRow() {
        source += sourceStride;
        destination += destinationStride;
        if (alpha != nullptr) {
            alpha += sourceStride;
        }
    }
};

// Logical region into buffer coordinates, then the clip against both buffers.
bool PrepareRegion(const CSurface& source, CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h,
                   int32_t sx, int32_t sy, RegionJob& job) {
    if (destination == nullptr || source.GetPixels() == nullptr || destination->GetPixels() == nullptr ||
        source.GetBytesPerPixel() != 2 || destination->GetBytesPerPixel() != 2) {
        return false;
    }
    w = w == 0 ? source.GetWidth() : w;
    h = h == 0 ? source.GetHeight() : h;
    if (source.GetOrientation() == 1 || source.GetOrientation() == 2) {
        int32_t sw = w, sh = h;
        source.MapRectToBuffer(sx, sy, sw, sh);
        destination->MapRectToBuffer(x, y, w, h);
    }
    w = w == 0 ? source.GetBufferWidth() : w;
    h = h == 0 ? source.GetBufferHeight() : h;
    RegionClip clip;
    if (!ClipRegion(destination->GetBufferWidth(), destination->GetBufferHeight(), source.GetBufferWidth(),
                    source.GetBufferHeight(), x, y, w, h, sx, sy, clip)) {
        return false;
    }
    const std::ptrdiff_t sourceStart =
        (static_cast<std::ptrdiff_t>(sy) + clip.j0) * source.GetBufferWidth() + sx + clip.i0;
    job.source = source.GetPixels16() + sourceStart;
    job.alpha = source.GetAlpha() != nullptr ? source.GetAlpha() + sourceStart : nullptr;
    job.destination = destination->GetPixels16() +
                      (static_cast<std::ptrdiff_t>(y) + clip.j0) * destination->GetBufferWidth() + x +
                      clip.i0;
    job.sourceStride = source.GetBufferWidth();
    job.destinationStride = destination->GetBufferWidth();
    job.columns = clip.Columns();
    job.rows = clip.Rows();
    return true;
}

// Offsets beyond one alpha range either way decide every pixel alike; keeping them there keeps sums in range.
int16_t BoundOffset(int32_t alphaOffset) {
    return static_cast<int16_t>(std::clamp(alphaOffset, -256, 256));
}

void CopyRows(RegionJob job) {
    for (int32_t j = 0; j < job.rows; ++j, job.NextRow()) {
        std::memcpy(job.destination, job.source, static_cast<size_t>(job.columns) * 2);
    }
}

// Without an offset: alpha 10 and below is skipped, 240 and above copied, the rest blended with the alpha.
struct PlainWeight {
    int16_t operator()(uint8_t a) const {
        return a > 239 ? int16_t{256} : (a > 10 ? int16_t{a} : int16_t{0});
    }
};

// With an offset the weight is offset + alpha; 10 and below skips, above 244 copies.
struct OffsetWeight {
    int16_t offset;
    int16_t operator()(uint8_t a) const {
        const auto wt = static_cast<int16_t>(offset + a);
        return a <= 10 || wt <= 10 ? int16_t{0} : (wt > 244 ? int16_t{256} : wt);
    }
};

// Tinted pixels are never copied: even full alpha blends with weight 255.
struct TintWeight {
    int16_t offset;
    int16_t operator()(uint8_t a) const {
        const auto wt = static_cast<int16_t>(offset + a);
        return a <= 10 || wt <= 10 ? int16_t{0} : std::min(wt, int16_t{255});
    }
};

// The row loops below are the hot paths of every frame: straight loops over row pointers that the compiler
// vectorises, and clones for AVX2 where the processor has it.
template <typename P, typename WeightFn>
DV_VECTOR_CLONES void BlendRow(uint16_t* __restrict d, const uint16_t* __restrict s,
                               const uint8_t* __restrict a, int32_t n, WeightFn weight) {
    for (int32_t i = 0; i < n; ++i) {
        d[i] = P::Blend(d[i], s[i], weight(a[i]));
    }
}

template <typename P>
DV_VECTOR_CLONES void BlendRowConstant(uint16_t* __restrict d, const uint16_t* __restrict s, int32_t n,
                                       int16_t weight) {
    for (int32_t i = 0; i < n; ++i) {
        d[i] = P::Blend(d[i], s[i], weight);
    }
}

// Pixels equal to the key colour keep the destination; the others blend with one weight (256 copies).
DV_VECTOR_CLONES void KeyedRow(uint16_t* __restrict d, const uint16_t* __restrict s, int32_t n, uint16_t key,
                               int16_t weight) {
    for (int32_t i = 0; i < n; ++i) {
        d[i] = Pixel565::Blend(d[i], s[i], s[i] == key ? int16_t{0} : weight);
    }
}

template <typename P, typename WeightFn>
DV_VECTOR_CLONES void TintRow(uint16_t* __restrict d, const uint16_t* __restrict s,
                              const uint8_t* __restrict a, int32_t n, uint16_t tr, uint16_t tg, uint16_t tb,
                              WeightFn weight) {
    for (int32_t i = 0; i < n; ++i) {
        d[i] = P::Blend(d[i], P::Tint(s[i], tr, tg, tb), weight(a[i]));
    }
}

// Weight 256 copies; any other weight adds (0 adds nothing).
template <typename P, typename WeightFn>
DV_VECTOR_CLONES void AddRow(uint16_t* __restrict d, const uint16_t* __restrict s,
                             const uint8_t* __restrict a, int32_t n, WeightFn weight) {
    for (int32_t i = 0; i < n; ++i) {
        const int16_t w = weight(a[i]);
        d[i] = w == 256 ? s[i] : P::Add(d[i], s[i], w);
    }
}

template <typename P, typename WeightFn>
void BlendRows(RegionJob job, WeightFn weight) {
    for (int32_t j = 0; j < job.rows; ++j, job.NextRow()) {
        BlendRow<P>(job.destination, job.source, job.alpha, job.columns, weight);
    }
}

// Hands the rows the weight of the source alpha that the offset calls for.
template <typename RowsFn>
void WithAlphaWeight(int32_t alphaOffset, RowsFn rows) {
    if (alphaOffset == 0) {
        rows(PlainWeight{});
    } else {
        rows(OffsetWeight{BoundOffset(alphaOffset)});
    }
}

template <typename P>
void RegionWithAlpha(const RegionJob& job, int32_t alphaOffset) {
    WithAlphaWeight(alphaOffset, [&job](auto weight) { BlendRows<P>(job, weight); });
}

// An Rgb565 source without an alpha plane is opaque: one weight decides every pixel.
void RegionOpaque565(RegionJob job, int32_t alphaOffset) {
    const int32_t wt = BoundOffset(alphaOffset) + 255;
    if (wt > 244) {
        CopyRows(job);
    } else if (wt >= 10) {
        for (int32_t j = 0; j < job.rows; ++j, job.NextRow()) {
            BlendRowConstant<Pixel565>(job.destination, job.source, job.columns, static_cast<int16_t>(wt));
        }
    }
}

void RegionKeyed(RegionJob job, uint16_t key, int32_t alphaOffset) {
    const int32_t wt = BoundOffset(alphaOffset) + 255;
    if (alphaOffset != 0 && wt <= 10) {
        return;
    }
    const auto weight = static_cast<int16_t>(alphaOffset == 0 || wt > 244 ? 256 : wt);
    for (int32_t j = 0; j < job.rows; ++j, job.NextRow()) {
        KeyedRow(job.destination, job.source, job.columns, key, weight);
    }
}

template <typename P>
void RegionTint(RegionJob job, int32_t r, int32_t g, int32_t b, int32_t alphaOffset) {
    const auto reduce = [](int32_t c, int bits) { return static_cast<uint16_t>((c & 0xFF) >> (8 - bits)); };
    const TintWeight weight{BoundOffset(alphaOffset)};
    for (int32_t j = 0; j < job.rows; ++j, job.NextRow()) {
        TintRow<P>(job.destination, job.source, job.alpha, job.columns, reduce(r, P::kRBits),
                   reduce(g, P::kGBits), reduce(b, P::kBBits), weight);
    }
}

template <typename P, typename WeightFn>
void AddRows(RegionJob job, WeightFn weight) {
    for (int32_t j = 0; j < job.rows; ++j, job.NextRow()) {
        AddRow<P>(job.destination, job.source, job.alpha, job.columns, weight);
    }
}

template <typename P>
void RegionAdd(const RegionJob& job, int32_t alphaOffset) {
    WithAlphaWeight(alphaOffset, [&job](auto weight) { AddRows<P>(job, weight); });
}

}  // namespace

void CSurface::Draw(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t /*flags*/,
                    int32_t alphaOffset) {
    if (pixels == nullptr) {
        return;
    }
    if (w != 0 || h != 0) {
        DrawRegion(destination, x, y, w, h, 0, 0, alphaOffset);
    } else {
        DrawRegion(destination, x, y, GetWidth(), GetHeight(), 0, 0, alphaOffset);
    }
}

void CSurface::DrawRegion(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                          int32_t sy, int32_t alphaOffset) {
    RegionJob job;
    if (!PrepareRegion(*this, destination, x, y, w, h, sx, sy, job)) {
        return;
    }
    if (colourKeyed) {
        RegionKeyed(job, keyColour, alphaOffset);
    } else if (pixelFormat == Rgb565) {
        if (alpha != nullptr) {
            RegionWithAlpha<Pixel565>(job, alphaOffset);
        } else {
            RegionOpaque565(job, alphaOffset);
        }
    } else if (pixelFormat == Rgb444 && alpha != nullptr) {
        RegionWithAlpha<Pixel444>(job, alphaOffset);
    }
}

void CSurface::DrawRegionTinted(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x, int32_t y,
                                int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t alphaOffset) {
    if (r == 255 && g == 255 && b == 255) {
        DrawRegion(destination, x, y, w, h, sx, sy, alphaOffset);
        return;
    }
    RegionJob job;
    if (colourKeyed || alpha == nullptr || !PrepareRegion(*this, destination, x, y, w, h, sx, sy, job)) {
        return;
    }
    if (pixelFormat == Rgb565) {
        RegionTint<Pixel565>(job, r, g, b, alphaOffset);
    } else if (pixelFormat == Rgb444) {
        RegionTint<Pixel444>(job, r, g, b, alphaOffset);
    }
}

void CSurface::DrawRegionAdditive(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h,
                                  int32_t sx, int32_t sy, int32_t alphaOffset) {
    RegionJob job;
    if (alpha == nullptr || !PrepareRegion(*this, destination, x, y, w, h, sx, sy, job)) {
        return;
    }
    if (pixelFormat == Rgb565) {
        RegionAdd<Pixel565>(job, alphaOffset);
    } else if (pixelFormat == Rgb444) {
        RegionAdd<Pixel444>(job, alphaOffset);
    }
}
