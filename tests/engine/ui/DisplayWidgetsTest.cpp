/*
 * Draws UI widgets onto a test application's 16-bit screen and checks them by reading pixels,
 * sizes and fields back. The usual order is to register sprites or styles with the app, fill a
 * description, construct the widget from parent node, description and optional placement, then
 * call InitFromLayout before measuring or drawing. Widgets receive the description and placement
 * by pointer, so both are declared ahead of the widget and outlive it. Fixtures derived from one
 * screen type hold the shared sprites, styles and descriptions, and every test builds a fresh
 * screen so no ink carries over between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/TextBlock.h"
#include "engine/ui/ImageDesc.h"
#include "engine/ui/ProgressBarDesc.h"
#include "engine/ui/TextDesc.h"
#include "engine/ui/TextInfoDesc.h"
#include "engine/ui/TextMultiDesc.h"
#include "engine/ui/TiledBGDesc.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInfo.h"
#include "engine/ui/UiTextMulti.h"
#include "engine/ui/UiTiledBG.h"
#include "tests/engine/ui/WidgetTestApp.h"
#include "tests/support/TestNode.h"

namespace {

// Black is also what an undrawn pixel reads, so comparing with it tells drawn places from
// untouched ones.
const uint16_t kBlack = 0;
// Red sits in the top five bits, green in the middle six and blue in the low five; the shifts and
// masks in the tests below depend on that layout.
const uint16_t kWhite = Colour565(255, 255, 255);
const uint16_t kRed = Colour565(255, 0, 0);
const uint16_t kGreen = Colour565(0, 255, 0);
const uint16_t kBlue = Colour565(0, 0, 255);

// The app is declared before the node because the node's initializer takes its address. Members
// are destroyed in reverse order, so the node also goes before the app it points to.
struct Screen {
    CWidgetTestApp app;
    CTestNode screen{&app};

    Screen() { screen.SetRect(0, 0, 240, 320); }

    // Pixels of the screen in [x0, x1) x [y0, y1) that differ from the background.
    int32_t InkIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t background) const {
        // Ink that happens to have the background's own colour is not counted, so callers pick
        // contrasting colours. An empty range gives 0.
        int32_t ink = 0;
        for (int32_t py = y0; py < y1; ++py)
            for (int32_t px = x0; px < x1; ++px)
                if (app.PixelAt(px, py) != background) ++ink;
        return ink;
    }
};

// Sets the position only; the other fields keep their defaults, and a test that needs alignment
// sets it afterwards.
Placement At(int16_t px, int16_t py) {
    Placement placement;
    placement.x = px;
    placement.y = py;
    return placement;
}

// A 12 by 8 picture at (30, 40) covers columns 30 to 41 and rows 40 to 47, so the probes sit on
// the first and last pixels and just outside them.
TEST(UiImage, DrawsItsPictureAtNaturalSizeAndMeasuresByIt) {
    Screen s;
    ASSERT_TRUE(s.app.AddSprite("img_box", {{12, 8, 255, 0, 0}}));
    CImageDesc desc;
    desc.name = "imgBox";
    desc.picture.usesSet = true;
    desc.picture.set = "img_box";
    const Placement placement = At(30, 40);
    CUiImage image(&s.screen, nullptr, &desc, &placement);
    ASSERT_TRUE(image.InitFromLayout());
    EXPECT_EQ(image.GetSize().w, 12);
    EXPECT_EQ(image.GetSize().h, 8);
    image.Draw();
    EXPECT_EQ(s.app.PixelAt(30, 40), kRed);
    EXPECT_EQ(s.app.PixelAt(41, 47), kRed);
    EXPECT_EQ(s.app.PixelAt(42, 47), kBlack);
    EXPECT_EQ(s.app.PixelAt(41, 48), kBlack);
    EXPECT_EQ(s.app.PixelAt(29, 40), kBlack);

    // The widget sees this change because it reads the description through its pointer when
    // ResetPosition measures again. The height was not given, so it still comes from the picture.
    desc.width = 40;
    image.ResetPosition();
    EXPECT_EQ(image.GetSize().w, 40) << "a given side stays";
    EXPECT_EQ(image.GetSize().h, 8);
}

TEST(UiImage, DrawsWithItsEffectiveAlphaAndNotAtZero) {
    Screen s;
    ASSERT_TRUE(s.app.AddSprite("img_box", {{4, 4, 255, 255, 255}}));
    CImageDesc desc;
    desc.picture.usesSet = true;
    desc.picture.set = "img_box";
    CUiImage image(&s.screen, nullptr, &desc, nullptr);
    ASSERT_TRUE(image.InitFromLayout());
    // Zero alpha has to be drawn first: the later draw leaves ink at the same pixel, which would
    // hide whether this one drew anything.
    image.SetAlpha(0);
    image.Draw();
    EXPECT_EQ(s.app.PixelAt(0, 0), kBlack);
    image.SetAlpha(0x8000);
    image.Draw();
    const uint16_t half = s.app.PixelAt(0, 0);
    EXPECT_NE(half, kBlack);
    EXPECT_NE(half, kWhite);
    // The shift leaves the five red bits, where white is 31. Half of that is 15.5, so 15 to 17 is
    // accepted and the rounding of the blend does not matter.
    EXPECT_NEAR(half >> 11, 16, 1) << "about half of white over black";
}

TEST(UiImage, UnknownSpriteIsNoFailureAndDrawsNothing) {
    Screen s;
    CImageDesc desc;
    desc.picture.usesSet = true;
    desc.picture.set = "img_missing";
    CUiImage image(&s.screen, nullptr, &desc, nullptr);
    // Initialization still succeeds, so a missing sprite shows only as a zero width and an absence
    // of ink.
    ASSERT_TRUE(image.InitFromLayout());
    EXPECT_EQ(image.GetSize().w, 0);
    image.Draw();
    EXPECT_EQ(s.InkIn(0, 0, 20, 20, kBlack), 0);
}

struct TextFixture : Screen {
    CTextDesc desc;

    TextFixture() {
        // The order of registration matters: an unknown style name falls back to the first style
        // added, which is this red one.
        app.AddStyle("first", 255, 0, 0, 0);
        app.AddStyle("blue", 0, 0, 255, 0);
        desc.name = "txtTitle";
        desc.text.caption = "Gold";
    }
};

TEST(UiText, DrawsTheCaptionInItsStyleFromItsPosition) {
    TextFixture f;
    // The expected sizes and ink counts come from the font, so the test stops here if it did not
    // load.
    ASSERT_TRUE(f.app.fontLoaded);
    f.desc.text.style = "blue";
    const Placement placement = At(20, 30);
    CUiText text(&f.screen, nullptr, &f.desc, &placement);
    ASSERT_TRUE(text.InitFromLayout());
    const UiSize size = text.GetSize();
    EXPECT_EQ(size.w, f.app.font.GetTextWidth("Gold"));
    EXPECT_EQ(size.h, f.app.font.GetLineHeight());
    text.Draw();
    EXPECT_GT(f.InkIn(20, 30, 20 + size.w, 30 + size.h, kBlack), 10);
    EXPECT_EQ(f.InkIn(0, 0, 240, 30, kBlack), 0) << "nothing above the position";
    EXPECT_EQ(f.InkIn(0, 0, 20, 320, kBlack), 0) << "nothing left of it";
    bool sawBlue = false;
    for (int32_t py = 30; py < 30 + size.h; ++py)
        for (int32_t px = 20; px < 20 + size.w; ++px) {
            const uint16_t pixel = f.app.PixelAt(px, py);
            // The mask covers red and green. Softer glyph edges in darker blue and the black
            // background both pass, while any trace of another colour fails.
            EXPECT_EQ(pixel & 0xFFE0, 0) << "only blue ink at " << px << "," << py;
            // At least one pixel must have full blue strength, since the mask alone would also
            // accept an area left entirely black.
            sawBlue = sawBlue || pixel == kBlue;
        }
    EXPECT_TRUE(sawBlue);
}

TEST(UiText, UnknownStyleTakesTheFirstAndTheDescriptionOverridesColourAndEffect) {
    TextFixture f;
    ASSERT_TRUE(f.app.fontLoaded);
    f.desc.text.style = "nosuchstyle";
    CUiText plain(&f.screen, nullptr, &f.desc, nullptr);
    ASSERT_TRUE(plain.InitFromLayout());
    EXPECT_TRUE(plain.style.name.Equals("first"));
    EXPECT_EQ(plain.style.r, 255);

    // The flags mark which fields of the description replace those of the style. The fallback
    // style is red, so green ink can only come from the override.
    f.desc.text.flags = TextDesc::kColorGiven | TextDesc::kEffectGiven;
    f.desc.text.r = 0;
    f.desc.text.g = 255;
    f.desc.text.b = 0;
    f.desc.text.effect = kEffectShadow;
    CUiText styled(&f.screen, nullptr, &f.desc, nullptr);
    ASSERT_TRUE(styled.InitFromLayout());
    EXPECT_TRUE(styled.style.name.Equals("first"));
    // On the usual black background a black shadow could not be told from untouched pixels.
    f.app.ClearScreen(255, 255, 255);
    styled.Draw();
    const UiSize size = styled.GetSize();
    int32_t green = 0;
    int32_t shadow = 0;
    // The two extra pixels each way take in shadow that falls outside the measured text.
    for (int32_t py = 0; py < size.h + 2; ++py)
        for (int32_t px = 0; px < size.w + 2; ++px) {
            const uint16_t pixel = f.app.PixelAt(px, py);
            if (pixel == kGreen) ++green;
            if (pixel == kBlack) ++shadow;
        }
    EXPECT_GT(green, 0) << "the colour override";
    EXPECT_GT(shadow, 0) << "the effect override casts a black shadow";
}

TEST(UiText, EmptyCaptionMeasuresOneLineAndDrawsNothing) {
    TextFixture f;
    ASSERT_TRUE(f.app.fontLoaded);
    f.desc.text.caption = "";
    CUiText text(&f.screen, nullptr, &f.desc, nullptr);
    ASSERT_TRUE(text.InitFromLayout());
    // An empty caption measures one pixel wide rather than zero, and keeps the full line height.
    EXPECT_EQ(text.GetSize().w, 1);
    EXPECT_EQ(text.GetSize().h, f.app.font.GetLineHeight());
    text.Draw();
    EXPECT_EQ(f.InkIn(0, 0, 40, 40, kBlack), 0);
}

TEST(UiText, WithoutAnyStyleTheTextIsWhiteWithoutFontAndDrawsNothing) {
    // Uses a bare app because the text fixture registers styles, and the point here is that there
    // are none.
    CWidgetTestApp app;
    CTestNode screen(&app);
    CTextDesc desc;
    desc.text.caption = "Gold";
    CUiText text(&screen, nullptr, &desc, nullptr);
    ASSERT_TRUE(text.InitFromLayout());
    EXPECT_EQ(text.style.font, nullptr);
    EXPECT_EQ(text.style.r, 255);
    EXPECT_EQ(text.style.b, 255);
    text.Draw();
    EXPECT_EQ(app.PixelAt(1, 1), kBlack);
}

TEST(UiTextInfo, ShowsTheApplicationsTexts) {
    struct Case {
        int8_t infoType;
        bool created;
        const char* expect;
    };
    // Types 0, 1 and 3 select the version, build date and shop texts. Types 2 and 4 have no text,
    // and InitFromLayout returns false for them.
    for (const Case& c : {Case{0, true, "v1.2"}, Case{1, true, "18.12.2026"}, Case{3, true, "shop"},
                          Case{2, false, ""}, Case{4, false, ""}}) {
        TextFixture f;
        f.app.versionText = "v1.2";
        f.app.buildDateText = "18.12.2026";
        f.app.shopLink = "shop";
        CTextInfoDesc desc;
        desc.infoType = c.infoType;
        // Must not appear: the widget's caption comes from the application, not from the
        // description.
        desc.text.caption = "ignored";
        CUiTextInfo info(&f.screen, nullptr, &desc, nullptr);
        // An int8_t would be streamed as a character, so it is widened to print as a number.
        EXPECT_EQ(info.InitFromLayout(), c.created) << int{c.infoType};
        if (c.created) {
            EXPECT_TRUE(info.caption.Equals(c.expect)) << int{c.infoType};
        }
    }
}

TEST(UiTextMulti, WrapsAtItsWidthAndDrawsEveryLineInside) {
    TextFixture f;
    ASSERT_TRUE(f.app.fontLoaded);
    CTextMultiDesc desc;
    desc.text.caption = "one two three four five six seven";
    desc.width = 60;
    desc.row_add_dy = 2;
    desc.mt_align = 0;
    const Placement placement = At(10, 10);
    CUiTextMulti text(&f.screen, nullptr, &desc, &placement);
    ASSERT_TRUE(text.InitFromLayout());
    ASSERT_NE(text.textBlock, nullptr);
    const int32_t lines = text.textBlock->GetLineCount();
    // The exact count depends on the font's glyph widths, so only a minimum is required, enough to
    // prove that wrapping took place.
    ASSERT_GE(lines, 3);
    // The extra row distance is added to every line, the last included, so three lines measure
    // three times the line height plus 6.
    const int32_t pitch = f.app.font.GetLineHeight() + 2;
    EXPECT_EQ(text.GetSize().w, 60);
    EXPECT_EQ(text.GetSize().h, lines * pitch);
    text.Draw();
    // Each line's band is checked separately, so a line drawn on top of another leaves an empty
    // band and fails.
    for (int32_t line = 0; line < lines; ++line)
        EXPECT_GT(f.InkIn(10, 10 + line * pitch, 70, 10 + (line + 1) * pitch, kBlack), 0) << "line " << line;
    EXPECT_EQ(f.InkIn(70, 0, 240, 320, kBlack), 0) << "nothing past the wrap width";
    EXPECT_EQ(f.InkIn(0, 10 + lines * pitch + 2, 240, 320, kBlack), 0) << "nothing below the last line";
}

TEST(UiTextMulti, WrapsAtAHundredWithoutASizeAndMeasuresFiveWithoutText) {
    TextFixture f;
    ASSERT_TRUE(f.app.fontLoaded);
    CTextMultiDesc desc;
    desc.text.caption = "";
    CUiTextMulti text(&f.screen, nullptr, &desc, nullptr);
    ASSERT_TRUE(text.InitFromLayout());
    // With no width in the description the text wraps at 100. An empty caption then measures 5 by
    // 5, unlike the single-line widget's one pixel by a line height.
    EXPECT_EQ(text.wrapWidth, 100);
    EXPECT_EQ(text.GetSize().w, 5);
    EXPECT_EQ(text.GetSize().h, 5);

    // Assigning the caption does not wrap it; the text block changes when Align runs.
    text.caption = "a new text that game code set for the wrapped label";
    text.Align();
    EXPECT_GT(text.textBlock->GetLineCount(), 1) << "Align wraps the new caption";
}

TEST(UiTextMulti, ANewCaptionAlignedByItsBottomEndsAtItsPlace) {
    TextFixture f;
    ASSERT_TRUE(f.app.fontLoaded);
    CTextMultiDesc desc;
    desc.text.caption = " ";
    Placement placement = At(20, 200);
    // With this alignment the placement's y is the bottom edge: a text 40 high would start at 160
    // and end at 200.
    placement.alignY = 2;
    CUiTextMulti text(&f.screen, nullptr, &desc, &placement);
    ASSERT_TRUE(text.InitFromLayout());
    // Places the label by its first, short caption. Align must then work from the new height, as
    // using the old one would make the bottom edge miss 200.
    text.ApplyAlignment();

    text.caption = "a tip that wraps onto more than one line of the label";
    text.Align();
    ASSERT_GT(text.textBlock->GetLineCount(), 1);
    EXPECT_EQ(text.y + text.GetSize().h, 200) << "placed by the height of the text it now shows";
}

// Both pictures have the same size but different colours, so the colour of a pixel tells whether
// the full picture covers the empty one there.
struct ProgressFixture : Screen {
    CProgressBarDesc desc;
    Placement placement = At(20, 50);

    ProgressFixture() {
        app.AddSprite("prg_empty", {{200, 6, 0, 0, 255}});
        app.AddSprite("prg_full", {{200, 6, 255, 0, 0}});
        desc.emptyPicture.usesSet = true;
        desc.emptyPicture.set = "prg_empty";
        desc.fullPicture.usesSet = true;
        desc.fullPicture.set = "prg_full";
    }
};

TEST(UiProgressBar, FillsTheFullPictureUpToTheProgress) {
    struct Case {
        int32_t progress;
        int32_t fillWidth;
    };
    // Progress runs from 0 to 256 and the fill is that share of the 200 pixel width: 128 gives 200
    // * 128 / 256 = 100. Values outside the range are clamped, so 300 fills all 200 and -5 fills
    // none.
    for (const Case& c : {Case{0, 0}, Case{128, 100}, Case{256, 200}, Case{300, 200}, Case{-5, 0}}) {
        ProgressFixture f;
        CUiProgressBar bar(&f.screen, nullptr, &f.desc, &f.placement);
        ASSERT_TRUE(bar.InitFromLayout());
        bar.SetProgress(c.progress);
        EXPECT_EQ(bar.fillWidth, c.fillWidth) << c.progress;
        bar.Draw();
        for (int32_t px = 20; px < 220; ++px) {
            // For progress 128, columns 20 to 119 are red and 120 to 219 blue. The assertion ends
            // the test at the first wrong pixel instead of reporting up to 200 of them.
            const uint16_t expect = px - 20 < c.fillWidth ? kRed : kBlue;
            ASSERT_EQ(f.app.PixelAt(px, 52), expect) << "progress " << c.progress << " at " << px;
        }
        EXPECT_EQ(f.app.PixelAt(220, 52), kBlack);
        EXPECT_EQ(f.app.PixelAt(20, 56), kBlack);
    }
}

TEST(UiProgressBar, KeepsItsProgressWhenUnchangedOrWithoutAFullFrame) {
    ProgressFixture f;
    CUiProgressBar bar(&f.screen, nullptr, &f.desc, &f.placement);
    ASSERT_TRUE(bar.InitFromLayout());
    bar.SetProgress(300);
    EXPECT_EQ(bar.progress, 256);
    bar.SetProgress(128);
    // Plants a width that progress 128 would never give, so a recalculation would show up as 100.
    bar.fillWidth = 7;
    bar.SetProgress(128);
    EXPECT_EQ(bar.fillWidth, 7) << "the same progress changes nothing";
    EXPECT_EQ(bar.GetSize().w, 200);
    EXPECT_EQ(bar.GetSize().h, 6);

    // The second bar is built after this change and finds no full picture. SetProgress then leaves
    // its progress at the initial 0 instead of storing 128.
    f.desc.fullPicture.set = "prg_missing";
    CUiProgressBar empty(&f.screen, nullptr, &f.desc, &f.placement);
    ASSERT_TRUE(empty.InitFromLayout());
    empty.SetProgress(128);
    EXPECT_EQ(empty.progress, 0);
}

// Corners are 4 by 4, top and bottom 8 by 4, sides 4 by 8 and the centre 8 by 8. Each piece has
// its own colour, so a single pixel identifies which one was drawn.
struct TiledFixture : Screen {
    CTiledBGDesc desc;

    TiledFixture() {
        app.AddSprite("bg_lt", {{4, 4, 255, 0, 0}});
        app.AddSprite("bg_t", {{8, 4, 0, 255, 0}});
        app.AddSprite("bg_rt", {{4, 4, 0, 0, 255}});
        app.AddSprite("bg_l", {{4, 8, 255, 255, 0}});
        app.AddSprite("bg_c", {{8, 8, 255, 255, 255}});
        app.AddSprite("bg_r", {{4, 8, 0, 255, 255}});
        app.AddSprite("bg_lb", {{4, 4, 255, 0, 255}});
        app.AddSprite("bg_b", {{8, 4, 128, 128, 128}});
        app.AddSprite("bg_rb", {{4, 4, 128, 0, 0}});
        desc.left_top = "bg_lt";
        desc.top = "bg_t";
        desc.right_top = "bg_rt";
        desc.left = "bg_l";
        desc.center = "bg_c";
        desc.right = "bg_r";
        desc.left_bottom = "bg_lb";
        desc.bottom = "bg_b";
        desc.right_bottom = "bg_rb";
    }
};

TEST(UiTiledBG, WithSidesDrawsTheNineLikeAFrameAroundRepeatedCentres) {
    TiledFixture f;
    f.desc.hasSides = true;
    const Placement placement = At(10, 20);
    // The last two arguments count the centre columns and rows. Two columns and one row give 24 by
    // 16, covering x 10 to 33 and y 20 to 35.
    CUiTiledBG bg(&f.screen, nullptr, &f.desc, &placement, 2, 1);
    ASSERT_TRUE(bg.InitFromLayout());
    EXPECT_EQ(bg.GetSize().w, 4 + 2 * 8 + 4);
    EXPECT_EQ(bg.GetSize().h, 4 + 8 + 4);
    bg.Draw();
    struct Probe {
        int32_t px, py;
        uint16_t colour;
    };
    // The top piece is probed at both ends of its two repeats, x 14 and 29, and the centre at
    // opposite corners. The last two probes lie just past the right and bottom edges.
    for (const Probe& p : {Probe{10, 20, kRed}, Probe{14, 20, kGreen}, Probe{29, 23, kGreen},
                           Probe{30, 20, kBlue}, Probe{10, 24, Colour565(255, 255, 0)}, Probe{14, 24, kWhite},
                           Probe{29, 31, kWhite}, Probe{33, 31, Colour565(0, 255, 255)},
                           Probe{10, 32, Colour565(255, 0, 255)}, Probe{20, 35, Colour565(128, 128, 128)},
                           Probe{33, 35, Colour565(128, 0, 0)}, Probe{34, 35, kBlack}, Probe{20, 36, kBlack}})
        EXPECT_EQ(f.app.PixelAt(p.px, p.py), p.colour) << p.px << "," << p.py;
}

TEST(UiTiledBG, WithoutSidesDrawsOneColumnOfTopCentresAndBottom) {
    TiledFixture f;
    const Placement placement = At(10, 20);
    // Without sides the width is that of the centre alone. Going down, the top takes rows 20 to
    // 23, the three centres 24 to 47 and the bottom 48 to 51.
    CUiTiledBG bg(&f.screen, nullptr, &f.desc, &placement, 1, 3);
    ASSERT_TRUE(bg.InitFromLayout());
    EXPECT_EQ(bg.GetSize().w, 8);
    EXPECT_EQ(bg.GetSize().h, 4 + 3 * 8 + 4);
    bg.Draw();
    EXPECT_EQ(f.app.PixelAt(10, 20), kGreen) << "the top piece starts the column";
    EXPECT_EQ(f.app.PixelAt(17, 24), kWhite);
    EXPECT_EQ(f.app.PixelAt(17, 47), kWhite) << "three centres";
    EXPECT_EQ(f.app.PixelAt(10, 48), Colour565(128, 128, 128));
    EXPECT_EQ(f.app.PixelAt(10, 52), kBlack);
    EXPECT_EQ(f.app.PixelAt(18, 30), kBlack) << "no right column";
    EXPECT_EQ(bg.pictures[CUiTiledBG::kLeft].image, nullptr) << "side pieces are not even held";
}

TEST(UiTiledBG, NoCentreColumnsPutsTheSidesTogether) {
    TiledFixture f;
    f.desc.hasSides = true;
    // With zero columns the left pieces take x 0 to 3 and the right ones 4 to 7, leaving no room
    // for top or centre. The null placement puts the frame at the origin.
    CUiTiledBG bg(&f.screen, nullptr, &f.desc, nullptr, 0, 1);
    ASSERT_TRUE(bg.InitFromLayout());
    bg.Draw();
    EXPECT_EQ(f.app.PixelAt(3, 0), kRed);
    EXPECT_EQ(f.app.PixelAt(4, 0), kBlue) << "right_top follows left_top at once";
    EXPECT_EQ(f.app.PixelAt(4, 4), Colour565(0, 255, 255));
    EXPECT_EQ(f.app.PixelAt(8, 4), kBlack);
}

}  // namespace
