/*
 * Drives the application from the host's events and clock. Run builds the application, Open
 * installs the process-wide hooks, takes the instance lock, opens the window and starts the
 * display, and the message loop then passes each event to WindowProc or, when a wait ends without
 * one, calls OnFrameTimer. A frame that is due runs the application and shows its back buffer,
 * either directly or set between its borders in screenFrame. Sleep and wake-up work through state
 * that both paths consult: suspended, paintFlag and the countdowns. The application is deleted
 * before Close removes the hooks.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/HandheldKey.h"
#include "engine/core/Memory.h"
#include "engine/core/SoundInterface.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"

namespace {

constexpr const char* SaveFolderValue = "SaveDir";
// About 24.8 days in milliseconds, the furthest a signed 32-bit difference of two tick counts can
// reach ahead.
constexpr uint32_t NoTickDue = 0x7FFFFFFFu;

// Key codes of the handheld that the platform itself handles or leaves alone.
constexpr int32_t VkSpace = 32;
constexpr int32_t VkApostrophe = 39;
constexpr int32_t ActionKeyIndex = 5;
constexpr int32_t MaxVolume = 100;
// The application's quit code of its own exit button, a quit the player asked for.
constexpr int32_t QuitCodeExitButton = 2;

constexpr int32_t IgnoredOnDown[] = {16, 33, 34, 92, 131, 132, 134};
// Home and the volume keys are missing from the list for presses because OnKeyDown acts on them;
// their releases must be dropped here, or the application would get a release without its press.
constexpr int32_t IgnoredOnUp[] = {16,  33,  34, kKeyCodeHome, 92, kKeyCodeVolumeUp, kKeyCodeVolumeDown,
                                   131, 132, 134};
// Keys of the handheld's own shell; they were left to the system.
constexpr int32_t SystemKeys[] = {kKeyCodeTalk, kKeyCodeEnd, kKeyCodePower, 196, 197};

// The platform is process-wide, as the handheld's window was; the engine's plain hooks reach it here.
CPlatform* g_platform = nullptr;
const CHostSettings* g_settings = nullptr;

template <size_t N>
bool IsOneOf(int32_t code, const int32_t (&codes)[N]) {
    for (int32_t listed : codes) {
        if (listed == code) return true;
    }
    return false;
}

bool IsTextCharacter(int32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == kKeyCodeBackspace || c == VkSpace ||
           c == VkApostrophe;
}

void ShowErrorText(const char* text) {
    if (g_platform != nullptr) g_platform->ShowMessage(text);
}

// Answers for the save folder alone, whatever the key path. An empty folder counts as a value that
// is not there.
bool ReadSetting(const char* /*keyPath*/, const char* valueName, CHeapString& value) {
    if (g_settings == nullptr || valueName == nullptr || std::strcmp(valueName, SaveFolderValue) != 0)
        return false;
    value = g_settings->saveFolder;
    return !value.IsEmpty();
}

void ShowCaptionedBox(const char* caption, const char* text) {
    if (g_platform != nullptr) g_platform->ShowMessageBox(caption, text);
}

void PresentBorders(CApplication& /*app*/) {
    if (g_platform != nullptr) g_platform->PresentBorderSurfaces();
}

// Copies a whole surface or nothing: one that would stick out of the frame on any side is skipped,
// not clipped. Sizes and positions are in pixels, and the rows of both buffers follow each other
// without padding.
void CopySurface(const CSurface* surface, uint16_t* frame, int32_t frameWidth, int32_t frameHeight,
                 int32_t left, int32_t top) {
    if (surface == nullptr || surface->GetPixels16() == nullptr) return;
    const int32_t width = surface->GetBufferWidth();
    const int32_t rows = surface->GetBufferHeight();
    if (left < 0 || top < 0 || left + width > frameWidth || top + rows > frameHeight) return;
    for (int32_t row = 0; row < rows; ++row) {
        std::memcpy(frame + (top + row) * frameWidth + left, surface->GetPixels16() + row * width,
                    static_cast<size_t>(width) * sizeof(uint16_t));
    }
}

}  // namespace

CPlatform::CPlatform(CHost& machine, const CHostSettings& hostSettings)
    : host(machine), settings(hostSettings), sleepDetector(machine) {}

CPlatform::~CPlatform() {
    Close();
    MemFree(screenFrame);
}

int32_t CPlatform::Run(ApplicationFactory factory) {
    CApplication* app = factory != nullptr ? factory() : nullptr;
    if (app == nullptr) return ExitFailure;
    if (Open(app)) {
        RunMessageLoop();
    } else {
        // Open may have failed with the window already open and the lock held; the Close below
        // undoes whatever part was reached.
        exitCode = ExitFailure;
    }
    StopPowerWatch();
    // The hooks are still set here, so an error reported while the application is being destroyed
    // can reach ShowMessage.
    delete app;
    application = nullptr;
    Close();
    return exitCode;
}

bool CPlatform::Open(CApplication* app) {
    application = app;
    if (settings.program.shopLink != nullptr) application->shopLink = settings.program.shopLink;
    g_platform = this;
    g_settings = &settings;
    // The hooks go in before the window and the display, so that messages and setting lookups
    // during the start-up already find this platform.
    SetErrorMessageSink(ShowErrorText);
    SetRegistryReader(ReadSetting);
    SetBorderPresenter(PresentBorders);
    SetMessageBoxPresenter(ShowCaptionedBox);
    if (!CreateMainWindow() || !InitDisplay()) return false;
    // Taken after the start-up, so that its length does not count towards the first frame.
    lastFrameTime = host.GetTicks();
    lastTickTime = lastFrameTime;
    StartPowerWatch();
    return true;
}

// Runs at the end of Run and again in the destructor. The second pass finds no open window and
// g_platform no longer pointing here, so it changes nothing more; a platform that does not own the
// hooks leaves them alone.
void CPlatform::Close() {
    StopPowerWatch();
    ShutdownDisplay();
    if (g_platform != this) return;
    SetBorderPresenter(nullptr);
    SetMessageBoxPresenter(nullptr);
    SetRegistryReader(nullptr);
    SetErrorMessageSink(nullptr);
    g_platform = nullptr;
    g_settings = nullptr;
}

bool CPlatform::CreateMainWindow() {
    // A second copy would fight the first over the save folder, so it ends before it has a window.
    if (!instanceLock.Acquire(settings.lockPath.CStr())) {
        CHeapString message;
        if (instanceLock.heldElsewhere) {
            message.Format("%s is already running.", settings.program.name);
        } else {
            message.Format("Cannot create the lock file %s", settings.lockPath.CStr());
        }
        host.ShowMessageBox(settings.program.name, message.CStr());
        return false;
    }
    windowOpen = host.OpenWindow(settings.program.name, settings.screenWidth, settings.screenHeight);
    return windowOpen;
}

bool CPlatform::InitDisplay() {
    application->owner = application;
    if (!application->LoadGlobalOptions()) return false;
    screenWidth = settings.screenWidth;
    screenHeight = settings.screenHeight;
    application->SetOrientationOption(0);
    // The width alone decides: 240x320 and 320x240 pass at once, while 480x640 and 640x480 need an
    // application that supports full resolution.
    if (screenWidth <= 320 || application->SupportsFullResolution()) {
        application->displayMode = 2;
    } else {
        // The handheld fell back to a small display that the game's device check refuses.
        application->displayMode = 1;
        screenWidth = UnsupportedWidth;
        screenHeight = UnsupportedHeight;
    }
    if (!application->Startup(screenWidth, screenHeight)) return false;
    // Read only after Startup, since the back buffer may be smaller than the screen when there are
    // borders; PresentBorderSurfaces places the second border by these sizes.
    const CSurface* backBuffer = application->backBuffer;
    bufferWidth = backBuffer != nullptr ? backBuffer->GetBufferWidth() : screenWidth;
    bufferHeight = backBuffer != nullptr ? backBuffer->GetBufferHeight() : screenHeight;
    StartFrameTimer();
    displayReady = true;
    return true;
}

void CPlatform::ShutdownDisplay() {
    displayReady = false;
    timerRunning = false;
    if (windowOpen) host.CloseWindow();
    windowOpen = false;
    instanceLock.Release();
}

void CPlatform::StartPowerWatch() {
    sleepDetector.Start(host.GetSleepClocks());
}

void CPlatform::StopPowerWatch() {
    sleepDetector.Stop();
}

void CPlatform::RunMessageLoop() {
    quitPosted = false;
    while (!quitPosted) {
        HostEvent event;
        if (host.WaitEvent(event, NextTickDue())) {
            WindowProc(event);
        } else {
            // Noted before the tick's work, so the next tick is due one millisecond after this one
            // began, however long the frame takes.
            lastTickTime = host.GetTicks();
            OnFrameTimer();
        }
    }
}

uint32_t CPlatform::NextTickDue() const {
    const uint32_t never = host.GetTicks() + NoTickDue;
    if (application == nullptr || !timerRunning || suspended) return never;
    // The window timer ticked every millisecond; between frames of a running limiter those ticks did
    // nothing, so the loop sleeps through them.
    const uint32_t nextTick = lastTickTime + 1;
    if (resumeCountdown > 0 || !application->frameLimiter || application->framePeriod <= 1) return nextTick;
    // With a last frame at 1000 and a period of 40 the loop waits until 1040. OnFrameTimer tests
    // the same two values, so a change to one must be made in the other.
    return lastFrameTime + static_cast<uint32_t>(application->framePeriod);
}

// Only leaves a mark: the loop ends once the current event or tick has returned, so the callers
// may still touch the application.
void CPlatform::PostQuit(int32_t code) {
    quitPosted = true;
    exitCode = code;
}

// For instance 1 stays 1, while 300 and -1 both become ExitFailure.
int32_t CPlatform::ExitStatusOf(int32_t quitCode) {
    if (quitCode == QuitCodeExitButton) return ExitQuit;
    // Any other code is the status itself (1: a failed start-up or screen switch), as far as a status
    // reaches.
    return quitCode >= 0 && quitCode <= 255 ? quitCode : ExitFailure;
}

void CPlatform::StartFrameTimer() {
    // A timer already running keeps its last tick time, so repeated calls do not put off the next
    // tick.
    if (!windowOpen || timerRunning) return;
    timerRunning = true;
    lastTickTime = host.GetTicks();
}

void CPlatform::StopFrameTimer() {
    timerRunning = false;
}

void CPlatform::QuitProgram() {
    StopFrameTimer();
    PostQuit(0);
}

void CPlatform::ShowMessage(const char* text) {
    ShowMessageBox("", text);
}

void CPlatform::ShowMessageBox(const char* caption, const char* text) {
    // No frame may run behind the box. Before the window is open, StartFrameTimer does nothing, so
    // an early error message cannot set the timer going.
    StopFrameTimer();
    host.ShowMessageBox(caption, text);
    StartFrameTimer();
}

// Treats the arrow codes from Left to Down as a ring. Orientation 1 moves one code forward, with
// Down wrapping to Left; orientation 2 moves one back, with Left wrapping to Down. Presses and
// releases both pass through here, so they agree as long as the orientation stays the same.
int32_t CPlatform::RotateArrowKey(int32_t code) const {
    const int32_t orientation = application != nullptr ? application->orientation : 0;
    if (code < kKeyCodeLeft || code > kKeyCodeDown || (orientation != 1 && orientation != 2)) return code;
    if (orientation == 1) return code == kKeyCodeDown ? kKeyCodeLeft : code + 1;
    return code == kKeyCodeLeft ? kKeyCodeDown : code - 1;
}

void CPlatform::WindowProc(const HostEvent& event) {
    // Power changes came from the watcher on the handheld, past the window, so they apply even asleep.
    if (event.type == HostEventType::Suspend) return OnSuspend();
    if (event.type == HostEventType::Resume) {
        // Waking only lets ticks through again; sound and redraw wait for the countdown that
        // OnSuspend has set.
        suspended = false;
        return;
    }
    // A closed window must end the program even then, or nothing would.
    if (event.type == HostEventType::Quit) return PostQuit(0);
    // Whatever else arrives during sleep is dropped, not kept for later.
    if (suspended || application == nullptr) return;
    switch (event.type) {
        case HostEventType::FocusGained:
            return OnFocus(true, event.code != 0);
        case HostEventType::FocusLost:
            return OnFocus(false, false);
        case HostEventType::Paint:
            // The flag is set between a wake-up and the player's first key or tap, when
            // PresentFrame posts this event instead of showing the frame itself.
            if (paintFlag) ShowBackBuffer();
            return;
        case HostEventType::KeyDown:
            return OnKeyDown(event.code);
        case HostEventType::KeyUp:
            return OnKeyUp(event.code);
        case HostEventType::Char:
            return OnChar(event.code);
        case HostEventType::StylusMove:
            application->OnPointer(event.x, event.y, 3);
            return;
        case HostEventType::StylusDown:
            ClearPaintFlagWhenPossible();
            application->OnPointer(event.x, event.y, 1);
            return;
        case HostEventType::StylusUp:
            ClearPaintFlagWhenPossible();
            application->OnPointer(event.x, event.y, 2);
            return;
        case HostEventType::Slept:
            return OnSlept();
        default:
            return;
    }
}

void CPlatform::OnSuspend() {
    paintFlag = true;
    if (application != nullptr) SetSoundMute(true);
    suspended = true;
    // NextTickDue reports no tick while suspended, so the countdown starts to run only after the
    // resume.
    resumeCountdown = ResumeTicks;
}

void CPlatform::SetSoundMute(bool mute) {
    if (application->soundManager != nullptr) application->soundManager->SetMute(mute);
}

void CPlatform::OnSlept() {
    if (application->quitRequested) return;
    // The next frame step brings this to zero and pauses the application before that frame runs.
    pauseCountdown = 1;
    redrawCountdown = RedrawFrames;
    application->redrawAll = true;
}

void CPlatform::OnFocus(bool gained, bool actionKeyHeld) {
    // On the handheld the action key itself brought the program to the front, so every activation swallowed
    // its next press. A desktop window comes to the front by the mouse or the window manager's keys: only an
    // action key already held then was pressed for another window, and only that press is swallowed.
    if (actionKeyHeld) application->BlockKey(ActionKeyIndex);
    if (gained) {
        StartFrameTimer();
        application->redrawAll = true;
    } else {
        // The releases of keys held now will go to another window.
        application->ReleaseAllKeys();
        application->Pause();
        StopFrameTimer();
    }
}

void CPlatform::OnKeyDown(int32_t code) {
    // Comes ahead of the filters, so even an ignored key counts as the player's touch that ends
    // presenting through paint.
    ClearPaintFlagWhenPossible();
    if (IsOneOf(code, IgnoredOnDown) || IsOneOf(code, SystemKeys)) return;
    if (code == kKeyCodeHome) return QuitProgram();
    if (code == kKeyCodeVolumeUp) return StepVolumes(1);
    if (code == kKeyCodeVolumeDown) return StepVolumes(-1);
    const int32_t rotated = RotateArrowKey(code);
    application->lastKey = rotated;
    application->OnKey(application->TranslateKey(rotated), true);
}

void CPlatform::OnKeyUp(int32_t code) {
    ClearPaintFlagWhenPossible();
    if (IsOneOf(code, IgnoredOnUp) || IsOneOf(code, SystemKeys)) return;
    const int32_t rotated = RotateArrowKey(code);
    application->lastKey = rotated;
    application->OnKey(application->TranslateKey(rotated), false);
}

void CPlatform::OnChar(int32_t character) {
    ClearPaintFlagWhenPossible();
    if (character == kKeyCodeBack) {
        // The back key is offered to the application as a backspace first; the program quits only
        // when the application does not take it.
        if (!application->OnChar(kKeyCodeBackspace)) QuitProgram();
    } else if (IsTextCharacter(character)) {
        application->OnChar(character);
    }
}

// Each volume is clamped by itself, so the distance between them can shrink at the ends: with a
// step of 10, sound 95 and music 40 become 100 and 50, and one step down then gives 90 and 40.
void CPlatform::StepVolumes(int32_t direction) {
    const int32_t step = direction * application->GetVolumeStep();
    application->SetSoundVolume(std::clamp(application->GetSoundVolume() + step, 0, MaxVolume));
    application->SetMusicVolume(std::clamp(application->GetMusicVolume() + step, 0, MaxVolume));
}

void CPlatform::ClearPaintFlagWhenPossible() {
    // Input during the wake-up countdown does not count, so paintFlag outlasts it.
    if (!suspended && resumeCountdown <= 0) paintFlag = false;
}

void CPlatform::OnFrameTimer() {
    if (application == nullptr || suspended) return;
    if (resumeCountdown > 0) return ResumeCountdownStep();
    if (application->frameLimiter) {
        const uint32_t now = host.GetTicks();
        // The unsigned subtraction read as signed survives the wrap of the clock: from 0xFFFFFFF0
        // to 0x10 it gives 32.
        if (static_cast<int32_t>(now - lastFrameTime) < application->framePeriod) return;
        // Set to the present time, not moved on by one period, so a late frame is not followed by
        // a burst to catch up.
        lastFrameTime = now;
    }
    FrameCountdownSteps();
    if (application->quitRequested) {
        StopFrameTimer();
        PostQuit(ExitStatusOf(application->quitCode));
    } else if (timerRunning) {
        // The timer is tested above because a tick can also arrive with it stopped, when the far
        // deadline of NextTickDue runs out; then no frame may run.
        application->RunFrame();
        PresentFrame();
    }
}

void CPlatform::ResumeCountdownStep() {
    // Compares before it decrements: from 3 the first two ticks return early, and the third finds
    // 1, leaves 0 and carries on with the wake-up.
    if (resumeCountdown-- != 1) return;
    SetSoundMute(false);
    application->Pause();
    // The screen is redrawn now and once more when this many frames have passed.
    redrawCountdown = RedrawFrames;
    application->redrawAll = true;
}

void CPlatform::FrameCountdownSteps() {
    // Zero and -1 both mean idle; the step to zero fires once and parks the counter at -1.
    if (pauseCountdown > 0 && --pauseCountdown == 0) {
        pauseCountdown = -1;
        application->Pause();
    }
    if (redrawCountdown > 0 && --redrawCountdown == 0) {
        redrawCountdown = -1;
        application->redrawAll = true;
    }
}

void CPlatform::PresentFrame() {
    if (application->showFps) ShowFrameRate();
    // After a wake-up the frame is shown through the window's paint until the player touches something.
    if (paintFlag) {
        host.PostEvent(HostEvent{HostEventType::Paint});
        return;
    }
    ShowBackBuffer();
}

void CPlatform::ShowFrameRate() {
    const uint32_t now = host.GetTicks();
    if (!fpsCounting) {
        fpsStart = now;
        fpsCounting = true;
    }
    if (++fpsFrames >= FpsFrames) {
        // A clock that stood still over the frames would divide by zero.
        const int32_t elapsed = std::max<int32_t>(1, static_cast<int32_t>(now - fpsStart));
        // Frames per millisecond with 8 fraction bits, since 4096 / 16 is 256. As an example, 20
        // frames in 500 ms give 81920 / 8000 = 10, then 10000, and the shift by 8 leaves 39, shown
        // as 39.00. The integer division makes the figure move in steps of about 4.
        const int32_t perMillisecond = fpsFrames * 4096 / (elapsed * 16);
        const int32_t fps = perMillisecond * 1000;
        fpsText.Format("%2.2f fps", static_cast<double>(fps >> 8));
        fpsFrames = 0;
        fpsStart = now;
    }
    CBitmapFont* font = application->GetDefaultFont();
    if (font != nullptr && !fpsText.IsEmpty() && application->backBuffer != nullptr) {
        font->DrawText(application->backBuffer, 2, 2, fpsText.CStr(), 255, 255, 255, kEffectBorder, 255,
                       nullptr);
    }
}

void CPlatform::ShowBackBuffer() {
    const CSurface* backBuffer = application->backBuffer;
    if (backBuffer == nullptr || backBuffer->GetPixels16() == nullptr) return;
    if (application->borderWidth <= 0 && application->borderHeight <= 0) {
        // The pitch is in bytes, hence two for each RGB565 pixel. Without borders the back buffer
        // is handed over as it is, with no copy.
        host.Present(HostFrame{backBuffer->GetPixels16(), backBuffer->GetBufferWidth() * 2,
                               backBuffer->GetBufferWidth(), backBuffer->GetBufferHeight()});
        return;
    }
    if (!EnsureScreenFrame()) return;
    // Only the middle is overwritten; the borders that PresentBorderSurfaces put into screenFrame
    // remain from frame to frame.
    CopySurface(backBuffer, screenFrame, screenWidth, screenHeight, std::max(application->borderWidth, 0),
                std::max(application->borderHeight, 0));
    host.Present(HostFrame{screenFrame, screenWidth * 2, screenWidth, screenHeight});
}

// Only fills the borders into screenFrame; they reach the window with the next ShowBackBuffer.
// With a border width of 40 and a back buffer 240 wide, the second one starts at x = 280.
void CPlatform::PresentBorderSurfaces() {
    if (application == nullptr || (application->borderWidth <= 0 && application->borderHeight <= 0)) return;
    if (!EnsureScreenFrame()) return;
    const int32_t left = std::max(application->borderWidth, 0);
    const int32_t top = std::max(application->borderHeight, 0);
    // The first border lies left of (or above) the back buffer, the second right of (or below) it.
    const bool sideBorders = application->borderWidth > 0;
    CopySurface(application->borderSurfaces[0], screenFrame, screenWidth, screenHeight, 0, 0);
    CopySurface(application->borderSurfaces[1], screenFrame, screenWidth, screenHeight,
                sideBorders ? left + bufferWidth : 0, sideBorders ? 0 : top + bufferHeight);
}

// Allocates once, at the screen size of the first call, so screenWidth and screenHeight must not
// change afterwards. The buffer starts black and is kept until the destructor frees it. If the
// allocation fails, the caller skips its drawing and the next call tries again.
bool CPlatform::EnsureScreenFrame() {
    if (screenFrame == nullptr) {
        screenFrame = static_cast<uint16_t*>(MemAlloc(screenWidth * screenHeight * 2));
        if (screenFrame != nullptr)
            std::memset(screenFrame, 0, static_cast<size_t>(screenWidth * screenHeight) * 2);
    }
    return screenFrame != nullptr;
}
