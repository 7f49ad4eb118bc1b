#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GlobalOptions.h"
#include "engine/core/PakFile.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/Surface.h"
#include "tests/engine/core/PackMaker.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestNode.h"
#include "tests/support/TestSound.h"

namespace {

using Calls = std::vector<std::string>;

// Only what the game must supply, so that every other answer is the engine's own.
class CBareApplication : public CApplication {
public:
    void Pause() override {}
    bool CreateOptions() override { return true; }
    bool CreateFonts() override { return true; }
    void GetImageDirectory(CHeapString& /*out*/) override {}
    void GetSoundDirectory(CHeapString& /*out*/) override {}
    void GetSaveDirectory(CHeapString& /*out*/) override {}
    void GetCommonPakName(CHeapString& /*out*/) override {}
    void GetDevicePakName(CHeapString& /*out*/) override {}
};

TEST(Application, StartsWithItsInitialValues) {
    CBareApplication app;
    EXPECT_EQ(app.parent, nullptr);
    EXPECT_EQ(app.lastKey, 0);
    EXPECT_FALSE(app.stylusDown);
    EXPECT_TRUE(app.redrawAll);
    EXPECT_EQ(app.commonPack, nullptr);
    EXPECT_TRUE(app.singlePack);
    EXPECT_EQ(app.soundManager, nullptr);
    EXPECT_EQ(app.backBuffer, nullptr);
    EXPECT_EQ(app.dirtyCount, 0);
    EXPECT_FALSE(app.allowRotation);
    EXPECT_TRUE(app.frameLimiter);
    EXPECT_EQ(app.framePeriod, 30);
    EXPECT_TRUE(app.versionText.Equals(" "));
    EXPECT_TRUE(app.buildDateText.IsEmpty());
    EXPECT_TRUE(app.shopLink.IsEmpty()) << "the engine names no address";
    EXPECT_FALSE(app.keyRepeat);
    EXPECT_TRUE(app.repeatArrowsOnly);
    EXPECT_EQ(app.repeatDelay, 15);
    EXPECT_FALSE(app.quitRequested);
    EXPECT_EQ(app.orientation, 0);
    EXPECT_EQ(app.GetVolumeStep(), 5);
    EXPECT_TRUE(app.saveFolderPending);
    EXPECT_EQ(app.preferredOrientation, 1);
    EXPECT_EQ(app.colourKeyThreshold, 128);
    EXPECT_EQ(app.colourKey[0], 255);
    EXPECT_EQ(app.colourKey[1], 0);
    EXPECT_EQ(app.colourKey[2], 255);
    EXPECT_TRUE(app.packsOn);
    EXPECT_FALSE(app.clearScreenAtStart);
    EXPECT_TRUE(app.muteKeyClicks);
    EXPECT_EQ(app.quitCode, 0);
    for (int i = 0; i < CApplication::kKeyCount; ++i) {
        EXPECT_EQ(app.keyDown[i] + app.repeatCount[i] + app.keyBlocked[i], 0);
    }

    EXPECT_EQ(app.TranslateKey(37), -1);
    EXPECT_FALSE(app.SetupScreenMetrics(240, 320));
    EXPECT_EQ(app.ComputeDeviceType(240, 320), 0);
    EXPECT_EQ(app.GetBorderWidth(240, 320), 0);
    EXPECT_EQ(app.GetBorderHeight(), 0);
    EXPECT_EQ(app.GetStyleSheet(), nullptr);
    EXPECT_EQ(app.GetImageList(), nullptr);
    EXPECT_EQ(app.GetDefaultFont(), nullptr);
    EXPECT_TRUE(app.OnChar('a'));
    CHeapString name;
    app.GetDefaultName(name);
    EXPECT_TRUE(name.Equals("empty"));
    app.GetUiDirectory(name);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_FALSE(app.Startup(240, 320)) << "the base has no screen metrics";
    EXPECT_EQ(app.errorCode, CApplication::kErrorScreen);
}

TEST(Application, StartupRunsItsStepsInOrder) {
    CTestApplication app;
    app.BlockKey(5);
    CTestNode dragged(nullptr, &app);
    app.SetPointerCapture(&dragged);
    ASSERT_TRUE(app.Startup(240, 320));
    EXPECT_EQ(app.errorCode, CApplication::kStartupOk);
    EXPECT_EQ(app.screenWidth, 240);
    EXPECT_EQ(app.screenHeight, 320);
    EXPECT_EQ(app.orientation, 0);
    EXPECT_EQ(app.calls,
              (Calls{"metrics 240x320", "soundCreated", "canStart", "styles", "fonts", "quitButton"}));
    EXPECT_FALSE(app.IsKeyBlocked(5)) << "start-up resets the key state";
    EXPECT_EQ(app.GetPointerCapture(), nullptr);
}

TEST(Application, StartupMakesABlackBackBufferWithoutAlpha) {
    CTestApplication app;
    ASSERT_TRUE(app.Startup(240, 320));
    ASSERT_NE(app.backBuffer, nullptr);
    EXPECT_EQ(app.backBuffer->GetWidth(), 240);
    EXPECT_EQ(app.backBuffer->GetHeight(), 320);
    EXPECT_EQ(app.backBuffer->GetAlpha(), nullptr);
    EXPECT_EQ(app.backBuffer->GetPixels16()[240 * 320 - 1], 0);
    EXPECT_EQ(app.borderSurfaces[0], nullptr) << "no borders, no border surfaces";
    EXPECT_EQ(app.GetDeviceType(), 12);
    EXPECT_EQ(app.calls.back(), "deviceType 240x320");
}

TEST(Application, BordersShrinkTheBackBufferAndGetSurfacesOfTheirOwn) {
    CTestApplication app;
    app.borderWidthResult = 20;
    ASSERT_TRUE(app.Startup(320, 240));
    EXPECT_EQ(app.borderWidth, 20);
    EXPECT_EQ(app.backBuffer->GetWidth(), 280);
    EXPECT_EQ(app.backBuffer->GetHeight(), 240);
    for (CSurface* border : app.borderSurfaces) {
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->GetWidth(), 20);
        EXPECT_EQ(border->GetHeight(), 240);
    }

    CTestApplication tall;
    tall.borderHeightResult = 30;
    ASSERT_TRUE(tall.Startup(240, 320));
    EXPECT_EQ(tall.backBuffer->GetHeight(), 260);
    EXPECT_EQ(tall.borderSurfaces[1]->GetWidth(), 240);
    EXPECT_EQ(tall.borderSurfaces[1]->GetHeight(), 30);

    CTestApplication crushed;
    crushed.borderWidthResult = 120;
    EXPECT_FALSE(crushed.Startup(240, 320)) << "borders that leave no screen";
    EXPECT_EQ(crushed.errorCode, CApplication::kErrorBackBuffer);
    EXPECT_EQ(crushed.calls, (Calls{"metrics 240x320"}));
}

TEST(Application, DeviceTypeIsAskedUntilItIsKnown) {
    CTestApplication app;
    EXPECT_EQ(app.GetDeviceType(), 0) << "no back buffer yet";
    EXPECT_TRUE(app.calls.empty());
    app.deviceTypeResult = 0;
    ASSERT_TRUE(app.Startup(320, 240));
    app.calls.clear();
    EXPECT_EQ(app.GetDeviceType(), 0);
    app.deviceTypeResult = 2;
    EXPECT_EQ(app.GetDeviceType(), 2);
    app.deviceTypeResult = 5;
    EXPECT_EQ(app.GetDeviceType(), 2) << "a known type is kept";
    EXPECT_EQ(app.calls, (Calls{"deviceType 320x240", "deviceType 320x240"}));
}

TEST(Application, PacksOpenFromTheProgramFolder) {
    CScratchFolder folder;
    const std::vector<PackSource> sources = {{"ui/a.txt", {'a'}}};
    ASSERT_TRUE(WriteSources(folder, sources));
    ASSERT_TRUE(MakePythonPack(folder, "common.pak", sources));
    ASSERT_TRUE(MakePythonPack(folder, "device.pak", sources));
    struct Case {
        bool singlePack;
        const char* common;
        const char* device;
        int32_t code;
    };
    const Case cases[] = {
        {true, "common.pak", "missing.pak", CApplication::kStartupOk},
        {true, "missing.pak", "device.pak", CApplication::kErrorSinglePack},
        {false, "common.pak", "device.pak", CApplication::kStartupOk},
        {false, "missing.pak", "device.pak", CApplication::kErrorCommonPack},
        {false, "common.pak", "missing.pak", CApplication::kErrorDevicePack},
    };
    for (const Case& c : cases) {
        CTestApplication app;
        app.packsOn = true;
        app.appDirectory = folder.Folder() + "\\";
        app.singlePack = c.singlePack;
        app.commonPakName = c.common;
        app.devicePakName = c.device;
        EXPECT_EQ(app.Startup(240, 320), c.code == 0);
        EXPECT_EQ(app.errorCode, c.code) << c.common << " " << c.device;
        EXPECT_EQ(app.commonPack != nullptr,
                  c.code == CApplication::kStartupOk || c.code == CApplication::kErrorDevicePack)
            << "a pack that fails is released";
        EXPECT_EQ(app.devicePack != nullptr, c.code == 0 && !c.singlePack);
        if (c.code == 0) {
            EXPECT_EQ(app.calls.back(), "quitButton");
        }
    }
}

TEST(Application, AnExtraPackReplacesTheLastOne) {
    CScratchFolder folder;
    const std::vector<PackSource> sources = {{"x.txt", {'x'}}};
    ASSERT_TRUE(WriteSources(folder, sources));
    ASSERT_TRUE(MakePythonPack(folder, "extra.pak", sources));
    CTestApplication app;
    EXPECT_TRUE(app.OpenExtraPak(folder.EnginePath("extra.pak").c_str()));
    ASSERT_NE(app.extraPack, nullptr);
    int32_t index = -1;
    EXPECT_EQ(app.extraPack->FindEntry("x.txt", &index), kPakSuccess);
    EXPECT_FALSE(app.OpenExtraPak(folder.EnginePath("none.pak").c_str()));
    EXPECT_EQ(app.extraPack, nullptr);
}

TEST(Application, StartupHandsTheSoundManagerTheOptionsSettings) {
    struct Case {
        bool soundOn, musicOn, muteAll;
        Calls sound;
    };
    const Case cases[] = {
        {true, false, false, {"init", "enableSound 1", "enableMusic 0", "soundVolume 70", "musicVolume 40"}},
        {false, true, false, {"init", "enableSound 0", "enableMusic 1", "soundVolume 70", "musicVolume 40"}},
        {true, true, true, {"init", "enableSound 0", "enableMusic 0", "soundVolume 70", "musicVolume 40"}},
    };
    for (const Case& c : cases) {
        CTestApplication app;
        ASSERT_TRUE(app.LoadGlobalOptions());
        app.options->soundOn = c.soundOn;
        app.options->musicOn = c.musicOn;
        app.options->muteAll = c.muteAll;
        app.options->soundVolume = 70;
        app.options->musicVolume = 40;
        auto* sound = new CTestSound;
        app.soundManager = sound;
        ASSERT_TRUE(app.Startup(240, 320));
        ASSERT_EQ(app.soundManager, sound);
        EXPECT_EQ(sound->calls, c.sound);
        EXPECT_EQ(app.calls, (Calls{"createOptions", "metrics 240x320", "soundCreated", "canStart", "styles",
                                    "fonts", "quitButton"}));
    }
}

TEST(Application, VolumeSettersStoreInTheOptionsAndReachTheSoundManager) {
    CTestApplication app;
    auto* sound = new CTestSound;
    app.soundManager = sound;
    app.SetSoundVolume(15);
    EXPECT_EQ(app.GetSoundVolume(), 0) << "no options yet";
    ASSERT_TRUE(app.LoadGlobalOptions());
    app.SetSoundVolume(15);
    app.SetMusicVolume(85);
    EXPECT_EQ(app.GetSoundVolume(), 15);
    EXPECT_EQ(app.GetMusicVolume(), 85);
    EXPECT_EQ(sound->calls, (Calls{"soundVolume 15", "soundVolume 15", "musicVolume 85"}));
}

TEST(Application, OptionsComeFromTheSaveFolderOrFallBackToTheDefaults) {
    CScratchFolder folder;
    CTestApplication first;
    first.saveDirectory = folder.Folder() + "\\";
    ASSERT_TRUE(first.LoadGlobalOptions());
    EXPECT_TRUE(first.optionsWereReset) << "no file yet";
    EXPECT_EQ(first.options->soundVolume, 50);
    first.options->musicVolume = 12;
    EXPECT_TRUE(first.SaveGlobalOptions());
    EXPECT_TRUE(FileExists(folder.Path("global.opt")));

    CTestApplication second;
    second.saveDirectory = first.saveDirectory;
    ASSERT_TRUE(second.LoadGlobalOptions());
    EXPECT_FALSE(second.optionsWereReset);
    EXPECT_EQ(second.options->musicVolume, 12);

    WriteWholeFile(folder.Path("global.opt"), {1, 2, 3});
    ASSERT_TRUE(second.LoadGlobalOptions());
    EXPECT_TRUE(second.optionsWereReset) << "a damaged file";
    EXPECT_EQ(second.options->musicVolume, 50);

    CTestApplication refused;
    refused.optionsResult = false;
    EXPECT_FALSE(refused.LoadGlobalOptions());
    EXPECT_FALSE(refused.SaveGlobalOptions()) << "nothing to save";

    CTestApplication nowhere;
    nowhere.saveDirectory = folder.Folder() + "\\missing\\";
    ASSERT_TRUE(nowhere.LoadGlobalOptions());
    EXPECT_FALSE(nowhere.SaveGlobalOptions()) << "a file that cannot be written is reported";
}

TEST(Application, RotationFollowsTheOptionsOnlyWhereItIsAllowed) {
    struct Case {
        int32_t width, height;
        bool allow, force, wereReset;
        int32_t stored, preferred;
        int32_t orientation, storedAfter;
        const char* metrics;
    };
    const Case cases[] = {
        {240, 320, false, false, false, 2, 1, 0, 2, "metrics 240x320"},
        {320, 240, true, false, false, 2, 1, 0, 2, "metrics 320x240"},
        {240, 320, true, false, false, -2, 2, 2, -2, "metrics 320x240"},
        {480, 640, true, false, false, 0, 1, 1, -2, "metrics 640x480"},
        {240, 320, true, false, true, 2, 1, 1, 1, "metrics 320x240"},
        {240, 320, true, false, false, 2, 1, 2, 2, "metrics 320x240"},
        {240, 320, true, true, false, -2, 0, 1, 1, "metrics 320x240"},
        {240, 320, true, false, false, 0, 0, 0, -2, "metrics 240x320"},
    };
    for (const Case& c : cases) {
        CTestApplication app;
        ASSERT_TRUE(app.LoadGlobalOptions());
        app.calls.clear();
        app.allowRotation = c.allow;
        app.forceRotation = c.force;
        app.optionsWereReset = c.wereReset;
        app.options->orientation = c.stored;
        app.preferredOrientation = c.preferred;
        EXPECT_TRUE(app.Startup(c.width, c.height));
        EXPECT_EQ(app.orientation, c.orientation) << c.width << "x" << c.height << " stored " << c.stored;
        EXPECT_EQ(app.options->orientation, c.storedAfter)
            << c.width << "x" << c.height << " stored " << c.stored;
        EXPECT_EQ(app.calls.front(), c.metrics);
    }

    CTestApplication app;
    ASSERT_TRUE(app.LoadGlobalOptions());
    app.allowRotation = true;
    app.optionsWereReset = false;
    app.options->orientation = 3;  // as a damaged options file might hold
    EXPECT_FALSE(app.Startup(240, 320));
    EXPECT_EQ(app.errorCode, CApplication::kErrorScreen);
}

TEST(Application, StartupGoesOnSilentlyWithoutASoundDevice) {
    CTestApplication app;
    auto* sound = new CTestSound;
    sound->initResult = false;
    app.soundManager = sound;
    EXPECT_TRUE(app.Startup(240, 320));
    EXPECT_EQ(app.soundManager, nullptr) << "the manager that cannot start is released";
    EXPECT_EQ(app.errorCode, CApplication::kStartupOk);

    CTestApplication noDevice;  // the engine's own manager, on a host that installed no audio device
    EXPECT_TRUE(noDevice.Startup(240, 320));
    EXPECT_EQ(noDevice.soundManager, nullptr);
    noDevice.SetSoundVolume(30);
}

TEST(Application, StartupFailuresLeaveTheirErrorCode) {
    struct Case {
        bool CTestApplication::*seam;
        int32_t code;
        Calls calls;
    };
    const Case cases[] = {
        {&CTestApplication::metricsResult, CApplication::kErrorScreen, {"metrics 320x240"}},
        {&CTestApplication::canStartResult,
         CApplication::kErrorCannotStart,
         {"metrics 320x240", "soundCreated", "canStart"}},
        {&CTestApplication::stylesResult,
         CApplication::kErrorStyles,
         {"metrics 320x240", "soundCreated", "canStart", "styles"}},
        {&CTestApplication::fontsResult,
         CApplication::kErrorFonts,
         {"metrics 320x240", "soundCreated", "canStart", "styles", "fonts"}},
        {&CTestApplication::quitButtonResult,
         CApplication::kErrorQuitButton,
         {"metrics 320x240", "soundCreated", "canStart", "styles", "fonts", "quitButton"}},
    };
    for (const Case& c : cases) {
        CTestApplication app;
        app.*c.seam = false;
        EXPECT_FALSE(app.Startup(320, 240));
        EXPECT_EQ(app.errorCode, c.code);
        EXPECT_EQ(app.calls, c.calls) << "code " << c.code;
    }
}

TEST(Application, SetFrameRate) {
    struct Case {
        int32_t fps;
        int32_t period;
    };
    const Case cases[] = {{33, 30}, {25, 40}, {60, 16}, {30, 30}, {34, 30}, {35, 28}, {29, 34}, {1, 1000}};
    CTestApplication app;
    for (const Case& c : cases) {
        app.SetFrameRate(c.fps, c.fps % 2 == 0);
        EXPECT_EQ(app.framePeriod, c.period) << c.fps << " fps";
        EXPECT_EQ(app.frameLimiter, c.fps % 2 == 0);
    }
    app.SetFrameRate(0, true);
    EXPECT_EQ(app.framePeriod, 1000) << "a rate of 0 keeps the last period";
}

// An application with one screen that records its keys.
struct KeyFixture : ::testing::Test {
    CTestApplication app;
    CTestNode screen{&app};
    using Keys = std::vector<std::pair<int, bool>>;
};

TEST_F(KeyFixture, AHeldKeyIsPressedOnceAndReleasedOnce) {
    EXPECT_TRUE(app.OnKey(3, true));
    EXPECT_TRUE(app.OnKey(3, true)) << "the second press is swallowed";
    EXPECT_EQ(app.keyDown[3], 1);
    screen.keyResult = false;
    EXPECT_FALSE(app.OnKey(3, false)) << "the screen's answer comes back";
    EXPECT_EQ(screen.keys, (Keys{{3, true}, {3, false}}));
    EXPECT_EQ(app.keyDown[3], 0);
}

TEST_F(KeyFixture, KeysOutsideTheTableAreIgnored) {
    for (const int key : {-1, 32, 1000}) {
        EXPECT_FALSE(app.OnKey(key, true));
        EXPECT_FALSE(app.OnKey(key, false));
    }
    EXPECT_TRUE(screen.keys.empty());
    app.BlockKey(32);
    app.BlockKey(-1);
    EXPECT_FALSE(app.IsKeyBlocked(32));
    EXPECT_FALSE(app.IsKeyBlocked(-1));
}

TEST_F(KeyFixture, ABlockedKeyIsSwallowedUntilAReleaseClearsEveryBlock) {
    app.BlockKey(5);
    app.BlockKey(7);
    EXPECT_TRUE(app.OnKey(5, true));
    EXPECT_TRUE(app.IsKeyBlocked(7));
    EXPECT_TRUE(app.OnKey(5, false));
    EXPECT_TRUE(screen.keys.empty());
    EXPECT_FALSE(app.IsKeyBlocked(5));
    EXPECT_FALSE(app.IsKeyBlocked(7));
    app.PressKey(5);
    EXPECT_EQ(screen.keys, (Keys{{5, true}, {5, false}}));
}

TEST_F(KeyFixture, AKeyHeldWhileItWasBlockedIsNotLeftDown) {
    // The window is re-activated while the action key is held: its release is swallowed by the block.
    app.OnKey(5, true);
    app.BlockKey(5);
    app.OnKey(5, false);
    screen.keys.clear();
    app.PressKey(5);
    EXPECT_EQ(screen.keys, (Keys{{5, true}, {5, false}})) << "the next press must not be taken for a repeat";
}

TEST_F(KeyFixture, ReleaseAllKeysUnsticksKeysWhoseReleaseWasLost) {
    app.OnKey(1, true);
    app.OnKey(5, true);
    app.BlockKey(9);
    app.ReleaseAllKeys();  // the focus was lost with both keys held
    EXPECT_EQ(screen.keys, (Keys{{1, true}, {5, true}, {1, false}, {5, false}}))
        << "the screen hears each held key go up";
    EXPECT_EQ(app.keyDown[1] + app.keyDown[5], 0);
    EXPECT_TRUE(app.IsKeyBlocked(9)) << "blocks are left to the next release";

    screen.keys.clear();
    app.OnKey(5, true);
    EXPECT_EQ(screen.keys, (Keys{{5, true}})) << "the next press gets through";
    app.ReleaseAllKeys();
    app.ReleaseAllKeys();
    EXPECT_EQ(screen.keys.size(), 2u) << "keys that are up are not released again";
}

TEST_F(KeyFixture, HeldKeysRepeatOnlyWhenRepeatIsOn) {
    app.OnKey(2, true);
    app.OnKey(6, true);
    app.RunFrames(40);
    EXPECT_EQ(screen.keys.size(), 2u) << "repeat is off by default";

    app.keyRepeat = true;
    app.repeatDelay = 3;
    screen.keys.clear();
    app.RunFrames(7);
    EXPECT_EQ(screen.keys, (Keys{{2, true}, {2, true}})) << "only the arrows repeat, every 3 frames";
    EXPECT_EQ(app.repeatCount[2], 1);

    app.repeatArrowsOnly = false;
    app.BlockKey(6);
    screen.keys.clear();
    app.RunFrames(3);
    EXPECT_EQ(screen.keys, (Keys{{2, true}})) << "a blocked key does not repeat";
    app.ClearKeyBlocks();
    app.RunFrames(3);
    EXPECT_EQ(screen.keys.back(), std::make_pair(6, true));
    app.OnKey(2, false);
    EXPECT_EQ(app.repeatCount[2], 0);
}

TEST(Application, SoftKeysAreKnownByTheLastKeyCode) {
    CTestApplication app;
    app.lastKey = 112;
    EXPECT_TRUE(app.IsLeftSoftKey());
    EXPECT_FALSE(app.IsRightSoftKey());
    app.lastKey = 113;
    EXPECT_TRUE(app.IsRightSoftKey());
    EXPECT_FALSE(app.IsLeftSoftKey());
}

TEST(Application, RequestQuitAndOrientationOption) {
    CTestApplication app;
    app.RequestQuit(2);
    EXPECT_TRUE(app.quitRequested);
    EXPECT_EQ(app.quitCode, 2);

    app.SetOrientationOption(0);
    EXPECT_EQ(app.preferredOrientation, 0);
    app.allowRotation = true;
    app.SetOrientationOption(0);
    EXPECT_EQ(app.preferredOrientation, 0);
    app.forceRotation = true;
    app.SetOrientationOption(0);
    EXPECT_EQ(app.preferredOrientation, 1);
    app.SetOrientationOption(2);
    EXPECT_EQ(app.preferredOrientation, 2);
}

struct PointerFixture : ::testing::Test {
    CTestApplication app;
    CTestNode screen{&app};
    CTestNode button{&screen};

    void SetUp() override {
        ASSERT_TRUE(app.Startup(240, 320));
        screen.SetRect(0, 0, 240, 320);
        button.SetRect(100, 100, 20, 20);
    }
};

TEST_F(PointerFixture, StylusEventsReachTheScreensAndTrackTheStylus) {
    EXPECT_TRUE(app.OnPointer(110, 105, 1));
    EXPECT_TRUE(app.stylusDown);
    ASSERT_EQ(button.pointers.size(), 1u);
    EXPECT_EQ(button.pointers[0].x, 110);
    EXPECT_EQ(button.pointers[0].y, 105);
    EXPECT_TRUE(app.OnPointer(110, 105, 2));
    EXPECT_FALSE(app.stylusDown);
    EXPECT_TRUE(app.OnPointer(110, 105, 4)) << "kind 4 is taken and dropped";
    EXPECT_EQ(button.pointers.size(), 2u);
}

TEST_F(PointerFixture, ACaptureTakesEveryEventWherever) {
    app.SetPointerCapture(&button);
    app.OnPointer(5, 300, 3);
    ASSERT_EQ(button.pointers.size(), 1u);
    EXPECT_EQ(button.pointers[0].x, 5);
    EXPECT_EQ(screen.pointers.size(), 0u) << "the capture bypasses the tree";
    app.ReleasePointerCapture();
    app.OnPointer(5, 300, 3);
    EXPECT_EQ(screen.pointers.size(), 1u);
}

TEST_F(PointerFixture, BordersAndOrientationMoveThePointIntoTheLogicalScreen) {
    struct Case {
        int32_t orientation, borderW, borderH, x, y, expectX, expectY;
    };
    const Case cases[] = {
        {0, 0, 0, 10, 20, 10, 20},  {0, 8, 4, 18, 24, 10, 20},
        {1, 0, 0, 10, 20, 299, 10},                               // (screenHeight - 1 - y, x)
        {2, 0, 0, 10, 20, 20, 229},                               // (y, screenWidth - 1 - x)
        {1, 8, 4, 10, 20, 295, 2},  {0, -8, -4, 10, 20, 10, 20},  // only positive borders are stepped over
    };
    app.SetPointerCapture(&button);
    ReleaseOwned(app.backBuffer);  // nothing to clamp to
    for (const Case& c : cases) {
        app.orientation = c.orientation;
        app.borderWidth = c.borderW;
        app.borderHeight = c.borderH;
        button.pointers.clear();
        app.OnPointer(c.x, c.y, 3);
        ASSERT_EQ(button.pointers.size(), 1u);
        EXPECT_EQ(button.pointers[0].x, c.expectX) << "orientation " << c.orientation;
        EXPECT_EQ(button.pointers[0].y, c.expectY) << "orientation " << c.orientation;
    }
}

TEST_F(PointerFixture, StylusPointsBeyondTheBackBufferAreClamped) {
    app.SetPointerCapture(&button);
    const std::pair<int32_t, int32_t> points[][2] = {
        {{500, 700}, {239, 319}}, {{-5, -9}, {0, 0}}, {{240, 12}, {239, 12}}, {{7, 320}, {7, 319}}};
    for (const auto& p : points) {
        button.pointers.clear();
        app.OnPointer(p[0].first, p[0].second, 3);
        ASSERT_EQ(button.pointers.size(), 1u);
        EXPECT_EQ(button.pointers[0].x, p[1].first);
        EXPECT_EQ(button.pointers[0].y, p[1].second);
    }
}

// Quit-button pictures of 20 x 10: red, and blue when pressed.
struct QuitButtonFixture : PointerFixture {
    void SetUp() override {
        PointerFixture::SetUp();
        const int32_t colours[2][3] = {{255, 0, 0}, {0, 0, 255}};
        for (int i = 0; i < 2; ++i) {
            app.quitButtonPictures[i] = app.NewSurface();
            ASSERT_TRUE(app.quitButtonPictures[i]->Create(20, 10));
            app.quitButtonPictures[i]->Clear(colours[i][0], colours[i][1], colours[i][2]);
        }
        screen.SetRect(0, 0, 240, 320);
        button.SetRect(200, 0, 40, 40);  // under the quit button
    }
    uint16_t Pixel(int32_t px, int32_t py) const { return app.backBuffer->GetPixels16()[py * 240 + px]; }
};

TEST_F(QuitButtonFixture, APressOnTheQuitButtonTakesTheStylusUntilItIsLifted) {
    EXPECT_TRUE(app.OnPointer(225, 5, 1));
    EXPECT_TRUE(app.quitButtonPressed);
    EXPECT_TRUE(app.redrawAll);
    app.redrawAll = false;
    EXPECT_TRUE(app.OnPointer(100, 200, 3));
    EXPECT_TRUE(app.OnPointer(100, 200, 2)) << "lifted elsewhere";
    EXPECT_FALSE(app.quitButtonPressed);
    EXPECT_TRUE(app.redrawAll);
    EXPECT_FALSE(app.quitRequested);
    EXPECT_TRUE(button.pointers.empty()) << "the screens saw none of it";
    EXPECT_FALSE(app.stylusDown);

    app.OnPointer(219, 5, 1);
    app.OnPointer(230, 10, 2);
    EXPECT_EQ(button.pointers.size(), 2u) << "just outside the button the screens get the stylus";

    app.OnPointer(220, 0, 1);
    app.OnPointer(239, 9, 2);
    EXPECT_TRUE(app.quitRequested);
    EXPECT_EQ(app.quitCode, 2);
}

TEST_F(QuitButtonFixture, WithoutBothPicturesTheCornerBelongsToTheScreens) {
    ReleaseOwned(app.quitButtonPictures[1]);
    app.OnPointer(230, 5, 1);
    EXPECT_FALSE(app.quitButtonPressed);
    EXPECT_EQ(button.pointers.size(), 1u);
}

TEST_F(QuitButtonFixture, TheQuitButtonIsDrawnAtTheTopRightOfEveryFrame) {
    const uint16_t red = 0xF800;
    const uint16_t blue = 0x001F;
    app.RunFrame();
    EXPECT_EQ(Pixel(239, 0), red);
    EXPECT_EQ(Pixel(220, 9), red);
    EXPECT_EQ(Pixel(219, 0), 0) << "the back buffer starts black";
    EXPECT_EQ(Pixel(239, 10), 0);
    app.OnPointer(230, 5, 1);
    app.RunFrame();
    EXPECT_EQ(Pixel(230, 5), blue);
}

CSurface* FilledPicture(CApplication& app, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) {
    CSurface* picture = app.NewSurface();
    if (picture != nullptr && picture->Create(w, h)) picture->Clear(r, g, b);
    return picture;
}

uint16_t PixelOf(const CSurface* surface, int32_t px, int32_t py) {
    return surface->GetPixels16()[py * surface->GetBufferWidth() + px];
}

TEST(Application, WithBordersTheQuitButtonAndBorderPicturesGoOnTheBorders) {
    CTestApplication app;
    app.borderWidthResult = 20;
    ASSERT_TRUE(app.Startup(320, 240));
    app.quitButtonPictures[0] = FilledPicture(app, 20, 10, 255, 0, 0);
    app.quitButtonPictures[1] = FilledPicture(app, 20, 10, 0, 0, 255);
    app.borderPictures[0] = FilledPicture(app, 10, 20, 0, 255, 0);
    const CSurface* left = app.borderSurfaces[0];
    const CSurface* right = app.borderSurfaces[1];
    const uint16_t red = 0xF800;
    const uint16_t green = 0x07E0;

    app.RunFrame();
    EXPECT_EQ(PixelOf(right, 0, 0), red) << "the quit button sits at the right border's top";
    EXPECT_EQ(PixelOf(app.backBuffer, 279, 0), 0) << "and not on the back buffer";
    EXPECT_EQ(PixelOf(left, 10, 110), green) << "side picture against the inner edge, centred down";
    EXPECT_EQ(PixelOf(left, 9, 110), 0);
    EXPECT_EQ(PixelOf(left, 19, 129), green);
    EXPECT_EQ(PixelOf(left, 19, 130), 0);
    EXPECT_EQ(PixelOf(right, 9, 110), green);
    EXPECT_EQ(PixelOf(right, 10, 110), 0);

    app.quitButtonPressed = true;
    app.RunFrame();
    EXPECT_EQ(PixelOf(right, 0, 0), red) << "borders are drawn only when everything is redrawn";
    app.redrawAll = true;
    app.RunFrame();
    EXPECT_EQ(PixelOf(right, 0, 0), 0x001F);
}

TEST(Application, TopAndBottomPicturesTakePrecedenceOnHorizontalBorders) {
    CTestApplication app;
    app.borderHeightResult = 40;
    ASSERT_TRUE(app.Startup(240, 320));
    app.borderPictures[0] = FilledPicture(app, 10, 10, 0, 255, 0);
    app.borderPictures[1] = FilledPicture(app, 100, 10, 255, 0, 0);
    app.borderPictures[3] = FilledPicture(app, 100, 10, 0, 0, 255);
    app.RunFrame();
    const CSurface* top = app.borderSurfaces[0];
    const CSurface* bottom = app.borderSurfaces[1];
    EXPECT_EQ(PixelOf(top, 70, 30), 0xF800) << "top picture centred across, on the bottom edge";
    EXPECT_EQ(PixelOf(top, 169, 39), 0xF800);
    EXPECT_EQ(PixelOf(top, 70, 29), 0);
    EXPECT_EQ(PixelOf(top, 0, 15), 0) << "no side picture where there is a top one";
    EXPECT_EQ(PixelOf(bottom, 70, 0), 0x001F) << "bottom picture centred across, on the top edge";
    EXPECT_EQ(PixelOf(bottom, 70, 10), 0);
}

TEST(Application, RunFrameUpdatesTheFocusedScreenAndDrawsTheVisibleOnes) {
    CTestApplication app;
    CTestNode below(&app);
    CTestNode hidden(&app);
    CTestNode top(&app);
    hidden.visible = false;
    EXPECT_TRUE(app.RunFrame());
    app.RunFrame();
    EXPECT_EQ(top.updates, 2);
    EXPECT_EQ(below.updates, 0) << "only the focused screen runs";
    EXPECT_EQ(below.draws, 2);
    EXPECT_EQ(top.draws, 2);
    EXPECT_EQ(hidden.draws, 0);
    EXPECT_FALSE(app.redrawAll);
}

TEST(Application, UnhandledCommandsEndAtTheApplication) {
    CTestApplication app;
    CTestNode screen(&app);
    EXPECT_EQ(screen.SendCommand(nullptr, 1001, nullptr, 3), 0);
    ASSERT_EQ(app.commands.size(), 1u);
    EXPECT_EQ(app.commands[0].command, 1001);
    EXPECT_EQ(app.commands[0].data, 3);
}

TEST(Application, RandomIntStaysBelowN) {
    EXPECT_EQ(CApplication::RandomInt(0), 0);
    EXPECT_EQ(CApplication::RandomInt(1), 0);
    EXPECT_EQ(CApplication::RandomInt(-5), 0);

    std::srand(7);
    const int first = std::rand();
    std::srand(7);
    CApplication::RandomInt(1);
    EXPECT_EQ(CApplication::RandomInt(1000), first % 1000) << "below 2 the generator is not called";

    bool seen[6] = {};
    for (int i = 0; i < 600; ++i) {
        const int32_t value = CApplication::RandomInt(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        seen[value] = true;
    }
    for (const bool s : seen)
        EXPECT_TRUE(s);
}

TEST(Application, AppDirectoryIsTheProgramsFolderWithABackslash) {
    CTestApplication app;
    CHeapString folder;
    app.GetAppDirectory(folder);
    ASSERT_FALSE(folder.IsEmpty());
    const std::string text = folder.CStr();
    EXPECT_EQ(text.back(), '\\');
    EXPECT_EQ(text.find('/'), std::string::npos);
    std::string system = text;
    for (char& c : system)
        c = c == '\\' ? '/' : c;
    EXPECT_TRUE(std::filesystem::exists(system + "engine_ui_tests"));
}

TEST(Application, CreateDirectoriesMakesEveryMissingFolder) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dv_ui_create_dirs_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::string path = root.string() + "/saves/slot";
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    CTestApplication app;
    app.CreateDirectories(CHeapString(path.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(root / "saves" / "slot"));
    app.CreateDirectories(CHeapString((path + "\\").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(root / "saves" / "slot"));
    std::filesystem::remove_all(root);
}

}  // namespace

namespace {

std::string g_settingValue;
bool g_settingFound = false;
std::string g_askedKey;
std::string g_askedValue;

bool ReadTestSetting(const char* keyPath, const char* valueName, CHeapString& value) {
    g_askedKey = keyPath;
    g_askedValue = valueName;
    value = g_settingValue.c_str();
    return g_settingFound;
}

std::string ToEngine(std::string path) {
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}

struct RegistryFixture : ::testing::Test {
    // Each test has a folder of its own, so the suite can run in parallel processes.
    CScratchFolder scratch;
    std::filesystem::path root = std::filesystem::path(scratch.Folder()) / "registry";
    CTestApplication app;
    std::string programFolder;

    void SetUp() override {
        CHeapString folder;
        app.GetAppDirectory(folder);
        programFolder = folder.CStr();
        SetRegistryReader(ReadTestSetting);
        g_settingFound = true;
    }
    void TearDown() override { SetRegistryReader(nullptr); }
    std::string Lookup() {
        CHeapString out;
        app.GetRegistryDirectory(out, "SOFTWARE\\Apps\\Dustvale", "SaveDir");
        return out.CStr() != nullptr ? out.CStr() : "";
    }
};

TEST_F(RegistryFixture, AMissingFolderIsCreatedAndKeptForTheRun) {
    g_settingValue = (root / "saves").string();
    EXPECT_EQ(Lookup(), ToEngine(g_settingValue) + "\\");
    EXPECT_EQ(g_askedKey, "SOFTWARE\\Apps\\Dustvale");
    EXPECT_EQ(g_askedValue, "SaveDir");
    EXPECT_TRUE(std::filesystem::is_directory(root / "saves"));

    g_settingValue = "/elsewhere";
    EXPECT_EQ(Lookup(), ToEngine((root / "saves").string()) + "\\") << "looked up once";
    EXPECT_TRUE(app.saveFolder == ToEngine((root / "saves").string() + "/").c_str());
}

TEST_F(RegistryFixture, FailuresGiveTheProgramFolder) {
    struct Case {
        const char* what;
        bool found;
        std::string value;
    };
    const Case cases[] = {
        {"no setting", false, (root / "a").string()},
        {"empty value", true, ""},
        {"value of 261 bytes with its NUL", true,
         root.string() + "/" + std::string(259 - root.string().size(), 'x')},
        {"folder that cannot be made", true, "/proc/dv_no_such_folder/saves"},
    };
    for (const Case& c : cases) {
        CTestApplication fresh;
        g_settingFound = c.found;
        g_settingValue = c.value;
        CHeapString out;
        fresh.GetRegistryDirectory(out, "k", "v");
        EXPECT_TRUE(out == programFolder.c_str()) << c.what;
        EXPECT_FALSE(fresh.saveFolderPending);
    }
    EXPECT_FALSE(std::filesystem::exists(root)) << "a refused value creates nothing";

    SetRegistryReader(nullptr);
    EXPECT_EQ(Lookup(), programFolder) << "no host reader";
}

TEST_F(RegistryFixture, AValueJustUnderTheLimitIsUsed) {
    g_settingValue = root.string() + "/" + std::string(258 - root.string().size(), 'y');
    ASSERT_EQ(g_settingValue.size(), 259u);
    EXPECT_EQ(Lookup(), ToEngine(g_settingValue) + "\\");
}

int g_presented = 0;
void CountPresent(CApplication& /*app*/) {
    ++g_presented;
}

TEST(Application, BordersArePresentedOnlyWhenEverythingIsRedrawn) {
    CTestApplication app;
    SetBorderPresenter(CountPresent);
    g_presented = 0;
    app.RunFrames(3);
    EXPECT_EQ(g_presented, 1);
    app.redrawAll = true;
    app.RunFrame();
    EXPECT_EQ(g_presented, 2);
    SetBorderPresenter(nullptr);
}

}  // namespace
