#include <gtest/gtest.h>

#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/SpriteRotator.h"
#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

class SpriteRotatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rotator.BuildTables());
        rotator.SetEnabled(1);
        // A 10 x 10 sprite whose pixels are all different in red and blue, opaque.
        for (int32_t y = 0; y < 10; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                PixelAt(*sprite, x, y) = Rgb(static_cast<uint32_t>(x * 3), 0, static_cast<uint32_t>(y * 3));
            }
        }
        FillPixels(*screen, 0x1234);
    }

    std::string Draw(int32_t x, int32_t y, int32_t angle, int32_t scale) {
        FillPixels(*screen, 0x1234);
        rotator.DrawRotated(sprite.get(), screen.get(), x, y, angle, scale);
        return std::string(reinterpret_cast<const char*>(screen->GetPixels()),
                           static_cast<size_t>(screen->PixelCount()) * 2);
    }

    CSurfaceHost host;
    CSpriteRotator rotator{&host, 360};
    std::unique_ptr<CSurface> sprite = MakeSurface(10, 10);
    std::unique_ptr<CSurface> screen = MakeSurface(24, 24);
};

TEST_F(SpriteRotatorTest, TablesAndAngleIndex) {
    EXPECT_EQ(rotator.Sine(90), 256);
    EXPECT_EQ(rotator.Sine(30), 128);
    EXPECT_EQ(rotator.Cosine(180), -256);
    EXPECT_EQ(rotator.Sine(270), -256);
    EXPECT_EQ(rotator.AngleToIndex(255), 0);
    EXPECT_EQ(rotator.AngleToIndex(256), 1);
    EXPECT_EQ(rotator.AngleToIndex(92159), 359);
}

TEST_F(SpriteRotatorTest, UnturnedSpriteFiltersWithItsLowerRightNeighbour) {
    Draw(12 * 256, 12 * 256, 0, 256);
    // Block of 11 x 11 from (7, 7); its first row and column stay untouched; the sprite lands from (8, 8).
    EXPECT_EQ(PixelAt(*screen, 7, 9), 0x1234);
    EXPECT_EQ(PixelAt(*screen, 9, 7), 0x1234);
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            const uint32_t r = (15 * x * 3 + 3 * std::min(x + 1, 9)) >> 4;
            const uint32_t b = (15 * y * 3 + 3 * std::min(y + 1, 9)) >> 4;
            ASSERT_EQ(PixelAt(*screen, 8 + x, 8 + y), Rgb(r, 0, b)) << x << "," << y;
        }
    }
    EXPECT_EQ(PixelAt(*screen, 18, 12), 0x1234);
}

TEST_F(SpriteRotatorTest, AnglesOfAFullTurnDrawAlike) {
    const std::string unturned = Draw(12 * 256, 12 * 256, 0, 256);
    EXPECT_EQ(Draw(12 * 256, 12 * 256, 92160, 256), unturned);
    EXPECT_EQ(Draw(12 * 256, 12 * 256, -92159, 256), Draw(12 * 256, 12 * 256, 1, 256));
    // Far outside one turn the angle still folds onto the table.
    EXPECT_EQ(Draw(12 * 256, 12 * 256, 3 * 92160, 256), unturned);
    const std::string quarter = Draw(12 * 256, 12 * 256, 90 * 256, 256);
    EXPECT_NE(quarter, unturned);
    EXPECT_EQ(Draw(12 * 256, 12 * 256, 90 * 256 - 92160, 256), quarter);
}

TEST_F(SpriteRotatorTest, QuarterTurnIsCounterClockwiseOnScreen) {
    Draw(12 * 256, 12 * 256, 90 * 256, 256);
    // Counter-clockwise: the sprite's top edge (blue 0) ends on the left, its left edge (red 0) at the
    // bottom.
    int32_t left = -1, bottom = -1;
    for (int32_t x = 0; x < 24 && left < 0; ++x) {
        left = PixelAt(*screen, x, 12) != 0x1234 ? x : -1;
    }
    for (int32_t y = 23; y >= 0 && bottom < 0; --y) {
        bottom = PixelAt(*screen, 12, y) != 0x1234 ? y : -1;
    }
    ASSERT_GE(left, 0);
    ASSERT_GE(bottom, 0);
    EXPECT_LE(Pixel565::B(PixelAt(*screen, left + 1, 12)), 3u);
    EXPECT_LE(Pixel565::R(PixelAt(*screen, 12, bottom - 1)), 3u);
}

TEST_F(SpriteRotatorTest, NothingForTinyScalesOrADisabledRotator) {
    const std::string empty = std::string(reinterpret_cast<const char*>(screen->GetPixels()), 24 * 24 * 2);
    EXPECT_EQ(Draw(12 * 256, 12 * 256, 0, 8), empty);
    EXPECT_EQ(Draw(12 * 256, 12 * 256, 0, 0), empty);
    EXPECT_NE(Draw(12 * 256, 12 * 256, 0, 16), empty);
    EXPECT_EQ(Draw(-20 * 256, 12 * 256, 0, 256), empty);
    rotator.SetEnabled(0);
    EXPECT_EQ(Draw(12 * 256, 12 * 256, 0, 256), empty);
}

TEST_F(SpriteRotatorTest, SpritePartlyLeftIsCutAtColumnZero) {
    Draw(2 * 256, 12 * 256, 0, 256);
    // The sprite would start at column -2: column 0 shows its third column (red 6, below-right neighbour 9).
    EXPECT_EQ(Pixel565::R(PixelAt(*screen, 0, 12)), (15u * 6 + 9) >> 4);
    EXPECT_EQ(Pixel565::R(PixelAt(*screen, 7, 12)), 27u);
    EXPECT_EQ(PixelAt(*screen, 8, 12), 0x1234);
}

TEST_F(SpriteRotatorTest, PivotPlacesTheGivenSourcePoint) {
    // With the centre as pivot the pivot draw is the plain draw.
    const std::string centred = Draw(12 * 256, 12 * 256, 0, 256);
    FillPixels(*screen, 0x1234);
    rotator.DrawRotatedPivot(sprite.get(), screen.get(), 12 * 256, 12 * 256, 0, 5 * 256, 5 * 256, 256);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen->GetPixels()), 24 * 24 * 2), centred);
    // The top-left corner as pivot moves the sprite right and down by half its size.
    FillPixels(*screen, 0x1234);
    rotator.DrawRotatedPivot(sprite.get(), screen.get(), 7 * 256, 7 * 256, 0, 0, 0, 256);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen->GetPixels()), 24 * 24 * 2), centred);
    FillPixels(*screen, 0x1234);
    rotator.DrawRotatedPivotEx(sprite.get(), screen.get(), 12 * 256, 12 * 256, 0, 0, 0, 256, -1);
    EXPECT_EQ(PixelAt(*screen, 12, 12), 0x1234);
}

TEST_F(SpriteRotatorTest, RotatedCopyHoldsTheTurnedPicture) {
    CSurface* turned = rotator.MakeRotatedSurface(sprite.get(), 0, 256);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetBufferWidth(), 11);
    EXPECT_EQ(turned->GetBufferHeight(), 11);
    // Inside, a pixel takes its four neighbours; where they are not all inside the sprite it is transparent.
    EXPECT_EQ(AlphaAt(*turned, 0, 0), 0);
    EXPECT_EQ(AlphaAt(*turned, 1, 1), 255);
    EXPECT_EQ(PixelAt(*turned, 1, 1), Rgb((15 * 0 + 3) >> 4, 0, (15 * 0 + 3) >> 4));
    EXPECT_EQ(AlphaAt(*turned, 10, 10), 0);
    ReleaseOwned(turned);
    EXPECT_EQ(rotator.MakeRotatedSurface(sprite.get(), 0, 15), nullptr);
    EXPECT_EQ(rotator.MakeRotatedSurface(nullptr, 0, 256), nullptr);
}

}  // namespace
