// Random rectangles (negative, oversized, off either buffer) through every draw, compared pixel for pixel
// with plain per-pixel reference versions written here from the rules, one channel at a time. Under the
// sanitizer build any read or write outside either buffer fails the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/SpriteRotator.h"
#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

// ---- plain channel arithmetic
// -------------------------------------------------------------------------------

constexpr int kWidths[3] = {5, 6, 5};
// Index 0 is red, 1 green and 2 blue, the same order Join expects. Green alone has six bits, so
// its top value is 63 where the others stop at 31.
constexpr int kShifts[3] = {11, 5, 0};

// Shifts the channel down to bit 0 and masks off its neighbours: for 0xFFFF and k = 1 that is 2047
// & 63 = 63.
int Channel(uint16_t p, int k) {
    return (p >> kShifts[k]) & ((1 << kWidths[k]) - 1);
}
// Nothing is masked here, so each value must already fit its channel. A red of 32 would be cut off
// by the cast, and a blue of 32 would turn up as one step of green.
uint16_t Join(const int c[3]) {
    return static_cast<uint16_t>((c[0] << 11) | (c[1] << 5) | c[2]);
}

// The weight runs from 0 to 256, where 256 gives exactly the source. The difference is signed and
// the shift rounds down, so darkening loses an extra step: from 31 to 0 at weight 128 is -3968 >>
// 8 = -16, leaving 15. Stay within 0 to 256, or the result can leave the channel and break Join.
uint16_t BlendRef(uint16_t d, uint16_t s, int wt) {
    int c[3];
    for (int k = 0; k < 3; ++k) {
        c[k] = Channel(d, k) + (((Channel(s, k) - Channel(d, k)) * wt) >> 8);
    }
    return Join(c);
}

// The destination keeps its full strength and only the source is weighted, so the sum can pass the
// channel's top and must be cut before Join: 25 + (31 * 200 >> 8) = 25 + 24 is held at 31.
uint16_t AddRef(uint16_t d, uint16_t s, int wt) {
    int c[3];
    for (int k = 0; k < 3; ++k) {
        c[k] = std::min(Channel(d, k) + ((wt * Channel(s, k)) >> 8), (1 << kWidths[k]) - 1);
    }
    return Join(c);
}

// Both products are rounded down separately, which is not the same as BlendRef: from 31 to 0 at
// weight 128 this gives 31 + 0 - 15 = 16, where BlendRef gives 15. Swapping one for the other
// would make the stretch comparison fail by one step.
uint16_t StretchBlendRef(uint16_t d, uint16_t s, int wt) {
    int c[3];
    for (int k = 0; k < 3; ++k) {
        c[k] = Channel(d, k) + ((Channel(s, k) * wt) >> 8) - ((Channel(d, k) * wt) >> 8);
    }
    return Join(c);
}

// Dividing by 32 and 64 instead of 31 and 63 means that even a white tint darkens: 31 * 31 >> 5 =
// 30 and 63 * 63 >> 6 = 62. RegionReference therefore has to treat white as a case of its own.
uint16_t TintRef(uint16_t s, int r, int g, int b) {
    const int c[3] = {((r >> 3) * Channel(s, 0)) >> 5, ((g >> 2) * Channel(s, 1)) >> 6,
                      ((b >> 3) * Channel(s, 2)) >> 5};
    return Join(c);
}

// The low bits are dropped, not rounded, so 7 becomes red 0 and 255 becomes 31.
uint16_t Colour565(int r, int g, int b) {
    const int c[3] = {r >> 3, g >> 2, b >> 3};
    return Join(c);
}

// ---- a plain picture: the reference side of every comparison
// -------------------------------------------------

struct Picture {
    int w = 0;
    int h = 0;
    // Row by row with no padding, so pixel (x, y) is at y * w + x. The alpha plane, when there is
    // one, uses the same index.
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> alpha;  // empty: no alpha plane

    bool Inside(long x, long y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // There is no bounds check here: call Inside first, because a negative x would quietly name a
    // pixel of the row above.
    uint16_t& At(long x, long y) { return pixels[static_cast<size_t>(y * w + x)]; }
    uint16_t At(long x, long y) const { return pixels[static_cast<size_t>(y * w + x)]; }
    // A picture without alpha reads as fully opaque. Code that treats a missing plane differently,
    // such as RegionWeight, must be told so separately.
    int AlphaAt(long x, long y) const { return alpha.empty() ? 255 : alpha[static_cast<size_t>(y * w + x)]; }
};

// Copies the data out, so a picture taken before a draw keeps the old contents while the surface
// changes. Width and height are those of the buffer, which is the layout the pixel index needs.
Picture Snapshot(const CSurface& s) {
    Picture p;
    p.w = s.GetBufferWidth();
    p.h = s.GetBufferHeight();
    p.pixels.assign(s.GetPixels16(), s.GetPixels16() + s.PixelCount());
    if (s.GetAlpha() != nullptr) {
        p.alpha.assign(s.GetAlpha(), s.GetAlpha() + s.PixelCount());
    }
    return p;
}

// ---- random fixtures
// -----------------------------------------------------------------------------------------

class Random {
public:
    // Both ends are included, and lo must not be greater than hi.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    // Each entry is equally likely, so listing a value twice doubles its odds; Offset does this
    // with 0.
    template <size_t N>
    int Pick(const int (&values)[N]) {
        return values[Between(0, static_cast<int>(N) - 1)];
    }
    // Two calls in three take a value at or beside a threshold, such as 10 and 11 or 244 and 245.
    // Uniform values alone would seldom land on the exact step where a draw changes from skipping
    // to blending or from blending to copying.
    uint8_t Alpha() {
        static const int interesting[] = {0, 8, 9, 10, 11, 128, 239, 240, 244, 245, 246, 247, 254, 255};
        return static_cast<uint8_t>(Between(0, 2) == 0 ? Between(0, 255) : Pick(interesting));
    }
    // Three calls in four use the listed offsets. The -10 and -11 pair matters because full alpha
    // then gives weights 245 and 244, on either side of the copy threshold, while -255 brings full
    // alpha down to 0.
    int Offset() {
        static const int offsets[] = {0, 0, -255, -256, -128, -100, -11, -10, -1, 5, 300};
        return Between(0, 3) == 0 ? Between(-300, 300) : Pick(offsets);
    }
    int Coordinate() { return Between(-50, 50); }
    // A quarter of the sizes lie between -5 and 5, so zero and negative sizes come up often. The
    // rest reach 70, well past the largest surface side of 40.
    int Size() { return Between(0, 3) == 0 ? Between(-5, 5) : Between(0, 70); }

    // Sides are 1 to 40, so a surface is never empty. Alpha is filled in before the plane may be
    // freed, so callers that pass false get a null alpha pointer and must not read through it.
    std::unique_ptr<CSurface> Surface(bool withAlpha = true) {
        auto s = MakeSurface(Between(1, 40), Between(1, 40));
        for (int32_t i = 0; i < s->PixelCount(); ++i) {
            s->GetPixels16()[i] = static_cast<uint16_t>(Between(0, 0xFFFF));
            s->GetAlpha()[i] = Alpha();
        }
        if (!withAlpha) {
            s->FreeAlpha();
        }
        return s;
    }

private:
    // The seed is fixed and every test builds its own Random, so a failing round number can be
    // reached again by rerunning the test. Adding or removing a random call shifts all the values
    // after it.
    std::mt19937 engine_{20261218};
};

// Only pixels are compared, not alpha. The loop runs over the expected size, so both sides must
// have the same dimensions; the tests ensure this by building the expected picture from the same
// destination.
void ExpectSame(const Picture& expected, const CSurface& actual, const char* what, int round) {
    const Picture got = Snapshot(actual);
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        if (expected.pixels[i] != got.pixels[i]) {
            ADD_FAILURE() << what << " round " << round << ": pixel " << i << " is " << got.pixels[i]
                          << ", expected " << expected.pixels[i];
            // One report per call is enough: a wrong draw could otherwise print up to 1600 lines
            // for a single round.
            return;
        }
    }
}

// ---- references of the region draws
// ---------------------------------------------------------------------------

enum class RegionKind { Plain, Tinted, Additive };

// What one source pixel does to its destination: an answer of -1 keeps it.
int RegionWeight(RegionKind kind, int a, int o, bool hasAlpha, bool keyed) {
    // Keyed sources ignore per-pixel alpha and start from 255. Offset -10 gives 245 and copies,
    // -100 blends at 155, -244 still blends at 11, and -245 gives 10 and is skipped.
    if (keyed) {
        const int wt = o + 255;
        return o == 0 || wt > 244 ? 256 : (wt <= 10 ? -1 : wt);
    }
    // Without an alpha plane the lower limit is one step further down than for keyed sources:
    // offset -245 gives weight 10 and still blends, and -246 is the first to be skipped.
    if (!hasAlpha) {
        const int wt = std::clamp(o, -256, 256) + 255;
        return wt > 244 ? 256 : (wt >= 10 ? wt : -1);
    }
    const int wt = std::clamp(o, -256, 256) + a;
    // Alpha is tested by itself as well as in the sum, so a nearly clear pixel stays hidden
    // however large the offset: alpha 10 with offset 100 is skipped although the sum is 110.
    if (a <= 10 || wt <= 10) {
        return -1;
    }
    // Tinted pixels never reach 256, so they are always blended; the cap keeps a positive offset
    // inside BlendRef's range.
    if (kind == RegionKind::Tinted) {
        return std::min(wt, 255);
    }
    // The copy threshold depends on the offset. Alpha 240 is copied at offset 0, but alpha 250 at
    // offset -10 also gives 240 and is blended, because a shifted weight must exceed 244.
    return (o == 0 ? a > 239 : wt > 244) ? 256 : wt;
}

// The destination is taken by value, painted and returned, so the result is the whole expected
// buffer, including the pixels the draw must leave alone.
Picture RegionReference(RegionKind kind, const Picture& source, Picture destination, bool keyed, uint16_t key,
                        int x, int y, int w, int h, int sx, int sy, int o, const int tint[3]) {
    // Zero stands for the full source size. A negative size stays negative and the loops below
    // then do nothing.
    w = w == 0 ? source.w : w;
    h = h == 0 ? source.h : h;
    // White must become Plain before the next check. That way a white tint on a source without
    // alpha still draws, while any other tint on it draws nothing.
    const bool white = tint[0] == 255 && tint[1] == 255 && tint[2] == 255;
    if (kind == RegionKind::Tinted && white) {
        kind = RegionKind::Plain;
    }
    if (kind != RegionKind::Plain && (keyed || source.alpha.empty())) {
        return destination;
    }
    for (long j = 0; j < h; ++j) {
        for (long i = 0; i < w; ++i) {
            // Source and destination advance together, so a pixel cut on one side is lost on the
            // other too and the picture never slides. Testing each pixel replaces the clipping
            // arithmetic that this reference is meant to check.
            if (!destination.Inside(x + i, y + j) || !source.Inside(sx + i, sy + j)) {
                continue;
            }
            const uint16_t s = source.At(sx + i, sy + j);
            // The key is compared with the raw pixel before any weighting, so no offset can bring
            // a key pixel back.
            if (keyed && s == key) {
                continue;
            }
            const int weight =
                RegionWeight(kind, source.AlphaAt(sx + i, sy + j), o, !source.alpha.empty(), keyed);
            uint16_t& d = destination.At(x + i, y + j);
            if (weight < 0) {
                continue;
            }
            // The tinted branch comes first because it has no copy case: a weight of 255 still
            // goes through BlendRef.
            if (kind == RegionKind::Tinted) {
                d = BlendRef(d, TintRef(s, tint[0], tint[1], tint[2]), weight);
            } else if (weight == 256) {
                d = s;
            } else {
                d = kind == RegionKind::Additive ? AddRef(d, s, weight) : BlendRef(d, s, weight);
            }
        }
    }
    return destination;
}

// The three kinds take turns, 500 rounds each. One source in six has no alpha plane, and roughly
// one plain source in six that has alpha is keyed, so all the paths of RegionWeight are used.
TEST(SurfaceProperty, RegionDrawsMatchThePlainReference) {
    Random random;
    for (int round = 0; round < 1500; ++round) {
        const auto kind = static_cast<RegionKind>(round % 3);
        auto source = random.Surface(random.Between(0, 5) != 0);
        auto destination = random.Surface();
        if (kind == RegionKind::Plain && random.Between(0, 5) == 0 && source->GetAlpha() != nullptr) {
            source->MakeColorKey();
        }
        // Taken after keying, so the reference reads the same pixels and alpha that the draw will
        // see.
        const Picture sourcePicture = Snapshot(*source);
        const int x = random.Coordinate(), y = random.Coordinate(), w = random.Size(), h = random.Size();
        const int sx = random.Coordinate() / 2, sy = random.Coordinate() / 2, o = random.Offset();
        int tint[3] = {255, 255, 255};
        // A quarter of the rounds leave the tint at white to exercise the switch to the plain
        // draw.
        if (random.Between(0, 3) != 0) {
            tint[0] = random.Between(0, 255), tint[1] = random.Between(0, 255),
            tint[2] = random.Between(0, 255);
        }
        // Must be worked out before the draw below, which overwrites the destination it starts
        // from.
        const Picture expected =
            RegionReference(kind, sourcePicture, Snapshot(*destination), source->IsColourKeyed(),
                            source->GetKeyColour(), x, y, w, h, sx, sy, o, tint);
        switch (kind) {
            case RegionKind::Plain:
                source->DrawRegion(destination.get(), x, y, w, h, sx, sy, o);
                break;
            case RegionKind::Tinted:
                source->DrawRegionTinted(destination.get(), tint[0], tint[1], tint[2], x, y, w, h, sx, sy, o);
                break;
            case RegionKind::Additive:
                source->DrawRegionAdditive(destination.get(), x, y, w, h, sx, sy, o);
                break;
        }
        ExpectSame(expected, *destination, "region", round);
    }
}

// ---- mirrored alpha draw, solid-colour masks
// --------------------------------------------------------------------

int CopyOrBlend(int a, int o) {
    // These draws use wider limits than the region draws: only alpha 0 or a weight of 0 or less is
    // skipped, and only 255 and above is copied. Alpha 255 at offset -1 therefore blends at 254. A
    // positive offset cannot reveal a pixel whose alpha is 0.
    const int wt = std::min(o, 256) + a;
    return a == 0 || wt <= 0 ? -1 : (wt > 254 ? 256 : wt);
}

// Destination (x + i, y + j) shows source (i, j) of the block, mirrored across the whole source.
template <typename PixelFn>
void ForBlock(const Picture& source, const Picture& destination, int x, int y, int w, int h, int flags,
              PixelFn pixel) {
    for (long j = 0; j < h; ++j) {
        for (long i = 0; i < w; ++i) {
            // Clipping uses the unmirrored position (i, j), and only then are the coordinates
            // flipped. For a source 10 wide and a block 3 wide, flag 1 shows columns 9, 8 and 7,
            // not 2, 1 and 0. Since i and j are inside the source, u and v are as well.
            if (!destination.Inside(x + i, y + j) || !source.Inside(i, j)) {
                continue;
            }
            const long u = (flags & 1) != 0 ? source.w - 1 - i : i;
            const long v = (flags & 2) != 0 ? source.h - 1 - j : j;
            pixel(x + i, y + j, u, v);
        }
    }
}

TEST(SurfaceProperty, MirroredAndMaskDrawsMatchThePlainReference) {
    Random random;
    for (int round = 0; round < 1500; ++round) {
        // Only the flipped rounds may get a source without alpha, and a quarter of them do; the
        // mask rounds always have one.
        auto source = random.Surface(round % 3 != 0 || random.Between(0, 3) != 0);
        auto destination = random.Surface();
        const Picture src = Snapshot(*source);
        Picture expected = Snapshot(*destination);
        const int x = random.Coordinate(), y = random.Coordinate(), flags = random.Between(0, 3);
        const int o = random.Offset();
        const int r = random.Between(0, 255), g = random.Between(0, 255), b = random.Between(0, 255);
        const uint16_t colour = Colour565(r, g, b);
        if (round % 3 == 0) {
            // DrawFlipped always draws at offset 0; a source without alpha is copied.
            const int w = random.Size(), h = random.Size();
            ForBlock(src, expected, x, y, w == 0 ? src.w : w, h == 0 ? src.h : h, flags,
                     [&](long dx, long dy, long u, long v) {
                         const int weight = src.alpha.empty() ? 256 : CopyOrBlend(src.AlphaAt(u, v), 0);
                         uint16_t& d = expected.At(dx, dy);
                         // A skipped pixel writes its own old value back, which leaves it
                         // unchanged.
                         d = weight == 256 ? src.At(u, v)
                                           : (weight > 0 ? BlendRef(d, src.At(u, v), weight) : d);
                     });
            source->DrawFlipped(destination.get(), x, y, w, h, flags);
            ExpectSame(expected, *destination, "flipped", round);
        } else if (round % 3 == 1) {
            // At offset -255 even full alpha has weight 0, so anything lower has nothing to show.
            if (o >= -255 && !src.alpha.empty()) {
                ForBlock(src, expected, x, y, src.w, src.h, flags, [&](long dx, long dy, long u, long v) {
                    const int weight = CopyOrBlend(src.AlphaAt(u, v), o);
                    if (weight > 0) {
                        // A mask takes only the alpha of the source; its pixel colours never reach
                        // the result.
                        expected.At(dx, dy) =
                            weight == 256 ? colour : BlendRef(expected.At(dx, dy), colour, weight);
                    }
                });
            }
            // Width and height are passed as 0, which the reference above takes as the whole
            // source.
            source->DrawMaskColored(destination.get(), r, g, b, x, y, 0, 0, flags, o);
            ExpectSame(expected, *destination, "mask", round);
        } else {
            if (o >= -255 && !src.alpha.empty()) {
                ForBlock(src, expected, x, y, src.w, src.h, flags, [&](long dx, long dy, long u, long v) {
                    const int weight = CopyOrBlend(src.AlphaAt(u, v), o);
                    uint16_t& d = expected.At(dx, dy);
                    if (weight == 256) {
                        d = colour;
                    } else if (weight > 0) {
                        // The fast mask works in sixteen levels and adds colour to the destination
                        // instead of mixing the two. Weight 128 gives k = 8, which adds 31 * 8 >>
                        // 4 = 15 for a full red. Weights below 16 give k = 0 and add nothing.
                        const int k = weight >> 4;
                        const int red = std::min(Channel(d, 0) + (((r >> 3) * k) >> 4), 31);
                        // Green is handled in five bits and doubled, so its lowest bit is lost: a
                        // green of 41 becomes 20 and comes back as 40 even when nothing is added.
                        // Odd greens thus change at any blended weight.
                        const int green = std::min((Channel(d, 1) >> 1) + (((g >> 3) * k) >> 4), 31) << 1;
                        const int blue = std::min(Channel(d, 2) + (((b >> 3) * k) >> 4), 31);
                        const int c[3] = {red, green, blue};
                        d = Join(c);
                    }
                });
            }
            source->DrawMaskColoredFast(destination.get(), r, g, b, x, y, 0, 0, flags, o);
            ExpectSame(expected, *destination, "fast mask", round);
        }
    }
}

// ---- stretched draws
// ---------------------------------------------------------------------------------------------

TEST(SurfaceProperty, StretchedDrawsMatchThePlainReference) {
    Random random;
    for (int round = 0; round < 1500; ++round) {
        auto source = random.Surface(random.Between(0, 3) != 0);
        auto destination = random.Surface();
        const Picture src = Snapshot(*source);
        Picture expected = Snapshot(*destination);
        const int x = random.Coordinate(), y = random.Coordinate(), w = random.Size(), h = random.Size();
        const int sx = random.Coordinate() / 2, sy = random.Coordinate() / 2, sw = random.Size(),
                  sh = random.Size();
        // Odd rounds run the free function StretchDrawOriented, which takes neither flags nor
        // offset; even rounds run the member StretchDraw with both.
        const bool oriented = round % 2 == 1;
        const int flags = oriented ? 0 : random.Between(0, 3);
        const int o = oriented ? 0 : random.Offset();
        const long bw = w == 0 ? src.w : w, bh = h == 0 ? src.h : h;
        const long ssw = sw == 0 ? src.w : sw, ssh = sh == 0 ? src.h : sh;
        // Zero has already been replaced by the source size, so this drops negative sizes and
        // keeps the divisor below positive.
        if (bw > 0 && bh > 0) {
            // The step is source pixels per destination pixel in 1/256 units, rounded toward zero.
            // Ten source columns across 40 give 40960 / 640 = 64, so destination column 7 reads
            // source column 64 * 7 >> 8 = 1.
            const long stepX = (ssw * 4096) / (bw * 16), stepY = (ssh * 4096) / (bh * 16);
            // The loops start at the visible edge, but the sample is still counted from x and y.
            // Clipping the left side therefore does not shift or rescale what remains.
            for (long j = std::max(y, 0); j < std::min<long>(y + bh, expected.h); ++j) {
                for (long i = std::max(x, 0); i < std::min<long>(x + bw, expected.w); ++i) {
                    long u = sx + ((stepX * (i - x)) >> 8), v = sy + ((stepY * (j - y)) >> 8);
                    // Mirroring stays inside the chosen source rectangle, unlike ForBlock, which
                    // mirrors across the whole source. With sx = 2 and ssw = 10, column 3 becomes
                    // 2 + 10 - 1 - 1 = 10.
                    u = (flags & 1) != 0 ? sx + ssw - 1 - (u - sx) : u;
                    v = (flags & 2) != 0 ? sy + ssh - 1 - (v - sy) : v;
                    // Tested after mirroring, because a source rectangle may hang over an edge and
                    // the flip decides which pixels fall outside.
                    if (!src.Inside(u, v)) {
                        continue;
                    }
                    uint16_t& d = expected.At(i, j);
                    const int a = src.AlphaAt(u, v);
                    if (oriented) {
                        // The oriented stretch skips alpha 10 and below, copies above 244 and uses
                        // the ordinary BlendRef, so it shares neither the limits nor the rounding
                        // of the branch below.
                        d = a > 244 ? src.At(u, v) : (a > 10 ? BlendRef(d, src.At(u, v), a) : d);
                        continue;
                    }
                    // The lower clamp does not alter any outcome: from -255 downward even full
                    // alpha gives a weight of 0 or less.
                    const int weight = CopyOrBlend(a, std::max(o, -512));
                    if (weight > 0) {
                        d = weight == 256 ? src.At(u, v) : StretchBlendRef(d, src.At(u, v), weight);
                    }
                }
            }
        }
        if (oriented) {
            StretchDrawOriented(destination.get(), source.get(), x, y, w, h, sx, sy, sw, sh);
        } else {
            source->StretchDraw(destination.get(), x, y, w, h, sx, sy, sw, sh, flags, o);
        }
        ExpectSame(expected, *destination, oriented ? "stretch oriented" : "stretch", round);
    }
}

// ---- copies, fills and the masked draw
// ---------------------------------------------------------------------------

TEST(SurfaceProperty, CopiesFillsAlphaAndMaskedDrawsMatchThePlainReference) {
    Random random;
    // Seven operations take turns, 300 rounds each. Remainder 3 has no case of its own and goes to
    // default, the clipped draw.
    for (int round = 0; round < 2100; ++round) {
        auto source = random.Surface();
        auto destination = random.Surface();
        auto mask = random.Surface();
        const Picture src = Snapshot(*source);
        const Picture msk = Snapshot(*mask);
        Picture expected = Snapshot(*destination);
        const int x = random.Coordinate(), y = random.Coordinate(), w = random.Size(), h = random.Size();
        const int sx = random.Coordinate() / 2, sy = random.Coordinate() / 2;
        const int mx = random.Coordinate() / 2, my = random.Coordinate() / 2;
        const int r = random.Between(0, 255), g = random.Between(0, 255), b = random.Between(0, 255);
        // At least a quarter of the fills are fully opaque, so the direct copy is tested as well
        // as the blend.
        const int a = random.Between(0, 3) == 0 ? 255 : random.Between(0, 255);
        switch (round % 7) {
            case 0: {
                // Any size below 1 means the full source here, so negative sizes copy everything
                // where the region draws would draw nothing.
                const long cw = w < 1 ? src.w : w, ch = h < 1 ? src.h : h;
                for (long j = 0; j < ch; ++j) {
                    for (long i = 0; i < cw; ++i) {
                        if (expected.Inside(x + i, y + j) && src.Inside(i, j)) {
                            expected.At(x + i, y + j) = src.At(i, j);
                        }
                    }
                }
                source->CopyTo(destination.get(), x, y, w, h);
                break;
            }
            case 1:
                // The corners are ordered, so a negative size fills the rectangle that ends at (x, y).
                for (long j = std::max(std::min(y, y + h), 0);
                     j < std::min<long>(std::max(y, y + h), expected.h); ++j) {
                    for (long i = std::max(std::min(x, x + w), 0);
                         i < std::min<long>(std::max(x, x + w), expected.w); ++i) {
                        // Opaque fills need their own case, as BlendRef at 255 falls short: from 0
                        // to 31 it gives 31 * 255 >> 8 = 30.
                        expected.At(i, j) = a == 255 ? Colour565(r, g, b)
                                                     : BlendRef(expected.At(i, j), Colour565(r, g, b), a);
                    }
                }
                FillRectOriented(destination.get(), x, y, w, h, r, g, b, a);
                break;
            case 2: {
                const long dw = w == 0 ? src.w : w, dh = h == 0 ? src.h : h;
                for (long j = 0; j < dh; ++j) {
                    for (long i = 0; i < dw; ++i) {
                        // The mask is placed at (mx, my) in the destination, so its coordinates
                        // come from the destination pixel and do not depend on sx and sy.
                        const long mxi = x + i - mx, myj = y + j - my;
                        // Mask alpha is a gate, not a weight: 15 hides the pixel and 16 shows it
                        // at the source's own strength. Outside the mask nothing is drawn.
                        if (!expected.Inside(x + i, y + j) || !src.Inside(sx + i, sy + j) ||
                            !msk.Inside(mxi, myj) || msk.AlphaAt(mxi, myj) <= 15) {
                            continue;
                        }
                        const int sa = src.AlphaAt(sx + i, sy + j);
                        uint16_t& d = expected.At(x + i, y + j);
                        d = sa > 239 ? src.At(sx + i, sy + j)
                                     : (sa > 10 ? BlendRef(d, src.At(sx + i, sy + j), sa) : d);
                    }
                }
                DrawImageWithMask(destination.get(), source.get(), x, y, w, h, sx, sy, mask.get(), mx, my);
                break;
            }
            case 4:
                // The plain alpha draw: the whole source, skip at 9 and below, copy above 244.
                for (long j = 0; j < src.h; ++j) {
                    for (long i = 0; i < src.w; ++i) {
                        if (!expected.Inside(x + i, y + j)) {
                            continue;
                        }
                        const int sa = src.AlphaAt(i, j);
                        uint16_t& d = expected.At(x + i, y + j);
                        d = sa > 244 ? src.At(i, j) : (sa > 9 ? BlendRef(d, src.At(i, j), sa) : d);
                    }
                }
                source->DrawAlpha(destination.get(), x, y);
                break;
            case 5: {
                // Corners are ordered as in the fill: x = 10 with w = -4 covers columns 6 to 9,
                // and a size of 0 covers nothing.
                for (long j = std::max(std::min(y, y + h), 0);
                     j < std::min<long>(std::max(y, y + h), expected.h); ++j) {
                    for (long i = std::max(std::min(x, x + w), 0);
                         i < std::min<long>(std::max(x, x + w), expected.w); ++i) {
                        uint16_t& d = expected.At(i, j);
                        // Each channel is cut at its own top before Join: a red of 25 brightened
                        // by 100 is 25 + 12 = 37 and stays at 31.
                        const int c[3] = {std::min(Channel(d, 0) + (r >> 3), 31),
                                          std::min(Channel(d, 1) + (g >> 2), 63),
                                          std::min(Channel(d, 2) + (b >> 3), 31)};
                        d = Join(c);
                    }
                }
                BrightenRectOriented(destination.get(), x, y, w, h, r, g, b);
                break;
            }
            case 6: {
                Picture expectedAlpha = Snapshot(*destination);
                const long cw = w < 1 ? src.w : w, ch = h < 1 ? src.h : h;
                for (long j = 0; j < ch; ++j) {
                    for (long i = 0; i < cw; ++i) {
                        if (expectedAlpha.Inside(x + i, y + j) && src.Inside(i, j)) {
                            expectedAlpha.alpha[static_cast<size_t>((y + j) * expectedAlpha.w + x + i)] =
                                static_cast<uint8_t>(src.AlphaAt(i, j));
                        }
                    }
                }
                source->CopyAlphaTo(destination.get(), x, y, w, h);
                // Alpha needs its own check because ExpectSame looks only at pixels. The shared
                // comparison after the switch then confirms that an alpha copy leaves the pixels
                // as they were.
                EXPECT_EQ(Snapshot(*destination).alpha, expectedAlpha.alpha) << "alpha copy round " << round;
                break;
            }
            default: {
                // Clipped draws: the cut moves the source offset with the left and top edges.
                const Rect clip{random.Coordinate() / 2, random.Coordinate() / 2, random.Size(),
                                random.Size()};
                const long dw = w == 0 ? src.w : w, dh = h == 0 ? src.h : h;
                for (long j = 0; j < dh; ++j) {
                    for (long i = 0; i < dw; ++i) {
                        const long px = x + i, py = y + j;
                        // The clip's right and bottom edges are excluded, so a zero or negative
                        // clip size hides everything. Widening to long keeps the edge sum from
                        // overflowing an int.
                        if (px < clip.x || py < clip.y || px >= long{clip.x} + clip.w ||
                            py >= long{clip.y} + clip.h || !expected.Inside(px, py) ||
                            !src.Inside(sx + i, sy + j)) {
                            continue;
                        }
                        const int sa = src.AlphaAt(sx + i, sy + j);
                        uint16_t& d = expected.At(px, py);
                        d = sa > 239 ? src.At(sx + i, sy + j)
                                     : (sa > 10 ? BlendRef(d, src.At(sx + i, sy + j), sa) : d);
                    }
                }
                DrawImageClipped(nullptr, destination.get(), source.get(), x, y, w, h, sx, sy, 0, clip);
                break;
            }
        }
        ExpectSame(expected, *destination, "copy/fill/mask", round);
    }
}

// ---- rotated and oriented surfaces: memory safety only
// ------------------------------------------------------------

TEST(SurfaceProperty, RotatedSurfacesAndSpritesStayInsideTheirBuffers) {
    // No picture is compared here: the draws pile up on one destination, and the value lies in
    // running them with mixed orientations and extreme rectangles under the sanitizer.
    Random random;
    CTestHost rotated(Rgb565, 1);
    CTestHost turned(Rgb565, 2);
    // The null entry makes the oriented copies run without a host too.
    CSurfaceHost* hosts[] = {nullptr, &rotated, &turned};
    CSpriteRotator rotator(&rotated, 360);
    // Everything below draws through the rotator, so the test stops here if its tables cannot be
    // built.
    ASSERT_TRUE(rotator.BuildTables());
    rotator.SetEnabled(1);
    for (int round = 0; round < 1500; ++round) {
        auto source = random.Surface();
        auto destination = random.Surface();
        // Source and destination are turned independently, so pairs with different orientations
        // occur as well as matching ones.
        source->SetOrientation(random.Between(0, 2));
        destination->SetOrientation(random.Between(0, 2));
        const Picture before = Snapshot(*destination);
        const int x = random.Coordinate(), y = random.Coordinate(), w = random.Size(), h = random.Size();
        const int sx = random.Coordinate() / 2, sy = random.Coordinate() / 2, o = random.Offset();
        source->DrawRegion(destination.get(), x, y, w, h, sx, sy, o);
        source->DrawRegionAdditive(destination.get(), x, y, w, h, sx, sy, o);
        source->DrawRegionTinted(destination.get(), 10, 200, 30, x, y, w, h, sx, sy, o);
        source->DrawFlipped(destination.get(), x, y, w, h, random.Between(0, 3));
        source->DrawAlpha(destination.get(), x, y);
        source->DrawMaskColored(destination.get(), 1, 2, 3, x, y, w, h, random.Between(0, 3), o);
        source->StretchDraw(destination.get(), x, y, w, h, sx, sy, w, h, random.Between(0, 3), o);
        destination->DrawRect(x, y, w, h, 9, 9, 9);
        destination->FillRect(x, y, w, h, 9, 9, 9);
        CSurfaceHost* host = hosts[random.Between(0, 2)];
        CopySurfaceOriented(host, source.get(), destination.get(), x, y, w, h);
        CopyAlphaOriented(host, source.get(), destination.get(), x, y, w, h);
        StretchDrawOriented(destination.get(), source.get(), x, y, w, h, sx, sy, w, h);
        FillRectOriented(destination.get(), x, y, w, h, 1, 2, 3, 100);
        BrightenRectOriented(destination.get(), x, y, w, h, 100, 160, 100);
        // Positions are scaled by 256, and x gets a random low byte so that it also falls between
        // whole multiples.
        rotator.DrawRotated(source.get(), destination.get(), x * 256 + random.Between(0, 255), y * 256,
                            random.Between(-92159, 92160), random.Pick({256, 128, 16, 600}));
        // A surface has at most 40 * 40 = 1600 pixels, so these spans can start before the buffer,
        // end after it or run backwards.
        const int32_t spanFrom = random.Between(-5, 1700), spanTo = random.Between(-5, 1700);
        source->CopySpanTo(destination.get(), spanFrom, spanTo, random.Between(-5, 1700));
        // The whole source is written from (x, y), whatever room the destination has left there.
        // Source and destination sizes are unrelated, so the count is often too large.
        destination->WritePixels(x, y, source->GetPixels16(), source->PixelCount());
        destination->WriteAlpha(x, y, source->GetAlpha(), source->PixelCount());
        // Only confirms that the pixel count is unchanged.
        EXPECT_EQ(Snapshot(*destination).pixels.size(), before.pixels.size());
    }
}

}  // namespace
