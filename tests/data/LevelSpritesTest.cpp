#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/graphics/Surface.h"
#include "game/common/HudMetric.h"
#include "game/common/ScreenMetrics.h"
#include "game/play/LevelSpriteSets.h"
#include "tests/data/DeviceBank.h"

namespace {

// One device pack, its image folder, a screen it serves and the map's cell size there.
struct Device {
    const char* pack;
    const char* imageFolder;
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t cellSize;
};

const Device kDevices[] = {{"_game_qvga.pak", "q\\", 240, 320, 20},
                           {"_game_qvga.pak", "q\\", 320, 240, 20},
                           {"_game_vga.pak", "v\\", 480, 640, 40}};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.screenWidth << "x" << device.screenHeight;
}

bool Solid(const CSurface* frame, int32_t x, int32_t y) {
    const uint8_t* alpha = frame->GetAlpha();
    return x >= 0 && y >= 0 && x < frame->GetWidth() && y < frame->GetHeight() &&
           (alpha == nullptr || alpha[y * frame->GetBufferWidth() + x] > 128);
}

class LevelSprites : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.OpenWithFrontEndBank());
        ASSERT_TRUE(SetupScreenMetrics(metrics, GetParam().screenWidth, GetParam().screenHeight, 0));
    }

    int32_t Metric(int32_t index) const { return metrics.hudMetrics[index]; }

    CDeviceBankApp app{GetParam().pack, GetParam().imageFolder};
    ScreenMetrics metrics;
};

// A level opens only with every set its screen takes, and draws from each the frames listed with it.
TEST_P(LevelSprites, EverySetTheScreenTakesLoadsWithTheFramesItIsDrawnWith) {
    const auto check = [&](const LevelSpriteSet& set) {
        CHeldEntry entry(app.bank, set.name);
        ASSERT_TRUE(entry.Loads()) << set.name;
        EXPECT_EQ(entry.Count(), set.frames) << set.name;
        for (int32_t i = 0; i < entry.Count(); ++i)
            EXPECT_TRUE(entry.HasFrame(i)) << set.name << " frame " << i;
    };
    for (const LevelSpriteSet& set : kHealthBarSprites)
        check(set);
    for (const LevelSpriteSet& set : kHudSprites)
        check(set);
}

// The marks stand where the screen puts them: the objective arrow spans the cell whose corner it marks and
// points down at it; the tornado's funnel meets the ground at the device's anchor; both flip signs hang
// inside the screen; the debt is written over the note, right of its money bag.
TEST_P(LevelSprites, TheMarksOverTheMapFitWhereTheyAreDrawn) {
    CHeldEntry arrow(app.bank, "MoveArrow");
    ASSERT_TRUE(arrow.HasFrame(0));
    const CSurface* a = arrow.Frame(0);
    EXPECT_EQ(a->GetWidth(), GetParam().cellSize);
    EXPECT_TRUE(Solid(a, a->GetWidth() / 2, a->GetHeight() - 3)) << "the point at the bottom";
    EXPECT_FALSE(Solid(a, 1, a->GetHeight() - 3));

    CHeldEntry tornado(app.bank, "tornado");
    for (int32_t i = 0; i < tornado.Count(); ++i) {
        const CSurface* frame = tornado.Frame(i);
        const int32_t x = Metric(kHudTornadoAnchorX);
        const int32_t y = Metric(kHudTornadoAnchorY);
        EXPECT_TRUE(Solid(frame, x, y - 1)) << "frame " << i;
        EXPECT_TRUE(Solid(frame, x, y / 2)) << "frame " << i;
    }

    CHeldEntry signs(app.bank, "flipsigns");
    ASSERT_TRUE(signs.HasFrame(1));
    EXPECT_EQ(signs.Frame(0)->GetWidth(), signs.Frame(1)->GetWidth());
    EXPECT_EQ(signs.Frame(0)->GetHeight(), signs.Frame(1)->GetHeight());
    const int32_t half = signs.Frame(0)->GetWidth() / 2;
    EXPECT_GE(Metric(kHudFlipSignX) - half, 0);
    EXPECT_LE(Metric(kHudFlipSignX) + half, Metric(kHudFlipSignX + 1) - half) << "apart";
    EXPECT_LE(Metric(kHudFlipSignX + 1) + half, GetParam().screenWidth);

    CHeldEntry loan(app.bank, "loan_icon");
    ASSERT_TRUE(loan.HasFrame(0));
    const int32_t noteLeft = GetParam().screenWidth - loan.Frame(0)->GetWidth();
    const int32_t textRight = Metric(kHudLoanTextRight);
    EXPECT_GT(textRight, noteLeft + loan.Frame(0)->GetWidth() / 2);
    EXPECT_LT(textRight, GetParam().screenWidth);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelSprites, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& param) {
                             return std::to_string(param.param.screenWidth) + "x" +
                                    std::to_string(param.param.screenHeight);
                         });

}  // namespace
