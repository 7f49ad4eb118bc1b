/*
 * Pins down how CSurface stores and draws pixels: buffer creation and ownership, clearing, lines
 * and rectangles, colour keying, colour adjustment and clipped copies. A test builds a surface
 * through MakeSurface or attaches a buffer to one, draws on it, then compares raw buffer contents
 * with values worked out by hand. Drawing calls take logical coordinates, while PixelAt and
 * ChangedPixels read buffer coordinates, so the two differ once a host reports a rotated screen.
 * Surfaces without a host are 16-bit 565 with a separate alpha plane.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Memory.h"
#include "engine/graphics/ColourSpace.h"
#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

TEST(Surface, CreateGivesOpaqueAlphaAndBufferSizes) {
    auto s = MakeSurface(7, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetWidth(), 7);
    EXPECT_EQ(s->GetHeight(), 3);
    EXPECT_EQ(s->GetBitsPerPixel(), 16);
    EXPECT_EQ(s->GetPixelFormat(), Rgb565);
    for (int32_t i = 0; i < 21; ++i) {
        EXPECT_EQ(s->GetAlpha()[i], 255);
    }
    // A failed Create also drops the buffers of the earlier successful one, so the surface must
    // not be drawn on afterwards.
    EXPECT_FALSE(s->Create(-1, 4));
    EXPECT_EQ(s->GetPixels(), nullptr);
}

TEST(Surface, RotatedSurfaceSwapsLogicalSizes) {
    CTestHost host(Rgb565, 1);
    CSurface s(&host);
    auto* buffer = static_cast<uint16_t*>(MemAlloc(240 * 320 * 2));
    // Attaching takes the logical size: 240 x 320 under orientation 1 is stored as rows of 320
    // pixels. MakeSurface differs, as Create takes the size of the buffer itself.
    s.AttachPixels(buffer, 240, 320);
    EXPECT_EQ(s.GetBufferWidth(), 320);
    EXPECT_EQ(s.GetBufferHeight(), 240);
    EXPECT_EQ(s.GetWidth(), 240);
    EXPECT_EQ(s.GetHeight(), 320);
}

TEST(Surface, BorrowedPixelsAreNeverFreed) {
    uint16_t display[4 * 4] = {};
    CSurface s(nullptr);
    s.AttachPixelsBorrowed(display, 4, 4);
    // FreePixels leaves a borrowed pointer in place, so the Clear below still reaches the stack
    // array; freeing that array would be undefined.
    s.FreePixels();
    EXPECT_EQ(s.GetPixels(), reinterpret_cast<uint8_t*>(display));
    s.Clear(255, 255, 255);
    EXPECT_EQ(display[15], 0xFFFF);
}

// Nine pixels make an odd count, so a fill that writes pixels in pairs must still reach index 8,
// the one checked. Magenta packs to 31 << 11 | 31 = 0xF81F in 565 and 31 << 10 | 31 = 0x7C1F in
// 555.
TEST(Surface, ClearFillsOddSizedBuffersInEveryFormat) {
    struct Case {
        int32_t format;
        uint32_t expected;
    };
    for (const Case& c : {Case{Rgb565, 0xF81F}, Case{Rgb555, 0x7C1F}, Case{Rgb444, 0x0F0F},
                          Case{Rgb24, 0xFF00FF}, Case{Rgb32, 0x7FFF00FF}}) {
        CTestHost host(c.format);
        auto s = MakeSurface(3, 3, &host);
        ASSERT_NE(s, nullptr);
        if (c.format == Rgb32) {
            // Byte 35 is the alpha of the last 32-bit pixel. Clear must change the colour bytes
            // and keep this one, hence 0x7F on top of the expected value.
            s->GetPixels()[4 * 8 + 3] = 0x7F;
        }
        s->Clear(255, 0, 255);
        const int32_t bytes = s->GetBytesPerPixel();
        // Starts at zero because the copy fills just two or three of its four bytes in the
        // narrower formats.
        uint32_t last = 0;
        std::memcpy(&last, s->GetPixels() + 8 * bytes, static_cast<size_t>(bytes));
        EXPECT_EQ(last, c.expected) << "format " << c.format;
    }
}

TEST(Surface, ThirtyTwoBitSurfaceSharesOneBuffer) {
    CTestHost host(Rgb32);
    auto s = MakeSurface(2, 2, &host);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetAlpha(), s->GetPixels());
    // Alpha in the shared buffer starts at 0, unlike the separate plane of a 16-bit surface, which
    // starts at 255.
    EXPECT_EQ(s->GetPixels()[3], 0);
    s->FreeBuffers();  // ASan reports a second free of the shared block
    EXPECT_EQ(s->GetPixels(), nullptr);
    EXPECT_EQ(s->GetAlpha(), nullptr);
}

}  // namespace

namespace {

TEST(SurfaceLines, EndsAreClampedNeverSwapped) {
    struct Case {
        int32_t x1, x2;
        const char* row;
    };
    // The end is exclusive: 2..4 paints columns 2 and 3, and 5..5 paints nothing. Swapping the
    // ends of 10..5 would paint column 5, so the empty row proves that reversed ends are left
    // reversed.
    for (const Case& c :
         {Case{10, 5, "......"}, Case{-20, 500, "######"}, Case{2, 4, "..##.."}, Case{5, 5, "......"}}) {
        auto s = MakeSurface(6, 1);
        FillPixels(*s, 0);
        s->DrawHLine(c.x1, c.x2, 0, 255, 255, 255, 255);
        EXPECT_EQ(ChangedPixels(*s, 0), c.row) << c.x1 << ".." << c.x2;
    }
    auto s = MakeSurface(1, 3);
    FillPixels(*s, 0);
    s->DrawVLine(0, -1, 2, 255, 255, 255, 0x180);  // alpha is the low byte: 128
    // White at alpha 128 over black is half of 31, 63 and 31, rounded down. The line covers rows 0
    // and 1, as row 2 is the exclusive end.
    EXPECT_EQ(PixelAt(*s, 0, 0), Rgb(15, 31, 15));
    EXPECT_EQ(PixelAt(*s, 0, 2), 0);
    s->DrawVLine(0, 0, 3, 255, 255, 255, 0x100);  // alpha 0 draws nothing
    EXPECT_EQ(PixelAt(*s, 0, 2), 0);
}

TEST(SurfaceLines, RectanglesFollowTheOrientation) {
    // A logical 6 x 5 surface; the outline of (1, 1, 3, 2) and the filled (0, 0, 2, 1).
    struct Case {
        int32_t orientation;
        const char* outline;
        const char* fill;
    };
    // With orientation 1 the exact image of logical (x, y) is column y, row 5 - x. The fill covers
    // x 0 and 1, so rows 5 and 4, and lands on rows 4 and 3. With orientation 2 the exact column
    // is 4 - y, so y = 0 gives column 4 and the fill lands on column 3.
    const Case cases[] = {
        {0, "......|.###..|.###..|......|......", "##....|......|......|......|......"},
        // Rotated: the corner rule lands one row (orientation 1) or one column (2) before the exact image.
        {1, ".....|.##..|.##..|.##..|.....|.....", ".....|.....|.....|#....|#....|....."},
        {2, ".....|.##..|.##..|.##..|.....|.....", "...#.|...#.|.....|.....|.....|....."},
    };
    for (const Case& c : cases) {
        CTestHost host(Rgb565, c.orientation);
        // Create wants the buffer size, so a rotated surface of logical 6 x 5 is made as 5 x 6.
        const int32_t w = c.orientation == 0 ? 6 : 5;
        const int32_t h = c.orientation == 0 ? 5 : 6;
        auto s = MakeSurface(w, h, &host);
        FillPixels(*s, 0);
        s->DrawRect(1, 1, 3, 2, 255, 0, 0);
        EXPECT_EQ(ChangedPixels(*s, 0), c.outline) << "orientation " << c.orientation;
        FillPixels(*s, 0);
        s->FillRect(0, 0, 2, 1, 0, 0, 255);
        EXPECT_EQ(ChangedPixels(*s, 0), c.fill) << "orientation " << c.orientation;
    }
}

TEST(SurfaceLines, FillRectOnARotatedScreenSizedBuffer) {
    CTestHost host(Rgb565, 1);
    auto s = MakeSurface(240, 320, &host);
    FillPixels(*s, 0);
    s->FillRect(0, 0, 10, 10, 255, 255, 255);
    int32_t filled = 0;
    for (int32_t y = 0; y < 320; ++y) {
        for (int32_t x = 0; x < 240; ++x) {
            // Logical x 0 to 9 maps to rows 319 down to 310, and the one-row shift of this
            // orientation makes that 318 to 309. Logical y 0 to 9 becomes the column.
            const bool inside = x < 10 && y >= 309 && y <= 318;
            filled += PixelAt(*s, x, y) != 0 ? 1 : 0;
            // An ASSERT ends the test at the first wrong pixel instead of reporting up to 76800 of
            // them.
            ASSERT_EQ(PixelAt(*s, x, y) != 0, inside) << x << "," << y;
        }
    }
    EXPECT_EQ(filled, 100);
}

// The cut lies between 127 and 128: pixels below 128 take the key colour, the others keep their
// own colour and become fully opaque, since the alpha plane is gone afterwards.
TEST(SurfaceColourKey, LowAlphaBecomesTheKeyAndThePlaneGoes) {
    auto s = MakeSurface(3, 1);
    FillPixels(*s, Rgb(1, 2, 3));
    AlphaAt(*s, 0, 0) = 127;
    AlphaAt(*s, 1, 0) = 128;
    AlphaAt(*s, 2, 0) = 0;
    s->MakeColorKey();
    EXPECT_TRUE(s->IsColourKeyed());
    EXPECT_EQ(s->GetAlpha(), nullptr);
    EXPECT_EQ(s->GetKeyColour(), 0xF81F);
    EXPECT_EQ(PixelAt(*s, 0, 0), 0xF81F);
    EXPECT_EQ(PixelAt(*s, 1, 0), Rgb(1, 2, 3));
    EXPECT_EQ(PixelAt(*s, 2, 0), 0xF81F);
}

TEST(SurfaceColourAdjust, BrightnessScalesChannelsUpToWhite) {
    struct Case {
        int32_t amount;
        uint16_t before, after;
    };
    // The amount counts in 1/256 of the channel's value, added to it: 128 turns 8 into 8 + 4 = 12,
    // and 256 doubles. Results stop at the channel's maximum, so green 40 gives 63, not 80. A
    // negative amount changes nothing.
    for (const Case& c :
         {Case{-10, Rgb(10, 20, 5), Rgb(10, 20, 5)}, Case{256, Rgb(10, 20, 5), Rgb(20, 40, 10)},
          Case{256, Rgb(20, 40, 31), Rgb(31, 63, 31)}, Case{0, Rgb(7, 7, 7), Rgb(7, 7, 7)},
          Case{128, Rgb(8, 8, 8), Rgb(12, 12, 12)}}) {
        auto s = MakeSurface(1, 1);
        PixelAt(*s, 0, 0) = c.before;
        s->AdjustBrightness(c.amount);
        EXPECT_EQ(PixelAt(*s, 0, 0), c.after) << c.amount;
    }
}

TEST(SurfaceColourAdjust, HueSaturationLightness) {
    struct Case {
        int32_t r, g, b, h, s, l;
    };
    // Hue, saturation and lightness all run to 255, so a third of the circle is 85. Pure red comes
    // out as hue 255, not 0, and lightness is (255 + 0) / 2 = 127.
    for (const Case& c : {Case{255, 0, 0, 255, 255, 127}, Case{0, 255, 0, 85, 255, 127},
                          Case{128, 128, 128, 0, 0, 128}, Case{0, 0, 255, 170, 255, 127}}) {
        int32_t h, s, l;
        RgbToHsl(c.r, c.g, c.b, h, s, l);
        EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(l, c.l);
    }
    int32_t r, g, b;
    // Full red comes back as 254, twice the lightness of 127, so a round trip can lose one step.
    // In five bits it is still 31.
    HslToRgb(0, 255, 127, r, g, b);
    EXPECT_EQ(r, 254);
    EXPECT_EQ(b, 0);
    HslToRgb(255, 255, 127, r, g, b);  // past the last sextant: grey
    EXPECT_EQ(r, 127);
    EXPECT_EQ(g, 127);
    // Pure blue sits at hue 170: back by 170 is red, forward by 85 runs off the circle into grey.
    auto surface = MakeSurface(2, 1);
    PixelAt(*surface, 0, 0) = Rgb(0, 0, 31);
    PixelAt(*surface, 1, 0) = Rgb(0, 0, 31);
    surface->AdjustHsv(-170, 0, 0);
    EXPECT_EQ(Pixel565::R(PixelAt(*surface, 0, 0)), 31u);
    EXPECT_EQ(Pixel565::B(PixelAt(*surface, 0, 0)), 0u);
    PixelAt(*surface, 0, 0) = Rgb(0, 0, 31);
    surface->AdjustHsv(85, 0, 0);
    // Hue 170 + 85 = 255 gives the grey 127, which is 15 in five bits and 31 in six.
    EXPECT_EQ(PixelAt(*surface, 0, 0), Rgb(15, 31, 15));
}

TEST(SurfaceCopy, CopiesClipAgainstBothBuffers) {
    auto source = MakeSurface(4, 4);
    auto destination = MakeSurface(6, 6);
    for (int32_t i = 0; i < 16; ++i) {
        // Values 1 to 16 name their source pixel and differ from the background 0, so a copied
        // pixel shows up as changed.
        source->GetPixels16()[i] = static_cast<uint16_t>(i + 1);
        source->GetAlpha()[i] = static_cast<uint8_t>(i + 100);
    }
    FillPixels(*destination, 0);
    // The caller asks for more than the source holds; only its 4 x 4 pixels may be read.
    source->CopyTo(destination.get(), -1, 3, 10, 10);
    EXPECT_EQ(ChangedPixels(*destination, 0), "......|......|......|###...|###...|###...");
    // Source column 0 falls off the left edge, so destination (0, 3) gets source (1, 0), value 2.
    // Destination (2, 5) gets source (3, 2), index 11, value 12; source row 3 would land below the
    // last row.
    EXPECT_EQ(PixelAt(*destination, 0, 3), 2);
    EXPECT_EQ(PixelAt(*destination, 2, 5), 12);
    source->CopyAlphaTo(destination.get(), 4, 4, 9, 9);
    // Placed at (4, 4), source (1, 1) lands on (5, 5): index 5, alpha 105.
    EXPECT_EQ(AlphaAt(*destination, 5, 5), 105);
    EXPECT_EQ(AlphaAt(*destination, 3, 3), 255);

    // Spans count in buffer pixels, not rows: 16 - 14 and 36 - 34 both leave two.
    source->CopySpanTo(destination.get(), 14, 34, 100);  // two pixels left in either buffer
    EXPECT_EQ(destination->GetPixels16()[34], 15);
    EXPECT_EQ(destination->GetPixels16()[35], 16);
    uint16_t row[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    // The start is index 3 * 4 + 2 = 14 of 16, so six of the eight pixels are dropped.
    source->WritePixels(2, 3, row, 8);  // only the buffer's last two pixels exist there
    EXPECT_EQ(PixelAt(*source, 3, 3), 7);
    EXPECT_EQ(PixelAt(*source, 1, 3), 14);
}

TEST(SurfaceCopy, MismatchedPixelSizesCopyNothing) {
    CTestHost wide(Rgb32);
    auto source = MakeSurface(4, 4, &wide);
    auto destination = MakeSurface(4, 4);
    FillPixels(*destination, 0);
    // White leaves both 16-bit halves of each source pixel non-zero, so a stray copy would show
    // against the zeroed destination.
    source->Clear(255, 255, 255);
    source->CopyTo(destination.get(), 0, 0, 0, 0);
    source->CopySpanTo(destination.get(), 0, 0, 16);
    EXPECT_EQ(ChangedPixels(*destination, 0), "....|....|....|....");
}

}  // namespace
