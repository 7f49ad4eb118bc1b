#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/platform/Host.h"
#include "engine/platform/host/DesktopInput.h"

// The desktop host: one SDL window that shows the logical screen at a whole multiple, nearest-neighbour,
// with the keyboard and mouse standing in for the handheld's keys and stylus.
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

private:
    void Translate(const SDL_Event& event);
    void TranslateKeyDown(const SDL_KeyboardEvent& key);
    void TranslateWindowEvent(const SDL_WindowEvent& window);
    void ToggleFullScreen();
    bool ReportVideoFailure();
    void Redraw();
    bool TakePending(HostEvent& event);
    // Copies the frame when it differs from the one on show; answers whether it did.
    bool KeepIfChanged(const HostFrame& frame);

    bool videoReady = false;
    // SDL found no display, only drivers that show nothing.
    bool noDisplay = false;
    uint32_t postedEventType = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    CDesktopInput input;
    CDynArray<HostEvent> pending{8};
    int32_t pendingRead = 0;
    uint16_t* shownFrame = nullptr;
    bool shownValid = false;
};
