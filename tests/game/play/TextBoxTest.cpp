/*
 * Checks how the text box wraps, draws, saves and restores its paragraphs, alone and as part of
 * the gameplay screen's play state. Paragraphs enter through AddLine and become wrapped blocks
 * when Layout runs; only then do the line counts and the drawing reflect them. Reading a record
 * replaces the texts and lays them out as well. CBoxTestApp supplies the metrics, back buffer and
 * font for a screen size, and its ready flag must hold before a box is made. The record tests
 * build, cut or alter the saved bytes by hand, so they depend on the exact layout of the record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "game/common/DeviceType.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/ScreenMetrics.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "game/play/TextBox.h"
#include "game/scenario/LevelTable.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"
#include "game/world/WorldFactory.h"
#include "tests/support/TestGameApplication.h"

namespace {

// A screen of the given size with its device's metrics and the main font the build makes for it.
class CBoxTestApp : public CTestGameApplication {
public:
    // Each step needs the one before it, and ready ends up true only if the metrics, the back
    // buffer and the font all succeeded.
    CBoxTestApp(int32_t width, int32_t height) {
        ScreenMetrics metrics;
        ready = ::SetupScreenMetrics(metrics, width, height, 0);
        deviceType = ::ComputeDeviceType(width, height, 0);
        // The sizes are taken from the source arrays, so the application's arrays must be at least
        // as large.
        std::memcpy(hudMetrics, metrics.hudMetrics, sizeof(metrics.hudMetrics));
        std::memcpy(scrollMetrics, metrics.scrollMetrics, sizeof(metrics.scrollMetrics));
        backBuffer = NewSurface();
        ready = ready && backBuffer != nullptr && backBuffer->Create(width, height);
        if (!ready) return;
        backBuffer->FreeAlpha();
        backBuffer->Clear(0, 0, 0);
        // Of the sizes tested, only 480 x 640 takes the larger font. The landscape 320 x 240
        // shares the smaller one with 240 x 320.
        const std::string folder = width >= 480 ? DV_VGA_FONT_DIR : DV_FONT_DIR;
        fontLoaded = font.Load((folder + "/font_main.jpg").c_str());
        ready = fontLoaded;
    }

    CBitmapFont* GetDefaultFont() override { return fontLoaded ? &font : nullptr; }

    CBitmapFont font{this};
    bool fontLoaded = false;
    bool ready = false;
};

// Splits at runs of white space, line feeds included, so "a  b\n" gives "a" and "b".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The stream starts with 16 bytes and grows as the box writes. The result stops at Tell, so unused
// room in the buffer isn't taken for data, and an empty vector means that saving failed.
std::vector<uint8_t> Saved(CTextBox& box) {
    CGrowingMemoryStream out;
    if (!out.AllocBuffer(16) || !box.Serialize(&out, true)) return {};
    return {out.buffer, out.buffer + out.Tell()};
}

// The stream is exactly as long as the bytes given, so a record that was cut short runs out while
// the box is reading it.
bool Read(CTextBox& box, const std::vector<uint8_t>& bytes) {
    CMemoryStream in;
    if (!in.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(in.buffer, bytes.data(), bytes.size());
    return box.Serialize(&in, false);
}

// Writes the low byte first: 200 becomes C8 00 00 00. The cast to unsigned makes the shift well
// defined for negative values, so -1 becomes four bytes of FF.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    for (int32_t shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
}

const char* const kParagraphs[] = {
    "Welcome to the frontier, partner. Press the action key on the covered wagon and choose a spot to make "
    "camp before the sun goes down over the canyon.",
    "Settlers without a roof over their heads will leave town: build houses for them.",
    "Supercalifragilisticexpialidociousnessmeter is a word too long for any line.",
};

struct ScreenCase {
    int32_t width;
    int32_t height;
    int32_t wrapWidth;
};

class TextBoxScreens : public testing::TestWithParam<ScreenCase> {};

// The smallest and the largest screens the game runs on, and the landscape one, whose margin holds the
// shift that centres its panels: its lines are as wide as the portrait screen's.
INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, TextBoxScreens,
                         testing::Values(ScreenCase{240, 320, 200}, ScreenCase{320, 240, 200},
                                         ScreenCase{480, 640, 400}),
                         [](const testing::TestParamInfo<ScreenCase>& param) {
                             // Names the cases by size, such as 240x320, since a test name may
                             // hold only letters, digits and underscores.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

TEST_P(TextBoxScreens, ParagraphsWrapBetweenWordsToTheBoxWidth) {
    CBoxTestApp app(GetParam().width, GetParam().height);
    ASSERT_TRUE(app.ready);
    CTextBox box(&app);
    EXPECT_EQ(box.wrapWidth, GetParam().wrapWidth);
    for (const char* paragraph : kParagraphs)
        ASSERT_TRUE(box.AddLine(paragraph));
    // Layout makes one block for each paragraph and keeps their order, which lets block i be
    // compared with paragraph i below.
    ASSERT_TRUE(box.Layout());
    ASSERT_EQ(box.GetBlockCount(), 3);
    int32_t lines = 0;
    for (int32_t i = 0; i < box.GetBlockCount(); ++i) {
        const CWrappedText& block = *box.GetBlock(i);
        // The words of all lines are gathered and compared with the paragraph's words, because the
        // spaces at a line break needn't survive the wrapping.
        std::vector<std::string> rejoined;
        for (int32_t l = 0; l < block.GetLineCount(); ++l) {
            const std::string line = block.GetLine(l)->CStr();
            const std::vector<std::string> words = Words(line);
            rejoined.insert(rejoined.end(), words.begin(), words.end());
            // Only a word longer than the line may pass the width, and then alone.
            const bool fits = app.font.GetTextWidth(line.c_str()) < box.wrapWidth;
            EXPECT_TRUE(fits || words.size() == 1) << line;
        }
        EXPECT_EQ(rejoined, Words(kParagraphs[i])) << "no word is cut, lost or moved";
        lines += block.GetLineCount();
    }
    EXPECT_GT(box.GetBlock(0)->GetLineCount(), 1) << "the long paragraph needs several lines";
    // The box's own count is the sum over all blocks, not the number of paragraphs.
    EXPECT_EQ(box.lineCount, lines);
}

TEST_P(TextBoxScreens, TheTextIsDrawnInsideTheBoxAndNothingOutsideIt) {
    CBoxTestApp app(GetParam().width, GetParam().height);
    ASSERT_TRUE(app.ready);
    CTextBox box(&app);
    // The long word is left out: it is meant to run past the box.
    ASSERT_TRUE(box.AddLine(kParagraphs[0]));
    ASSERT_TRUE(box.AddLine(kParagraphs[1]));
    ASSERT_TRUE(box.Layout());
    int32_t x = 0, y = 0, w = 0, h = 0;
    box.GetBoxRect(x, y, w, h);
    // The lines stand one under the other, none over the next, all inside the box.
    EXPECT_GE(h, box.lineCount * app.font.GetLineHeight() + app.hudMetrics[kHudTextBoxInset]);
    // An offset of 0 draws the box where GetBoxRect puts it.
    box.Draw(app.backBuffer, 0);

    // The pointer is read again after the second drawing, so it relies on Clear keeping the same
    // pixel memory.
    const uint16_t* pixels = app.backBuffer->GetPixels16();
    const int32_t width = app.backBuffer->GetWidth();
    int32_t white = 0;
    // The constructor cleared the surface to black, so a pixel outside the box that isn't 0 must
    // come from the drawing.
    for (int32_t py = 0; py < app.backBuffer->GetHeight(); ++py) {
        for (int32_t px = 0; px < width; ++px) {
            // Rows follow each other without a gap: on a screen 240 wide, pixel (3, 2) is at 2 *
            // 240 + 3 = 483.
            const uint16_t pixel = pixels[py * width + px];
            const bool inside = px >= x && px < x + w && py >= y && py < y + h;
            EXPECT_TRUE(inside || pixel == 0) << "drawn outside the box at " << px << "," << py;
            // All sixteen bits set is full white, which sets the text apart from the grey frame.
            if (pixel == 0xFFFF) ++white;
        }
    }
    EXPECT_GT(white, 100) << "the lines are drawn in white";
    // The outline is the surface's grey one-pixel frame.
    const uint16_t grey = pixels[y * width + x];
    // The last pixel inside the box is at x + w - 1 and y + h - 1, so equal colours in opposite
    // corners show that the frame spans the whole rectangle.
    EXPECT_EQ(grey, pixels[(y + h - 1) * width + x + w - 1]);
    EXPECT_NE(grey, 0);

    // Raised by the hidden top bar's height, the same frame moves up.
    app.backBuffer->Clear(0, 0, 0);
    box.Draw(app.backBuffer, 5);
    // An offset of 5 draws the box 5 pixels higher, so its corner is now in row y - 5.
    EXPECT_EQ(pixels[(y - 5) * width + x], grey);
}

TEST(TextBox, AParagraphOfTwoLineFeedsGivesAnEmptyMiddleLineAndAnEmptyListShowsNothing) {
    CBoxTestApp app(240, 320);
    ASSERT_TRUE(app.ready);
    CTextBox box(&app);
    ASSERT_TRUE(box.AddLine("Howdy\n\nStranger"));
    ASSERT_TRUE(box.Layout());
    // The three lines are "Howdy", an empty one and "Stranger", all within a single block.
    ASSERT_EQ(box.lineCount, 3);
    EXPECT_TRUE(box.GetBlock(0)->GetLine(1)->IsEmpty());

    // Clear without its flag keeps the texts; with it they go, and the next layout empties the box.
    box.Clear(false);
    EXPECT_EQ(box.GetTextCount(), 1);
    box.Clear(true);
    EXPECT_EQ(box.lineCount, 3) << "the lines stay until the next layout";
    ASSERT_TRUE(box.Layout());
    EXPECT_EQ(box.lineCount, 0);
    box.Draw(app.backBuffer, 0);
    const uint16_t* pixels = app.backBuffer->GetPixels16();
    for (int32_t i = 0; i < app.backBuffer->PixelCount(); ++i)
        ASSERT_EQ(pixels[i], 0) << "an empty box draws nothing";
}

TEST(TextBoxRecord, ItResumesItsTextsWithoutTheEmptyOnesAndFailsAtEveryCut) {
    CBoxTestApp app(240, 320);
    ASSERT_TRUE(app.ready);
    CTextBox box(&app);
    ASSERT_TRUE(box.AddLine(kParagraphs[0]));
    // AddLine accepts an empty paragraph, so it is in the box when saved and disappears only on
    // reading.
    ASSERT_TRUE(box.AddLine(""));
    ASSERT_TRUE(box.AddLine("Build a house\n\nthen a well."));
    ASSERT_TRUE(box.Layout());
    const std::vector<uint8_t> saved = Saved(box);
    ASSERT_FALSE(saved.empty());

    CTextBox resumed(&app);
    // The width of 50 and the old text both differ from the record, so the checks below show that
    // reading replaces them.
    resumed.wrapWidth = 50;
    ASSERT_TRUE(resumed.AddLine("old text"));
    ASSERT_TRUE(Read(resumed, saved));
    EXPECT_EQ(resumed.wrapWidth, box.wrapWidth) << "the saved width is the one laid out";
    ASSERT_EQ(resumed.GetTextCount(), 2) << "the empty paragraph is dropped, the old text gone";
    EXPECT_STREQ(resumed.texts[0]->CStr(), kParagraphs[0]);
    EXPECT_STREQ(resumed.texts[1]->CStr(), "Build a house\n\nthen a well.");
    // No call to Layout comes between, so reading must have laid the texts out itself.
    EXPECT_EQ(resumed.lineCount, box.lineCount);
    ASSERT_EQ(resumed.GetBlockCount(), 2);
    EXPECT_EQ(resumed.GetBlock(1)->GetLineCount(), 3);

    // A text of NUL bytes is as empty as one of length 0.
    std::vector<uint8_t> nuls = {0, 200, 0};
    // The bytes above are a line count of 0 and the width 200 in two bytes, low byte first. Then
    // come the number of texts, here 2, and each text as its length followed by its bytes: three
    // NULs, then one letter.
    PutInt32(nuls, 2);
    PutInt32(nuls, 3);
    nuls.insert(nuls.end(), {0, 0, 0});
    PutInt32(nuls, 1);
    nuls.push_back('a');
    CTextBox fromNuls(&app);
    ASSERT_TRUE(Read(fromNuls, nuls));
    ASSERT_EQ(fromNuls.GetTextCount(), 1);
    EXPECT_STREQ(fromNuls.texts[0]->CStr(), "a");

    // Tries each length from nothing up to one byte short of the whole record. A new box each time
    // keeps one failed reading from affecting the next.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        CTextBox shortened(&app);
        EXPECT_FALSE(Read(shortened, {saved.begin(), saved.begin() + static_cast<long>(cut)})) << cut;
    }
}

TEST(TextBoxRecord, ATextCountOutsideWhatTheBoxCanHoldFailsAtOnce) {
    CBoxTestApp app(240, 320);
    ASSERT_TRUE(app.ready);
    struct Case {
        int32_t count;
        bool reads;
    };
    // Each text present is one byte long; the count says how many follow.
    const Case cases[] = {
        {0, true},   {CTextBox::kMaxTexts, true}, {CTextBox::kMaxTexts + 1, false},
        {-1, false}, {0x7FFFFFFF, false},         {static_cast<int32_t>(0x80000000), false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> record = {0, 200, 0};
        PutInt32(record, c.count);
        // A refused count still has kMaxTexts real texts behind it, so the text count of 0
        // expected below shows that none of them was kept.
        const int32_t present = c.reads ? c.count : CTextBox::kMaxTexts;
        for (int32_t i = 0; i < present; ++i) {
            PutInt32(record, 1);
            record.push_back('a');
        }
        CTextBox box(&app);
        EXPECT_EQ(Read(box, record), c.reads) << c.count;
        EXPECT_EQ(box.GetTextCount(), c.reads ? c.count : 0) << c.count;
    }

    // A box that holds its most texts takes no more, so it never saves a count it would refuse.
    CTextBox full(&app);
    // Filling the box to exactly kMaxTexts shows that the last permitted text is still accepted.
    for (int32_t i = 0; i < CTextBox::kMaxTexts; ++i)
        ASSERT_TRUE(full.AddLine("a"));
    EXPECT_FALSE(full.AddLine("one too many"));
}

// A gameplay screen with the world services its play state holds, made by hand on a small map.
struct BoxScreen {
    // The map is made before the tools, which take its pointer, and the level info before the
    // StartLevel calls that use it. The grid has two half-cells to a cell each way: 6 by 4 cells
    // give 12 by 8. The application must outlive this object, because the screen and its services
    // keep using it.
    explicit BoxScreen(CBoxTestApp& app) : screen(new CGameplayScreen(&app)) {
        screen->objectFactory = new CWorldFactory(&app);
        screen->map = new CGameMap(&app, screen.get());
        screen->map->objectFactory = screen->objectFactory;
        screen->economy = new CEconomy(&app, screen.get());
        screen->tools = new CToolsManager(&app, screen->map);
        screen->trains = new CTrainManager(&app);
        screen->disasters = new CDisasterManager(&app);
        screen->levelInfo = CreateLevelInfo(0);
        screen->textBox = new CTextBox(&app);
        ready = screen->map->AllocateCells(6, 4) && screen->map->grid.Create(12, 8) &&
                screen->economy->StartLevel(0, screen->levelInfo) &&
                screen->disasters->StartLevel(0, screen->levelInfo);
    }

    // Feeds a whole play state to the screen, where the free function of the same name feeds one
    // box. The record must not be empty.
    bool Read(const std::vector<uint8_t>& bytes) {
        CMemoryStream in;
        if (!in.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
        std::memcpy(in.buffer, bytes.data(), bytes.size());
        return screen->SerializePlayState(&in, false);
    }

    std::unique_ptr<CGameplayScreen> screen;
    bool ready = false;
};

TEST(TextBoxRecord, TheBoxComesBackWithThePlayStateAndADamagedCountFailsTheLoad) {
    CBoxTestApp app(240, 320);
    ASSERT_TRUE(app.ready);
    // Both screens share one application, which is declared before them and so destroyed after
    // them.
    BoxScreen saved(app);
    ASSERT_TRUE(saved.ready);
    ASSERT_TRUE(saved.screen->textBox->AddLine("Build a house"));
    ASSERT_TRUE(saved.screen->textBox->AddLine("then a well."));
    ASSERT_TRUE(saved.screen->textBox->Layout());
    CGrowingMemoryStream out;
    ASSERT_TRUE(out.AllocBuffer(16) && saved.screen->SerializePlayState(&out, true));
    // Copies only what was written, into a vector that can be altered after the first load has
    // succeeded.
    std::vector<uint8_t> record(out.buffer, out.buffer + out.Tell());

    // The second screen's box starts empty, so the two texts found in it can only come from the
    // record.
    BoxScreen resumed(app);
    ASSERT_TRUE(resumed.ready);
    ASSERT_TRUE(resumed.Read(record));
    const CTextBox* box = resumed.screen->textBox;
    ASSERT_EQ(box->GetTextCount(), 2);
    EXPECT_STREQ(box->texts[1]->CStr(), "then a well.");
    EXPECT_EQ(box->lineCount, saved.screen->textBox->lineCount);

    // The box's record is the play state's first section (no task manager here): its count follows the
    // line count and the width.
    record[3] = 0xFF;
    // Bytes 0 to 2 are the line count and the width, so bytes 3 to 6 are the number of texts. FF
    // FF FF 7F, low byte first, is 0x7FFFFFFF, far above what a box can hold.
    record[4] = 0xFF;
    record[5] = 0xFF;
    record[6] = 0x7F;
    BoxScreen damaged(app);
    ASSERT_TRUE(damaged.ready);
    // The same record loaded before its count was changed, so the count alone makes this load
    // fail, and the box's failure must reach the result of the whole play state.
    EXPECT_FALSE(damaged.Read(record));
}

}  // namespace
