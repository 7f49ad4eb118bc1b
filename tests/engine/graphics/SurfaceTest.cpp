#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Memory.h"
#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

TEST(Surface, CreateGivesOpaqueAlphaAndBufferSizes) {
    auto s = MakeSurface(7, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetWidth(), 7);
    EXPECT_EQ(s->GetHeight(), 3);
    EXPECT_EQ(s->GetBitsPerPixel(), 16);
    EXPECT_EQ(s->GetPixelFormat(), Rgb565);
    for (int32_t i = 0; i < 21; ++i) {
        EXPECT_EQ(s->GetAlpha()[i], 255);
    }
    EXPECT_FALSE(s->Create(-1, 4));
    EXPECT_EQ(s->GetPixels(), nullptr);
}

TEST(Surface, RotatedSurfaceSwapsLogicalSizes) {
    CTestHost host(Rgb565, 1);
    CSurface s(&host);
    auto* buffer = static_cast<uint16_t*>(MemAlloc(240 * 320 * 2));
    s.AttachPixels(buffer, 240, 320);
    EXPECT_EQ(s.GetBufferWidth(), 320);
    EXPECT_EQ(s.GetBufferHeight(), 240);
    EXPECT_EQ(s.GetWidth(), 240);
    EXPECT_EQ(s.GetHeight(), 320);
}

TEST(Surface, BorrowedPixelsAreNeverFreed) {
    uint16_t display[4 * 4] = {};
    CSurface s(nullptr);
    s.AttachPixelsBorrowed(display, 4, 4);
    s.FreePixels();
    EXPECT_EQ(s.GetPixels(), reinterpret_cast<uint8_t*>(display));
    s.Clear(255, 255, 255);
    EXPECT_EQ(display[15], 0xFFFF);
}

TEST(Surface, ClearFillsOddSizedBuffersInEveryFormat) {
    struct Case {
        int32_t format;
        uint32_t expected;
    };
    for (const Case& c : {Case{Rgb565, 0xF81F}, Case{Rgb555, 0x7C1F}, Case{Rgb444, 0x0F0F}, Case{Rgb24, 0xFF00FF},
                          Case{Rgb32, 0x7FFF00FF}}) {
        CTestHost host(c.format);
        auto s = MakeSurface(3, 3, &host);
        ASSERT_NE(s, nullptr);
        if (c.format == Rgb32) {
            s->GetPixels()[4 * 8 + 3] = 0x7F;
        }
        s->Clear(255, 0, 255);
        const int32_t bytes = s->GetBytesPerPixel();
        uint32_t last = 0;
        std::memcpy(&last, s->GetPixels() + 8 * bytes, static_cast<size_t>(bytes));
        EXPECT_EQ(last, c.expected) << "format " << c.format;
    }
}

TEST(Surface, ThirtyTwoBitSurfaceSharesOneBuffer) {
    CTestHost host(Rgb32);
    auto s = MakeSurface(2, 2, &host);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetAlpha(), s->GetPixels());
    EXPECT_EQ(s->GetPixels()[3], 0);
    s->FreeBuffers();  // ASan reports a second free of the shared block
    EXPECT_EQ(s->GetPixels(), nullptr);
    EXPECT_EQ(s->GetAlpha(), nullptr);
}

}  // namespace
