#include "engine/platform/host/sdl/SdlHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;

// SDL's dummy video driver keeps the window's pixels in memory, where the test reads them back.
class SdlHostTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        host = new CSdlHost;
        ASSERT_TRUE(host->OpenWindow("Dustvale", kWidth, kHeight));
        // The host's window is the first, and only, one SDL has made since it started.
        window = SDL_GetWindowFromID(1);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        delete host;
        unsetenv("SDL_VIDEODRIVER");
    }

    void Present(const std::vector<uint16_t>& frame) {
        host->Present(HostFrame{frame.data(), kWidth * 2, kWidth, kHeight});
    }

    // The raw window pixel.
    uint32_t WindowPixel(int32_t x, int32_t y) {
        SDL_Surface* pixels = SDL_GetWindowSurface(window);
        uint32_t value = 0;
        std::memcpy(&value,
                    static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch +
                        x * pixels->format->BytesPerPixel,
                    pixels->format->BytesPerPixel);
        return value;
    }

    // The frame in the window's pixel format; the colours are SDL's to widen.
    std::vector<uint32_t> InWindowFormat(const std::vector<uint16_t>& frame) {
        SDL_Surface* pixels = SDL_GetWindowSurface(window);
        EXPECT_EQ(pixels->format->BytesPerPixel, 4);
        std::vector<uint32_t> converted(frame.size());
        SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_RGB565, frame.data(), kWidth * 2,
                          pixels->format->format, converted.data(), kWidth * 4);
        return converted;
    }

    CSdlHost* host = nullptr;
    SDL_Window* window = nullptr;
};

std::vector<uint16_t> Pattern(uint16_t seed) {
    std::vector<uint16_t> frame(static_cast<size_t>(kWidth * kHeight));
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint16_t>(i * 2654435761u >> 7) ^ seed;
    return frame;
}

// After frames that change in some rows only, the window shows the last frame whole, every logical pixel a
// block of the window's scale.
TEST_F(SdlHostTest, TheWindowShowsTheLastFrameEnlargedWhicheverRowsChanged) {
    int32_t width = 0;
    int32_t height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const int32_t scale = width / kWidth;
    ASSERT_GE(scale, 1);
    ASSERT_EQ(width, kWidth * scale);
    ASSERT_EQ(height, kHeight * scale);

    std::vector<uint16_t> frame = Pattern(0);
    Present(frame);
    for (int32_t y = 100; y < 140; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            frame[static_cast<size_t>(y * kWidth + x)] ^= 0x5A5A;
    Present(frame);
    frame[static_cast<size_t>(319 * kWidth + 239)] ^= 0xFFFF;
    Present(frame);
    Present(frame);
    const std::vector<uint32_t> expected = InWindowFormat(frame);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t logical = expected[static_cast<size_t>((y / scale) * kWidth + x / scale)];
            ASSERT_EQ(WindowPixel(x, y), logical) << "window pixel " << x << "," << y;
        }
    }
}

// The mouse reaches the game in logical pixels.
TEST_F(SdlHostTest, MousePointsArriveInLogicalPixels) {
    int32_t width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    const int32_t scale = width / kWidth;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10 * scale + scale - 1;
    press.button.y = 319 * scale;
    SDL_PushEvent(&press);
    HostEvent event;
    ASSERT_TRUE(host->WaitEvent(event, SDL_GetTicks() + 1000));
    EXPECT_EQ(event.type, HostEventType::StylusDown);
    EXPECT_EQ(event.x, 10);
    EXPECT_EQ(event.y, 319);
}

}  // namespace
