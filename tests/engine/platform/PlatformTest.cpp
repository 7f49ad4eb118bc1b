/*
 * Runs the platform layer over a headless host with a virtual clock, so frame times can be checked
 * to the millisecond. Events reach CPlatform either straight through WindowProc or queued on the
 * host and drained by RunMessageLoop. The application double records what gets through to it,
 * while the host keeps the frames and message boxes it was given. Settings take effect when Open
 * runs, and Close gives up the instance lock, so a second platform on the same settings can open
 * only after the first has closed.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Memory.h"
#include "engine/core/SoundInterface.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageHost.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "tests/engine/platform/PlatformTestApp.h"
#include "tests/support/TestNode.h"

namespace {

// The test's name and the process id are both part of the path, so tests running side by side in
// separate processes do not meet on one lock file.
std::string TempPath(const char* what) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            (std::string("dv_platform_") + test->name() + "_" + std::to_string(getpid()) + what))
        .string();
}

// Keeps the mute calls in the order they came, so a test can tell a mute followed by an unmute
// from a repeated mute. The loaders report failure with -1 and nothing is played.
class CMuteRecorder : public CSoundInterface {
public:
    bool Init() override { return true; }
    void Shutdown() override {}
    int32_t LoadWave(const char* /*path*/) override { return -1; }
    int32_t PlaySample(int32_t /*slot*/, int32_t /*loop*/) override { return 0; }
    int32_t StopChannel(int32_t /*channel*/) override { return 0; }
    void UnloadSample(int32_t /*slot*/) override {}
    int32_t LoadOgg(const char* /*path*/) override { return -1; }
    int32_t StopAll() override { return 0; }
    void SetMute(bool flag) override { mutes.push_back(flag); }

    std::vector<bool> mutes;
};

// Fonts load their sheets through the application's surfaces and files.
class CFontHost : public CImageHost {
public:
    explicit CFontHost(CApplication& owner) : app(owner) {}
    CSurfaceHost* GetSurfaceHost() override { return &app; }
    CFileContext* GetFileContext() override { return &app; }
    void GetImageDirectory(CHeapString& out) override { out = ""; }
    CImageResourceList* GetImageList() override { return nullptr; }

private:
    CApplication& app;
};

// The first string is expected back as the window title and message box caption, and the last one
// as the application's shopLink.
constexpr ProgramIdentity kTestProgram{"Platform Test", "dv-platform-test", nullptr, "https://shop.test/"};

// The platform is declared last because it is built on the host and the settings; members are
// destroyed in reverse, so it goes before everything it was given. A test may still change the
// settings in its body, as long as it does so before Open.
class PlatformTest : public ::testing::Test {
protected:
    PlatformTest() {
        settings.lockPath = TempPath(".lock").c_str();
        settings.saveFolder = "/tmp/dustvale saves/";
    }

    void Open() { ASSERT_TRUE(platform.Open(&app)); }
    void Deliver(HostEventType type, int32_t code = 0, int32_t x = 0, int32_t y = 0) {
        // Hands the event over at once, without the host's queue, so its effect can be checked on
        // the next line and no virtual time passes.
        platform.WindowProc(HostEvent{type, code, x, y});
    }
    // One timer tick, ms after the last one.
    void Tick(uint32_t ms) {
        // The clock has to move first, since the frame limiter compares the time at the tick with
        // that of the last frame.
        host.AdvanceClock(ms);
        platform.OnFrameTimer();
    }
    // Draw adds one entry to redrawAtFrame per call, so its size is the number of frames drawn
    // since the list was last cleared. It counts drawing, not presenting: after a wake-up the two
    // can differ.
    int32_t FramesRun() const { return static_cast<int32_t>(app.redrawAtFrame.size()); }

    CHeadlessHost host;
    CHostSettings settings{kTestProgram};
    CPlatformTestApp app;
    CPlatform platform{host, settings};
};

TEST_F(PlatformTest, OpensTheWindowAndStartsTheApplicationAtTheLogicalScreen) {
    settings.screenWidth = 320;
    settings.screenHeight = 240;
    Open();
    EXPECT_TRUE(host.IsWindowOpen());
    EXPECT_EQ(host.WindowTitle(), "Platform Test");
    EXPECT_STREQ(app.shopLink.CStr(), "https://shop.test/") << "the program names the address";
    EXPECT_EQ(host.WindowWidth(), 320);
    EXPECT_EQ(host.WindowHeight(), 240);
    EXPECT_EQ(app.calls.front(), "createOptions");
    EXPECT_NE(std::find(app.calls.begin(), app.calls.end(), "metrics 320x240"), app.calls.end());
    EXPECT_EQ(app.owner, &app);
    EXPECT_EQ(app.displayMode, 2);
    EXPECT_EQ(platform.bufferWidth, 320);
    EXPECT_EQ(platform.bufferHeight, 240);
    EXPECT_TRUE(platform.timerRunning);
    EXPECT_TRUE(platform.displayReady);
    platform.Close();
    EXPECT_FALSE(host.IsWindowOpen());
}

// The application takes the 176x220 it is offered here, so Open succeeds and the fallback size can
// be read from the recorded call.
TEST_F(PlatformTest, AWideScreenWithoutFullResolutionFallsBackToASizeTheGameRefuses) {
    settings.screenWidth = 640;
    settings.screenHeight = 480;
    app.fullResolution = false;
    Open();
    EXPECT_EQ(app.displayMode, 1);
    EXPECT_NE(std::find(app.calls.begin(), app.calls.end(), "metrics 176x220"), app.calls.end());
}

TEST_F(PlatformTest, StartupFailuresEndTheProgram) {
    app.optionsResult = false;
    EXPECT_FALSE(platform.Open(&app));
    // The failed platform is closed before it is used again, so the next Open starts from a closed
    // state and fails for its own reason, the refused metrics.
    platform.Close();

    CPlatformTestApp failing;
    failing.metricsResult = false;
    EXPECT_FALSE(platform.Open(&failing));
    EXPECT_FALSE(platform.timerRunning);
    platform.Close();
    // Run has three ways to fail before any loop starts: no factory, a factory that returns no
    // application, and an application that refuses to start. All three must give the same status.
    EXPECT_EQ(platform.Run(nullptr), CPlatform::ExitFailure);
    EXPECT_EQ(platform.Run([]() -> CApplication* { return nullptr; }), CPlatform::ExitFailure);
    const ApplicationFactory failingStart = []() -> CApplication* {
        auto* refusing = new CPlatformTestApp;
        refusing->metricsResult = false;
        return refusing;
    };
    EXPECT_EQ(platform.Run(failingStart), CPlatform::ExitFailure);
}

// 0 only for a quit the player asked for: a key, the application's exit button (quit code 2), the window's
// close; a failed start-up or screen switch (quit code 1) and any other code are failures.
TEST_F(PlatformTest, TheExitStatusIsZeroOnlyForAQuitThePlayerAskedFor) {
    // With an event of None the application quits by itself with quitCode; otherwise the event
    // ends the run and quitCode is not used.
    struct Case {
        const char* what;
        int32_t quitCode;
        HostEventType event;
        int32_t code;
        int32_t status;
    };
    // A code such as 7 passes through unchanged, but -1 and 256 become 1. A process status keeps
    // only the low eight bits on POSIX, so 256 passed on as it is would read as 0, a success.
    const Case cases[] = {
        {"exit button", 2, HostEventType::None, 0, 0},
        {"plain quit", 0, HostEventType::None, 0, 0},
        {"failed switch", 1, HostEventType::None, 0, 1},
        {"other code", 7, HostEventType::None, 0, 7},
        {"negative code", -1, HostEventType::None, 0, 1},
        {"code past a status", 256, HostEventType::None, 0, 1},
        {"window closed", -1, HostEventType::Quit, 0, 0},
        {"home key", -1, HostEventType::KeyDown, 91, 0},
    };
    for (const Case& c : cases) {
        CHeadlessHost caseHost;
        CPlatformTestApp caseApp;
        CPlatform casePlatform(caseHost, settings);
        ASSERT_TRUE(casePlatform.Open(&caseApp)) << c.what;
        if (c.event == HostEventType::None) {
            caseApp.quitAfterFrames = 2;
            caseApp.quitWith = c.quitCode;
        } else {
            // The event is queued for 100 ms of virtual time, so the loop has run some frames
            // before the quit arrives.
            caseHost.At(100);
            caseHost.Send(c.event, c.code);
        }
        casePlatform.RunMessageLoop();
        EXPECT_EQ(casePlatform.exitCode, c.status) << c.what;
        // All cases share the fixture's lock path; without this Close the next case's Open would
        // be refused as a second instance.
        casePlatform.Close();
    }
}

// Both platforms use the same settings and therefore the same lock file. The refusal has to come
// before the window is created, and the message goes to the second host, not to the one already
// running.
TEST_F(PlatformTest, ASecondInstanceEndsAtOnceWithAMessage) {
    Open();
    CHeadlessHost secondHost;
    CPlatformTestApp secondApp;
    CPlatform second(secondHost, settings);
    EXPECT_FALSE(second.Open(&secondApp));
    EXPECT_FALSE(secondHost.IsWindowOpen());
    ASSERT_EQ(secondHost.MessageBoxes().size(), 1u);
    EXPECT_EQ(secondHost.MessageBoxes()[0].caption, "Platform Test");
    EXPECT_EQ(secondHost.MessageBoxes()[0].text, "Platform Test is already running.");
    second.Close();

    // Closing the first platform frees the lock, which lets a third one open on the host that has
    // just shown the refusal.
    platform.Close();
    CPlatformTestApp thirdApp;
    CPlatform third(secondHost, settings);
    EXPECT_TRUE(third.Open(&thirdApp));
}

// The lock cannot be taken here either, but nobody holds it. The message therefore names the path
// instead of claiming that the program is already running.
TEST_F(PlatformTest, AnUnwritableLockFolderIsNotMistakenForASecondInstance) {
    settings.lockPath = "/nonexistent-folder/dustvale.lock";
    EXPECT_FALSE(platform.Open(&app));
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Cannot create the lock file /nonexistent-folder/dustvale.lock");
}

// The release comes first because a key may go down before the window has the focus and come up
// inside it; such a stray release must not end the program.
TEST_F(PlatformTest, HomeQuitsOnThePressAndItsReleaseIsIgnored) {
    Open();
    Deliver(HostEventType::KeyUp, 91);
    EXPECT_FALSE(platform.quitPosted);
    Deliver(HostEventType::KeyDown, 91);
    EXPECT_TRUE(platform.quitPosted);
    EXPECT_FALSE(platform.timerRunning);
    EXPECT_TRUE(app.translatedCodes.empty());
}

TEST_F(PlatformTest, VolumeKeysStepBothVolumesWithinTheirRange) {
    Open();
    struct Case {
        int32_t sound, music, key, step, soundAfter, musicAfter;
    };
    // Key 117 raises and 118 lowers, and each volume is clamped to 0 to 100 by itself: 98 and 50
    // raised by 5 give 100 and 55, while 3 and 40 lowered by 5 give 0 and 35.
    const Case cases[] = {
        {98, 50, 117, 5, 100, 55}, {3, 40, 118, 5, 0, 35},    {100, 100, 117, 5, 100, 100},
        {0, 1, 118, 5, 0, 0},      {50, 50, 117, 20, 70, 70},
    };
    for (const Case& c : cases) {
        app.soundVolume = c.sound;
        app.musicVolume = c.music;
        app.volumeStep = c.step;
        Deliver(HostEventType::KeyDown, c.key);
        // The release must not step again: music at 50 has to end at 55, not 60.
        Deliver(HostEventType::KeyUp, c.key);
        EXPECT_EQ(app.soundVolume, c.soundAfter) << c.sound << " key " << c.key;
        EXPECT_EQ(app.musicVolume, c.musicAfter) << c.music << " key " << c.key;
    }
    EXPECT_TRUE(app.translatedCodes.empty());
}

TEST_F(PlatformTest, KeysTheHandheldLeftToItsShellNeverReachTheGame) {
    Open();
    for (int32_t code : {16, 33, 34, 92, 114, 115, 129, 131, 132, 134, 196, 197}) {
        Deliver(HostEventType::KeyDown, code);
        Deliver(HostEventType::KeyUp, code);
    }
    EXPECT_TRUE(app.translatedCodes.empty());
    EXPECT_FALSE(platform.quitPosted);
}

// The application gets code 27 as 8 both times. Its answer decides the rest: true means something
// used the backspace, false lets the key quit the program.
TEST_F(PlatformTest, EscapeIsBackspaceAndQuitsOnlyWhenNothingTakesIt) {
    Open();
    app.charResult = true;
    Deliver(HostEventType::Char, 27);
    EXPECT_FALSE(platform.quitPosted);
    app.charResult = false;
    Deliver(HostEventType::Char, 27);
    EXPECT_TRUE(platform.quitPosted);
    EXPECT_EQ(app.chars, (std::vector<int>{8, 8}));
}

// Of the ten codes sent, five arrive. The digit, the hyphen, the full stop, 13 and 200 are dropped
// before the application sees them.
TEST_F(PlatformTest, OnlyLettersBackspaceSpaceAndApostropheAreTyped) {
    Open();
    for (int32_t c : std::vector<int32_t>{'a', 'Z', '1', ' ', '\'', '-', '.', 8, 13, 200})
        Deliver(HostEventType::Char, c);
    EXPECT_EQ(app.chars, (std::vector<int>{'a', 'Z', ' ', '\'', 8}));
}

// Each press and release is translated separately, so every code appears twice. F2 arrives as 113,
// for which TranslateKey has no key and returns -1; the raw code is still kept in lastKey, and
// that is how the right soft key is recognised.
TEST_F(PlatformTest, DesktopKeysArriveAsTheHandheldsCodes) {
    Open();
    host.TapKey(DesktopKey::Left);
    host.TapKey(DesktopKey::Enter);
    host.PressKey(DesktopKeyOfChar('3'));
    host.ReleaseKey(DesktopKeyOfChar('3'));
    host.TapKey(DesktopKey::F2);
    // The quit is queued behind the keys, so the loop handles all of them and then ends.
    host.Send(HostEventType::Quit);
    platform.RunMessageLoop();
    EXPECT_EQ(app.translatedCodes, (std::vector<int32_t>{37, 37, 13, 13, 51, 51, 113, 113}));
    EXPECT_EQ(
        app.keys,
        (std::vector<std::pair<int, bool>>{
            {1, true}, {1, false}, {5, true}, {5, false}, {-1, true}, {-1, false}, {-1, true}, {-1, false}}));
    EXPECT_EQ(app.lastKey, 113);
    EXPECT_TRUE(app.IsRightSoftKey());
}

// Of five mouse events three arrive, as kinds 1, 3 and 2 for press, move and release. The moves
// before the press and after the release are dropped.
TEST_F(PlatformTest, StylusMovesArriveOnlyWhileTheButtonIsHeld) {
    Open();
    host.MouseMove(5, 5);
    host.MouseDown(10, 20);
    host.MouseMove(12, 24);
    host.MouseUp(14, 28);
    host.MouseMove(16, 30);
    host.Send(HostEventType::Quit);
    platform.RunMessageLoop();
    ASSERT_EQ(app.pointers.size(), 3u);
    EXPECT_EQ(app.pointers[0].kind, 1);
    EXPECT_EQ(app.pointers[1].kind, 3);
    EXPECT_EQ(app.pointers[1].x, 12);
    EXPECT_EQ(app.pointers[1].y, 24);
    EXPECT_EQ(app.pointers[2].kind, 2);
}

// With a period of 30 ms, frames fall at 30 and 60 ms and the tick at 59 ms is skipped. With the
// limiter off each tick draws, even one that comes 0 ms after the last.
TEST_F(PlatformTest, TheFrameLimiterSkipsTicksCloserThanThePeriod) {
    Open();
    Tick(30);
    EXPECT_EQ(FramesRun(), 1);
    Tick(29);
    EXPECT_EQ(FramesRun(), 1);
    Tick(1);
    EXPECT_EQ(FramesRun(), 2);
    app.frameLimiter = false;
    Tick(1);
    Tick(0);
    EXPECT_EQ(FramesRun(), 4);
    EXPECT_EQ(host.Frames().size(), 4u);
}

TEST_F(PlatformTest, AfterAWakeUpNoFrameRunsFor500TicksThenTheGamePausesAndRedraws) {
    Open();
    CMuteRecorder sound;
    app.soundManager = &sound;
    Deliver(HostEventType::Suspend);
    EXPECT_TRUE(platform.suspended);
    EXPECT_EQ(sound.mutes, std::vector<bool>{true});
    Tick(100);
    Deliver(HostEventType::KeyDown, 37);
    EXPECT_TRUE(app.translatedCodes.empty()) << "asleep, messages are not handled";
    Deliver(HostEventType::Resume);
    // These ticks cover 499 ms, many times the 30 ms frame period, so it is the wake-up countdown
    // and not the limiter that holds the frames back.
    for (int i = 0; i < 499; ++i)
        Tick(1);
    EXPECT_EQ(FramesRun(), 0);
    EXPECT_EQ(app.pauses, 0);
    EXPECT_EQ(sound.mutes.size(), 1u);
    // The 500th tick ends the countdown: it pauses the game and turns the sound back on, but draws
    // nothing itself.
    Tick(1);
    EXPECT_EQ(FramesRun(), 0);
    EXPECT_EQ(app.pauses, 1);
    EXPECT_EQ(sound.mutes, (std::vector<bool>{true, false}));
    // The recorder is local to this test, while the application and the platform live on until the
    // fixture is destroyed, so the pointer must not outlast it.
    app.soundManager = nullptr;
    // Thirty frames follow, with a full redraw on the first and again on the thirtieth, which is
    // index 29.
    for (int i = 0; i < 30; ++i)
        Tick(30);
    ASSERT_EQ(FramesRun(), 30);
    EXPECT_TRUE(app.redrawAtFrame[0]);
    for (int i = 1; i < 29; ++i)
        EXPECT_FALSE(app.redrawAtFrame[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(app.redrawAtFrame[29]);
}

TEST_F(PlatformTest, AfterAWakeUpFramesGoThroughPaintUntilThePlayerActs) {
    Open();
    Deliver(HostEventType::Suspend);
    Deliver(HostEventType::Resume);
    for (int i = 0; i < 500; ++i)
        Tick(1);
    Tick(30);
    // The tick has drawn into the back buffer but presented nothing; it has asked the host for a
    // paint instead.
    EXPECT_TRUE(host.Frames().empty());
    HostEvent paint;
    // The deadline is the present moment, so the paint event must already be waiting in the queue.
    ASSERT_TRUE(host.WaitEvent(paint, host.GetTicks()));
    EXPECT_EQ(paint.type, HostEventType::Paint);
    platform.WindowProc(paint);
    EXPECT_EQ(host.Frames().size(), 1u);

    // A move without the button held is no action by the player and leaves painting as it is. The
    // press clears paintFlag, and the next tick presents directly again.
    Deliver(HostEventType::StylusMove, 0, 1, 1);
    EXPECT_TRUE(platform.paintFlag);
    Deliver(HostEventType::StylusDown, 0, 1, 1);
    EXPECT_FALSE(platform.paintFlag);
    Tick(30);
    EXPECT_EQ(host.Frames().size(), 2u);
}

// The headless host's time is virtual: no real clock may post into its run. Only a host with clocks that
// tell a sleep apart from a late wait has the sleep watched, from the open to the close.
TEST_F(PlatformTest, OnlyAHostWithSleepClocksHasItsSleepWatched) {
    Open();
    EXPECT_FALSE(platform.WatchesSleep());
    platform.Close();

    class CSleepingHost : public CHeadlessHost {
    public:
        const SleepClocks* GetSleepClocks() override { return &clocks; }
        // Both clocks stand still, which is enough here: the test asks whether the watch is on,
        // not what it measures.
        static uint32_t Still() { return 0; }
        const SleepClocks clocks{Still, Still};
    };
    CSleepingHost sleeper;
    CPlatformTestApp sleeperApp;
    CPlatform watched(sleeper, settings);
    ASSERT_TRUE(watched.Open(&sleeperApp));
    EXPECT_TRUE(watched.WatchesSleep());
    watched.Close();
    EXPECT_FALSE(watched.WatchesSleep());
}

TEST_F(PlatformTest, AWaitThatSleptPausesOnTheNextFrameAndRedraws30FramesLater) {
    Open();
    // One frame is drawn and its record cleared, so that index 0 below is the first frame after
    // the sleep and not the first after Open.
    Tick(30);
    app.redrawAtFrame.clear();
    Deliver(HostEventType::Slept);
    EXPECT_TRUE(app.redrawAll);
    // Unlike a resume there is no countdown of 500 ticks: the very next frame is drawn, and the
    // pause comes with it.
    Tick(30);
    EXPECT_EQ(app.pauses, 1);
    for (int i = 0; i < 29; ++i)
        Tick(30);
    ASSERT_EQ(FramesRun(), 30);
    EXPECT_TRUE(app.redrawAtFrame[0]);
    EXPECT_FALSE(app.redrawAtFrame[28]);
    EXPECT_TRUE(app.redrawAtFrame[29]);

    // Once a quit has been requested a sleep schedules no pause, and the countdown stays at its
    // idle value of -1.
    app.RequestQuit(0);
    Deliver(HostEventType::Slept);
    EXPECT_EQ(platform.pauseCountdown, -1);
}

TEST_F(PlatformTest, LosingTheFocusPausesAndStopsFramesUntilItReturns) {
    Open();
    Deliver(HostEventType::FocusLost);
    EXPECT_EQ(app.pauses, 1);
    EXPECT_FALSE(platform.timerRunning);
    // OnFrameTimer is called here although the timer is stopped, so this also shows that a late
    // tick draws nothing.
    Tick(30);
    EXPECT_EQ(FramesRun(), 0);
    // The flag is cleared by hand so that the check below proves the returning focus sets it.
    app.redrawAll = false;
    Deliver(HostEventType::FocusGained);
    EXPECT_TRUE(platform.timerRunning);
    EXPECT_TRUE(app.redrawAll);
}

TEST_F(PlatformTest, OnlyAnActionKeyHeldAsTheWindowComesToTheFrontIsSwallowed) {
    Open();
    // The checks read the keys as a screen hears them, already translated: code 13 arrives as key
    // 5.
    CTestNode screen(&app);
    // The window's first focus, and a return to it, come with no key held: the next press acts.
    Deliver(HostEventType::FocusGained);
    Deliver(HostEventType::KeyDown, 13);
    Deliver(HostEventType::KeyUp, 13);
    Deliver(HostEventType::FocusLost);
    Deliver(HostEventType::FocusGained);
    Deliver(HostEventType::KeyDown, 13);
    Deliver(HostEventType::KeyUp, 13);
    EXPECT_EQ(screen.keys, (std::vector<std::pair<int, bool>>{{5, true}, {5, false}, {5, true}, {5, false}}));

    // Held as the window came back, the key was pressed for another window: that press and its release go.
    screen.keys.clear();
    Deliver(HostEventType::FocusGained, 1);
    Deliver(HostEventType::KeyDown, 13);
    Deliver(HostEventType::KeyUp, 13);
    EXPECT_TRUE(screen.keys.empty());
    Deliver(HostEventType::KeyDown, 13);
    EXPECT_EQ(screen.keys, (std::vector<std::pair<int, bool>>{{5, true}})) << "the next press acts";
}

// While another window has the focus the real release goes there, so the screen must be told of
// one when the focus is lost. Without it the left key would stay down for the screen.
TEST_F(PlatformTest, AKeyHeldWhenTheFocusGoesIsReleasedAndWorksAgainAfterwards) {
    Open();
    CTestNode screen(&app);
    Deliver(HostEventType::KeyDown, 37);
    Deliver(HostEventType::FocusLost);
    ASSERT_EQ(screen.keys.size(), 2u);
    EXPECT_EQ(screen.keys[1], std::make_pair(1, false)) << "the screen hears the left key go up";
    Deliver(HostEventType::FocusGained);
    Deliver(HostEventType::KeyDown, 37);
    ASSERT_EQ(screen.keys.size(), 3u);
    EXPECT_EQ(screen.keys[2], std::make_pair(1, true)) << "the next press is not taken for the held key";
}

// Frames are drawn at 30, 60 and 90 ms. The third one requests the quit, and the loop ends at the
// tick due at 120 ms without drawing a fourth.
TEST_F(PlatformTest, AQuitRequestEndsTheLoopAtTheNextTick) {
    Open();
    app.quitAfterFrames = 3;
    platform.RunMessageLoop();
    EXPECT_EQ(FramesRun(), 3);
    EXPECT_EQ(host.GetTicks(), 120u);
    EXPECT_EQ(platform.exitCode, 0);
}

// Up to the quit at 1000 ms there is room for 33 frames, the last at 990 ms, so the next is due at
// 1020 ms. Exact multiples of 30 show that the waits add no drift.
TEST_F(PlatformTest, TheLoopSleepsUntilTheNextFrameIsDue) {
    Open();
    host.At(1000);
    host.Send(HostEventType::Quit);
    platform.RunMessageLoop();
    ASSERT_EQ(host.Frames().size(), 33u);
    for (size_t i = 0; i < host.Frames().size(); ++i)
        EXPECT_EQ(host.Frames()[i].time, 30u * (i + 1)) << i;
    EXPECT_EQ(platform.NextTickDue(), 1020u);
}

// On a 240x320 screen the four corners fall in the four coloured quarters, so a mirrored or turned
// picture would fail. Pixels are 16 bits with 5 red, 6 green and 5 blue: the yellow dot is red
// 0xF800 plus green 0x07E0, 0xFFE0.
TEST_F(PlatformTest, PresentsTheBackBufferAsDrawn) {
    Open();
    Tick(30);
    ASSERT_EQ(host.Frames().size(), 1u);
    const auto& frame = host.Frames()[0];
    ASSERT_EQ(frame.width, 240);
    ASSERT_EQ(frame.height, 320);
    EXPECT_EQ(frame.Pixel(0, 0), 0xF800);
    EXPECT_EQ(frame.Pixel(10, 10), 0xFFE0);
    EXPECT_EQ(frame.Pixel(239, 0), 0x07E0);
    EXPECT_EQ(frame.Pixel(0, 319), 0x001F);
    EXPECT_EQ(frame.Pixel(239, 319), 0xFFFF);
    EXPECT_TRUE(host.WriteFramePng(frame, TempPath(".png").c_str()));
    std::filesystem::remove(TempPath(".png"));
}

TEST_F(PlatformTest, TheFrameRateIsMeasuredOver100FramesAndDrawnTopLeft) {
    Open();
    CFontHost fontHost(app);
    CBitmapFont font(&fontHost);
    ASSERT_TRUE(font.Load(DV_FONT_DIR "/font_small.jpg"));
    app.defaultFont = &font;
    app.showFps = true;
    // Draw paints the same picture each time and frame 0 carries no text, so any pixel that
    // differs from frame 0 in this corner belongs to the frame rate.
    const auto inkedNearTopLeft = [this](size_t index) {
        int32_t inked = 0;
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 100; ++x)
                inked += host.Frames()[index].Pixel(x, y) != host.Frames()[0].Pixel(x, y);
        return inked;
    };
    for (int i = 0; i < 99; ++i)
        Tick(30);
    EXPECT_TRUE(platform.fpsText.IsEmpty());
    EXPECT_EQ(inkedNearTopLeft(98), 0);
    Tick(30);
    // 100 frames over the 2970 ms since the first: 8/256 frames a millisecond, 31 a second.
    EXPECT_STREQ(platform.fpsText.CStr(), "31.00 fps");
    EXPECT_GT(inkedNearTopLeft(99), 40);
    // The font is a local object and goes before the application does.
    app.defaultFont = nullptr;
}

// With no time passed the rate would be a division by zero. The expected text is that of 100
// frames in 1 ms, which is 100000 a second.
TEST_F(PlatformTest, AFrameRateOverAClockThatStoodStillStaysFinite) {
    Open();
    app.showFps = true;
    app.frameLimiter = false;
    for (int i = 0; i < 100; ++i)
        Tick(0);
    EXPECT_STREQ(platform.fpsText.CStr(), "100000.00 fps");
}

TEST_F(PlatformTest, BordersAreShownBesideTheBackBuffer) {
    // Set before Open, because the border surfaces are coloured during the application's startup.
    app.borderWidthResult = 20;
    Open();
    Tick(30);
    ASSERT_EQ(host.Frames().size(), 1u);
    const auto& frame = host.Frames()[0];
    ASSERT_EQ(frame.width, 240);
    EXPECT_EQ(frame.Pixel(0, 0), 0xF800) << "left border";
    EXPECT_EQ(frame.Pixel(19, 319), 0xF800);
    // The borders take 20 columns on each side of the 240, so the back buffer's yellow pixel at x
    // 10 shows at 30, and the right border begins at 220.
    EXPECT_EQ(frame.Pixel(30, 10), 0xFFE0) << "back buffer at the border's offset";
    EXPECT_EQ(frame.Pixel(220, 0), 0x001F) << "right border";
    EXPECT_EQ(frame.Pixel(239, 319), 0x001F);
}

// A failed allocation, the platform's own method and the free function all end at the same host,
// in the order of the calls. Afterwards the timer has to be running again.
TEST_F(PlatformTest, FailuresAndMessagesShowAsMessageBoxesWhileTheTimerWaits) {
    Open();
    EXPECT_EQ(MemAlloc(-1), nullptr);
    platform.ShowMessageBox("Caption", "Text");
    PresentMessageBox("Game caption", "Game text");
    ASSERT_EQ(host.MessageBoxes().size(), 3u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Malloc failed: -1 bytes");
    EXPECT_EQ(host.MessageBoxes()[1].caption, "Caption");
    EXPECT_EQ(host.MessageBoxes()[2].caption, "Game caption");
    EXPECT_EQ(host.MessageBoxes()[2].text, "Game text");
    EXPECT_TRUE(platform.timerRunning);
}

// The folder was given with forward slashes in the fixture and comes back with backslashes; the
// space in it is kept.
TEST_F(PlatformTest, TheSaveFolderSettingAnswersTheApplicationsRegistryQuery) {
    Open();
    CHeapString folder;
    app.GetRegistryDirectory(folder, "SOFTWARE\\Apps\\Dustvale", "SaveDir");
    EXPECT_STREQ(folder.CStr(), "\\tmp\\dustvale saves\\");
}

TEST_F(PlatformTest, ArrowKeysFollowTheApplicationsOrientation) {
    Open();
    struct Case {
        int32_t orientation, code, rotated;
    };
    // Orientation 1 moves each arrow one code up and orientation 2 one code down, wrapping within
    // 37 to 40: 40 becomes 37 and 37 becomes 40. Other codes pass unchanged, even 36, which lies
    // right beside the range.
    const Case cases[] = {{0, 37, 37}, {0, 40, 40}, {1, 37, 38}, {1, 38, 39}, {1, 39, 40}, {1, 40, 37},
                          {2, 37, 40}, {2, 38, 37}, {2, 39, 38}, {2, 40, 39}, {1, 13, 13}, {2, 36, 36}};
    for (const Case& c : cases) {
        app.orientation = c.orientation;
        EXPECT_EQ(platform.RotateArrowKey(c.code), c.rotated) << c.orientation << " " << c.code;
    }
}

}  // namespace
