/*
 * Decodes small PNG and JPEG files into surfaces and compares pixels, alpha and sizes with the
 * values the files were made from. The suite's set-up writes the shared files once, from byte
 * arrays with known contents, and the tests then open them by name. Most tests go through the
 * fixture's Load, which lets the loader create the surface; others pass a surface of their own to
 * check cropping, offsets and failure. Pixels are compared after conversion to RGB565, so expected
 * colours go through ToRgb565 too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "tests/engine/graphics/ImageTestSupport.h"

namespace {

// A 3 x 2 picture: red, green, blue / white, black, a half-transparent grey.
const std::vector<uint8_t> kRgba3x2 = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                       255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 100};

// Palette files keep only fully transparent pixels; the last one is so.
std::vector<uint8_t> PaletteSafe(std::vector<uint8_t> rgba) {
    // The last byte is the grey pixel's alpha, which goes from 100 to 0. The vector is a copy, so
    // kRgba3x2 keeps its own value.
    rgba.back() = 0;
    return rgba;
}

std::vector<uint8_t> Opaque(std::vector<uint8_t> rgba) {
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return rgba;
}

std::vector<uint8_t> WithoutAlpha(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), rgba.begin() + i, rgba.begin() + i + 3);
    return rgb;
}

// Greyscale blocks of 8 x 8 survive JPEG coding exactly; block k of a row has grey 10 + 4k.
std::vector<uint8_t> GreyBlocks(int32_t w, int32_t h) {
    // Block rows add 40 each, so a 16 x 16 picture holds 10 and 14 above 50 and 54. The widest one
    // used, 400 x 16, ends at 10 + 4 * 49 + 40 = 246, which still fits a byte.
    std::vector<uint8_t> grey(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            grey[y * w + x] = static_cast<uint8_t>(10 + 4 * (x / 8) + 40 * (y / 8));
    return grey;
}

class ImageLoaderTest : public testing::Test {
protected:
    // Runs once before the suite's first test. The files are shared, so a test that needs a
    // different picture writes it under a new name instead of changing one of these.
    static void SetUpTestSuite() {
        // The prefix before the colon selects the PNG variant and is not part of the file name:
        // the tests open alpha.png.
        ASSERT_TRUE(MakeImage("PNG32:alpha.png", 3, 2, "rgba", kRgba3x2));
        ASSERT_TRUE(MakeImage("PNG32:opaque.png", 3, 2, "rgba", Opaque(kRgba3x2)));
        ASSERT_TRUE(MakeImage("PNG24:rgb.png", 3, 2, "rgb", WithoutAlpha(kRgba3x2)));
        ASSERT_TRUE(MakeImage("PNG8:palette.png", 3, 2, "rgba", PaletteSafe(kRgba3x2)));
        ASSERT_TRUE(MakeImage("PNG64:deep.png", 3, 2, "rgba", kRgba3x2, "-depth 16"));
        ASSERT_TRUE(MakeImage("PNG32:interlaced.png", 3, 2, "rgba", kRgba3x2, "-interlace PNG"));
        ASSERT_TRUE(
            MakeImage("grey.jpg", 16, 16, "gray", GreyBlocks(16, 16), "-type Grayscale -quality 100"));
        ASSERT_TRUE(
            MakeImage("wide.jpg", 400, 16, "gray", GreyBlocks(400, 16), "-type Grayscale -quality 100"));
        // Sampling 1x1 keeps the colour channels at full resolution, so red and blue do not bleed
        // into each other at column 8.
        ASSERT_TRUE(
            MakeImage("colour.jpg", 16, 8, "rgb", ColourBlocks(), "-quality 100 -sampling-factor 1x1"));
        ASSERT_TRUE(MakeImage("cmyk.jpg", 16, 8, "rgb", ColourBlocks(), "-colorspace CMYK -quality 100"));
        // The three "both" files differ on purpose: the JPEG is 16 wide and the PNG 3, so the
        // width of a loaded surface tells which one was read.
        ASSERT_TRUE(MakeImage("both.jpg", 16, 8, "rgb", ColourBlocks(), "-quality 100 -sampling-factor 1x1"));
        ASSERT_TRUE(
            MakeImage("both_a.jpg", 16, 8, "gray", GreyBlocks(16, 8), "-type Grayscale -quality 100"));
        ASSERT_TRUE(MakeImage("both.png", 3, 2, "rgba", kRgba3x2));
        // The colour picture is 16 wide and its alpha companion only 8, so the two cannot be
        // paired.
        ASSERT_TRUE(MakeImage("misfit.jpg", 16, 8, "rgb", ColourBlocks(), "-quality 100"));
        ASSERT_TRUE(
            MakeImage("misfit_a.jpg", 8, 8, "gray", GreyBlocks(8, 8), "-type Grayscale -quality 100"));
        ASSERT_TRUE(MakeImage("fake.png", 3, 2, "rgba", kRgba3x2));
        // Plain text under a JPEG name, next to a valid fake.png, to exercise the fallback.
        ASSERT_TRUE(WriteFile(FixturePath("fake.jpg"), {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}));
        // The name asked for is "up.PNG", so this file is found only if the upper-case ending is
        // kept and ".png" is added after it.
        ASSERT_TRUE(MakeImage("up.PNG.png", 3, 2, "rgba", kRgba3x2));
        ASSERT_TRUE(WriteFile(FixturePath("empty.jpg"), {}));
    }

    // Left half red, right half blue, as two 8 x 8 blocks.
    static std::vector<uint8_t> ColourBlocks() {
        std::vector<uint8_t> rgb;
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const bool left = x < 8;
                rgb.insert(rgb.end(),
                           {static_cast<uint8_t>(left ? 255 : 0), 0, static_cast<uint8_t>(left ? 0 : 255)});
            }
        return rgb;
    }

    // The loader gets no surface and so makes one, which the returned pointer then owns. A failed
    // load comes back as an empty pointer.
    std::unique_ptr<CSurface> Load(CSurface* (*loader)(CImageHost*, const char*, CSurface*),
                                   const std::string& name) {
        return std::unique_ptr<CSurface>(loader(&host, FixturePath(name).c_str(), nullptr));
    }

    CImageTestHost host;
};

// The expected value is first cut to the bits RGB565 keeps, 5 for red and blue and 6 for green:
// 255 becomes 248 in red. The tolerance of 8 is one step of red or blue, leaving room for JPEG
// rounding.
void ExpectChannelsNear(uint16_t pixel, int32_t r, int32_t g, int32_t b) {
    const Rgb8 rgb = ToRgb8(pixel);
    EXPECT_NEAR(rgb.r, r & 0xF8, 8);
    EXPECT_NEAR(rgb.g, g & 0xFC, 8);
    EXPECT_NEAR(rgb.b, b & 0xF8, 8);
}

TEST_F(ImageLoaderTest, PngVariantsDecodeToTheSamePixels) {
    // The interlaced file is left out because LoadPng refuses it.
    for (const char* name : {"alpha.png", "opaque.png", "rgb.png", "palette.png", "deep.png"}) {
        SCOPED_TRACE(name);
        auto surface = Load(LoadPng, name);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->GetWidth(), 3);
        ASSERT_EQ(surface->GetHeight(), 2);
        // The palette file's last pixel is transparent, so its colour is the encoder's choice.
        for (int32_t i = 0; i < 5; ++i) {
            // Pixel i sits at column i % 3 and row i / 3: pixel 4 is the black one at (1, 1),
            // whose bytes start at 16.
            const uint8_t* rgba = &kRgba3x2[static_cast<size_t>(i) * 4];
            EXPECT_EQ(LogicalPixel(*surface, i % 3, i / 3), ToRgb565(rgba[0], rgba[1], rgba[2]))
                << "pixel " << i;
        }
    }
}

TEST_F(ImageLoaderTest, PngGetsAnAlphaPlaneOnlyWhenSomePixelIsTransparent) {
    for (const char* name : {"opaque.png", "rgb.png"}) {
        auto surface = Load(LoadPng, name);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->GetAlpha(), nullptr) << name;
    }
    struct Case {
        const char* name;
        uint8_t alpha;
    };
    // The last pixel carries the alpha: 100 as given, also when stored with 16 bits per channel,
    // and 0 in the palette file.
    for (const Case& c : {Case{"alpha.png", 100}, Case{"palette.png", 0}, Case{"deep.png", 100}}) {
        SCOPED_TRACE(c.name);
        auto surface = Load(LoadPng, c.name);
        ASSERT_NE(surface, nullptr);
        ASSERT_NE(surface->GetAlpha(), nullptr);
        EXPECT_EQ(LogicalAlpha(*surface, 0, 0), 255);
        EXPECT_EQ(LogicalAlpha(*surface, 2, 1), c.alpha);
    }
}

TEST_F(ImageLoaderTest, PngAlphaLoadsOnlyTheAlphaChannel) {
    auto surface = Load(LoadPngAlpha, "alpha.png");
    ASSERT_NE(surface, nullptr);
    // An alpha-only surface has no colour buffer, so LogicalPixel must not be used on it.
    EXPECT_EQ(surface->GetPixels(), nullptr);
    EXPECT_EQ(LogicalAlpha(*surface, 1, 1), 255);
    EXPECT_EQ(LogicalAlpha(*surface, 2, 1), 100);
}

TEST_F(ImageLoaderTest, UnreadableFilesFailAndLeaveNoSurface) {
    EXPECT_EQ(Load(LoadPng, "interlaced.png"), nullptr);
    EXPECT_EQ(Load(LoadPng, "missing.png"), nullptr);
    // This and the PNG handed to the JPEG loader further down are valid pictures of the wrong
    // format.
    EXPECT_EQ(Load(LoadPng, "grey.jpg"), nullptr);
    EXPECT_EQ(Load(LoadJpegColor, "cmyk.jpg"), nullptr);
    EXPECT_EQ(Load(LoadJpegAlpha, "cmyk.jpg"), nullptr);
    EXPECT_EQ(Load(LoadJpegColor, "empty.jpg"), nullptr);
    EXPECT_EQ(Load(LoadJpegColor, "alpha.png"), nullptr);
    // Called directly because Load always passes the fixture's host.
    EXPECT_EQ(LoadPng(nullptr, FixturePath("alpha.png").c_str(), nullptr), nullptr);
}

TEST_F(ImageLoaderTest, ACutOffJpegDecodesWhatArrived) {
    // Noise compresses badly, which keeps the file large enough for the cut to fall within the
    // picture data and not in the headers. The size check below guards that assumption.
    std::vector<uint8_t> noise(256 * 64);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>((i * 7919) >> 3);
    ASSERT_TRUE(MakeImage("noise.jpg", 256, 64, "gray", noise, "-type Grayscale -quality 90"));
    std::ifstream in(FixturePath("noise.jpg"), std::ios::binary);
    // The extra parentheses around the first argument stop the line from being parsed as a
    // function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4000u);
    bytes.resize(bytes.size() * 2 / 3);
    ASSERT_TRUE(WriteFile(FixturePath("cut.jpg"), bytes));
    auto surface = Load(LoadJpegColor, "cut.jpg");
    ASSERT_NE(surface, nullptr);
    // The surface keeps the full height given in the header, although the last third of the file
    // is gone.
    EXPECT_EQ(surface->GetHeight(), 64);
}

TEST_F(ImageLoaderTest, AFailedLoadIntoAGivenSurfaceKeepsTheSurface) {
    CSurface surface(&host);
    ASSERT_TRUE(surface.Create(4, 4));
    // The result is null, yet the caller's surface is neither destroyed nor resized: it still
    // measures 4.
    EXPECT_EQ(LoadPng(&host, FixturePath("interlaced.png").c_str(), &surface), nullptr);
    EXPECT_EQ(surface.GetWidth(), 4);
}

TEST_F(ImageLoaderTest, GreyscaleJpegGivesGreyPixelsOrAnAlphaPlane) {
    auto colour = Load(LoadJpegColor, "grey.jpg");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetAlpha(), nullptr);
    EXPECT_EQ(LogicalPixel(*colour, 0, 0), ToRgb565(10, 10, 10));
    // Pixel (9, 9) lies in the second block both ways: 10 + 4 + 40 = 54.
    EXPECT_EQ(LogicalPixel(*colour, 9, 9), ToRgb565(54, 54, 54));
    auto alpha = Load(LoadJpegAlpha, "grey.jpg");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->GetPixels(), nullptr);
    EXPECT_EQ(LogicalAlpha(*alpha, 0, 0), 10);
    EXPECT_EQ(LogicalAlpha(*alpha, 9, 9), 54);
}

TEST_F(ImageLoaderTest, ColourJpegKeepsItsColoursAndGivesRedAsAlpha) {
    auto colour = Load(LoadJpegColor, "colour.jpg");
    ASSERT_NE(colour, nullptr);
    ExpectChannelsNear(LogicalPixel(*colour, 2, 2), 255, 0, 0);
    ExpectChannelsNear(LogicalPixel(*colour, 12, 5), 0, 0, 255);
    auto alpha = Load(LoadJpegAlpha, "colour.jpg");
    ASSERT_NE(alpha, nullptr);
    // The red channel serves as alpha, so the red half comes out near 255 and the blue half near
    // 0.
    EXPECT_NEAR(LogicalAlpha(*alpha, 2, 2), 255, 4);
    EXPECT_NEAR(LogicalAlpha(*alpha, 12, 5), 0, 4);
}

TEST_F(ImageLoaderTest, PictureNamesChooseJpegWithAlphaElsePng) {
    // The ending given does not matter: even "both.png" yields the JPEG, recognised by its width
    // of 16.
    for (const char* name : {"both", "both.png", "both.jpg"}) {
        SCOPED_TRACE(name);
        auto surface = Load(LoadPicture, name);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->GetWidth(), 16);
        ASSERT_NE(surface->GetAlpha(), nullptr);
        // Column 9 is in the second block of both_a.jpg, so its grey 10 + 4 = 14 becomes the
        // alpha.
        EXPECT_EQ(LogicalAlpha(*surface, 9, 0), 14);
    }
    // There is no alpha.jpg, so the ending is replaced and alpha.png is read.
    auto png = Load(LoadPicture, "alpha.jpg");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->GetWidth(), 3);
    auto upper = Load(LoadPicture, "up.PNG");
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->GetWidth(), 3);
    auto alphaOnly = Load(LoadAlphaPicture, "both");
    ASSERT_NE(alphaOnly, nullptr);
    EXPECT_EQ(alphaOnly->GetPixels(), nullptr);
}

TEST_F(ImageLoaderTest, AJpegThatIsNoJpegFallsBackToThePng) {
    auto surface = Load(LoadPicture, "fake");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetWidth(), 3);
    EXPECT_NE(surface->GetAlpha(), nullptr);
}

// The colour picture still loads when its companion has the wrong size; it just stays without an
// alpha plane.
TEST_F(ImageLoaderTest, AnAlphaPictureOfAnotherSizeIsNotAttached) {
    auto surface = Load(LoadPicture, "misfit");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetWidth(), 16);
    EXPECT_EQ(surface->GetAlpha(), nullptr);
}

TEST_F(ImageLoaderTest, PixelsAreLaidOutForTheSurfaceOrientation) {
    // Row and column say where the picture's top left pixel, the red one, lies in the buffer. For
    // orientations 1 and 2 the buffer is 2 wide, so red is at index 2 * 2 + 0 = 4 and at index 1,
    // while the logical width stays 3.
    struct Case {
        int32_t orientation;
        int32_t bufferWidth;
        int32_t row;
        int32_t column;
    };
    for (const Case& c : {Case{0, 3, 0, 0}, Case{1, 2, 2, 0}, Case{2, 2, 0, 1}}) {
        SCOPED_TRACE(c.orientation);
        CImageTestHost rotated(c.orientation);
        std::unique_ptr<CSurface> surface(LoadPng(&rotated, FixturePath("alpha.png").c_str(), nullptr));
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->GetBufferWidth(), c.bufferWidth);
        EXPECT_EQ(surface->GetWidth(), 3);
        EXPECT_EQ(surface->GetPixels16()[c.row * c.bufferWidth + c.column], ToRgb565(255, 0, 0));
        EXPECT_EQ(LogicalPixel(*surface, 2, 1), ToRgb565(128, 128, 128));
        EXPECT_EQ(LogicalAlpha(*surface, 2, 1), 100);
    }
}

TEST_F(ImageLoaderTest, JpegIntoSurfaceCropsToTheSurface) {
    CSurface surface(&host);
    ASSERT_TRUE(surface.Create(240, 12));
    surface.Clear(0, 255, 0);
    // Image rows 4 to 15 land on surface rows 0 to 11; rows 8 on lie in the second row of blocks.
    ASSERT_EQ(LoadJpegIntoSurface(&host, FixturePath("wide.jpg").c_str(), &surface, -80, -4), &surface);
    for (int32_t x : {0, 7, 8, 100, 239}) {
        // Surface column x shows picture column x + 80. Columns 7 and 8 straddle a block edge: 87
        // / 8 = 10 gives 50, and 88 / 8 = 11 gives 54.
        const int32_t grey = 10 + 4 * ((x + 80) / 8);
        EXPECT_EQ(LogicalPixel(surface, x, 0), ToRgb565(grey, grey, grey)) << "column " << x;
        EXPECT_EQ(LogicalPixel(surface, x, 11), ToRgb565(grey + 40, grey + 40, grey + 40)) << "column " << x;
    }
}

TEST_F(ImageLoaderTest, JpegIntoSurfaceDropsRowsBelowTheSurface) {
    CSurface surface(&host);
    ASSERT_TRUE(surface.Create(16, 20));
    surface.Clear(0, 255, 0);
    // The 16 rows start at row 10 and would reach row 25, but the surface ends at 19. Row 19 shows
    // picture row 9, in the second row of blocks, hence 10 + 40 = 50.
    ASSERT_NE(LoadJpegIntoSurface(&host, FixturePath("grey.jpg").c_str(), &surface, 0, 10), nullptr);
    EXPECT_EQ(LogicalPixel(surface, 0, 9), ToRgb565(0, 255, 0));
    EXPECT_EQ(LogicalPixel(surface, 0, 10), ToRgb565(10, 10, 10));
    EXPECT_EQ(LogicalPixel(surface, 0, 19), ToRgb565(50, 50, 50));
}

TEST_F(ImageLoaderTest, JpegIntoSurfaceWithAPositiveOffsetLeavesTheLeftColumns) {
    CImageTestHost rotated(1);
    CSurface surface(&rotated);
    ASSERT_TRUE(surface.Create(20, 30));
    surface.Clear(0, 255, 0);
    // The 16 picture columns cover surface columns 5 to 20. Column 20 shows picture column 15, of
    // grey 14; columns 4 and 21 lie just outside and keep the green.
    ASSERT_NE(LoadJpegIntoSurface(&rotated, FixturePath("grey.jpg").c_str(), &surface, 5, 0), nullptr);
    EXPECT_EQ(LogicalPixel(surface, 4, 0), ToRgb565(0, 255, 0));
    EXPECT_EQ(LogicalPixel(surface, 5, 0), ToRgb565(10, 10, 10));
    EXPECT_EQ(LogicalPixel(surface, 20, 0), ToRgb565(14, 14, 14));
    EXPECT_EQ(LogicalPixel(surface, 21, 0), ToRgb565(0, 255, 0));
}

TEST_F(ImageLoaderTest, JpegIntoSurfaceNeedsPixels) {
    // Create is not called, so this surface has no pixel buffer to draw into; that is refused just
    // like a null surface.
    CSurface empty(&host);
    EXPECT_EQ(LoadJpegIntoSurface(&host, FixturePath("grey.jpg").c_str(), &empty, 0, 0), nullptr);
    EXPECT_EQ(LoadJpegIntoSurface(&host, FixturePath("grey.jpg").c_str(), nullptr, 0, 0), nullptr);
}

}  // namespace
