/*
 * Checks the region draws with tiny surfaces and expected values worked out by hand, so each
 * threshold shows up as one exact pixel. Most cases go through a helper that builds a fresh 1 x 1
 * source and destination, runs one draw and returns the resulting pixel. Larger surfaces appear
 * where position matters: clipping, colour keys and rotated buffers. The last test also sends the
 * mask and stretch draws through the same helper, to show that an offset of -255 hides them all.
 */
#include <gtest/gtest.h>

#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

// One white source pixel over one black destination pixel.
uint16_t DrawOnePixel(uint8_t alpha, int32_t offset) {
    // White over black makes the result depend on the weight alone: black means skipped, 0xFFFF
    // means copied, and anything between is a blend.
    auto source = MakeSurface(1, 1);
    auto destination = MakeSurface(1, 1);
    PixelAt(*source, 0, 0) = 0xFFFF;
    AlphaAt(*source, 0, 0) = alpha;
    PixelAt(*destination, 0, 0) = 0;
    source->DrawRegion(destination.get(), 0, 0, 1, 1, 0, 0, offset);
    return PixelAt(*destination, 0, 0);
}

// Over black only the source product remains, so weight 155 gives 31 * 155 >> 8 = 18 for red and
// blue and 63 * 155 >> 8 = 38 for green. It does not fit any other destination colour.
uint16_t Blended(uint32_t weight) {
    return Rgb((31 * weight) >> 8, (63 * weight) >> 8, (31 * weight) >> 8);
}

TEST(SurfaceRegion, AlphaThresholds) {
    struct Case {
        uint8_t alpha;
        int32_t offset;
        uint16_t expected;
    };
    // The cases sit in pairs around each limit. Without an offset, 239 blends and 240 copies; with
    // one, the sum decides, so 254 - 10 = 244 blends and 255 - 10 = 245 copies. Alpha 10 stays
    // hidden even with 100 added, while 11 + 234 = 245 is copied.
    const Case cases[] = {
        {10, 0, 0},
        {11, 0, Blended(11)},
        {239, 0, Blended(239)},
        {240, 0, 0xFFFF},
        {255, -100, Blended(155)},
        {110, -100, 0},
        {244, -10, Blended(234)},
        {255, -10, 0xFFFF},
        {254, -10, Blended(244)},
        {255, -11, Blended(244)},
        {10, 100, 0},
        {11, 234, 0xFFFF},
        {255, -255, 0},
        {128, 0, Rgb(15, 31, 15)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawOnePixel(c.alpha, c.offset), c.expected)
            << "alpha " << int{c.alpha} << " offset " << c.offset;
    }
}

// Going from white to black makes the difference negative, and the shift rounds it down: -31 * 128
// >> 8 = -16 leaves 15, and -63 * 128 >> 8 = -32 leaves 31. Rounding toward zero would give 16 and
// 32.
TEST(SurfaceRegion, BlendFloorsTowardTheDestination) {
    auto source = MakeSurface(1, 1);
    auto destination = MakeSurface(1, 1);
    PixelAt(*source, 0, 0) = 0;
    AlphaAt(*source, 0, 0) = 128;
    PixelAt(*destination, 0, 0) = 0xFFFF;
    source->DrawRegion(destination.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(*destination, 0, 0), Rgb(15, 31, 15));
}

TEST(SurfaceRegion, OpaqueSourceWithoutAlphaPlane) {
    struct Case {
        int32_t offset;
        uint16_t expected;
    };
    // The weight is 255 plus the offset: -10 gives 245 and copies, -11 gives 244 and blends, -245
    // gives 10 and still blends, and -246 gives 9 and is skipped.
    for (const Case& c : {Case{0, 0xFFFF}, Case{-10, 0xFFFF}, Case{-11, Blended(244)},
                          Case{-245, Blended(10)}, Case{-246, 0}}) {
        auto source = MakeSurface(2, 1);
        auto destination = MakeSurface(2, 1);
        FillPixels(*source, 0xFFFF);
        source->FreeAlpha();
        FillPixels(*destination, 0);
        source->DrawRegion(destination.get(), 0, 0, 0, 0, 0, 0, c.offset);
        // Reading the second pixel also proves that a width of 0 covered the whole source.
        EXPECT_EQ(PixelAt(*destination, 1, 0), c.expected) << "offset " << c.offset;
    }
}

TEST(SurfaceRegion, ClipsAgainstBothBuffers) {
    auto source = MakeSurface(4, 4);
    auto destination = MakeSurface(3, 3);
    // Values start at 1, so a 0 in the destination can only mean an untouched pixel.
    for (int32_t i = 0; i < 16; ++i) {
        source->GetPixels16()[i] = static_cast<uint16_t>(i + 1);
    }
    FillPixels(*destination, 0);
    // Starts left of the destination and runs past the source's right edge.
    source->DrawRegion(destination.get(), -1, 1, 10, 10, 2, 1, 0);
    // The first column falls at x = -1 and is lost, and the next reads source column 3, the last
    // one. Rows 1 and 2 of the source thus put 8 and 12 in destination column 0, and everything
    // else is clipped.
    const uint16_t expected[9] = {0, 0, 0, 8, 0, 0, 12, 0, 0};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(destination->GetPixels16()[i], expected[i]) << i;
    }
}

}  // namespace

namespace {

struct OnePixelDraw {
    uint16_t source;
    uint8_t alpha;
    uint16_t destination;
};

// Runs one draw of a 1 x 1 source over a 1 x 1 destination.
template <typename DrawFn>
uint16_t Draw1(const OnePixelDraw& d, DrawFn draw) {
    // Both surfaces are new on each call, so no case can see what an earlier one drew.
    auto source = MakeSurface(1, 1);
    auto destination = MakeSurface(1, 1);
    PixelAt(*source, 0, 0) = d.source;
    AlphaAt(*source, 0, 0) = d.alpha;
    PixelAt(*destination, 0, 0) = d.destination;
    draw(*source, destination.get());
    return PixelAt(*destination, 0, 0);
}

TEST(SurfaceRegion, ColourKeyedSources) {
    struct Case {
        int32_t offset;
        uint16_t keyed, other;
    };
    // The left pixel becomes the key (alpha 0), the right one stays white.
    for (const Case& c : {Case{0, 0, 0xFFFF}, Case{-100, 0, Blended(155)}, Case{-10, 0, 0xFFFF},
                          Case{-245, 0, 0}, Case{-244, 0, Blended(11)}}) {
        auto source = MakeSurface(2, 1);
        auto destination = MakeSurface(2, 1);
        FillPixels(*source, 0xFFFF);
        // The zero alpha has to be in place before MakeColorKey runs, since both pixels are the
        // same white and alpha is all that sets them apart.
        AlphaAt(*source, 0, 0) = 0;
        source->MakeColorKey();
        FillPixels(*destination, 0);
        source->DrawRegion(destination.get(), 0, 0, 0, 0, 0, 0, c.offset);
        EXPECT_EQ(PixelAt(*destination, 0, 0), c.keyed) << c.offset;
        EXPECT_EQ(PixelAt(*destination, 1, 0), c.other) << c.offset;
        // Tinted draws of a keyed source draw nothing at all.
        FillPixels(*destination, 0);
        source->DrawRegionTinted(destination.get(), 10, 10, 10, 0, 0, 0, 0, 0, 0, c.offset);
        EXPECT_EQ(PixelAt(*destination, 1, 0), 0);
    }
}

TEST(SurfaceRegion, WhiteTintIsThePlainDrawAndAnyOtherTintBlends) {
    for (uint8_t alpha : {10, 11, 128, 239, 240, 255}) {
        for (int32_t offset : {0, -100}) {
            // The three channels differ in both colours, so a swapped or repeated channel would
            // change the result.
            const OnePixelDraw d{Rgb(20, 40, 10), alpha, Rgb(3, 9, 27)};
            const uint16_t plain =
                Draw1(d, [&](CSurface& s, CSurface* to) { s.DrawRegion(to, 0, 0, 1, 1, 0, 0, offset); });
            const uint16_t white = Draw1(d, [&](CSurface& s, CSurface* to) {
                s.DrawRegionTinted(to, 255, 255, 255, 0, 0, 1, 1, 0, 0, offset);
            });
            EXPECT_EQ(white, plain) << int{alpha} << " " << offset;
        }
    }
    // Nearly white takes the tinted path: a full-alpha white pixel blends with weight 255 instead of copying.
    const uint16_t tinted = Draw1(OnePixelDraw{0xFFFF, 255, 0}, [](CSurface& s, CSurface* to) {
        s.DrawRegionTinted(to, 254, 255, 255, 0, 0, 1, 1, 0, 0, 0);
    });
    // A red of 254 still becomes 31 in five bits, yet the tint scales it to 31 * 31 >> 5 = 30 and
    // green to 62. Weight 255 then leaves 29, 61 and 29.
    EXPECT_EQ(tinted, Rgb((30 * 255) >> 8, (62 * 255) >> 8, (30 * 255) >> 8));
    const uint16_t black = Draw1(OnePixelDraw{0xFFFF, 200, 0xFFFF}, [](CSurface& s, CSurface* to) {
        s.DrawRegionTinted(to, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0);
    });
    // The tinted source is black, so this is a darkening blend, and the extra -1 is its rounding
    // down: 31 - 24 - 1 = 6 and 63 - 49 - 1 = 13.
    EXPECT_EQ(black, Rgb(31 - ((31 * 200) >> 8) - 1, 63 - ((63 * 200) >> 8) - 1, 31 - ((31 * 200) >> 8) - 1));
}

TEST(SurfaceRegion, AdditiveSaturatesAndCopiesNearlyOpaquePixels) {
    struct Case {
        OnePixelDraw pixels;
        int32_t offset;
        uint16_t expected;
    };
    // At alpha 240 the source replaces the destination. Adding would have given green 15 + 2 = 17
    // and blue 7 + 3 = 10, so the expected 16 and 8 can come only from a copy.
    const Case cases[] = {
        {{Rgb(31, 0, 0), 200, Rgb(25, 0, 0)}, 0, Rgb(31, 0, 0)},        // 25 + 24 saturates
        {{Rgb(8, 16, 8), 128, Rgb(1, 2, 3)}, 0, Rgb(5, 10, 7)},         // 1 + 4, 2 + 8, 3 + 4
        {{Rgb(8, 16, 8), 240, Rgb(1, 2, 3)}, 0, Rgb(8, 16, 8)},         // copied
        {{Rgb(8, 16, 8), 10, Rgb(1, 2, 3)}, 0, Rgb(1, 2, 3)},           // skipped
        {{Rgb(31, 63, 31), 255, Rgb(1, 2, 3)}, -100, Rgb(19, 40, 21)},  // weight 155
        {{Rgb(31, 63, 31), 255, Rgb(1, 2, 3)}, -255, Rgb(1, 2, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            Draw1(c.pixels,
                  [&](CSurface& s, CSurface* to) { s.DrawRegionAdditive(to, 0, 0, 1, 1, 0, 0, c.offset); }),
            c.expected)
            << int{c.pixels.alpha} << " " << c.offset;
    }
}

TEST(SurfaceRegion, NegativeDestinationStartSkipsSourceColumns) {
    auto source = MakeSurface(10, 1);
    auto destination = MakeSurface(10, 1);
    for (int32_t i = 0; i < 10; ++i) {
        PixelAt(*source, i, 0) = static_cast<uint16_t>(100 + i);
    }
    FillPixels(*destination, 0);
    // Five of the eight columns lie left of the destination, so column 0 shows source column 1 + 5
    // = 6. Column 2 holds the last of the eight, and column 3 must stay empty although the source
    // has more to give.
    source->DrawRegion(destination.get(), -5, 0, 8, 1, 1, 0, 0);
    EXPECT_EQ(PixelAt(*destination, 0, 0), 106);
    EXPECT_EQ(PixelAt(*destination, 2, 0), 108);
    EXPECT_EQ(PixelAt(*destination, 3, 0), 0);
}

TEST(SurfaceRegion, RotatedSourceAndDestinationMapTheRegion) {
    CTestHost host(Rgb565, 1);
    // Both surfaces share a rotated host, so sizes here are those of the buffer while the draw
    // below takes logical ones, with the axes exchanged.
    auto source = MakeSurface(2, 3, &host);       // logical 3 x 2
    auto destination = MakeSurface(4, 6, &host);  // logical 6 x 4
    FillPixels(*source, 0xFFFF);
    FillPixels(*destination, 0);
    source->DrawRegion(destination.get(), 1, 1, 3, 2, 0, 0, 0);
    // Buffer columns y .. y + h - 1 = 1..2, rows DH - x - w .. DH - x - 1 = 2..4.
    EXPECT_EQ(ChangedPixels(*destination, 0), "....|....|.##.|.##.|.##.|....");
}

TEST(SurfaceRegion, InvisibleOffsetLeavesEveryDrawUntouched) {
    const OnePixelDraw d{0xFFFF, 255, Rgb(1, 2, 3)};
    using Draw = void (*)(CSurface&, CSurface*);
    // Every entry uses alpha 255, the strongest there is, so offset -255 brings the weight to 0 in
    // each draw. Colour 9 in the tint and masks would differ from the destination if any of it got
    // through.
    const Draw draws[] = {
        [](CSurface& s, CSurface* to) { s.DrawRegion(to, 0, 0, 1, 1, 0, 0, -255); },
        [](CSurface& s, CSurface* to) { s.DrawRegionTinted(to, 9, 9, 9, 0, 0, 1, 1, 0, 0, -255); },
        [](CSurface& s, CSurface* to) { s.DrawRegionAdditive(to, 0, 0, 1, 1, 0, 0, -255); },
        [](CSurface& s, CSurface* to) { s.DrawMaskColored(to, 9, 9, 9, 0, 0, 0, 0, 0, -255); },
        [](CSurface& s, CSurface* to) { s.DrawMaskColoredFast(to, 9, 9, 9, 0, 0, 0, 0, 0, -255); },
        [](CSurface& s, CSurface* to) { s.StretchDraw(to, 0, 0, 1, 1, 0, 0, 1, 1, 0, -255); },
    };
    for (size_t i = 0; i < std::size(draws); ++i) {
        EXPECT_EQ(Draw1(d, draws[i]), Rgb(1, 2, 3)) << "draw " << i;
    }
}

}  // namespace
