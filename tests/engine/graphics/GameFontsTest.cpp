/*
 * Loads two font sheets through CBitmapFont, once per parameter set, and checks their measurements
 * and the pixels they draw. SetUp loads the sheet named by the FontCase, then one test inspects
 * glyph metrics and the other scans a surface after DrawText for anything no longer white.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TextBlock.h"
#include "tests/engine/graphics/ImageTestSupport.h"

// The fonts the build rasterises for the game.
namespace {

struct FontCase {
    const char* file;
    int32_t cellWidth;
    int32_t cellHeight;
};

class GameFontsTest : public testing::TestWithParam<FontCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.Load((std::string(DV_FONT_DIR) + "/" + GetParam().file).c_str()));
    }

    // Declared before the font, which takes its address: members are built in this order and
    // destroyed in reverse.
    CImageTestHost host;
    CBitmapFont font{&host};
};

TEST_P(GameFontsTest, GlyphsFitTheirCellsAndSpaceTheText) {
    EXPECT_EQ(font.GetCellWidth(), GetParam().cellWidth);
    EXPECT_EQ(font.GetLineHeight(), GetParam().cellHeight);
    EXPECT_EQ(font.colouring, nullptr);
    // Codes 33 to 126 are the printable ASCII characters without the space, whose width is checked
    // on its own below.
    for (int32_t code = 33; code < 127; ++code) {
        EXPECT_LT(font.glyphs[code].right - font.glyphs[code].srcX, font.GetCellWidth()) << code;
        EXPECT_GT(font.GetCharAdvance(code), 0) << code;
    }
    EXPECT_GT(font.GetTextWidth("W"), font.GetTextWidth("i"));
    EXPECT_GT(font.GetTextWidth(" "), 0);
}

TEST_P(GameFontsTest, InkStaysInsideTheMeasuredLine) {
    CSurface surface(&host);
    ASSERT_TRUE(surface.Create(240, 40));
    surface.Clear(255, 255, 255);
    const char* text = "Dustvale, 1880: Gold & Water!";
    font.DrawText(&surface, 4, 4, text, 0, 0, 0, kEffectNone, 255, nullptr);
    const uint16_t white = ToRgb565(255, 255, 255);
    int32_t inked = 0;
    // The bounds start inverted, so the first inked pixel sets both.
    int32_t left = 240;
    int32_t right = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 240; ++x) {
            if (LogicalPixel(surface, x, y) == white) continue;
            ++inked;
            left = std::min(left, x);
            right = std::max(right, x);
            EXPECT_GE(y, 4);
            EXPECT_LT(y, 4 + font.GetLineHeight());
        }
    EXPECT_GT(inked, 100);
    EXPECT_GE(left, 4);
    EXPECT_LT(right, 4 + font.GetTextWidth(text));
    // Ink must also reach the last quarter of the measured width, which catches text cut short or
    // measured too wide.
    EXPECT_GT(right, 4 + font.GetTextWidth(text) * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Shipped, GameFontsTest,
                         testing::Values(FontCase{"font_main.jpg", 16, 16},
                                         FontCase{"font_small.jpg", 12, 14}));

}  // namespace
