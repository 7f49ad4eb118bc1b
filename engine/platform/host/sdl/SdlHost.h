#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/platform/Host.h"
#include "engine/platform/host/DesktopInput.h"

// The desktop host: one SDL window that shows the logical screen at a whole multiple, nearest-neighbour,
// with the keyboard and mouse standing in for the handheld's keys and stylus. Frames are enlarged here and
// go to the window's own pixels, not through a renderer: without a GPU that renderer costs far more than the
// game's whole frame.
class CSdlHost : public CHost {
public:
    CSdlHost();
    ~CSdlHost() override;

    bool OpenWindow(const char* title, int32_t width, int32_t height) override;
    void CloseWindow() override;
    void Present(const HostFrame& frame) override;
    void ShowMessageBox(const char* caption, const char* text) override;
    uint32_t GetTicks() override { return SDL_GetTicks(); }
    bool WaitEvent(HostEvent& event, uint32_t deadline) override;
    void PostEvent(const HostEvent& event) override;
    const SleepClocks* GetSleepClocks() override;

private:
    void Translate(const SDL_Event& event);
    void TranslateKeyDown(const SDL_KeyboardEvent& key);
    void TranslateWindowEvent(const SDL_WindowEvent& window);
    void ToggleFullScreen();
    bool ReportVideoFailure();
    // Shows the whole frame again, centred on a black window (after it was uncovered or resized).
    void Redraw();
    bool TakePending(HostEvent& event);
    // Copies the rows of the frame that differ from the ones on show; answers the span that did.
    void KeepChangedRows(const HostFrame& frame, int32_t& first, int32_t& end);
    // The window's pixels, placed anew when the window has new ones; null while there are none.
    SDL_Surface* WindowPixels();
    bool PlaceScreen(SDL_Surface* pixels);
    // Converts and enlarges rows [first, end) of the kept frame into the window's pixels.
    void DrawRows(SDL_Surface* pixels, int32_t first, int32_t end);
    // Window pixels to logical ones; points on the black around the screen lie outside it.
    int32_t LogicalX(int32_t windowX) const { return FloorDivide(windowX - left, scale); }
    int32_t LogicalY(int32_t windowY) const { return FloorDivide(windowY - top, scale); }
    static int32_t FloorDivide(int32_t value, int32_t divisor) {
        return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
    }

    bool videoReady = false;
    // SDL found no display, only drivers that show nothing.
    bool noDisplay = false;
    uint32_t postedEventType = 0;
    SDL_Window* window = nullptr;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    CDesktopInput input;
    CDynArray<HostEvent> pending{8};
    int32_t pendingRead = 0;
    uint16_t* shownFrame = nullptr;
    bool shownValid = false;
    // The window's pixels as last placed: the screen's scale and top left corner in them, and the kept
    // frame converted to their format.
    SDL_Surface* placedOn = nullptr;
    int32_t placedWidth = 0;
    int32_t placedHeight = 0;
    uint32_t placedFormat = 0;
    int32_t scale = 1;
    int32_t left = 0;
    int32_t top = 0;
    uint8_t* converted = nullptr;
    int32_t convertedPitch = 0;
};
