/*
 * Checks the objective marker's bobbing and the drawing of its arrow. The motion tests set or read
 * the public bob fields around calls to Update, which moves the offset by the speed and reverses
 * it at a limit. The drawing tests add an arrow sprite to the test application, draw to its screen
 * and count or probe pixels, clearing the screen between draws so that counts don't add up.
 */
#include <gtest/gtest.h>

#include "game/map/ObjectiveMarker.h"
#include "tests/game/map/WorldTestApp.h"

namespace {

TEST(ObjectiveMarker, BobsBetweenItsLimitsAndTurnsExactlyOnThem) {
    CWorldTestApp app;
    CObjectiveMarker marker(&app);
    int32_t highest = 0;
    int32_t lowest = 0;
    int32_t turns = 0;
    int32_t lastSpeed = marker.bobSpeed;
    // The limits lie 5120 apart, which 192 doesn't divide, so landing exactly on them takes
    // clamping. A sweep lasts 27 ticks, leaving 200 ample for three turns.
    for (int tick = 0; tick < 200; ++tick) {
        marker.Update();
        highest = std::max(highest, marker.bobOffset);
        lowest = std::min(lowest, marker.bobOffset);
        if (marker.bobSpeed != lastSpeed) {
            ++turns;
            EXPECT_TRUE(marker.bobOffset == marker.bobMax || marker.bobOffset == marker.bobMin);
        }
        lastSpeed = marker.bobSpeed;
        ASSERT_EQ(std::abs(marker.bobSpeed), 192);
    }
    EXPECT_EQ(highest, 1024);
    EXPECT_EQ(lowest, -4096);
    EXPECT_GE(turns, 3);
}

TEST(ObjectiveMarker, AnOvershootLandsOnTheLimitWhateverItsSize) {
    CWorldTestApp app;
    CObjectiveMarker marker(&app);
    marker.bobSpeed = 5000;
    marker.Update();
    EXPECT_EQ(marker.bobOffset, marker.bobMax);
    EXPECT_EQ(marker.bobSpeed, -5000);
    // From 1024 the first step reaches only -3976, inside the limit of -4096; the second passes it
    // and turns.
    marker.Update();
    marker.Update();
    EXPECT_EQ(marker.bobOffset, marker.bobMin);
    EXPECT_EQ(marker.bobSpeed, 5000);
}

TEST(ObjectiveMarker, ArrowStandsOnTheMarkerMovedByTheBobAndIsClipped) {
    CWorldTestApp app;
    ASSERT_TRUE(app.AddSprite("MoveArrow", {{4, 6, 0, 255, 0}}));
    const uint16_t green = Colour565(0, 255, 0);
    CObjectiveMarker marker(&app);
    marker.bounds.x = 30 << 8;
    marker.bounds.y = 40 << 8;
    // Left edge on x, middle on y: the top at y - 3, then the view origin and the camera.
    marker.Draw(app.screen.get(), 10, 20, {2, 1, 60, 60});
    EXPECT_EQ(app.PixelAt(22, 18), green);
    EXPECT_EQ(app.PixelAt(25, 23), green);
    EXPECT_EQ(app.CountPixels(green), 24);

    app.screen->Clear(0, 0, 0);
    // Four pixels up in 8-bit fixed point, so the top moves from 18 to 14.
    marker.bobOffset = -1024;
    marker.Draw(app.screen.get(), 10, 20, {2, 1, 60, 60});
    EXPECT_EQ(app.PixelAt(22, 14), green);
    EXPECT_EQ(app.PixelAt(22, 13), 0);

    // A clip that cuts the arrow shows only the part inside it; one that misses it shows nothing.
    app.screen->Clear(0, 0, 0);
    marker.bobOffset = 0;
    // The left edge falls at 30 + 2 - 32 = 0, and the clip starts at 2, leaving 2 of 4 columns by
    // 6 rows.
    marker.Draw(app.screen.get(), 32, 20, {2, 1, 60, 60});
    EXPECT_EQ(app.CountPixels(green), 12);
    EXPECT_EQ(app.PixelAt(1, 18), 0);
    EXPECT_EQ(app.PixelAt(2, 18), green);
    app.screen->Clear(0, 0, 0);
    marker.Draw(app.screen.get(), 36, 20, {2, 1, 60, 60});
    EXPECT_EQ(app.CountPixels(green), 0);
}

TEST(ObjectiveMarker, DrawsNothingWithoutItsArrow) {
    CWorldTestApp app;
    CObjectiveMarker marker(&app);
    marker.Draw(app.screen.get(), 0, 0, app.view);
    // The arrow now exists, so only the closed level can keep this second draw empty.
    app.levelOpen = false;
    ASSERT_TRUE(app.AddSprite("MoveArrow", {{4, 6, 0, 255, 0}}));
    marker.Draw(app.screen.get(), 0, 0, app.view);
    EXPECT_EQ(app.CountPixels(0), 64 * 64);
}

}  // namespace
