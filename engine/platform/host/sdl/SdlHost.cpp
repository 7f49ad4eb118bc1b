/*
 * Connects SDL's event queue and window surface to the host interface. WaitEvent takes SDL events
 * one at a time, Translate turns each into any number of entries in the pending list, and
 * TakePending hands these out in order before SDL is asked again. In the other direction Present
 * compares a 16-bit frame with the kept copy, and DrawRows converts and enlarges the changed span
 * into the window's surface. Because the last frame is kept, Redraw can rebuild the window without
 * the game. The placement that PlaceScreen works out serves both drawing and the mapping of mouse
 * positions.
 */
#include "engine/platform/host/sdl/SdlHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/core/Memory.h"

#include "engine/platform/SleepDetector.h"
#include "engine/platform/host/WindowScale.h"
#include "engine/platform/host/sdl/SdlAudioDevice.h"

namespace {

// SDL's keycodes for printable keys are their character values, so 'a' arrives as 97 and goes
// through DesktopKeyOfChar. Keys without a character have values far above 127 and, unless listed
// here, end as None, as does the unknown key, 0.
DesktopKey DesktopKeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT:
            return DesktopKey::Left;
        case SDLK_RIGHT:
            return DesktopKey::Right;
        case SDLK_UP:
            return DesktopKey::Up;
        case SDLK_DOWN:
            return DesktopKey::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return DesktopKey::Enter;
        case SDLK_SPACE:
            return DesktopKey::Space;
        case SDLK_F1:
            return DesktopKey::F1;
        case SDLK_F2:
            return DesktopKey::F2;
        case SDLK_BACKSPACE:
            return DesktopKey::Backspace;
        case SDLK_ESCAPE:
            return DesktopKey::Escape;
        default:
            return sym > 0 && sym < 128 ? DesktopKeyOfChar(static_cast<char>(sym)) : DesktopKey::None;
    }
}

bool IsEnter(SDL_Keycode sym) {
    return sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
}

// A key held as the window comes to the front was pressed for the window the player came from.
bool ActionKeyHeld() {
    // The array belongs to SDL and is indexed by scancode, the physical key, so each keycode is
    // first looked up in the current layout. A key the layout lacks gives the unknown scancode and
    // is skipped.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    for (SDL_Keycode sym : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) {
        const SDL_Scancode scancode = SDL_GetScancodeFromKey(sym);
        if (scancode != SDL_SCANCODE_UNKNOWN && keys[scancode] != 0) return true;
    }
    return false;
}

// Without a display SDL falls back to drivers that show nothing, and the program would run unseen. They count
// only when asked for by name.
bool ShowsNothing(const char* driver) {
    if (driver == nullptr) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The variable can list several drivers, so the name is searched for within it: "x11,dummy"
    // counts as asking for dummy.
    return asked == nullptr || std::strstr(asked, driver) == nullptr;
}

}  // namespace

CSdlHost::CSdlHost() {
    // A full-screen window stays up when another window takes the focus, instead of being
    // minimized.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    videoReady = SDL_Init(SDL_INIT_VIDEO) == 0;
    // Under X the window's pixels are the server's shared memory; SDL would otherwise put a GPU renderer's
    // texture behind them, which under a software GL costs more than the game's whole frame. Drivers
    // without pixels of their own keep that texture.
    const char* driver = videoReady ? SDL_GetCurrentVideoDriver() : nullptr;
    // The hint has to be in place before the first SDL_GetWindowSurface, which OpenWindow reaches
    // through WindowPixels.
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (videoReady && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoReady = false;
        noDisplay = true;
    }
    // SDL answers all ones when it has no event number left; OpenWindow checks for that, since
    // PostEvent could not work without a number of its own.
    if (videoReady) postedEventType = SDL_RegisterEvents(1);
    SetAudioDeviceFactory(&CSdlAudioDevice::Create);
}

// The window has to go while SDL's video is still up, so CloseWindow comes before SDL_Quit.
CSdlHost::~CSdlHost() {
    SetAudioDeviceFactory(nullptr);
    CloseWindow();
    if (videoReady) SDL_Quit();
}

bool CSdlHost::OpenWindow(const char* title, int32_t width, int32_t height) {
    if (window != nullptr) return false;
    if (!videoReady || postedEventType == static_cast<uint32_t>(-1)) return ReportVideoFailure();
    // Preset to the requested size, so that the scale still has something to work from if SDL
    // cannot tell the usable area.
    SDL_Rect desktop{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const int32_t windowScale = LargestWholeScale(width, height, desktop.w, desktop.h);
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * windowScale,
                              height * windowScale, 0);
    if (window == nullptr) return ReportVideoFailure();
    screenWidth = width;
    screenHeight = height;
    shownFrame = static_cast<uint16_t*>(MemAlloc(width * height * 2));
    if (shownFrame == nullptr || WindowPixels() == nullptr) {
        // Noted before CloseWindow clears shownFrame. SDL's error text is printed only when the
        // frame memory was there; a failed MemAlloc is not SDL's error.
        const bool noPixels = shownFrame != nullptr;
        CloseWindow();
        return noPixels ? ReportVideoFailure() : false;
    }
    // The window starts black until the first frame.
    std::memset(shownFrame, 0, static_cast<size_t>(width * height) * 2);
    // Makes the first Present draw every row, even those that equal the black already kept.
    shownValid = false;
    SDL_StartTextInput();
    Redraw();
    return true;
}

// The answer is false in every case, so that OpenWindow can report and fail in one statement.
bool CSdlHost::ReportVideoFailure() {
    // The window is what would show a message box, so this goes to whoever started the program.
    if (noDisplay) {
        std::fputs(
            "Cannot open the window: no display was found (the program needs DISPLAY or WAYLAND_DISPLAY)\n",
            stderr);
    } else {
        std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
    }
    return false;
}

// Also clears up after an OpenWindow that failed halfway. The surface in placedOn belongs to the
// window and dies with it, so it is forgotten and not freed; a later window could otherwise be
// taken for one already placed.
void CSdlHost::CloseWindow() {
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    placedOn = nullptr;
    MemFree(shownFrame);
    shownFrame = nullptr;
    shownValid = false;
    MemFree(converted);
    converted = nullptr;
}

void CSdlHost::Present(const HostFrame& frame) {
    if (window == nullptr || frame.pixels == nullptr || frame.width != screenWidth ||
        frame.height != screenHeight)
        return;
    // Showing a frame costs far more than comparing it; a screen at rest repeats its frame, and a scrolling
    // one changes only some of its rows.
    int32_t first = 0;
    int32_t end = 0;
    // The frame is kept before the window's pixels are asked for, so when there are none just now,
    // a later Redraw still shows the newest frame.
    KeepChangedRows(frame, first, end);
    if (first >= end) return;
    SDL_Surface* pixels = WindowPixels();
    if (pixels == nullptr) return;
    if (pixels != placedOn) return Redraw();
    DrawRows(pixels, first, end);
    // In window pixels: with top 5 and scale 3, rows 10 and 11 (first 10, end 12) start at 35 and
    // are 6 high.
    const SDL_Rect rows{left, top + first * scale, screenWidth * scale, (end - first) * scale};
    SDL_UpdateWindowSurfaceRects(window, &rows, 1);
}

void CSdlHost::KeepChangedRows(const HostFrame& frame, int32_t& first, int32_t& end) {
    const size_t rowBytes = static_cast<size_t>(screenWidth) * sizeof(uint16_t);
    // With a valid copy the span starts out empty, first at the height and end at 0, and stays so
    // when no row differs. Without one it starts as the whole screen. Changes in rows 4 and 9 give
    // [4, 10), with the unchanged rows between them included.
    first = shownValid ? screenHeight : 0;
    end = shownValid ? 0 : screenHeight;
    const auto* row = reinterpret_cast<const uint8_t*>(frame.pixels);
    // The pitch counts bytes and may be larger than rowBytes; what lies beyond the visible pixels
    // is neither compared nor kept.
    for (int32_t y = 0; y < screenHeight; ++y, row += frame.pitch) {
        uint16_t* kept = shownFrame + static_cast<size_t>(y) * static_cast<size_t>(screenWidth);
        if (std::memcmp(kept, row, rowBytes) == 0) continue;
        std::memcpy(kept, row, rowBytes);
        first = std::min(first, y);
        end = y + 1;
    }
    shownValid = true;
}

SDL_Surface* CSdlHost::WindowPixels() {
    // A resized window has new pixels; until it is shown again they may be missing.
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    if (pixels == nullptr) return nullptr;
    // The address alone proves nothing, since a new surface may lie where the old one was; size
    // and format must match as well before the old placement is used again.
    const bool same = pixels == placedOn && pixels->w == placedWidth && pixels->h == placedHeight &&
                      pixels->format->format == placedFormat;
    if (!same && !PlaceScreen(pixels)) return nullptr;
    return pixels;
}

bool CSdlHost::PlaceScreen(SDL_Surface* pixels) {
    // Cleared first and set again only once the buffer exists, so a placement that fails is tried
    // anew at the next call of WindowPixels.
    placedOn = nullptr;
    const int32_t bytes = pixels->format->BytesPerPixel;
    // Scale, left and top are also what LogicalX and LogicalY use. A screen 240 wide at scale 3 in
    // a window 800 wide gets left = (800 - 720) / 2 = 40.
    scale = LargestWholeScale(screenWidth, screenHeight, pixels->w, pixels->h);
    // A window smaller than the screen (a window manager may do that) shows it cut at the right and bottom.
    left = std::max(0, (pixels->w - screenWidth * scale) / 2);
    top = std::max(0, (pixels->h - screenHeight * scale) / 2);
    if (screenWidth * scale > pixels->w || screenHeight * scale > pixels->h) return false;
    MemFree(converted);
    // This buffer holds the screen in the window's format but not yet enlarged: 240 pixels of 4
    // bytes make a pitch of 960.
    convertedPitch = screenWidth * bytes;
    converted = static_cast<uint8_t*>(MemAlloc(convertedPitch * screenHeight));
    if (converted == nullptr) return false;
    placedOn = pixels;
    placedWidth = pixels->w;
    placedHeight = pixels->h;
    placedFormat = pixels->format->format;
    return true;
}

// Needs a placement made by PlaceScreen and a span within the screen. Colours are converted at the
// original size and enlarged afterwards, so each logical pixel is converted once whatever the
// scale.
void CSdlHost::DrawRows(SDL_Surface* pixels, int32_t first, int32_t end) {
    const int32_t rows = end - first;
    // The offset into shownFrame counts 16-bit pixels, the one into converted counts bytes; both
    // pitches are in bytes.
    if (SDL_ConvertPixels(screenWidth, rows, SDL_PIXELFORMAT_RGB565, shownFrame + first * screenWidth,
                          screenWidth * 2, placedFormat, converted + first * convertedPitch,
                          convertedPitch) != 0)
        return;
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
    const int32_t bytes = pixels->format->BytesPerPixel;
    auto* target =
        static_cast<uint8_t*>(pixels->pixels) + (top + first * scale) * pixels->pitch + left * bytes;
    ScaleUpRows(converted + first * convertedPitch, convertedPitch, screenWidth, rows, bytes, scale, target,
                pixels->pitch);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
}

void CSdlHost::Redraw() {
    SDL_Surface* pixels = WindowPixels();
    if (pixels == nullptr) return;
    // Blackens the bars around the screen, which DrawRows never touches, so nothing of an earlier
    // placement stays visible there.
    SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0, 0, 0));
    DrawRows(pixels, 0, screenHeight);
    SDL_UpdateWindowSurface(window);
}

// Null strings are shown as empty ones. Caption "A" and text "B" give the line "A: B"; without a
// caption only "B" is written.
void CSdlHost::ShowMessageBox(const char* caption, const char* text) {
    const char* shownCaption = caption != nullptr ? caption : "";
    const char* shownText = text != nullptr ? text : "";
    // Written first, so that the line is there even while the box waits, or when no box can be shown.
    std::fprintf(stderr, "%s%s%s\n", shownCaption, shownCaption[0] != '\0' ? ": " : "", shownText);
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, shownCaption, shownText, window);
}

// The deadline is in the milliseconds of SDL_GetTicks. An SDL event may translate into nothing,
// hence the loop.
bool CSdlHost::WaitEvent(HostEvent& event, uint32_t deadline) {
    for (;;) {
        if (TakePending(event)) return true;
        const uint32_t now = SDL_GetTicks();
        // The signed difference survives the wrap of the counter: deadline 5 at time 0xFFFFFFFB
        // still leaves 10 ms. Once the deadline has passed SDL is only polled, so events already
        // waiting are still delivered.
        const int32_t wait = static_cast<int32_t>(deadline - now);
        SDL_Event sdlEvent;
        const bool got =
            wait > 0 ? SDL_WaitEventTimeout(&sdlEvent, wait) != 0 : SDL_PollEvent(&sdlEvent) != 0;
        if (got) {
            Translate(sdlEvent);
        } else if (static_cast<int32_t>(deadline - SDL_GetTicks()) <= 0) {
            return false;
        }
    }
}

bool CSdlHost::TakePending(HostEvent& event) {
    // The list is emptied only when all of it has been read, so pendingRead stays right while
    // entries are left.
    if (pendingRead >= pending.count) {
        pending.count = 0;
        pendingRead = 0;
        return false;
    }
    event = pending[pendingRead++];
    return true;
}

// Type and code travel inside the SDL event itself, the code as a pointer-sized number, so there
// is nothing to free. Translate unpacks them again, and a WaitEvent that is sleeping wakes up.
void CSdlHost::PostEvent(const HostEvent& event) {
    SDL_Event sdlEvent{};
    sdlEvent.type = postedEventType;
    sdlEvent.user.code = static_cast<int32_t>(event.type);
    sdlEvent.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(event.code));
    SDL_PushEvent(&sdlEvent);
}

const SleepClocks* CSdlHost::GetSleepClocks() {
    return &CSleepDetector::kSystemClocks;
}

void CSdlHost::Translate(const SDL_Event& event) {
    // The number is given out at run time, so it cannot be a case of the switch below.
    if (event.type == postedEventType) {
        pending.Add(HostEvent{static_cast<HostEventType>(event.user.code),
                              static_cast<int32_t>(reinterpret_cast<intptr_t>(event.user.data1))});
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            pending.Add(HostEvent{HostEventType::Quit});
            break;
        case SDL_KEYDOWN:
            TranslateKeyDown(event.key);
            break;
        case SDL_KEYUP:
            // Press and release both name the key by its scancode, which stays the same if the
            // layout or Shift changes in between.
            input.ReleaseKey(event.key.keysym.scancode, pending);
            break;
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text, pending);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.MouseDown(LogicalX(event.button.x), LogicalY(event.button.y), pending);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.MouseUp(LogicalX(event.button.x), LogicalY(event.button.y), pending);
            break;
        case SDL_MOUSEMOTION:
            input.MouseMove(LogicalX(event.motion.x), LogicalY(event.motion.y), pending);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pending.Add(HostEvent{HostEventType::Suspend});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pending.Add(HostEvent{HostEventType::Resume});
            break;
        default:
            break;
    }
}

void CSdlHost::TranslateKeyDown(const SDL_KeyboardEvent& key) {
    // Alt+Enter is used up here and never reaches the game. Its repeats are swallowed too, or
    // holding the keys would flip the window back and forth.
    if (IsEnter(key.keysym.sym) && (key.keysym.mod & KMOD_ALT) != 0) {
        if (key.repeat == 0) ToggleFullScreen();
        return;
    }
    if (key.repeat != 0) return input.RepeatKey();
    input.PressKey(key.keysym.scancode, DesktopKeyOf(key.keysym.sym), (key.keysym.mod & KMOD_SHIFT) != 0,
                   pending);
}

void CSdlHost::TranslateWindowEvent(const SDL_WindowEvent& windowEvent) {
    switch (windowEvent.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            pending.Add(HostEvent{HostEventType::FocusGained, ActionKeyHeld() ? 1 : 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            pending.Add(HostEvent{HostEventType::FocusLost});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Draws from the kept frame, so the window is right again even if the game sends
            // nothing new. The event may still be queued when the window has already been closed.
            if (window != nullptr) Redraw();
            break;
        default:
            break;
    }
}

void CSdlHost::ToggleFullScreen() {
    // The desktop mode leaves the display's resolution alone and only resizes the window; the size
    // event that follows leads to Redraw.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
