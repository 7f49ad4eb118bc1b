#include <gtest/gtest.h>

#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

// One white source pixel over one black destination pixel.
uint16_t DrawOnePixel(uint8_t alpha, int32_t offset) {
    auto source = MakeSurface(1, 1);
    auto destination = MakeSurface(1, 1);
    PixelAt(*source, 0, 0) = 0xFFFF;
    AlphaAt(*source, 0, 0) = alpha;
    PixelAt(*destination, 0, 0) = 0;
    source->DrawRegion(destination.get(), 0, 0, 1, 1, 0, 0, offset);
    return PixelAt(*destination, 0, 0);
}

uint16_t Blended(uint32_t weight) { return Rgb((31 * weight) >> 8, (63 * weight) >> 8, (31 * weight) >> 8); }

TEST(SurfaceRegion, AlphaThresholds) {
    struct Case {
        uint8_t alpha;
        int32_t offset;
        uint16_t expected;
    };
    const Case cases[] = {
        {10, 0, 0},           {11, 0, Blended(11)},  {239, 0, Blended(239)}, {240, 0, 0xFFFF},
        {255, -100, Blended(155)}, {110, -100, 0},   {244, -10, Blended(234)}, {255, -10, 0xFFFF},
        {254, -10, Blended(244)},  {255, -11, Blended(244)}, {10, 100, 0},   {11, 234, 0xFFFF},
        {255, -255, 0},       {128, 0, Rgb(15, 31, 15)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawOnePixel(c.alpha, c.offset), c.expected) << "alpha " << int{c.alpha} << " offset " << c.offset;
    }
}

TEST(SurfaceRegion, BlendFloorsTowardTheDestination) {
    auto source = MakeSurface(1, 1);
    auto destination = MakeSurface(1, 1);
    PixelAt(*source, 0, 0) = 0;
    AlphaAt(*source, 0, 0) = 128;
    PixelAt(*destination, 0, 0) = 0xFFFF;
    source->DrawRegion(destination.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(*destination, 0, 0), Rgb(15, 31, 15));
}

TEST(SurfaceRegion, OpaqueSourceWithoutAlphaPlane) {
    struct Case {
        int32_t offset;
        uint16_t expected;
    };
    for (const Case& c : {Case{0, 0xFFFF}, Case{-10, 0xFFFF}, Case{-11, Blended(244)}, Case{-245, Blended(10)},
                          Case{-246, 0}}) {
        auto source = MakeSurface(2, 1);
        auto destination = MakeSurface(2, 1);
        FillPixels(*source, 0xFFFF);
        source->FreeAlpha();
        FillPixels(*destination, 0);
        source->DrawRegion(destination.get(), 0, 0, 0, 0, 0, 0, c.offset);
        EXPECT_EQ(PixelAt(*destination, 1, 0), c.expected) << "offset " << c.offset;
    }
}

TEST(SurfaceRegion, ClipsAgainstBothBuffers) {
    auto source = MakeSurface(4, 4);
    auto destination = MakeSurface(3, 3);
    for (int32_t i = 0; i < 16; ++i) {
        source->GetPixels16()[i] = static_cast<uint16_t>(i + 1);
    }
    FillPixels(*destination, 0);
    // Starts left of the destination and runs past the source's right edge.
    source->DrawRegion(destination.get(), -1, 1, 10, 10, 2, 1, 0);
    const uint16_t expected[9] = {0, 0, 0, 8, 0, 0, 12, 0, 0};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(destination->GetPixels16()[i], expected[i]) << i;
    }
}

}  // namespace
