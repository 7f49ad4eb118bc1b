#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/platform/Host.h"
#include "engine/platform/HostSettings.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/SleepDetector.h"

class CApplication;

// Makes the program's one application object; null when it cannot be made. The executable supplies it.
using ApplicationFactory = CApplication* (*)();

// The engine's side of the operating system: the entry, the window's message table, the frame tick with
// its countdowns and limiter, the present and the power watch. There is one per process; it talks to the
// machine only through its host.
class CPlatform {
public:
    static constexpr int32_t ResumeTicks = 500;
    static constexpr int32_t RedrawFrames = 30;
    static constexpr int32_t UnsupportedWidth = 176;
    static constexpr int32_t UnsupportedHeight = 220;
    // The frame rate is measured over this many frames.
    static constexpr int32_t FpsFrames = 100;
    // Exit statuses: 0 only for a quit the player asked for (a key, the exit button, closing the window).
    static constexpr int32_t ExitQuit = 0;
    static constexpr int32_t ExitFailure = 1;

    CPlatform(CHost& machine, const CHostSettings& hostSettings);
    CPlatform(const CPlatform&) = delete;
    CPlatform& operator=(const CPlatform&) = delete;
    ~CPlatform();

    // The whole program: the application from the factory, window, display, message loop, shut-down.
    // Answers the exit status: ExitFailure when the application, the window or the start-up failed.
    int32_t Run(ApplicationFactory factory);

    // The steps of Run. Open takes the application without owning it and answers whether the display
    // and the application started; Close undoes what Open did.
    bool Open(CApplication* app);
    void RunMessageLoop();
    void Close();

    void WindowProc(const HostEvent& event);
    void OnFrameTimer();
    void PresentFrame();
    // Shows the border surfaces beside the back buffer; only when a border is positive.
    void PresentBorderSurfaces();
    void StartFrameTimer();
    void StopFrameTimer();
    void QuitProgram();
    // With the frame timer stopped while the box is up.
    void ShowMessage(const char* text);
    void ShowMessageBox(const char* caption, const char* text);
    int32_t RotateArrowKey(int32_t code) const;
    // The process's exit status for an application's quit code.
    static int32_t ExitStatusOf(int32_t quitCode);
    // When the next timer tick is due; far in the future when no tick would do anything.
    uint32_t NextTickDue() const;
    // Only a host with clocks that tell a sleep apart has the sleep watched.
    bool WatchesSleep() const { return sleepDetector.IsWatching(); }

    CApplication* application = nullptr;
    bool timerRunning = false;
    bool displayReady = false;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t bufferWidth = 0;
    int32_t bufferHeight = 0;
    bool suspended = false;
    int32_t resumeCountdown = 0;
    bool paintFlag = false;
    int32_t redrawCountdown = -1;
    int32_t pauseCountdown = -1;
    uint32_t lastFrameTime = 0;
    uint32_t lastTickTime = 0;
    uint32_t fpsStart = 0;
    int32_t fpsFrames = 0;
    bool fpsCounting = false;
    CHeapString fpsText;
    bool quitPosted = false;
    int32_t exitCode = 0;

private:
    bool CreateMainWindow();
    bool InitDisplay();
    void ShutdownDisplay();
    void StartPowerWatch();
    void StopPowerWatch();
    void OnKeyDown(int32_t code);
    void OnKeyUp(int32_t code);
    void OnChar(int32_t character);
    void OnFocus(bool gained, bool actionKeyHeld);
    void OnSuspend();
    void SetSoundMute(bool mute);
    void OnSlept();
    void StepVolumes(int32_t direction);
    void ClearPaintFlagWhenPossible();
    void ResumeCountdownStep();
    void FrameCountdownSteps();
    void PostQuit(int32_t code);
    void ShowFrameRate();
    void ShowBackBuffer();
    bool EnsureScreenFrame();

    CHost& host;
    const CHostSettings& settings;
    bool windowOpen = false;
    CInstanceLock instanceLock;
    CSleepDetector sleepDetector;
    // The whole screen, composed of the back buffer and the border surfaces, when a border is positive.
    uint16_t* screenFrame = nullptr;
};
