#include "engine/platform/host/WindowScale.h"

#include <gtest/gtest.h>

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

}  // namespace
