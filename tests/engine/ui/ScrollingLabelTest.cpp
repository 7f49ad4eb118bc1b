/*
 * Exercises the label that slides a text too long for its box back and forth. A test gives the
 * label an application, sets the text and box, then steps it with Update, after which drawX holds
 * the current position. Offsets records those positions over a number of frames, and LongestRest
 * measures the pauses in the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/ScrollingLabel.h"
#include "tests/engine/ui/LayoutTestApp.h"

namespace {

// The draw offsets from the box's left over a number of frames.
std::vector<int32_t> Offsets(CScrollingLabel& label, int frames) {
    std::vector<int32_t> offsets;
    for (int i = 0; i < frames; ++i) {
        label.Update();
        offsets.push_back(label.drawX - label.boxX);
    }
    return offsets;
}

// The longest run of frames at one offset.
int LongestRest(const std::vector<int32_t>& offsets, int32_t at) {
    int longest = 0;
    int run = 0;
    for (int32_t offset : offsets) {
        // A frame at another offset sets the run back to 0, so separate pauses at one end are not
        // added up.
        run = offset == at ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(ScrollingLabel, AFittingTextStandsStill) {
    CLayoutTestApp app;
    ASSERT_TRUE(app.fontLoaded);
    CScrollingLabel label;
    label.Init(&app);
    EXPECT_EQ(label.step, 77);
    const int32_t width = app.font.GetTextWidth("Gold");
    label.SetText("Gold", 20, 5, width + 40);
    EXPECT_EQ(label.centerX, 20 + (width + 40) / 2);
    for (int32_t offset : Offsets(label, 200))
        EXPECT_EQ(offset, 0);
    // With the flag set, Update puts the middle of the text on centerX. Both halves round down: a
    // width of 25 would give centerX 20 + 65 / 2 = 52 and drawX 52 - 12 = 40.
    label.centerFlag = true;
    label.Update();
    EXPECT_EQ(label.drawX, label.centerX - width / 2);
}

TEST(ScrollingLabel, ALongerTextPingPongsWithRestsAtBothEnds) {
    CLayoutTestApp app;
    ASSERT_TRUE(app.fontLoaded);
    CScrollingLabel label;
    label.Init(&app);
    const char* text = "Frontier town of the far hills";
    // The box is made 30 pixels narrower than the measured text, so the travel is 0 to -30
    // whatever the font's widths are.
    label.SetText(text, 10, 5, app.font.GetTextWidth(text) - 30);
    // At about 0.3 pixel a frame, 30 pixels take some 100 frames each way. With rests of about 100
    // and 54 frames a cycle is near 354, so frame 420 falls in the next rest at the left.
    const std::vector<int32_t> offsets = Offsets(label, 420);
    EXPECT_EQ(*std::min_element(offsets.begin(), offsets.end()), -30);
    EXPECT_EQ(*std::max_element(offsets.begin(), offsets.end()), 0);
    // About 50 frames out to the left rest's limit and 50 back; about 27 past the right end and 27 back, with
    // a few frames more in the last pixel before each end.
    EXPECT_GE(LongestRest(offsets, 0), 95);
    EXPECT_LE(LongestRest(offsets, 0), 105);
    EXPECT_GE(LongestRest(offsets, -30), 50);
    EXPECT_LE(LongestRest(offsets, -30), 64);
    for (size_t i = 1; i < offsets.size(); ++i)
        EXPECT_LE(std::abs(offsets[i] - offsets[i - 1]), 1) << "a third of a pixel a frame, at " << i;
    EXPECT_EQ(offsets.back(), 0) << "back at the left after a full cycle";
}

TEST(ScrollingLabel, DrawsClippedToItsBox) {
    CLayoutTestApp app;
    ASSERT_TRUE(app.fontLoaded);
    app.ClearScreen(255, 255, 255);
    CScrollingLabel label;
    label.Init(&app);
    const char* text = "WWWWWWWWWWWW";
    label.SetText(text, 30, 10, 40);
    label.Update();
    label.Draw();
    int32_t inside = 0;
    int32_t outside = 0;
    for (int32_t y = 10; y < 30; ++y)
        for (int32_t x = 0; x < 240; ++x) {
            if (app.PixelAt(x, y) == 0xFFFF) continue;
            (x >= 30 && x < 70 ? inside : outside) += 1;
        }
    // Without this check a label that drew nothing would pass the one below.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    label.Clear();
    EXPECT_TRUE(label.text.IsEmpty());
}

}  // namespace
