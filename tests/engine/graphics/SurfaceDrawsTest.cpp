/*
 * Checks the drawing methods of a surface itself: mirrored, alpha, mask and stretched draws. Each
 * test builds tiny surfaces, sets pixels and alpha by hand, draws once or more and compares exact
 * values, so the expected numbers fix thresholds, rounding and saturation. Numbered sources show
 * where a pixel came from, and Row reads a buffer row back without regard to orientation.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

// A w x h source whose pixel values count 1, 2, 3 ... row by row.
std::unique_ptr<CSurface> Numbered(int32_t w, int32_t h, CSurfaceHost* host = nullptr) {
    // w and h are buffer sizes, and the values are written as 16-bit pixels, so the host must use
    // a 16-bit format.
    auto s = MakeSurface(w, h, host);
    for (int32_t i = 0; i < w * h; ++i) {
        s->GetPixels16()[i] = static_cast<uint16_t>(i + 1);
    }
    return s;
}

std::vector<uint16_t> Row(const CSurface& s, int32_t y) {
    const uint16_t* p = s.GetPixels16() + y * s.GetBufferWidth();
    return std::vector<uint16_t>(p, p + s.GetBufferWidth());
}

TEST(SurfaceFlipped, MirrorFlagsAndRotatedSources) {
    auto source = Numbered(3, 2);
    auto destination = MakeSurface(3, 2);
    source->DrawFlipped(destination.get(), 0, 0, 0, 0, 1);
    EXPECT_EQ(Row(*destination, 0), (std::vector<uint16_t>{3, 2, 1}));
    // Flag 3 mirrors both ways, so the top row is the source's second row read backwards.
    source->DrawFlipped(destination.get(), 0, 0, 0, 0, 3);
    EXPECT_EQ(Row(*destination, 0), (std::vector<uint16_t>{6, 5, 4}));

    // On a source of orientation 1 the left-right mirror becomes a top-bottom one in the buffer.
    CTestHost rotated(Rgb565, 1);
    auto turned = Numbered(3, 2, &rotated);
    turned->SetOrientation(1);
    auto target = MakeSurface(3, 2, &rotated);
    target->SetOrientation(0);
    // The target has orientation 0, so the swap of rows comes from the source's orientation.
    // Within a row the order 4, 5, 6 is kept.
    turned->DrawFlipped(target.get(), 0, 0, 0, 0, 1);
    EXPECT_EQ(Row(*target, 0), (std::vector<uint16_t>{4, 5, 6}));
    EXPECT_EQ(Row(*target, 1), (std::vector<uint16_t>{1, 2, 3}));
}

TEST(SurfaceFlipped, ByteFormatsRefuseMirroring) {
    for (int32_t format : {Rgb24, Rgb32}) {
        CTestHost host(format);
        auto source = MakeSurface(2, 1, &host);
        auto destination = MakeSurface(2, 1, &host);
        source->Clear(255, 255, 255);
        if (format == Rgb32) {
            // Rgb32 keeps its alpha in byte 3 of each pixel, so bytes 3 and 7 make both pixels
            // opaque.
            source->GetPixels()[3] = source->GetPixels()[7] = 255;
        }
        destination->Clear(0, 0, 0);
        // With a mirror flag nothing is drawn, not even an unmirrored copy. The same draw with
        // flag 0 then shows that the source was drawable.
        source->DrawFlipped(destination.get(), 0, 0, 0, 0, 1);
        EXPECT_EQ(destination->GetPixels()[0], 0) << format;
        source->DrawFlipped(destination.get(), 0, 0, 0, 0, 0);
        EXPECT_EQ(destination->GetPixels()[0], 255) << format;
    }
}

TEST(SurfaceAlphaDraw, ThresholdsOfThePlainAlphaDraw) {
    struct Case {
        uint8_t alpha;
        uint16_t expected;
    };
    // Below 10 the pixel is skipped, from 10 to 244 it is blended, and from 245 it is copied. Over
    // black, alpha 10 leaves 31 * 10 >> 8 = 1 in red and 63 * 10 >> 8 = 2 in green.
    for (const Case& c :
         {Case{9, 0}, Case{10, Rgb((31 * 10) >> 8, (63 * 10) >> 8, 1)},
          Case{244, Rgb((31 * 244) >> 8, (63 * 244) >> 8, (31 * 244) >> 8)}, Case{245, 0xFFFF}}) {
        auto source = MakeSurface(1, 1);
        auto destination = MakeSurface(1, 1);
        PixelAt(*source, 0, 0) = 0xFFFF;
        AlphaAt(*source, 0, 0) = c.alpha;
        PixelAt(*destination, 0, 0) = 0;
        source->DrawAlpha(destination.get(), 0, 0);
        EXPECT_EQ(PixelAt(*destination, 0, 0), c.expected) << int{c.alpha};
    }
}

TEST(SurfaceMask, SolidColourMaskWeights) {
    struct Case {
        int32_t format;
        uint8_t alpha;
        int32_t offset;
        uint32_t expected;  // the destination pixel after drawing white over black
    };
    // The weight is alpha plus offset, held at 255: 200 + 100 gives full white, 255 - 128 = 127
    // gives red 15, and 128 - 128 = 0 draws nothing. Weight 254 still blends, so it ends just
    // short of white.
    const Case cases[] = {
        {Rgb565, 255, -128, Rgb((31 * 127) >> 8, (63 * 127) >> 8, (31 * 127) >> 8)},
        {Rgb565, 128, -128, 0},
        {Rgb565, 255, 0, 0xFFFF},
        {Rgb565, 254, 0, Rgb((31 * 254) >> 8, (63 * 254) >> 8, (31 * 254) >> 8)},
        {Rgb565, 200, 100, 0xFFFF},
        {Rgb24, 255, 0, 0xFFFFFF},
        {Rgb24, 254, 0, 0xFDFDFD},  // blended: 255 * 254 >> 8
        {Rgb24, 200, 100, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        CTestHost host(c.format);
        auto source = MakeSurface(1, 1, &host);
        auto destination = MakeSurface(1, 1, &host);
        source->GetAlpha()[0] = c.alpha;
        destination->Clear(0, 0, 0);
        source->DrawMaskColored(destination.get(), 255, 255, 255, 0, 0, 0, 0, 0, c.offset);
        // Only the pixel's own 2 or 3 bytes are copied in, so the rest must start at zero.
        uint32_t got = 0;
        std::memcpy(&got, destination->GetPixels(), static_cast<size_t>(destination->GetBytesPerPixel()));
        EXPECT_EQ(got, c.expected) << "format " << c.format << " alpha " << int{c.alpha} << " offset "
                                   << c.offset;
    }
}

TEST(SurfaceMask, AnAlphaPlaneAloneIsEnoughForTheMasks) {
    auto source = MakeSurface(2, 1);
    // A mask draw takes its shape from the alpha plane and its colour from the arguments, so the
    // source needs no pixels.
    source->FreePixels();
    AlphaAt(*source, 0, 0) = 0;
    AlphaAt(*source, 1, 0) = 255;
    auto destination = MakeSurface(2, 1);
    FillPixels(*destination, 0);
    source->DrawMaskColored(destination.get(), 255, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ChangedPixels(*destination, 0), ".#");
    FillPixels(*destination, 0);
    source->DrawMaskColoredFast(destination.get(), 0, 255, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(*destination, 1, 0), Rgb(0, 63, 0));
}

TEST(SurfaceMask, KeyedSourceMasksEveryPixelButTheKey) {
    auto source = MakeSurface(2, 1);
    AlphaAt(*source, 0, 0) = 0;
    // The pixel with alpha 0 takes the key colour here, and the mask draw then leaves it out.
    source->MakeColorKey();
    auto destination = MakeSurface(2, 1);
    FillPixels(*destination, 0);
    source->DrawMaskColored(destination.get(), 0, 0, 255, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(*destination, 0, 0), 0);
    EXPECT_EQ(PixelAt(*destination, 1, 0), Rgb(0, 0, 31));
}

TEST(SurfaceMask, FastMaskAddsAndSaturatesPerChannel) {
    auto source = MakeSurface(1, 1);
    auto destination = MakeSurface(1, 1);
    AlphaAt(*source, 0, 0) = 200;  // weight 200, k = 12
    PixelAt(*destination, 0, 0) = Rgb(30, 20, 3);
    source->DrawMaskColoredFast(destination.get(), 255, 64, 80, 0, 0, 0, 0, 0, 0);
    // Red 30 + (31 * 12 >> 4) saturates; green's top five bits 10 + (8 * 12 >> 4) = 16; blue 3 + (10 * 12 >>
    // 4).
    EXPECT_EQ(PixelAt(*destination, 0, 0), Rgb(31, 32, 10));
    // The destination still holds the last result. At full weight the colour replaces it instead
    // of being added: green falls from 32 to 64 >> 2 = 16.
    AlphaAt(*source, 0, 0) = 255;
    source->DrawMaskColoredFast(destination.get(), 255, 64, 80, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(*destination, 0, 0), Rgb(31, 16, 10));
}

TEST(SurfaceStretch, StepsAndMirroring) {
    auto source = Numbered(10, 1);
    auto destination = MakeSurface(20, 1);
    // The step is 10 / 20, so each source column is drawn twice.
    source->StretchDraw(destination.get(), 0, 0, 20, 1, 0, 0, 10, 1, 0, 0);
    EXPECT_EQ(Row(*destination, 0),
              (std::vector<uint16_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10}));
    // The first of the two last flags mirrors left to right.
    source->StretchDraw(destination.get(), 0, 0, 20, 1, 0, 0, 10, 1, 1, 0);
    EXPECT_EQ(Row(*destination, 0)[0], 10);
    EXPECT_EQ(Row(*destination, 0)[19], 1);

    auto wide = Numbered(100, 1);
    auto half = MakeSurface(50, 1);
    wide->StretchDraw(half.get(), 0, 0, 50, 1, 0, 0, 100, 1, 0, 0);
    EXPECT_EQ(Row(*half, 0)[1], 3);
    // Column 49 reads source column 98, so the last source column, value 100, is not sampled.
    EXPECT_EQ(Row(*half, 0)[49], 99);
}

TEST(SurfaceStretch, ZeroWidthMeansTheBufferWidthOnARotatedSource) {
    CTestHost rotated(Rgb565, 1);
    auto source = Numbered(3, 5, &rotated);  // buffer 3 x 5, logical 5 x 3
    auto destination = MakeSurface(8, 8);
    FillPixels(*destination, 0);
    // The position maps to buffer row 8 - 0 - 5; the block is 3 buffer columns wide and 5 rows high.
    source->StretchDraw(destination.get(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The block fills rows 3 to 7. Numbered has no zero pixel, so each one drawn counts as
    // changed.
    EXPECT_EQ(ChangedPixels(*destination, 0),
              "........|........|........|###.....|###.....|###.....|###.....|###.....");
}

TEST(SurfaceStretch, SourceRectanglePastTheSourceDrawsOnlyWhatExists) {
    auto source = Numbered(4, 1);
    auto destination = MakeSurface(8, 1);
    FillPixels(*destination, 0);
    // Only source columns 2 and 3 exist, but the scale stays at 4 / 8. They fill four destination
    // columns, and the other four keep their old value instead of the picture being stretched to
    // fit.
    source->StretchDraw(destination.get(), 0, 0, 8, 1, 2, 0, 4, 1, 0, 0);
    EXPECT_EQ(Row(*destination, 0), (std::vector<uint16_t>{3, 3, 4, 4, 0, 0, 0, 0}));
}

}  // namespace
