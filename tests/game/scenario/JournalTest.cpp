/*
 * Checks the task journal and the view that scrolls through it, using a real font and pictures and
 * a back buffer in memory. The journal tests add texts under titles, pass the journal through Save
 * and Load as bytes, and compare the wrapped lines and the entries that remain. The view tests
 * share ViewFixture, whose first entry is longer than the view and whose second is shorter. A view
 * needs Init and then SelectTask before it is scrolled or drawn. Keys, button commands and the
 * slider all move the same scrollLine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/TunerDesc.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiTuner.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskStepsView.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestNode.h"

namespace {

// An application with the game's small font, the built pictures as its image folder and a 240 x 320 back
// buffer.
class CJournalTestApp : public CTestApplication {
public:
    // A constructor can't use the ASSERT macros, which return from the function, so the result of
    // loading the font is kept in fontLoaded for the tests to assert.
    CJournalTestApp() {
        backBuffer = NewSurface();
        if (backBuffer != nullptr && backBuffer->Create(240, 320)) backBuffer->FreeAlpha();
        fontLoaded = font.Load((std::string(DV_FONT_DIR) + "/font_small.jpg").c_str());
    }
    CBitmapFont* GetDefaultFont() override { return &font; }
    void GetImageDirectory(CHeapString& out) override { out = (std::string(DV_ART_DIR) + "/q/").c_str(); }

    CBitmapFont font{this};
    bool fontLoaded = false;
};

// Returns just the bytes written, up to Tell, not the whole 8192-byte buffer. An empty vector
// means the allocation or the write failed.
std::vector<uint8_t> Save(CTaskJournal& journal) {
    CMemoryStream out;
    if (!out.AllocBuffer(8192) || !journal.Serialize(&out, true)) return {};
    return {out.buffer, out.buffer + out.Tell()};
}

bool Load(CTaskJournal& journal, const std::vector<uint8_t>& bytes) {
    CMemoryStream in;
    if (!in.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes. The cut test reaches this with its first record, of length 0.
    if (!bytes.empty()) std::memcpy(in.buffer, bytes.data(), bytes.size());
    return journal.Serialize(&in, false);
}

// Joins the wrapped lines of all texts of an entry in order, so two entries can be compared
// whatever width their journals have. A line without characters may come as a null pointer, from
// which a std::string must not be built; it counts as an empty line.
std::vector<std::string> Lines(const CJournalEntry& entry) {
    std::vector<std::string> lines;
    for (const CWrappedText* text : entry.texts) {
        for (int32_t i = 0; i < text->GetLineCount(); ++i) {
            const char* line = text->GetLine(i)->CStr();
            lines.emplace_back(line != nullptr ? line : "");
        }
    }
    return lines;
}

TEST(TaskJournal, TheLastTextOfATitleDecidesWhetherItGoesWithItsTaskUntilTheGameIsSaved) {
    CJournalTestApp app;
    ASSERT_TRUE(app.fontLoaded);
    CTaskJournal journal(120, &app.font);
    ASSERT_TRUE(journal.AddText("Round up", "Find the cattle that strayed past the river bend.", 1));
    ASSERT_TRUE(journal.AddText("Round up", "Bring them home.", 0));
    ASSERT_TRUE(journal.AddText("Build", "A house.", 1));
    // Three texts but two titles: the second "Round up" text joins the existing entry.
    ASSERT_EQ(journal.entries.count, 2);
    CJournalEntry* roundUp = journal.FindEntry("Round up");
    ASSERT_NE(roundUp, nullptr);
    EXPECT_EQ(roundUp->texts.count, 2);
    EXPECT_GT(roundUp->texts[0]->GetLineCount(), 1) << "wrapped to the journal's width";
    for (const std::string& line : Lines(*roundUp))
        EXPECT_LE(app.font.GetTextWidth(line.c_str()), 120) << line;
    // A text needs a title that is neither empty nor null, and the text itself must not be null.
    // The count of 2 checked further down shows that the refused calls added nothing.
    EXPECT_FALSE(journal.AddText("", "untitled", 1));
    EXPECT_FALSE(journal.AddText(nullptr, "untitled", 1));
    EXPECT_FALSE(journal.AddText("Build", nullptr, 1));

    // The flag is 1 on the first "Round up" text and 0 on the second; the later one counts, so
    // this call leaves the entry alone.
    journal.RemoveFlaggedEntry("Round up");
    EXPECT_NE(journal.FindEntry("Round up"), nullptr) << "its last text asked to stay";
    // Removing a title the journal doesn't hold changes nothing.
    journal.RemoveEntry("Nowhere");
    journal.RemoveFlaggedEntry("Nowhere");
    EXPECT_EQ(journal.entries.count, 2);

    const std::vector<std::string> before = Lines(*roundUp);
    const std::vector<uint8_t> bytes = Save(journal);
    ASSERT_FALSE(bytes.empty());
    // A width of 40 instead of 120 would break the lines elsewhere if loading wrapped them again,
    // so equal lines show that the saved breaks are kept.
    CTaskJournal loaded(40, &app.font);
    ASSERT_TRUE(Load(loaded, bytes));
    ASSERT_EQ(loaded.entries.count, 2);
    EXPECT_EQ(Lines(*loaded.FindEntry("Round up")), before) << "lines come back as saved, not wrapped again";
    EXPECT_EQ(Save(loaded), bytes);
    // The same call left this entry in place before the save. The request to stay isn't carried
    // through the record, and a loaded entry counts as flagged.
    loaded.RemoveFlaggedEntry("Round up");
    EXPECT_EQ(loaded.FindEntry("Round up"), nullptr) << "a loaded entry goes with its task";
    loaded.RemoveEntry("Build");
    EXPECT_EQ(loaded.entries.count, 0);
}

TEST(TaskJournal, ACutOrDamagedRecordFailsAndKeepsWhatWasReadBeforeTheCut) {
    CJournalTestApp app;
    CTaskJournal journal(200, &app.font);
    journal.AddText("One", "first", 1);
    journal.AddText("Two", "second", 1);
    const std::vector<uint8_t> bytes = Save(journal);
    // Tries each length short of the full record, from no bytes at all to one byte missing; none
    // of them may pass as complete.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CTaskJournal reader(200, &app.font);
        // This entry must be gone even when the load fails at once, so the journal has to be
        // emptied before the first read.
        reader.AddText("Old", "stale", 1);
        EXPECT_FALSE(Load(reader, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut))) << cut;
        EXPECT_EQ(reader.FindEntry("Old"), nullptr) << "a load starts from an empty journal";
        // The first title ends at byte 9 (2 for the entry count, 4 for the length, 3 for "One").
        // With 21 bytes or more its entry must survive the failure, even if a later part is
        // missing.
        if (cut > 20) {
            EXPECT_NE(reader.FindEntry("One"), nullptr) << cut;
        }
    }
    // Negative counts of entries, texts and lines.
    for (size_t offset : {size_t{0}, size_t{2 + 4 + 3}, size_t{2 + 4 + 3 + 2}}) {
        std::vector<uint8_t> damaged = bytes;
        // Sets the sign bit through the high byte of a little-endian 16-bit count: the entry count
        // 0x0002 becomes 0x8002, which reads as -32766. A reader that took it for an empty list
        // would wrongly succeed.
        damaged[offset + 1] = 0x80;
        CTaskJournal reader(200, &app.font);
        EXPECT_FALSE(Load(reader, damaged)) << offset;
    }
}

// A journal of one entry per line count, in a view of five lines of the small font.
struct ViewFixture {
    ViewFixture() {
        lineHeight = app.font.GetLineHeight();
        tunerDesc.name = CTaskStepsView::kTunerName;
        // The order fixes the indexes the tests select by: entry 0 has twelve lines, entry 1 has
        // three.
        for (int32_t lines : {12, 3}) {
            std::string text;
            for (int32_t i = 0; i < lines; ++i) {
                // The break goes between lines and not after the last, or twelve lines would
                // become thirteen and the scroll limits would shift.
                if (i > 0) text.push_back('\n');
                text.append("line ");
                text.append(std::to_string(i));
            }
            journal.AddText(("Entry " + std::to_string(lines)).c_str(), text.c_str(), 1);
        }
    }
    // Members are built in this order and destroyed in reverse. The application comes first
    // because the dialog and the journal take pointers into it, and the tuner follows the dialog,
    // description and placement it is given.
    CJournalTestApp app;
    CTestNode dialog{&app};
    CTunerDesc tunerDesc;
    Placement placement;
    CUiTuner tuner{&dialog, nullptr, &tunerDesc, &placement};
    CTaskJournal journal{170, &app.font};
    int32_t lineHeight = 0;
};

TEST(TaskStepsView, ScrollsFromTheFirstLineToWhereTheLastLineShows) {
    ViewFixture f;
    ASSERT_TRUE(f.app.fontLoaded);
    // Half a line more than five: the view keeps five whole lines.
    CTaskStepsView view(&f.dialog, &f.tuner, nullptr, nullptr, &f.journal,
                        Rect{20, 100, 180, 5 * f.lineHeight + f.lineHeight / 2});
    ASSERT_TRUE(view.Init());
    EXPECT_EQ(view.visibleLines, 5);
    // Init trims the height to whole lines, so no half line shows at the bottom.
    EXPECT_EQ(view.h, 5 * f.lineHeight);
    EXPECT_EQ(f.tuner.step, 1);
    view.SelectTask(0);

    // Key 1 scrolls up and key 2 down; the second argument is true for a press.
    view.OnKey(1, true);
    EXPECT_EQ(view.scrollLine, 0) << "up at the top stays";
    // Twenty presses are far more than the 12 - 5 = 7 steps there are, so this also tests the stop
    // at the end. The slider must have followed to the same place.
    for (int32_t i = 0; i < 20; ++i)
        view.OnKey(2, true);
    EXPECT_EQ(view.scrollLine, 7) << "twelve lines, five in view";
    EXPECT_EQ(f.tuner.maximum, 7);
    EXPECT_EQ(f.tuner.value, 7);
    view.OnKey(2, false);
    view.OnCommand(nullptr, kCommandPressed, CTaskStepsView::kUpButtonName, 0, 0);
    EXPECT_EQ(view.scrollLine, 6);
    f.tuner.SetValue(2);
    // The view answers 1 for a command it handles and 0 for one from another control, such as the
    // close button below.
    EXPECT_EQ(view.OnCommand(nullptr, kCommandValueChanged, CTaskStepsView::kTunerName, 2, 0), 1);
    EXPECT_EQ(view.scrollLine, 2);
    EXPECT_EQ(view.OnCommand(nullptr, kCommandActivated, "btnClose", 0, 0), 0);
    EXPECT_FALSE(view.OnKey(5, true));
    EXPECT_TRUE(view.FocusNext(2));

    // There are two entries, so index 9 is brought down to 1. The scroll position of the long
    // entry must not carry over to the short one.
    view.SelectTask(9);
    EXPECT_EQ(view.SelectedTask(), 1) << "beyond the entries: the last";
    EXPECT_EQ(view.scrollLine, 0) << "three lines fit";
    // Nothing can be scrolled here, yet the slider's range isn't set to 0.
    EXPECT_EQ(f.tuner.maximum, 1) << "the slider's least";
}

TEST(TaskStepsView, DrawsOnlyInsideItsRectangleAtEveryScrollPosition) {
    ViewFixture f;
    // The height is a whole number of lines, so Init has nothing to trim and this rectangle stays
    // the exact limit for the pixels.
    const Rect area{20, 100, 180, 5 * f.lineHeight};
    CTaskStepsView view(&f.dialog, &f.tuner, nullptr, nullptr, &f.journal, area);
    ASSERT_TRUE(view.Init());
    view.SelectTask(0);
    CSurface& screen = *f.app.backBuffer;
    const uint16_t* pixels = screen.GetPixels16();
    const uint16_t white = 0xffff;
    for (int32_t position = 0; position <= view.MaxScrollLine(); ++position) {
        // Set directly rather than through keys, so each position from 0 to MaxScrollLine is
        // drawn, the first and last included.
        view.scrollLine = position;
        // Any pixel that isn't white afterwards was put there by Draw.
        screen.Clear(255, 255, 255);
        view.Draw();
        int32_t inside = 0;
        for (int32_t py = 0; py < screen.GetHeight(); ++py) {
            for (int32_t px = 0; px < screen.GetWidth(); ++px) {
                if (pixels[py * screen.GetWidth() + px] == white) continue;
                const bool within =
                    px >= area.x && px < area.x + area.w && py >= area.y && py < area.y + area.h;
                ASSERT_TRUE(within) << "pixel (" << px << ", " << py << ") at scroll " << position;
                ++inside;
            }
        }
        // Without this a view that drew nothing would pass the check above.
        EXPECT_GT(inside, 0) << position;
    }
}

TEST(TaskStepsView, WithoutTheStarPictureInitFailsAndWithoutAnEntryNothingIsDrawn) {
    ViewFixture f;
    CTaskJournal empty(100, &f.app.font);
    // The view works without a tuner: neither Init nor SelectTask needs one.
    CTaskStepsView view(&f.dialog, nullptr, nullptr, nullptr, &empty, Rect{0, 0, 100, 50});
    ASSERT_TRUE(view.Init());
    view.SelectTask(0);
    f.app.backBuffer->Clear(255, 255, 255);
    view.Draw();
    EXPECT_EQ(f.app.backBuffer->GetPixels16()[0], 0xffff);

    // Its image folder doesn't exist, so the star picture can't be loaded. The font still comes
    // from the base class, which leaves the picture as the reason for Init to fail.
    struct CNoPictures final : CJournalTestApp {
        void GetImageDirectory(CHeapString& out) override { out = "/nonexistent/"; }
    } bare;
    CTestNode dialog{&bare};
    CTaskStepsView blind(&dialog, nullptr, nullptr, nullptr, &empty, Rect{0, 0, 100, 50});
    EXPECT_FALSE(blind.Init());
}

}  // namespace
