#pragma once

#include <algorithm>
#include <cstdint>

// Channel arithmetic on one packed 16-bit pixel layout. Every operation works on the channels in their own
// widths, so the same code serves 5-6-5, 5-5-5 and 4-4-4 without a per-pixel format test.
template <int RShift, int RBits, int GShift, int GBits, int BShift, int BBits>
struct PackedPixel16 {
    static constexpr int kRBits = RBits;
    static constexpr int kGBits = GBits;
    static constexpr int kBBits = BBits;
    static constexpr uint32_t kRMax = (1u << RBits) - 1;
    static constexpr uint32_t kGMax = (1u << GBits) - 1;
    static constexpr uint32_t kBMax = (1u << BBits) - 1;

    static uint32_t R(uint32_t p) { return (p >> RShift) & kRMax; }
    static uint32_t G(uint32_t p) { return (p >> GShift) & kGMax; }
    static uint32_t B(uint32_t p) { return (p >> BShift) & kBMax; }
    static uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
        return static_cast<uint16_t>((r << RShift) | (g << GShift) | (b << BShift));
    }

    // An 8-bit colour reduced to the channel widths by dropping low bits.
    static uint16_t FromRgb8(int32_t r, int32_t g, int32_t b) {
        return Pack((static_cast<uint32_t>(r) & 0xFF) >> (8 - RBits), (static_cast<uint32_t>(g) & 0xFF) >> (8 - GBits),
                    (static_cast<uint32_t>(b) & 0xFF) >> (8 - BBits));
    }

    // Back to 8-bit channels with the low bits zero.
    static uint32_t R8(uint32_t p) { return R(p) << (8 - RBits); }
    static uint32_t G8(uint32_t p) { return G(p) << (8 - GBits); }
    static uint32_t B8(uint32_t p) { return B(p) << (8 - BBits); }

    // c + ((t - c) * w >> 8) with a flooring shift, written as (c * (256 - w) + t * w) >> 8, which is the same
    // value for w in 0..256 and needs no signed arithmetic. w = 0 keeps c, w = 256 gives t.
    static uint32_t MixChannel(uint32_t c, uint32_t t, uint32_t w) { return (c * (256 - w) + t * w) >> 8; }
    static uint16_t Blend(uint32_t d, uint32_t s, uint32_t w) {
        return Pack(MixChannel(R(d), R(s), w), MixChannel(G(d), G(s), w), MixChannel(B(d), B(s), w));
    }

    // The source channels multiplied by a colour already reduced to the channel widths.
    static uint16_t Tint(uint32_t s, uint32_t tr, uint32_t tg, uint32_t tb) {
        return Pack((tr * R(s)) >> RBits, (tg * G(s)) >> GBits, (tb * B(s)) >> BBits);
    }

    // c + ((s * w) >> 8), each channel saturating at its maximum.
    static uint16_t Add(uint32_t d, uint32_t s, uint32_t w) {
        return Pack(std::min(R(d) + ((R(s) * w) >> 8), kRMax), std::min(G(d) + ((G(s) * w) >> 8), kGMax),
                    std::min(B(d) + ((B(s) * w) >> 8), kBMax));
    }

    // c + ((s * w) >> 8) - ((c * w) >> 8): the blend of the scaled draws, floored term by term.
    static uint32_t StretchChannel(uint32_t c, uint32_t s, uint32_t w) { return c + ((s * w) >> 8) - ((c * w) >> 8); }
    static uint16_t StretchBlend(uint32_t d, uint32_t s, uint32_t w) {
        return Pack(StretchChannel(R(d), R(s), w), StretchChannel(G(d), G(s), w), StretchChannel(B(d), B(s), w));
    }
};

using Pixel565 = PackedPixel16<11, 5, 5, 6, 0, 5>;
using Pixel555 = PackedPixel16<10, 5, 5, 5, 0, 5>;
using Pixel444 = PackedPixel16<8, 4, 4, 4, 0, 4>;
