/*
 * Checks how a style sheet goes from text to usable fonts in three steps: Parse records font and
 * style blocks, CreateFonts makes the fonts, and BindStyles points each style at one of them. The
 * order matters, since binding can only hand out fonts that already exist. Most tests parse text
 * from memory with no application behind the sheet; those that need real fonts or files use an
 * application with an image folder. Load is covered as the way to replace a sheet's contents from
 * a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/ui/StyleSheet.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/support/TestApplication.h"

namespace {

// The stream is gone when this returns, while the tests go on reading the sheet, so the sheet must
// not depend on the stream after parsing. The result is false when a block finds no room.
bool Parse(CStyleSheet& sheet, const std::string& file) {
    auto stream = StreamOver(file);
    return sheet.Parse(*stream);
}

TEST(StyleSheet, ReadsFontsAndStyles) {
    CStyleSheet sheet(nullptr);
    ASSERT_TRUE(Parse(sheet,
                      "font = main\nfile = font_main.jpg\nadd_width = 1\nadd_height = 300\nend\n"
                      "font = \"small\"\nfile = \"font small.jpg\"\nstyle = ignored\nend\n"
                      "style = title\ncolor = 255, 200, 0\nfont = main\neffect = border\nend\n"
                      "style = body\ncolor = 1, 2\nfont = small\neffect = 3\nfile = nothing\nend\n"));
    ASSERT_EQ(sheet.fontCount, 2);
    ASSERT_EQ(sheet.styleCount, 2);
    // Held by reference, not copied, so that the lookups below can be compared by address.
    const FontDef& main = *sheet.fonts[0];
    EXPECT_EQ(Text(main.name), "main");
    EXPECT_EQ(Text(main.file), "font_main.jpg");
    EXPECT_EQ(main.add_width, 1);
    // The value is kept in eight bits: 300 - 256 = 44.
    EXPECT_EQ(main.add_height, 44);
    // Parsing only records the definition; the font stays null until CreateFonts runs.
    EXPECT_EQ(main.font, nullptr);
    EXPECT_EQ(Text(sheet.fonts[1]->name), "small");
    EXPECT_EQ(Text(sheet.fonts[1]->file), "font small.jpg");
    EXPECT_EQ(sheet.fonts[1]->add_width, 0);

    const TextStyle& title = *sheet.styles[0];
    EXPECT_EQ(Text(title.name), "title");
    EXPECT_EQ(title.r, 255);
    EXPECT_EQ(title.g, 200);
    EXPECT_EQ(title.b, 0);
    EXPECT_EQ(Text(title.fontName), "main");
    EXPECT_EQ(title.effect, 2);
    const TextStyle& body = *sheet.styles[1];
    // The colour line has two numbers instead of three, so even its first number, 1, is not taken.
    EXPECT_EQ(body.r, 0);
    EXPECT_EQ(body.effect, 3);

    EXPECT_EQ(sheet.FindStyle("body"), &body);
    // Names are compared with case.
    EXPECT_EQ(sheet.FindStyle("Body"), nullptr);
    EXPECT_EQ(sheet.FindStyle(CHeapString()), nullptr);
    EXPECT_EQ(sheet.FindFont("small"), sheet.fonts[1]);
    EXPECT_EQ(sheet.GetFirstStyle(), &title);
    EXPECT_EQ(sheet.GetFirstFont(), &main);
    EXPECT_FALSE(sheet.inFontBlock);
    EXPECT_FALSE(sheet.inStyleBlock);
}

TEST(StyleSheet, EffectValues) {
    struct Case {
        const char* value;
        uint8_t effect;
    };
    const Case cases[] = {{"2", 2},       {"glow", 3}, {"\"white_border\"", 4},
                          {"sparkle", 0}, {"x", 0},    {"12", 0}};
    for (const Case& c : cases) {
        CStyleSheet sheet(nullptr);
        // The effect is set to 5 first, so a result of 0 shows that an unknown value overwrites
        // the earlier one and is not just skipped. A number counts only as a single digit: "12"
        // gives 0, not 12 or 2.
        ASSERT_TRUE(Parse(sheet, std::string("style = s\neffect = 5\neffect = ") + c.value + "\nend\n"));
        EXPECT_EQ(sheet.styles[0]->effect, c.effect) << c.value;
    }
}

TEST(StyleSheet, EightOfEachAtMost) {
    std::string fonts;
    for (int i = 0; i < 9; ++i)
        fonts += "font = f" + std::to_string(i) + "\nend\n";
    CStyleSheet sheet(nullptr);
    // The ninth font stops the parsing at once, so the style after it is never reached; f0 to f7
    // stay in the sheet.
    EXPECT_FALSE(Parse(sheet, fonts + "style = after\nend\n"));
    EXPECT_EQ(sheet.fontCount, 8);
    EXPECT_EQ(sheet.styleCount, 0);
    EXPECT_EQ(Text(sheet.fonts[7]->name), "f7");
    EXPECT_EQ(sheet.AddFont(), nullptr);

    std::string styles;
    for (int i = 0; i < 8; ++i)
        styles += "style = s" + std::to_string(i) + "\nend\n";
    // Clear also nulls the slots. It is needed before the next Parse, which adds to what the sheet
    // already holds.
    sheet.Clear();
    EXPECT_EQ(sheet.fontCount, 0);
    EXPECT_EQ(sheet.fonts[0], nullptr);
    EXPECT_TRUE(Parse(sheet, styles));
    EXPECT_EQ(sheet.styleCount, 8);
    // The eight styles of the previous call are still there, so a single further one fails.
    EXPECT_FALSE(Parse(sheet, "style = ninth\n"));
}

TEST(StyleSheet, BlocksDoNotNestAndEndAtTheEndOfData) {
    CStyleSheet sheet(nullptr);
    // Inside style s, "style = t" is ignored and "font = f" names the style's font instead of
    // opening a block. The second "end" has nothing to close. Font g then ignores "style = u",
    // takes the file from a last line without a newline, and is closed by the end of the data.
    ASSERT_TRUE(Parse(
        sheet, "style = s\nstyle = t\nfont = f\nend\nend\nfont = g\nstyle = u\nfont = h\nfile = g.jpg"));
    ASSERT_EQ(sheet.styleCount, 1);
    EXPECT_EQ(Text(sheet.styles[0]->name), "s");
    EXPECT_EQ(Text(sheet.styles[0]->fontName), "f");
    ASSERT_EQ(sheet.fontCount, 1);
    EXPECT_EQ(Text(sheet.fonts[0]->file), "g.jpg");
    EXPECT_FALSE(sheet.inFontBlock);
}

TEST(StyleSheet, BindingWithoutFontsLeavesStylesWithout) {
    CStyleSheet sheet(nullptr);
    ASSERT_TRUE(Parse(sheet, "font = f\nend\nstyle = s\nfont = f\nend\n"));
    EXPECT_FALSE(sheet.CreateFonts());
    sheet.BindStyles();
    EXPECT_EQ(sheet.styles[0]->font, nullptr);
    // The load fails, yet the sheet is emptied first: the font parsed above is gone.
    EXPECT_FALSE(sheet.Load("dv_styles.txt"));
    EXPECT_EQ(sheet.fontCount, 0);
}

}  // namespace

namespace {

// An application whose image folder holds the game's built fonts.
class CFontFolderApplication : public CTestApplication {
public:
    CFontFolderApplication() { packsOn = false; }
    void GetImageDirectory(CHeapString& out) override { out = DV_FONT_DIR "/"; }
};

TEST(StyleSheetFonts, CreatesFontsAndBindsStylesWithFallback) {
    CFontFolderApplication app;
    CStyleSheet sheet(&app);
    ASSERT_TRUE(Parse(sheet,
                      "font = main\nfile = font_main.jpg\nadd_height = 3\nend\n"
                      "font = small\nfile = font_small.jpg\nadd_width = 1\nend\n"
                      "font = lost\nfile = no_such_font.jpg\nend\n"
                      "style = title\nfont = small\nend\nstyle = orphan\nfont = nowhere\nend\n"
                      "style = broken\nfont = lost\nend\nstyle = plain\nend\n"));
    // One font whose file is absent does not make the whole call fail; its definition just keeps a
    // null font.
    EXPECT_TRUE(sheet.CreateFonts());
    ASSERT_NE(sheet.fonts[0]->font, nullptr);
    ASSERT_NE(sheet.fonts[1]->font, nullptr);
    EXPECT_EQ(sheet.fonts[2]->font, nullptr);
    // The definition's spacing replaces the font's own, the width even when the file gives none.
    EXPECT_EQ(sheet.fonts[0]->font->addWidth, 0);
    EXPECT_EQ(sheet.fonts[0]->font->addHeight, 3);
    EXPECT_EQ(sheet.fonts[1]->font->addWidth, 1);
    EXPECT_EQ(sheet.fonts[1]->font->addHeight, 0);

    // The first font is the fallback in three cases: the style names an unknown font (orphan), a
    // font that could not be created (broken), or none at all (plain).
    sheet.BindStyles();
    EXPECT_EQ(sheet.FindStyle("title")->font, sheet.fonts[1]->font);
    EXPECT_EQ(sheet.FindStyle("orphan")->font, sheet.fonts[0]->font);
    EXPECT_EQ(sheet.FindStyle("broken")->font, sheet.fonts[0]->font);
    EXPECT_EQ(sheet.FindStyle("plain")->font, sheet.fonts[0]->font);
}

}  // namespace

namespace {

TEST(StyleSheetFonts, LoadClearsAndReadsAFile) {
    CScratchFolder folder;
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += "font = f" + std::to_string(i) + "\nend\n";
    ASSERT_TRUE(WriteWholeFile(folder.Path("nine.txt"), std::vector<uint8_t>(text.begin(), text.end())));
    text = "style = only\nend\n";
    ASSERT_TRUE(WriteWholeFile(folder.Path("one.txt"), std::vector<uint8_t>(text.begin(), text.end())));
    CFontFolderApplication app;
    CStyleSheet sheet(&app);

    // A failed load is not rolled back: the eight fonts read before the ninth remain until the
    // next load clears them.
    EXPECT_FALSE(sheet.Load(folder.EnginePath("nine.txt").c_str()));
    EXPECT_EQ(sheet.fontCount, 8);
    EXPECT_TRUE(sheet.Load(folder.EnginePath("one.txt").c_str()));
    EXPECT_EQ(sheet.fontCount, 0);
    EXPECT_EQ(sheet.styleCount, 1);
    // Clearing comes before the file is opened, so an absent file also costs the sheet its old
    // style.
    EXPECT_FALSE(sheet.Load(folder.EnginePath("absent.txt").c_str()));
    EXPECT_EQ(sheet.styleCount, 0);
}

}  // namespace
