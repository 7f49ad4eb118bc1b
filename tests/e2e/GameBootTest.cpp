/*
 * Boots the whole game on a host without a window system or sound and checks what the boot leaves
 * behind. The platform opens a game object, its message loop carries the loader through to the
 * start menu, and the host's recorded frames, message boxes and window state are then compared
 * with what a player would see. A scratch folder holds the options file, which outlives the game
 * object and so links one boot to the next. In the tests that open the platform themselves, the
 * order is create, open, close, end of the platform, then delete of the game.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Crc16.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Surface.h"
#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiText.h"
#include "game/app/LoaderScreen.h"
#include "game/app/LoaderTips.h"
#include "game/app/TheGameGame.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

// Run takes a factory returning the base type, so the test that uses it never holds or deletes the
// game itself.
CApplication* MakeGame() {
    return CTheGameGame::Create();
}

struct Screen {
    int32_t width;
    int32_t height;
    // The value GetDeviceType must report for this size; only the loader test compares it.
    int deviceType;
};

// The real program on the headless host: its packs are the ones beside the test, its saves go to a scratch
// folder.
class GameBoot {
public:
    explicit GameBoot(const Screen& screen) {
        settings.screenWidth = screen.width;
        settings.screenHeight = screen.height;
        settings.lockPath = scratch.Path("dustvale.lock").c_str();
        settings.saveFolder = (scratch.Folder() + "/").c_str();
        // The start menu waits for the player; a run that nobody plays ends after a while of it.
        host.SetTimeLimit(kUnplayedRun);
    }

    // Counted in the host's ticks. At one frame a tick the 90 or 91 loader steps use up under a
    // hundred, and the rest passes in the start menu.
    static constexpr uint32_t kUnplayedRun = 2000;

    // Declared first and so destroyed last: the folder outlasts the host and the settings that
    // point into it.
    CScratchFolder scratch;
    CHeadlessHost host;
    CHostSettings settings;
};

class GameBootTest : public testing::TestWithParam<Screen> {};

// Pixels of the bar's rectangle that differ from the frame before the first step, when the bar was empty.
int32_t FilledPixels(const CHeadlessHost::Frame& frame, const CHeadlessHost::Frame& empty, const Rect& bar) {
    int32_t filled = 0;
    for (int32_t y = bar.y; y < bar.y + bar.h; ++y)
        for (int32_t x = bar.x; x < bar.x + bar.w; ++x)
            if (frame.Pixel(x, y) != empty.Pixel(x, y)) ++filled;
    return filled;
}

TEST_P(GameBootTest, TheBootRunsThroughTheLoaderAndLeavesAValidOptionsFile) {
    GameBoot boot(GetParam());
    auto* game = CTheGameGame::Create();
    ASSERT_NE(game, nullptr);
    {
        CPlatform platform(boot.host, boot.settings);
        ASSERT_TRUE(platform.Open(game));
        EXPECT_EQ(game->GetDeviceType(), GetParam().deviceType);
        EXPECT_EQ(game->soundManager, nullptr) << "the headless host has no sound device";
        auto* loader = dynamic_cast<CLoaderScreen*>(game->loader);
        ASSERT_NE(loader, nullptr);
        ASSERT_NE(loader->progressBar, nullptr);
        const UiSize size = loader->progressBar->GetSize();
        const Rect bar{loader->progressBar->x, loader->progressBar->y, size.w, size.h};
        ASSERT_GT(bar.w, 0);
        // FilledPixels reads the whole rectangle from the frames, so its right and bottom edges
        // must lie inside the picture.
        ASSERT_LE(bar.x + bar.w, game->backBuffer->GetWidth());
        ASSERT_LE(bar.y + bar.h, game->backBuffer->GetHeight());
        // Read before the loop runs, like the bar's rectangle, because the game has dropped its
        // loader by the time the loop returns.
        const int32_t steps = loader->StepCount();
        EXPECT_EQ(steps, GetParam().deviceType == 6 ? 91 : 90);

        platform.RunMessageLoop();
        // A frame that loads nothing, one frame per step, the done step included, then the start menu until
        // the run ends.
        const std::vector<CHeadlessHost::Frame>& frames = boot.host.Frames();
        // With 90 steps this asks for at least 94 frames, so that the start menu is drawn too.
        ASSERT_GT(frames.size(), static_cast<size_t>(steps + 3));
        EXPECT_EQ(game->loader, nullptr);
        EXPECT_NE(game->startMenu, nullptr);
        // The time limit ended the run; nothing asked the game to quit.
        EXPECT_FALSE(game->IsQuitRequested());
        EXPECT_EQ(frames[static_cast<size_t>(steps + 1)].time - frames[1].time, static_cast<uint32_t>(steps))
            << "the limiter is off: one frame every tick";
        int32_t previous = 0;
        std::set<int32_t> sizes;
        // With 90 steps this covers frames 1 to 91. The count may stand still between two steps
        // but never shrink, and the set keeps only the distinct counts.
        for (size_t i = 1; i <= static_cast<size_t>(steps + 1); ++i) {
            const int32_t filled = FilledPixels(frames[i], frames[0], bar);
            EXPECT_GE(filled, previous) << "frame " << i;
            previous = filled;
            sizes.insert(filled);
        }
        EXPECT_GT(previous, bar.w * bar.h / 2) << "the bar ends full";
        EXPECT_GE(sizes.size(), 20u) << "the bar grows step by step";
        EXPECT_TRUE(boot.host.MessageBoxes().empty());
        platform.Close();
    }
    delete game;
    const std::vector<uint8_t> options = ReadWholeFile(boot.scratch.Path("global.opt"));
    ASSERT_EQ(options.size(), 216u);
    // The checksum covers the first 212 bytes and follows them low byte first: 0x34 then 0x12
    // reads as 0x1234, since the shift binds tighter than the or.
    EXPECT_EQ(options[212] | options[213] << 8, Crc16(options.data(), 212));
    EXPECT_EQ(options[198], 1) << "the loader showed tip 0 and stored the next";
}

TEST_P(GameBootTest, TheProgramRunsAndEndsWithItsWindowClosed) {
    GameBoot boot(GetParam());
    CPlatform platform(boot.host, boot.settings);
    EXPECT_EQ(platform.Run(MakeGame), 0);
    EXPECT_GT(boot.host.Frames().size(), 90u);
    EXPECT_FALSE(boot.host.IsWindowOpen());
    EXPECT_TRUE(FileExists(boot.scratch.Path("global.opt")));
}

TEST(GameBoot, ASecondBootReadsTheOptionsBackAndShowsTheNextTip) {
    GameBoot boot(Screen{240, 320, 12});
    // Both runs share one scratch folder. Run 0 finds no options, resets them, shows tip 0 and
    // stores 1; run 1 reads that back, shows tip 1 and stores 2. No message loop is needed for
    // this.
    for (int32_t run = 0; run < 2; ++run) {
        auto* game = CTheGameGame::Create();
        {
            CPlatform platform(boot.host, boot.settings);
            ASSERT_TRUE(platform.Open(game));
            EXPECT_EQ(game->optionsWereReset, run == 0);
            auto* tip =
                dynamic_cast<CUiText*>(static_cast<CLoaderScreen*>(game->loader)->FindElement("txtTip"));
            ASSERT_NE(tip, nullptr);
            EXPECT_STREQ(tip->caption.CStr(), GetTipText(run));
            platform.Close();
        }
        delete game;
    }
    EXPECT_EQ(ReadWholeFile(boot.scratch.Path("global.opt"))[198], 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameBootTest,
                         testing::Values(Screen{240, 320, 12}, Screen{240, 240, 6}, Screen{320, 240, 2},
                                         Screen{480, 640, 5}, Screen{640, 480, 5}),
                         [](const testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.width) + "x" +
                                    std::to_string(screen.param.height);
                         });

TEST(GameBoot, AnUnsupportedScreenIsToldAndEndsTheStart) {
    GameBoot boot(Screen{200, 200, 0});
    auto* game = CTheGameGame::Create();
    {
        CPlatform platform(boot.host, boot.settings);
        EXPECT_FALSE(platform.Open(game));
        platform.Close();
    }
    // The error code stays readable after the platform has gone, until the game is deleted.
    EXPECT_EQ(game->errorCode, CApplication::kErrorScreen);
    ASSERT_EQ(boot.host.MessageBoxes().size(), 1u);
    EXPECT_EQ(boot.host.MessageBoxes()[0].text, "Dustvale does not support this device.");
    delete game;
}

}  // namespace
