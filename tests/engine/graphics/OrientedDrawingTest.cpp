/*
 * Checks clipping, masked drawing, surface creation, copying, filling and stretching, with and
 * without a turned screen. Most tests draw from a small source onto a blanked destination and
 * compare single pixels or a text picture, in which '#' marks a changed pixel, '.' an unchanged
 * one and '|' the end of a buffer row. Sources numbered from 1 show which column each drawn pixel
 * came from.
 */
#include <gtest/gtest.h>

#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/OrientedDrawing.h"
#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

TEST(ClipRect, MovesEdgesInAndReportsAChange) {
    struct Case {
        Rect rect, clip, out;
        bool changed;
    };
    // Moving the left edge in does not shorten the width: x = -10 with width 50 becomes x = 0,
    // still with width 50. A rectangle past the right edge gets the distance back to that edge,
    // 240 - 300 = -60, so callers must expect negative widths and not only zero.
    const Case cases[] = {
        {{-10, 0, 50, 20}, {0, 0, 240, 320}, {0, 0, 50, 20}, true},
        {{10, 10, 5, 5}, {0, 0, 240, 320}, {10, 10, 5, 5}, false},
        {{230, 300, 20, 30}, {0, 0, 240, 320}, {230, 300, 10, 20}, true},
        {{300, 0, 10, 10}, {0, 0, 240, 320}, {300, 0, -60, 10}, true},
        // The right edge is tested with the moved left edge and the unchanged width.
        {{-10, 0, 245, 5}, {0, 0, 240, 320}, {0, 0, 240, 5}, true},
    };
    for (const Case& c : cases) {
        Rect out;
        EXPECT_EQ(ClipRect(c.rect, c.clip, out), c.changed) << c.rect.x;
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        EXPECT_EQ(out.w, c.out.w) << c.rect.x;
        EXPECT_EQ(out.h, c.out.h);
    }
}

TEST(DrawImageClipped, CutsTheSourceWithTheClip) {
    auto source = MakeSurface(50, 1);
    for (int32_t i = 0; i < 50; ++i) {
        // Column i holds i + 1, so no source pixel equals the blank value 0.
        PixelAt(*source, i, 0) = static_cast<uint16_t>(i + 1);
    }
    auto destination = MakeSurface(60, 1);
    FillPixels(*destination, 0);
    const Rect clip{0, 0, 240, 320};
    // The zero width and height take in the whole source. Ten columns fall off the left, so
    // destination column 0 shows source column 10 (value 11), column 39 shows the last one (50),
    // and column 40 stays blank.
    DrawImageClipped(nullptr, destination.get(), source.get(), -10, 0, 0, 0, 0, 0, 0, clip);
    EXPECT_EQ(PixelAt(*destination, 0, 0), 11);
    EXPECT_EQ(PixelAt(*destination, 39, 0), 50);
    EXPECT_EQ(PixelAt(*destination, 40, 0), 0);

    FillPixels(*destination, 0);
    DrawImageClipped(nullptr, destination.get(), source.get(), 5, 0, 10, 1, 3, 0, 0, clip);
    EXPECT_EQ(PixelAt(*destination, 5, 0), 4);  // fully inside: the source offset stands
    FillPixels(*destination, 0);
    // The clip ends at column 50, left of x = 55, so nothing may be drawn although the destination
    // is 60 wide.
    DrawImageClipped(nullptr, destination.get(), source.get(), 55, 0, 10, 1, 0, 0, 0, Rect{0, 0, 50, 1});
    EXPECT_EQ(ChangedPixels(*destination, 0), std::string(60, '.'));

    // The tinted form shares the cut and passes its alpha offset on.
    DrawImageTintedClipped(nullptr, destination.get(), source.get(), 255, 255, 255, -10, 0, 0, 0, 0, 0, -255,
                           clip);
    // An offset of -255 brings even full alpha down to 0. The check needs no refill before it
    // because the draw above left the destination blank.
    EXPECT_EQ(ChangedPixels(*destination, 0), std::string(60, '.'));
    DrawImageTintedClipped(nullptr, destination.get(), source.get(), 255, 255, 255, -10, 0, 0, 0, 0, 0, 0,
                           clip);
    EXPECT_EQ(PixelAt(*destination, 0, 0), 11);
}

TEST(DrawImageWithMask, MaskAlphaGatesEachPixel) {
    auto source = MakeSurface(4, 1);
    FillPixels(*source, 0xFFFF);
    auto mask = MakeSurface(3, 1);  // placed at x = 1: covers destination columns 1..3 only
    // 15 and 16 are the two sides of the mask's threshold: 15 blocks a pixel and 16 lets it
    // through.
    AlphaAt(*mask, 0, 0) = 15;
    AlphaAt(*mask, 1, 0) = 16;
    AlphaAt(*mask, 2, 0) = 255;
    // This pixel falls under mask alpha 255, so only its own low alpha can stop it.
    AlphaAt(*source, 3, 0) = 10;
    auto destination = MakeSurface(5, 1);
    FillPixels(*destination, 0);
    DrawImageWithMask(destination.get(), source.get(), 0, 0, 0, 0, 0, 0, mask.get(), 1, 0);
    // Column 0 lies outside the mask, 1 is masked off, 2 draws, 3 has a source alpha of 10.
    EXPECT_EQ(ChangedPixels(*destination, 0), "..#..");
}

TEST(OrientedSurfaces, CreationFollowsTheScreen) {
    CTestHost rotated(Rgb565, 1);
    CSurface* surface = NewSurfaceOriented(&rotated, 240, 320, false);
    ASSERT_NE(surface, nullptr);
    // Orientation 1 swaps the buffer's sides, while GetWidth and GetHeight keep the logical 240 x
    // 320 that was asked for.
    EXPECT_EQ(surface->GetBufferWidth(), 320);
    EXPECT_EQ(surface->GetBufferHeight(), 240);
    EXPECT_EQ(surface->GetWidth(), 240);
    EXPECT_EQ(surface->GetHeight(), 320);
    // The last argument decides whether there is an alpha plane.
    EXPECT_EQ(surface->GetAlpha(), nullptr);
    ReleaseOwned(surface);
    CSurfaceHost plain;
    surface = NewSurfaceOriented(&plain, 3, 2, true);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetBufferWidth(), 3);
    EXPECT_NE(surface->GetAlpha(), nullptr);
    ReleaseOwned(surface);
    EXPECT_EQ(NewSurfaceOriented(nullptr, 3, 2, true), nullptr);
}

TEST(OrientedSurfaces, CopyPositionsFollowTheScreen) {
    struct Case {
        int32_t orientation;
        const char* picture;
    };
    // A 2 x 1 logical source copied to logical (1, 0) of a 4 x 3 logical destination.
    for (const Case& c :
         {Case{0, ".##.|....|...."}, Case{1, "...|#..|#..|..."}, Case{2, "...|..#|..#|..."}}) {
        CTestHost host(Rgb565, c.orientation);
        // MakeSurface is given buffer sizes, so both surfaces swap their sides by hand when the
        // screen is turned.
        auto source = MakeSurface(c.orientation == 0 ? 2 : 1, c.orientation == 0 ? 1 : 2, &host);
        auto destination = MakeSurface(c.orientation == 0 ? 4 : 3, c.orientation == 0 ? 3 : 4, &host);
        FillPixels(*source, 0xFFFF);
        FillPixels(*destination, 0);
        // Orientation 1 counts rows from the far end, 4 - 1 - 2 = 1, in column 0. Orientation 2
        // starts at row 1 and counts columns from the far end, 3 - 0 - 1 = 2.
        CopySurfaceOriented(&host, source.get(), destination.get(), 1, 0, 0, 0);
        EXPECT_EQ(ChangedPixels(*destination, 0), c.picture) << "orientation " << c.orientation;
    }
}

TEST(OrientedFills, TranslucentFillAndBrighten) {
    struct Case {
        int32_t alpha;
        uint16_t expected;
    };
    // Alpha 255 replaces the pixel, and 0x100, whose low byte is 0, acts like 0. At 128 red goes
    // from 20 to 20 + (11 * 128 >> 8) = 25 and green from 40 to 40 + (23 * 128 >> 8) = 51.
    for (const Case& c : {Case{255, 0xFFFF}, Case{0, Rgb(20, 40, 20)}, Case{0x100, Rgb(20, 40, 20)},
                          Case{128, Rgb(25, 51, 25)}}) {
        auto s = MakeSurface(2, 2);
        FillPixels(*s, Rgb(20, 40, 20));
        FillRectOriented(s.get(), 0, 0, 1, 1, 255, 255, 255, c.alpha);
        EXPECT_EQ(PixelAt(*s, 0, 0), c.expected) << c.alpha;
        EXPECT_EQ(PixelAt(*s, 1, 1), Rgb(20, 40, 20));
    }
    auto s = MakeSurface(2, 1);
    PixelAt(*s, 0, 0) = Rgb(20, 40, 20);
    PixelAt(*s, 1, 0) = Rgb(1, 2, 3);
    BrightenRectOriented(s.get(), 0, 0, 1, 1, 255, 255, 255);
    // The colour is cut to 5, 6 and 5 bits and then added: 1 + 12, 2 + 40 and 3 + 12. The white
    // above saturates each channel instead.
    BrightenRectOriented(s.get(), 1, 0, 1, 1, 100, 160, 100);
    EXPECT_EQ(PixelAt(*s, 0, 0), Rgb(31, 63, 31));
    EXPECT_EQ(PixelAt(*s, 1, 0), Rgb(13, 42, 15));
}

TEST(OrientedStretch, HalvingSamplesEverySecondColumn) {
    auto source = MakeSurface(100, 1);
    for (int32_t i = 0; i < 100; ++i) {
        PixelAt(*source, i, 0) = static_cast<uint16_t>(i + 1);
    }
    AlphaAt(*source, 4, 0) = 10;
    AlphaAt(*source, 6, 0) = 128;
    auto destination = MakeSurface(50, 1);
    FillPixels(*destination, 0);
    // The step is 100 / 50 = 2, so destination column i reads source column 2i: column 3 reads
    // column 6 (value 7, alpha 128), and column 49 reads column 98 (value 99).
    StretchDrawOriented(destination.get(), source.get(), 0, 0, 50, 1, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(*destination, 1, 0), 3);
    EXPECT_EQ(PixelAt(*destination, 2, 0), 0);  // source column 4 has alpha 10
    EXPECT_EQ(PixelAt(*destination, 3, 0), Pixel565::Blend(0, 7, 128));
    EXPECT_EQ(PixelAt(*destination, 49, 0), 99);
}

}  // namespace
