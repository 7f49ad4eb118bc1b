/*
 * Draws text from small generated glyph sheets and compares pixels, widths and glyph rectangles
 * with fixed values. The sheets and metrics files are written once for the suite; a test then
 * starts with a freshly loaded font and a grey 64 x 32 surface, draws on it and reads pixels back.
 * Tests that need other metrics pass altered bytes straight to ReadMetrics, and tests that need
 * another depth, rotation or sheet make their own host, surface or font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TextBlock.h"
#include "engine/graphics/TightText.h"
#include "tests/engine/graphics/ImageTestSupport.h"
#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

// Cells of 16 x 16 make 16 columns and 14 rows, one cell for each code from 32 to 255. The cell
// follows from code - 32: for 'A' that is 33, row 2 and column 1, so its corner is at (16, 32).
constexpr int32_t kSheetWidth = 256;
constexpr int32_t kSheetHeight = 224;

// The index of a character's glyph and metrics, as the font looks it up (a char may be signed).
constexpr int Code(char c) {
    return static_cast<unsigned char>(c);
}

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    for (int32_t shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
}

// Every glyph {4, 24, 4}: 8 columns of ink one pixel right of the pen, advancing 8; the underscore, and so
// the space, advances 4. "W" claims a width far beyond its cell.
std::vector<uint8_t> Metrics(bool withBaseline, int32_t baseline = 0) {
    // 224 records of three 4-byte values take 224 * 12 = 2688 bytes, and the optional baseline
    // brings that to 2692. The values count quarter pixels: 4 + 24 + 4 = 32 gives the advance of
    // 8.
    std::vector<uint8_t> bytes;
    for (int32_t code = 32; code < 256; ++code) {
        const bool underscore = code == '_';
        PutInt32(bytes, underscore ? 0 : 4);
        PutInt32(bytes, underscore ? 16 : (code == 'W' ? 4000 : 24));
        PutInt32(bytes, underscore ? 0 : 4);
    }
    if (withBaseline) PutInt32(bytes, baseline);
    return bytes;
}

void FillBlock(std::vector<uint8_t>& mask, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t value) {
    for (int32_t row = y; row < y + h; ++row)
        for (int32_t col = x; col < x + w; ++col)
            mask[static_cast<size_t>(row * kSheetWidth + col)] = value;
}

// 8 x 8 blocks in the top-left corner of their cells: "A" full coverage, "B" half, "C" nearly none.
std::vector<uint8_t> GlyphMask() {
    std::vector<uint8_t> mask(static_cast<size_t>(kSheetWidth * kSheetHeight), 0);
    // The blocks start on multiples of 8 and so match JPEG's own 8 x 8 blocks, which keeps their
    // edges from blurring into neighbours when the sheet is compressed.
    FillBlock(mask, 16, 32, 8, 8, 255);
    FillBlock(mask, 32, 32, 8, 8, 128);
    FillBlock(mask, 48, 32, 8, 8, 10);
    FillBlock(mask, 112, 48, 16, 16, 255);
    return mask;
}

const uint16_t kGrey = ToRgb565(128, 128, 128);
const uint16_t kRed = ToRgb565(255, 0, 0);
const uint16_t kBlack = 0;

// The arguments are already 5, 6 and 5 bits wide and are not masked: Pixel(23, 16, 8) is 0xBA08.
uint16_t Pixel(int32_t r5, int32_t g6, int32_t b5) {
    return static_cast<uint16_t>(r5 << 11 | g6 << 5 | b5);
}

class BitmapFontTest : public testing::Test {
protected:
    // Runs once, before the suite's first test. Metrics are named after the sheet, with .fdb
    // either replacing its extension or added to the full name; nometrics.jpg gets none. An image
    // ending in _eff supplies the colouring, full size for tinted and 16 x 16 for misfit.
    static void SetUpTestSuite() {
        const std::vector<uint8_t> mask = GlyphMask();
        for (const char* name : {"testfont.jpg", "other.jpg", "nometrics.jpg", "tinted.jpg", "misfit.jpg"})
            ASSERT_TRUE(
                MakeImage(name, kSheetWidth, kSheetHeight, "gray", mask, "-type Grayscale -quality 100"));
        ASSERT_TRUE(WriteFile(FixturePath("testfont.fdb"), Metrics(true)));
        ASSERT_TRUE(WriteFile(FixturePath("other.jpg.fdb"), Metrics(false)));
        ASSERT_TRUE(WriteFile(FixturePath("tinted.fdb"), Metrics(false)));
        ASSERT_TRUE(WriteFile(FixturePath("misfit.fdb"), Metrics(false)));
        ASSERT_TRUE(
            MakeImage("misfit_eff.jpg", 16, 16, "gray", std::vector<uint8_t>(256, 200), "-quality 100"));
        const std::vector<uint8_t> white(static_cast<size_t>(kSheetWidth * kSheetHeight * 3), 255);
        ASSERT_TRUE(MakeImage("tinted_eff.jpg", kSheetWidth, kSheetHeight, "rgb", white, "-quality 100"));
    }

    void SetUp() override {
        ASSERT_TRUE(font.Load(FixturePath("testfont.jpg").c_str()));
        ASSERT_TRUE(surface.Create(64, 32));
        surface.Clear(128, 128, 128);
    }

    // Must stay the first member: the font and the surface take its address when they are built,
    // and as members are destroyed in reverse order it outlives them.
    CImageTestHost host;
    CBitmapFont font{&host};
    CSurface surface{&host};
};

// The right edge of 'A' is 16 + (4 + 24) / 4 = 23, the last column of ink, while bottom 48 is one
// past the cell's last row. A letter adds 10 to a text's width and a space 4, so "A A" is 10 + 4 +
// 10 = 24.
TEST_F(BitmapFontTest, GlyphGeometryComesFromTheSheetAndTheMetrics) {
    EXPECT_EQ(font.GetCellWidth(), 16);
    EXPECT_EQ(font.cellHeight, 16);
    EXPECT_EQ(font.GetLineHeight(), 16);
    EXPECT_EQ(font.glyphs[Code('A')].srcX, 16);
    EXPECT_EQ(font.glyphs[Code('A')].srcY, 32);
    EXPECT_EQ(font.glyphs[Code('A')].right, 23);
    EXPECT_EQ(font.glyphs[Code('A')].bottom, 48);
    EXPECT_EQ(font.advance[Code('A')], 7);
    EXPECT_EQ(font.GetCharAdvance('A'), 8);
    EXPECT_EQ(font.GetTextWidth("A"), 10);
    EXPECT_EQ(font.GetTextWidth(" "), 4);
    EXPECT_EQ(font.GetTextWidth("A A"), 24);
    EXPECT_EQ(font.GetTextWidth(nullptr), 0);
    EXPECT_EQ(font.colouring, nullptr);
}

TEST_F(BitmapFontTest, GlyphWidthsAreClampedToTheirCell) {
    EXPECT_EQ(font.glyphs[Code('W')].right, font.glyphs[Code('W')].srcX + 15);
    std::vector<uint8_t> bytes = Metrics(false);
    // A = -8 and B = 4 make an unsigned sum near 2^32.
    bytes[12 * ('Q' - 32)] = 0xF8;
    for (int32_t i = 1; i < 4; ++i)
        bytes[12 * ('Q' - 32) + i] = 0xFF;
    bytes[12 * ('Q' - 32) + 4] = 4;
    font.ReadMetrics(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(font.glyphs[Code('Q')].right, font.glyphs[Code('Q')].srcX + 15);
    // In quarters the record gives -8 / 4 + 4 / 4 + 4 / 4 = 0; the advance uses the signed value
    // even though the glyph's width was clamped.
    EXPECT_EQ(font.GetCharAdvance('Q'), 1 + 1 - 2);
    surface.Clear(128, 128, 128);
    font.DrawText(&surface, 40, 10, "WQW", 255, 0, 0, kEffectNone, 255, nullptr);
    EXPECT_EQ(LogicalPixel(surface, 41, 10), kRed);
}

TEST_F(BitmapFontTest, MetricsFileLengthDecidesWhatIsRead) {
    std::vector<uint8_t> bytes = Metrics(true, 8);
    font.ReadMetrics(bytes.data(), 2692);
    EXPECT_EQ(font.baseline, 8);
    EXPECT_EQ(font.GetLineHeight(), 12);
    // One byte short of a full baseline, it counts as absent and goes back to 0 instead of keeping
    // the 8 read before.
    font.ReadMetrics(bytes.data(), 2691);
    EXPECT_EQ(font.baseline, 0);
    // The first record whole, then two bytes of the second's A: the rest stays 0.
    font.ReadMetrics(bytes.data(), 14);
    EXPECT_EQ(font.metrics[Code(' ')].b, 24u);
    EXPECT_EQ(font.metrics[Code('!')].a, 4);
    EXPECT_EQ(font.metrics[Code('!')].b, 0u);
    // Codes past the data get zero metrics, which also wipes what the earlier calls had read for
    // them; a letter's width is then addWidth alone.
    EXPECT_EQ(font.glyphs[Code('A')].right, font.glyphs[Code('A')].srcX);
    EXPECT_EQ(font.GetTextWidth("A"), font.addWidth);
    font.ReadMetrics(nullptr, 100);
    EXPECT_EQ(font.GetCharAdvance(' '), 0);
}

TEST_F(BitmapFontTest, LoadNeedsTheSheetAndAMetricsFile) {
    CBitmapFont other(&host);
    EXPECT_TRUE(other.Load(FixturePath("other.jpg").c_str()));
    EXPECT_EQ(other.GetCharAdvance('A'), 8);
    EXPECT_EQ(other.baseline, 0);
    CBitmapFont noMetrics(&host);
    EXPECT_FALSE(noMetrics.Load(FixturePath("nometrics.jpg").c_str()));
    CBitmapFont noSheet(&host);
    EXPECT_FALSE(noSheet.Load(FixturePath("missing.jpg").c_str()));
    CBitmapFont noApp(nullptr);
    EXPECT_FALSE(noApp.Load(FixturePath("testfont.jpg").c_str()));
}

// A 16 x 16 colouring does not match the 256 x 224 sheet, so it is dropped while the load still
// succeeds, and the text is drawn in the plain colour.
TEST_F(BitmapFontTest, AColouringOfAnotherSizeIsLeftOut) {
    CBitmapFont misfit(&host);
    ASSERT_TRUE(misfit.Load(FixturePath("misfit.jpg").c_str()));
    EXPECT_EQ(misfit.colouring, nullptr);
    EXPECT_EQ(misfit.sheetWidth, kSheetWidth);
    misfit.DrawText(&surface, 10, 10, "A", 255, 0, 0, kEffectNone, 255, nullptr);
    EXPECT_EQ(LogicalPixel(surface, 11, 10), kRed);
}

struct Probe {
    int32_t x;
    int32_t y;
    uint16_t expected;
};

struct EffectCase {
    int32_t effect;
    int32_t alpha;
    std::vector<Probe> probes;
};

// "A" drawn at (10, 10) in red: its ink covers columns 11-18 and rows 10-17.
TEST_F(BitmapFontTest, EachEffectDrawsItsLayersUnderTheText) {
    const uint16_t glowed = Pixel(14, 28, 14);
    // Halfway from grey (16, 32, 16) to white (31, 63, 31), rounded down; the value below is
    // halfway to black.
    const uint16_t whitened = Pixel(23, 47, 23);
    const uint16_t darkened = Pixel(8, 16, 8);
    // The probes mark how far a layer reaches. Borders extend the ink by one pixel to columns
    // 10-19 and rows 9-18, the glow by two, and the shadow is the ink moved by (1, 1). At alpha
    // 200 the glow is left out, and the unknown effect 7 or an alpha of 0 draws nothing, not even
    // the letter.
    const std::vector<EffectCase> cases = {
        {kEffectNone, 255, {{11, 10, kRed}, {18, 17, kRed}, {19, 11, kGrey}, {10, 9, kGrey}}},
        {kEffectShadow,
         255,
         {{11, 10, kRed}, {19, 11, kBlack}, {12, 18, kBlack}, {11, 18, kGrey}, {10, 9, kGrey}}},
        {kEffectBorder,
         255,
         {{11, 10, kRed},
          {10, 9, kBlack},
          {19, 9, kBlack},
          {10, 18, kBlack},
          {19, 18, kBlack},
          {9, 9, kGrey}}},
        {kEffectGlow, 255, {{11, 10, kRed}, {9, 8, glowed}, {20, 19, glowed}, {8, 8, kGrey}}},
        {kEffectGlow, 200, {{9, 8, kGrey}, {20, 19, kGrey}}},
        {kEffectWhiteBorder, 255, {{11, 10, kRed}, {10, 9, whitened}, {19, 18, whitened}, {9, 9, kGrey}}},
        {kEffectBorder2, 255, {{11, 10, kRed}, {10, 9, darkened}, {19, 18, darkened}, {9, 9, kGrey}}},
        {7, 255, {{11, 10, kGrey}, {19, 11, kGrey}}},
        {kEffectBorder, 0, {{11, 10, kGrey}, {10, 9, kGrey}}},
    };
    for (const EffectCase& c : cases) {
        surface.Clear(128, 128, 128);
        font.DrawText(&surface, 10, 10, "A", 255, 0, 0, c.effect, c.alpha, nullptr);
        for (const Probe& p : c.probes)
            EXPECT_EQ(LogicalPixel(surface, p.x, p.y), p.expected)
                << "effect " << c.effect << " alpha " << c.alpha << " at " << p.x << "," << p.y;
    }
}

TEST_F(BitmapFontTest, CoverageAndAlphaBlendTowardTheColour) {
    struct Case {
        const char* text;
        int32_t alpha;
        uint16_t expected;
    };
    // Half strength gives (31 + 16) / 2 = 23 for red, 32 / 2 = 16 for green and 16 / 2 = 8 for
    // blue. Half coverage and half alpha multiply to a quarter: 16 + 15 / 4 = 19. Values near the
    // ends are snapped: alpha 250 gives pure red, where a plain blend would reach 30, and coverage
    // 10 leaves the grey untouched.
    for (const Case& c :
         {Case{"A", 250, kRed}, Case{"A", 128, Pixel(23, 16, 8)}, Case{"B", 255, Pixel(23, 16, 8)},
          Case{"B", 128, Pixel(19, 24, 12)}, Case{"C", 255, kGrey}, Case{"C", 128, kGrey}}) {
        surface.Clear(128, 128, 128);
        font.DrawText(&surface, 10, 10, c.text, 255, 0, 0, kEffectNone, c.alpha, nullptr);
        EXPECT_EQ(LogicalPixel(surface, 14, 14), c.expected) << c.text << " at alpha " << c.alpha;
    }
}

TEST_F(BitmapFontTest, AClipRectangleBoundsEveryPixel) {
    // Position and size, so columns 13 to 15 and rows 12 to 14; without it (10, 9) would be
    // border.
    const Rect clip{13, 12, 3, 3};
    font.DrawText(&surface, 10, 10, "A", 255, 0, 0, kEffectBorder, 255, &clip);
    EXPECT_EQ(LogicalPixel(surface, 13, 12), kRed);
    EXPECT_EQ(LogicalPixel(surface, 15, 14), kRed);
    for (const Probe& p :
         {Probe{12, 12, kGrey}, Probe{16, 12, kGrey}, Probe{13, 15, kGrey}, Probe{10, 9, kGrey}})
        EXPECT_EQ(LogicalPixel(surface, p.x, p.y), p.expected) << p.x << "," << p.y;

    // A clip larger than the surface must not let drawing leave it. The ink of "A" begins at (59,
    // 28) and runs past both edges; (63, 31) is the surface's last pixel.
    const Rect wide{-100, -100, 1000, 1000};
    font.DrawText(&surface, 58, 28, "AW", 255, 0, 0, kEffectGlow, 255, &wide);
    EXPECT_EQ(LogicalPixel(surface, 63, 31), kRed);
}

TEST_F(BitmapFontTest, WithoutAClipTextStopsShortOfTheFarEdges) {
    // The ink would cover columns 56 to 63, but without a clip the last column stays untouched;
    // with one, as in the test before, it is drawn.
    font.DrawText(&surface, 55, 10, "A", 255, 0, 0, kEffectNone, 255, nullptr);
    EXPECT_EQ(LogicalPixel(surface, 62, 10), kRed);
    EXPECT_EQ(LogicalPixel(surface, 63, 10), kGrey);
    font.DrawText(&surface, -5, -3, "A", 255, 0, 0, kEffectNone, 255, nullptr);
    EXPECT_EQ(LogicalPixel(surface, 0, 0), kRed);
    EXPECT_EQ(LogicalPixel(surface, 3, 5), kGrey);
}

TEST_F(BitmapFontTest, TextIsPlacedLogicallyOnARotatedSurface) {
    CImageTestHost rotated(1);
    CSurface turned(&rotated);
    ASSERT_TRUE(turned.Create(32, 64));
    turned.Clear(128, 128, 128);
    font.DrawText(&turned, 10, 10, "A", 255, 0, 0, kEffectShadow, 255, nullptr);
    EXPECT_EQ(LogicalPixel(turned, 11, 10), kRed);
    EXPECT_EQ(LogicalPixel(turned, 18, 17), kRed);
    EXPECT_EQ(LogicalPixel(turned, 19, 11), kBlack);
    EXPECT_EQ(LogicalPixel(turned, 10, 10), kGrey);
}

TEST_F(BitmapFontTest, ColouredGlyphsAreTintedAndClipped) {
    CBitmapFont tinted(&host);
    ASSERT_TRUE(tinted.Load(FixturePath("tinted.jpg").c_str()));
    ASSERT_NE(tinted.colouring, nullptr);
    const Rect clip{13, 12, 3, 3};
    tinted.DrawText(&surface, 10, 10, "A", 255, 0, 0, kEffectNone, 255, &clip);
    const Rgb8 inside = ToRgb8(LogicalPixel(surface, 14, 13));
    // A white colouring tinted red should come out pure red, but the image has been through JPEG,
    // so bounds are checked instead of an exact value.
    EXPECT_GE(inside.r, 232);
    EXPECT_LE(inside.g, 8);
    EXPECT_EQ(LogicalPixel(surface, 12, 13), kGrey);
    EXPECT_EQ(LogicalPixel(surface, 16, 13), kGrey);
    EXPECT_EQ(LogicalPixel(surface, 14, 15), kGrey);
    tinted.DrawText(&surface, 30, 10, "A", 255, 0, 0, kEffectNone, 255, nullptr);
    EXPECT_GE(ToRgb8(LogicalPixel(surface, 38, 17)).r, 232);
}

// Other depths draw each glyph's effect copies before the glyph and blend every channel in its own width.
TEST_F(BitmapFontTest, DeeperAndShallowerSurfacesBlendPerChannel) {
    CTestHost trueColour(Rgb24);
    CSurface deep(&trueColour);
    ASSERT_TRUE(deep.Create(64, 32));
    // A pixel is three bytes stored blue, green, red, and rows are GetBufferWidth() pixels apart;
    // the result is turned round to red, green, blue.
    const auto bgr = [&deep](int32_t x, int32_t y) {
        const uint8_t* p = deep.GetPixels() + (y * deep.GetBufferWidth() + x) * 3;
        return std::vector<int32_t>{p[2], p[1], p[0]};
    };
    struct Case {
        const char* text;
        int32_t effect;
        int32_t x;
        int32_t y;
        std::vector<int32_t> rgb;
    };
    // For "B" the coverage of 128 gives 128 + 127 * 128 / 255 = 191 for red and 128 - 128 * 128 /
    // 255 = 63 for the others, rounded down.
    const std::vector<Case> cases = {
        {"A", kEffectNone, 11, 10, {255, 0, 0}},     {"B", kEffectNone, 14, 14, {191, 63, 63}},
        {"C", kEffectNone, 14, 14, {128, 128, 128}}, {"A", kEffectShadow, 19, 11, {0, 0, 0}},
        {"A", kEffectGlow, 9, 8, {143, 143, 123}},   {"A", kEffectGlow, 11, 10, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        deep.Clear(128, 128, 128);
        font.DrawText(&deep, 10, 10, c.text, 255, 0, 0, c.effect, 255, nullptr);
        EXPECT_EQ(bgr(c.x, c.y), c.rgb) << c.text << " effect " << c.effect;
    }

    CTestHost shallow(Rgb444);
    CSurface narrow(&shallow);
    ASSERT_TRUE(narrow.Create(64, 32));
    narrow.Clear(128, 128, 128);
    const Rect clip{13, 12, 3, 3};
    font.DrawText(&narrow, 10, 10, "A", 255, 0, 0, kEffectBorder, 255, &clip);
    // Four bits per channel turn the grey 128 into 8, hence 0x888 where the clip keeps the ink and
    // the border out.
    EXPECT_EQ(PixelAt(narrow, 13, 12), 0xF00);
    EXPECT_EQ(PixelAt(narrow, 12, 12), 0x888);
    EXPECT_EQ(PixelAt(narrow, 10, 9), 0x888);
}

TEST_F(BitmapFontTest, TwelveBitSurfacesTakeTheColouring) {
    CBitmapFont tinted(&host);
    ASSERT_TRUE(tinted.Load(FixturePath("tinted.jpg").c_str()));
    CTestHost shallow(Rgb444);
    CSurface narrow(&shallow);
    ASSERT_TRUE(narrow.Create(64, 32));
    narrow.Clear(128, 128, 128);
    const Rect clip{13, 12, 3, 3};
    tinted.DrawText(&narrow, 10, 10, "A", 255, 0, 0, kEffectNone, 255, &clip);
    EXPECT_GE(PixelAt(narrow, 14, 13) >> 8, 14);
    EXPECT_EQ(PixelAt(narrow, 14, 13) & 0xFF, 0);
    EXPECT_EQ(PixelAt(narrow, 12, 13), 0x888);
}

// Two letters of 10 pixels each, in a block 100 wide.
TEST_F(BitmapFontTest, TextBlockAlignsEachLineWithinItsWidth) {
    CSurface wide(&host);
    ASSERT_TRUE(wide.Create(128, 48));
    struct Case {
        int32_t alignment;
        int32_t firstInk;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 41}, Case{2, 81}}) {
        CTextBlock block;
        block.alignment = c.alignment;
        // The expected columns follow from a width of 100, half the 200 passed here. "AB" is 20
        // wide, so it starts at 40 when centred and at 80 when right-aligned, with ink one pixel
        // later. The single "A" starts at 45 and 90.
        ASSERT_TRUE(block.SetText(200, &font, "AB\nA"));
        wide.Clear(128, 128, 128);
        block.Draw(&wide, 0, 2, &font, 255, 0, 0, kEffectNone, 255, 3);
        EXPECT_EQ(LogicalPixel(wide, c.firstInk - 1, 2), kGrey) << c.alignment;
        EXPECT_EQ(LogicalPixel(wide, c.firstInk, 2), kRed) << c.alignment;
        // The second line, one letter wide, sits one line height and the gap lower.
        const int32_t secondInk = c.alignment == 0 ? 1 : (c.alignment == 1 ? 46 : 91);
        // Row 21 is 2 + 16 + 3: the top, one line height and the gap.
        EXPECT_EQ(LogicalPixel(wide, secondInk, 21), kRed) << c.alignment;
        EXPECT_EQ(LogicalPixel(wide, secondInk, 20), kGrey) << c.alignment;
    }
    CTextBlock unknown;
    unknown.alignment = 3;
    ASSERT_TRUE(unknown.SetText(200, &font, "AB"));
    wide.Clear(128, 128, 128);
    unknown.Draw(&wide, 0, 2, &font, 255, 0, 0, kEffectNone, 255, 0);
    // Alignment 3 passes SetText but draws nothing; row 4 would cross the letters' ink in rows 2
    // to 9.
    for (int32_t x = 0; x < 128; ++x)
        ASSERT_EQ(LogicalPixel(wide, x, 4), kGrey) << x;
}

}  // namespace

// Set closer, every letter but a space stands that much nearer the next, and the width says where the line
// ends; set with 0 it is the font's own line.
TEST_F(BitmapFontTest, TightTextSetsItsLettersButNotItsSpacesCloser) {
    const char* text = "AB AC";
    const int32_t a = font.GetTextWidth("A");
    const int32_t space = font.GetTextWidth(" ");
    EXPECT_EQ(TightTextWidth(font, 0, text), font.GetTextWidth(text));
    // Four letters move closer by 3 and the space does not, so 44 - 12 = 32.
    EXPECT_EQ(TightTextWidth(font, 3, text), font.GetTextWidth(text) - 4 * 3);
    EXPECT_EQ(TightTextWidth(font, 3, nullptr), 0);

    CSurface letters{&host};
    ASSERT_TRUE(letters.Create(64, 32));
    letters.Clear(128, 128, 128);
    const int32_t x = 2;
    int32_t pen = x;
    // Builds the reference by drawing the letters singly. The pen goes 2, 9, 16, 20, 27 and ends
    // at 34, which is 2 + 32.
    for (const char* letter : {"A", "B", " ", "A", "C"}) {
        font.DrawText(&letters, pen, 10, letter, 255, 0, 0, kEffectNone, 255, nullptr);
        pen += letter[0] == ' ' ? space : a - 3;
    }
    DrawTightText(font, &surface, x, 10, text, 3, 255, 0, 0, kEffectNone, 255, nullptr);
    for (int32_t py = 0; py < 32; ++py)
        for (int32_t px = 0; px < 64; ++px)
            ASSERT_EQ(LogicalPixel(surface, px, py), LogicalPixel(letters, px, py)) << px << "," << py;
    EXPECT_EQ(pen, x + TightTextWidth(font, 3, text));

    CSurface own{&host};
    ASSERT_TRUE(own.Create(64, 32));
    own.Clear(128, 128, 128);
    // The tight text from above is still on this surface and has to go before the second
    // comparison.
    surface.Clear(128, 128, 128);
    font.DrawText(&own, x, 10, text, 255, 0, 0, kEffectNone, 255, nullptr);
    DrawTightText(font, &surface, x, 10, text, 0, 255, 0, 0, kEffectNone, 255, nullptr);
    for (int32_t py = 0; py < 32; ++py)
        for (int32_t px = 0; px < 64; ++px)
            ASSERT_EQ(LogicalPixel(surface, px, py), LogicalPixel(own, px, py)) << px << "," << py;
}
