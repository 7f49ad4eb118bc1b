/*
 * Checks a feed of short messages drawn over the game. Layout takes the font and the available
 * width, Post wraps a text into centred lines, Tick ages and removes them, and Draw paints them
 * into the back buffer. Layout has to succeed before Post can, because wrapping needs both font
 * and width. Wrapping and expiry are checked on the line records, fading and the box on pixels
 * read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "game/common/HudMetric.h"
#include "game/common/MessageFeed.h"
#include "tests/support/TestGameApplication.h"

namespace {

constexpr int32_t kFirstLineGap = 2;

// The game's side as the feed sees it: a main font, an optional gameplay view and the HUD gap metric.
class CFeedTestApp : public CTestGameApplication {
public:
    CFeedTestApp() {
        backBuffer = NewSurface();
        backBuffer->Create(240, 320);
        backBuffer->FreeAlpha();
        backBuffer->Clear(0, 0, 0);
        hudMetrics[kHudFeedFirstLineGap] = kFirstLineGap;
    }

    // Gives null until a load has succeeded, so a freshly built application doubles as the case
    // without a font.
    CBitmapFont* GetDefaultFont() override { return fontLoaded ? &font : nullptr; }
    void OpenGameplay(const Rect& view) {
        gameplayOpen = true;
        gameplayView = view;
    }

    CBitmapFont font{this};
    bool fontLoaded = false;
};

class MessageFeedTest : public testing::Test {
protected:
    void SetUp() override {
        app.fontLoaded = app.font.Load((std::string(DV_FONT_DIR) + "/font_main.jpg").c_str());
        ASSERT_TRUE(app.fontLoaded);
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> texts;
        for (const MessageFeedLine* line : feed.lines)
            texts.emplace_back(line->text.IsEmpty() ? "" : line->text.CStr());
        return texts;
    }

    // Copies the pixels, because the next draw reuses the same buffer.
    std::vector<uint16_t> Frame() const {
        const uint16_t* pixels = app.backBuffer->GetPixels16();
        return {pixels, pixels + app.backBuffer->PixelCount()};
    }

    // Sets the age directly instead of ticking, so no line expires and the same lines can be drawn
    // at several ages.
    std::vector<uint16_t> DrawnAtAge(int16_t age) {
        app.backBuffer->Clear(0, 0, 0);
        for (MessageFeedLine* line : feed.lines)
            line->age = age;
        feed.Draw();
        return Frame();
    }

    // Adds up the 5, 6 and 5 bit channels of each pixel: black adds 0 and white 31 + 63 + 31 =
    // 125.
    static int32_t Brightness(const std::vector<uint16_t>& frame) {
        int32_t sum = 0;
        for (uint16_t pixel : frame)
            sum += (pixel >> 11) + ((pixel >> 5) & 63) + (pixel & 31);
        return sum;
    }

    CFeedTestApp app;
    CMessageFeed feed{&app};
};

TEST_F(MessageFeedTest, LayoutTakesTheMainFontAndThePlayAreaWidth) {
    CFeedTestApp noFont;
    CMessageFeed unfed(&noFont);
    EXPECT_FALSE(unfed.Layout());
    EXPECT_FALSE(unfed.Post("Game Saved!"));

    ASSERT_TRUE(feed.Layout());
    EXPECT_EQ(feed.font, &app.font);
    EXPECT_EQ(feed.lineHeight, app.font.GetLineHeight());
    // Half a "c" is kept free, with integer division: a letter 7 pixels wide would leave 240 - 3 =
    // 237.
    EXPECT_EQ(feed.wrapWidth, 240 - app.font.GetTextWidth("c") / 2);

    app.OpenGameplay(Rect{0, 20, 200, 240});
    // The width is worked out in Layout, so it is called again after the view opens.
    ASSERT_TRUE(feed.Layout());
    EXPECT_EQ(feed.wrapWidth, 200 - app.font.GetTextWidth("c") / 2);
}

TEST_F(MessageFeedTest, PostWrapsIntoCentredLinesWithAGapAboveEachMessage) {
    ASSERT_TRUE(feed.Layout());
    const std::string longWord(60, 'W');
    const std::vector<std::string> messages = {
        "Game Saved!", "You received a reward of 500 Gold for finishing the new church before winter came",
        longWord};
    std::vector<int32_t> firstLines;
    for (const std::string& message : messages) {
        // The line count before a post is the index of that message's first line.
        firstLines.push_back(feed.GetLineCount());
        ASSERT_TRUE(feed.Post(message.c_str())) << message;
    }
    EXPECT_FALSE(feed.Post(nullptr));

    const std::vector<std::string> texts = Lines();
    ASSERT_GT(firstLines[2] - firstLines[1], 1) << "the long message takes several lines";
    ASSERT_EQ(feed.GetLineCount(), firstLines[2] + 1) << "a word wider than the view keeps one line";
    EXPECT_EQ(texts.front(), messages[0]);
    EXPECT_EQ(texts.back(), longWord);
    int32_t height = 0;
    for (int32_t i = 0; i < feed.GetLineCount(); ++i) {
        const MessageFeedLine& line = *feed.lines.items[i];
        const int32_t width = app.font.GetTextWidth(texts[i].c_str());
        // Lines are centred within the wrap width, not the screen. For the overlong word the
        // difference is negative, so it starts left of the edge.
        EXPECT_EQ(line.x, static_cast<int16_t>((feed.wrapWidth - width) / 2)) << texts[i];
        if (texts[i] != longWord) {
            EXPECT_LT(width, feed.wrapWidth) << texts[i];
        }
        const bool first = i == firstLines[0] || i == firstLines[1] || i == firstLines[2];
        // Only the first line of a message carries the gap; its continuation lines follow
        // directly.
        EXPECT_EQ(line.gap, first ? kFirstLineGap : 0) << texts[i];
        EXPECT_EQ(line.age, 0);
        height += line.gap + feed.lineHeight;
    }
    EXPECT_EQ(feed.totalHeight, height);
}

TEST_F(MessageFeedTest, LinesFadeOverTheirLastSixteenTicksAndExpire) {
    ASSERT_TRUE(feed.Layout());
    feed.effect = kEffectNone;
    ASSERT_TRUE(feed.Post("Gold"));
    const std::vector<uint16_t> fresh = DrawnAtAge(0);
    EXPECT_GT(Brightness(fresh), 0);
    // The fade covers ages 84 to 99: 83 still matches a fresh line, 84 is the first dimmer one,
    // and 98 is still visible.
    EXPECT_EQ(DrawnAtAge(83), fresh);
    const int32_t at84 = Brightness(DrawnAtAge(84));
    const int32_t at98 = Brightness(DrawnAtAge(98));
    EXPECT_LT(at84, Brightness(fresh));
    EXPECT_LT(at98, at84);
    EXPECT_GT(at98, 0);

    // The last draw left the age at 98, so without this reset the first tick would already remove
    // the line.
    for (MessageFeedLine* line : feed.lines)
        line->age = 0;
    for (int32_t tick = 0; tick < 98; ++tick)
        feed.Tick();
    EXPECT_EQ(feed.GetLineCount(), 1);
    feed.Tick();
    EXPECT_EQ(feed.GetLineCount(), 0);
}

TEST_F(MessageFeedTest, SurvivorsMoveUpWhenTheNextMessageIsPosted) {
    app.OpenGameplay(Rect{0, 20, 240, 240});
    ASSERT_TRUE(feed.Layout());
    ASSERT_TRUE(feed.Post("First"));
    for (int32_t tick = 0; tick < 50; ++tick)
        feed.Tick();
    ASSERT_TRUE(feed.Post("Second"));
    const int32_t oneLine = kFirstLineGap + feed.lineHeight;
    EXPECT_EQ(feed.totalHeight, 2 * oneLine);
    // "First" was 50 ticks old when "Second" arrived. These 49 ticks bring it to 99, where it
    // expires, while "Second" reaches only 49.
    for (int32_t tick = 0; tick < 49; ++tick)
        feed.Tick();
    ASSERT_EQ(Lines(), std::vector<std::string>{"Second"});
    // Expiry leaves the block's height until the next post.
    EXPECT_EQ(feed.totalHeight, 2 * oneLine);
    ASSERT_TRUE(feed.Post("Third"));
    // The post drops the expired line's height and adds the new one, so the total is again two
    // lines and not three.
    EXPECT_EQ(feed.totalHeight, 2 * oneLine);
    EXPECT_EQ(feed.lines.items[0]->age, 49);
}

TEST_F(MessageFeedTest, BoxedFeedDarkensTheAreaAroundItsLines) {
    ASSERT_TRUE(feed.Layout());
    ASSERT_TRUE(feed.Post("Bandits!"));
    app.backBuffer->Clear(255, 255, 255);
    feed.boxed = 1;
    feed.lifetime = 200;
    feed.Draw();
    // The block of lines is centred in the height of the 320 pixel buffer, as no gameplay view is
    // open.
    const int32_t top = (320 - feed.totalHeight) / 2;
    const uint16_t white = 0xFFFF;
    const CSurface& surface = *app.backBuffer;
    const auto pixel = [&](int32_t x, int32_t y) { return surface.GetPixels16()[y * 240 + x]; };
    const MessageFeedLine& line = *feed.lines.items[0];
    const int32_t cell = app.font.GetCellWidth();
    // The box reaches one character cell to the left of the line and one line height above and
    // below the block. The checks take a pixel just inside and just outside these edges, where the
    // white background must remain.
    EXPECT_NE(pixel(line.x - cell + 1, top - feed.lineHeight + 1), white);
    EXPECT_EQ(pixel(line.x - cell - 1, top), white);
    EXPECT_EQ(pixel(120, top - feed.lineHeight - 1), white);
    EXPECT_NE(pixel(120, top + feed.totalHeight + feed.lineHeight - 1), white);
    EXPECT_EQ(pixel(120, top + feed.totalHeight + feed.lineHeight + 1), white);
}

}  // namespace
