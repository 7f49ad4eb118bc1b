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
    static constexpr uint16_t kRMax = (1u << RBits) - 1;
    static constexpr uint16_t kGMax = (1u << GBits) - 1;
    static constexpr uint16_t kBMax = (1u << BBits) - 1;

    static uint16_t R(uint16_t p) { return static_cast<uint16_t>((p >> RShift) & kRMax); }
    static uint16_t G(uint16_t p) { return static_cast<uint16_t>((p >> GShift) & kGMax); }
    static uint16_t B(uint16_t p) { return static_cast<uint16_t>((p >> BShift) & kBMax); }
    static uint16_t Pack(uint16_t r, uint16_t g, uint16_t b) {
        return static_cast<uint16_t>((r << RShift) | (g << GShift) | (b << BShift));
    }

    // An 8-bit colour reduced to the channel widths by dropping low bits.
    static uint16_t FromRgb8(int32_t r, int32_t g, int32_t b) {
        return Pack(static_cast<uint16_t>((r & 0xFF) >> (8 - RBits)),
                    static_cast<uint16_t>((g & 0xFF) >> (8 - GBits)),
                    static_cast<uint16_t>((b & 0xFF) >> (8 - BBits)));
    }

    // Back to 8-bit channels with the low bits zero.
    static uint32_t R8(uint16_t p) { return uint32_t{R(p)} << (8 - RBits); }
    static uint32_t G8(uint16_t p) { return uint32_t{G(p)} << (8 - GBits); }
    static uint32_t B8(uint16_t p) { return uint32_t{B(p)} << (8 - BBits); }

    // c + ((t - c) * w >> 8) with a flooring shift, for w in 0..256: 0 keeps c, 256 gives t. Every term fits
    // 16 bits (|t - c| * 256 <= 16128), so the compiler can run eight or sixteen pixels per vector step.
    static uint16_t MixChannel(uint16_t c, uint16_t t, int16_t w) {
        const auto delta = static_cast<int16_t>(static_cast<int16_t>(t) - static_cast<int16_t>(c));
        return static_cast<uint16_t>(static_cast<int16_t>(c) + (static_cast<int16_t>(delta * w) >> 8));
    }
    static uint16_t Blend(uint16_t d, uint16_t s, int16_t w) {
        return Pack(MixChannel(R(d), R(s), w), MixChannel(G(d), G(s), w), MixChannel(B(d), B(s), w));
    }

    // The source channels multiplied by a colour already reduced to the channel widths.
    static uint16_t Tint(uint16_t s, uint16_t tr, uint16_t tg, uint16_t tb) {
        return Pack(static_cast<uint16_t>((tr * R(s)) >> RBits), static_cast<uint16_t>((tg * G(s)) >> GBits),
                    static_cast<uint16_t>((tb * B(s)) >> BBits));
    }

    // c + ((s * w) >> 8), each channel saturating at its maximum; w in 0..256.
    static uint16_t AddChannel(uint16_t c, uint16_t t, int16_t w, uint16_t max) {
        return std::min(static_cast<uint16_t>(c + (static_cast<uint16_t>(t * w) >> 8)), max);
    }
    static uint16_t Add(uint16_t d, uint16_t s, int16_t w) {
        return Pack(AddChannel(R(d), R(s), w, kRMax), AddChannel(G(d), G(s), w, kGMax),
                    AddChannel(B(d), B(s), w, kBMax));
    }

    // c + ((s * w) >> 8) - ((c * w) >> 8): the blend of the scaled draws, floored term by term.
    static uint16_t StretchChannel(uint16_t c, uint16_t s, uint16_t w) {
        return static_cast<uint16_t>(c + (static_cast<uint16_t>(s * w) >> 8) -
                                     (static_cast<uint16_t>(c * w) >> 8));
    }
    static uint16_t StretchBlend(uint16_t d, uint16_t s, uint16_t w) {
        return Pack(StretchChannel(R(d), R(s), w), StretchChannel(G(d), G(s), w),
                    StretchChannel(B(d), B(s), w));
    }
};

using Pixel565 = PackedPixel16<11, 5, 5, 6, 0, 5>;
using Pixel555 = PackedPixel16<10, 5, 5, 5, 0, 5>;
using Pixel444 = PackedPixel16<8, 4, 4, 4, 0, 4>;
