#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/FileContext.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/SurfaceHost.h"
#include "engine/graphics/TextBlock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "tests/engine/platform/PlatformTestApp.h"

namespace {

// The shipped fonts as plain files.
class CFontFiles : public CImageHost, public CSurfaceHost, public CFileContext {
public:
    CFontFiles() { packsOn = false; }
    CSurfaceHost* GetSurfaceHost() override { return this; }
    CFileContext* GetFileContext() override { return this; }
    void GetImageDirectory(CHeapString& out) override { out = DV_FONT_DIR "/"; }
    CImageResourceList* GetImageList() override { return nullptr; }
    void GetSaveDirectory(CHeapString& folder) override { folder = ""; }
};

constexpr int32_t kBandHeight = 40;

int32_t EffectTop(int32_t effect) {
    return 130 + effect * 30;
}

// Draws one line per band on blue: left, centred and right-aligned in a block as wide as the screen, then
// one word in each of the six effects.
class CTextScreenApp : public CPlatformTestApp {
public:
    void Draw() override {
        // The base keeps its frame count; its test pattern is painted over.
        CPlatformTestApp::Draw();
        backBuffer->Clear(0, 0, 255);
        for (int32_t alignment = 0; alignment < 3; ++alignment) {
            CTextBlock block;
            block.alignment = alignment;
            block.width = backBuffer->GetWidth();
            block.SetText(block.width, font, "Dustvale");
            block.Draw(backBuffer, 0, 10 + alignment * kBandHeight, font, 255, 255, 255, kEffectNone, 255, 0);
        }
        for (int32_t effect = 0; effect < 6; ++effect)
            font->DrawText(backBuffer, 20, EffectTop(effect), "Gold", 255, 255, 255, effect, 255, nullptr);
    }

    const CBitmapFont* font = nullptr;
};

class TextOnScreenTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.Load(DV_FONT_DIR "/font_main.jpg"));
        settings.lockPath = (std::filesystem::temp_directory_path() /
                             ("dv_text_screen_" + std::to_string(getpid()) + ".lock"))
                                .c_str();
        app.font = &font;
        app.quitAfterFrames = 1;
        ASSERT_TRUE(platform.Open(&app));
        host.AdvanceClock(100);
        platform.OnFrameTimer();
        ASSERT_FALSE(host.Frames().empty());
    }

    void TearDown() override { platform.Close(); }

    // The first and last column of a band's rows that hold the colour; right is -1 when none does.
    void InkColumns(int32_t top, int32_t bottom, uint16_t colour, int32_t& left, int32_t& right) const {
        const CHeadlessHost::Frame& frame = host.Frames().back();
        left = frame.width;
        right = -1;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = 0; x < frame.width; ++x) {
                if (frame.Pixel(x, y) != colour) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }

    CFontFiles files;
    CBitmapFont font{&files};
    CHeadlessHost host;
    CHostSettings settings;
    CTextScreenApp app;
    CPlatform platform{host, settings};
};

TEST_F(TextOnScreenTest, AlignedLinesReachThePresentedFrame) {
    const int32_t width = host.Frames().back().width;
    const int32_t lineWidth = font.GetTextWidth("Dustvale");
    int32_t left = 0;
    int32_t right = 0;
    InkColumns(10, 10 + kBandHeight / 2, 0xFFFF, left, right);
    EXPECT_LE(left, 2);
    EXPECT_LT(right, lineWidth);
    InkColumns(10 + kBandHeight, 10 + 3 * kBandHeight / 2, 0xFFFF, left, right);
    EXPECT_NEAR(left + right, width, 6);
    InkColumns(10 + 2 * kBandHeight, 10 + 5 * kBandHeight / 2, 0xFFFF, left, right);
    EXPECT_GE(left, width - lineWidth);
    EXPECT_GE(right, width - 8);
}

// Each effect leaves its own colour on blue where one copy lies under the text: black for the shadow and the
// border, blue dimmed by an eighth for the glow, half-way to white or to black for the two rings.
TEST_F(TextOnScreenTest, EachEffectShowsAroundItsText) {
    const uint16_t signature[] = {0x0000, 0x0000, 0x0000, 0x001B, 0x7BFF, 0x000F};
    for (int32_t effect = 0; effect < 6; ++effect) {
        const int32_t top = EffectTop(effect);
        int32_t left = 0;
        int32_t right = 0;
        InkColumns(top, top + 30, 0xFFFF, left, right);
        EXPECT_GE(left, 20) << effect;
        EXPECT_GT(right, left + 20) << effect;
        InkColumns(top - 3, top + 30, signature[effect], left, right);
        EXPECT_EQ(right >= 0, effect != kEffectNone) << effect;
    }
}

}  // namespace
