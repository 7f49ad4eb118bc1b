/*
 * Drives the resource pop-ups both as single groups, whose row arrays are read directly, and
 * through the fixture's list, which holds groups until they have faded. Each test gets a fresh
 * fixture whose 64 x 64 screen also serves as the back buffer. The font is loaded first, because a
 * group is refused without one. Time is counted in Update calls, so alphas and lifetimes are
 * checked exactly.
 */
#include "game/world/ResourcePopupList.h"

#include <gtest/gtest.h>

#include "engine/graphics/Surface.h"
#include "tests/game/world/WorldFixture.h"

namespace {

uint16_t Colour565(int32_t r, int32_t g, int32_t b) {
    // Drops the low bits of each channel: blue 255 becomes 31, so pure blue packs to 0x001F.
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

class ResourcePopupTest : public ::testing::Test, public CWorldTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.LoadFont());
        // Only lent: the screen stays owned by app, and TearDown takes the pointer back.
        app.backBuffer = app.screen.get();
    }
    void TearDown() override { app.backBuffer = nullptr; }
};

TEST_F(ResourcePopupTest, OnlyGroupsThatStartAreKept) {
    const int8_t good[] = {kResourceGold, kResourceWood};
    const int8_t people[] = {kResourceFood, kResourcePeople};
    const int32_t amounts[] = {5, -4};
    EXPECT_FALSE(popups.Add(30, 30, 2, people, amounts)) << "People have no icon";
    EXPECT_FALSE(popups.Add(30, 30, 0, good, amounts));
    EXPECT_EQ(popups.GetCount(), 0);
    EXPECT_TRUE(popups.Add(30, 30, 2, good, amounts));
    EXPECT_EQ(popups.GetCount(), 1);
    // GetDefaultFont now answers null, so the call that has just succeeded is turned down.
    app.fontLoaded = false;
    EXPECT_FALSE(popups.Add(30, 30, 2, good, amounts));
}

TEST_F(ResourcePopupTest, RowsStackUpwardAndShowOneAfterTheOther) {
    const int8_t resources[] = {kResourceFood, kResourceWater, kResourceGold};
    const int32_t amounts[] = {-4, 12, 7};
    // In 24.8 this is 10 pixels across and 5 down, the amounts subtracted from the positions
    // below.
    app.host.camera = {10 << 8, 5 << 8};
    CResourcePopup popup(&app);
    ASSERT_TRUE(popup.Start(40, 50, 3, resources, amounts));
    EXPECT_STREQ(popup.rowTexts.items[0]->CStr(), "-4");
    // Icons of 6 pixels: the first icon's bottom sits on the source, the next ones above it.
    EXPECT_EQ(popup.iconPositions.items[0].y, 50 - 6 - 5);
    EXPECT_EQ(popup.iconPositions.items[1].y, 50 - 12 - 5);
    EXPECT_EQ(popup.iconPositions.items[2].y, 50 - 18 - 5);
    const int32_t textWidth = app.font.GetTextWidth("-4");
    EXPECT_EQ(popup.iconPositions.items[0].x, 40 - (6 + textWidth) / 2 - 10);
    EXPECT_EQ(popup.textPositions.items[0].x, popup.iconPositions.items[0].x + 6);
    EXPECT_EQ(popup.rowAlphas.items[0], 255);
    // Rows start 12 apart and lose 6 per Update, so each becomes visible two updates after the one
    // before it.
    EXPECT_EQ(popup.rowAlphas.items[1], 267);
    EXPECT_EQ(popup.rowAlphas.items[2], 279);

    // Moving the camera afterwards leaves the rows where they are on the screen.
    app.host.camera = {200 << 8, 200 << 8};
    popup.Update();
    EXPECT_EQ(popup.iconPositions.items[0].y, 50 - 6 - 5);
    EXPECT_EQ(popup.rowAlphas.items[0], 249);
}

TEST_F(ResourcePopupTest, AGroupFadesOutAndLeavesTheList) {
    const int8_t resources[] = {kResourceFood, kResourceWood};
    const int32_t amounts[] = {-4, 3};
    ASSERT_TRUE(popups.Add(30, 40, 2, resources, amounts));
    int32_t ticks = 0;
    // The cap makes a group that never leaves fail on the count instead of hanging the test.
    while (popups.GetCount() > 0 && ticks < 200) {
        popups.Update();
        ++ticks;
    }
    // 255 / 6 ticks for the first row, two more for the second, and one to see that nothing is left.
    EXPECT_EQ(ticks, 43 + 2 + 1);
}

TEST_F(ResourcePopupTest, DrawsEachVisibleRowInItsColour) {
    const int8_t resources[] = {kResourceWater, kResourceGold};
    const int32_t amounts[] = {8, 2};
    CResourcePopup popup(&app);
    ASSERT_TRUE(popup.Start(32, 40, 2, resources, amounts));
    popup.Draw();
    const PixelPoint waterIcon = popup.iconPositions.items[0];
    const uint16_t* pixels = app.screen->GetPixels16();
    // 64 is the screen width, and the + 2 samples inside the 6 x 6 icon.
    EXPECT_EQ(pixels[(waterIcon.y + 2) * 64 + waterIcon.x + 2], Colour565(0, 0, 255));
    // The second row is not visible yet.
    const PixelPoint goldIcon = popup.iconPositions.items[1];
    EXPECT_EQ(pixels[(goldIcon.y + 2) * 64 + goldIcon.x + 2], 0);
}

}  // namespace
