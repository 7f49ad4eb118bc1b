#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "game/app/TheGameGame.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

CApplication* MakeGame() {
    return CTheGameGame::Create();
}

struct Screen {
    int32_t width;
    int32_t height;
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
    }

    CScratchFolder scratch;
    CHeadlessHost host;
    CHostSettings settings;
};

class GameBootTest : public testing::TestWithParam<Screen> {};

// The loader screen is not written yet: start-up runs every step before it and then ends.
TEST_P(GameBootTest, StartUpRunsOverTheShippedDataUpToTheLoader) {
    GameBoot boot(GetParam());
    auto* game = CTheGameGame::Create();
    ASSERT_NE(game, nullptr);
    {
        CPlatform platform(boot.host, boot.settings);
        EXPECT_FALSE(platform.Open(game));
        EXPECT_EQ(game->errorCode, CTheGameGame::kErrorLoader);
        EXPECT_TRUE(game->IsQuitRequested());
        EXPECT_EQ(game->GetDeviceType(), GetParam().deviceType);
        EXPECT_NE(game->GetDefaultFont(), nullptr);
        EXPECT_EQ(game->buildingTypes.count, 33);
        EXPECT_TRUE(boot.host.MessageBoxes().empty());
        platform.Close();
    }
    delete game;
    EXPECT_EQ(ReadWholeFile(boot.scratch.Path("global.opt")).size(), 216u);
}

TEST_P(GameBootTest, TheProgramEndsQuietlyWhenStartUpFails) {
    GameBoot boot(GetParam());
    CPlatform platform(boot.host, boot.settings);
    EXPECT_EQ(platform.Run(MakeGame), 0);
    EXPECT_TRUE(boot.host.Frames().empty());
    EXPECT_FALSE(boot.host.IsWindowOpen());
    EXPECT_TRUE(FileExists(boot.scratch.Path("global.opt")));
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
    EXPECT_EQ(game->errorCode, 1);
    ASSERT_EQ(boot.host.MessageBoxes().size(), 1u);
    EXPECT_EQ(boot.host.MessageBoxes()[0].text, "Dustvale does not support this device.");
    delete game;
}

}  // namespace
