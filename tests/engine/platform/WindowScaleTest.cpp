#include "engine/platform/host/WindowScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WindowScaleTest, LargestWholeMultipleThatFits) {
    struct Case {
        int32_t screenW, screenH, desktopW, desktopH, scale;
    };
    const Case cases[] = {
        {240, 320, 1280, 1024, 3}, {240, 320, 1920, 1080, 3}, {320, 240, 1920, 1080, 4},
        {640, 480, 1280, 959, 1},  {640, 480, 1280, 960, 2},  {480, 640, 400, 300, 1},
        {240, 240, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LargestWholeScale(c.screenW, c.screenH, c.desktopW, c.desktopH), c.scale)
            << c.screenW << "x" << c.screenH << " on " << c.desktopW << "x" << c.desktopH;
    }
}

// Every target pixel is its source pixel at (x / scale, y / scale); the padding past each row stays as it
// was.
TEST(WindowScaleTest, ScalingRepeatsEachPixelOverItsBlockAndNothingElse) {
    constexpr int32_t kWidth = 3;
    constexpr int32_t kRows = 2;
    constexpr uint8_t kPadding = 0xEE;
    for (int32_t bytes : {2, 3, 4}) {
        for (int32_t scale : {1, 2, 3}) {
            const int32_t sourcePitch = kWidth * bytes + 5;
            std::vector<uint8_t> source(static_cast<size_t>(sourcePitch * kRows));
            for (size_t i = 0; i < source.size(); ++i)
                source[i] = static_cast<uint8_t>(i * 7 + 1);
            const int32_t targetPitch = kWidth * scale * bytes + 6;
            std::vector<uint8_t> target(static_cast<size_t>(targetPitch * kRows * scale), kPadding);
            ScaleUpRows(source.data(), sourcePitch, kWidth, kRows, bytes, scale, target.data(), targetPitch);
            for (int32_t y = 0; y < kRows * scale; ++y) {
                for (int32_t x = 0; x < targetPitch; ++x) {
                    const uint8_t got = target[static_cast<size_t>(y * targetPitch + x)];
                    const int32_t pixel = x / bytes;
                    const uint8_t expected =
                        pixel < kWidth * scale
                            ? source[static_cast<size_t>((y / scale) * sourcePitch + (pixel / scale) * bytes +
                                                         x % bytes)]
                            : kPadding;
                    ASSERT_EQ(got, expected)
                        << bytes << " bytes, scale " << scale << ", at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
