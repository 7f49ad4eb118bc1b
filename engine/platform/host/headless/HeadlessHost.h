#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Host.h"
#include "engine/platform/host/DesktopInput.h"

// The host of tests and CI: no window, a virtual clock that jumps straight to the next thing due, input
// that a test scripts at virtual times, and the presented frames kept for reading (all of them, unless a
// long run asks to keep only the last few).
class CHeadlessHost : public CHost {
public:
    struct Frame {
        uint32_t time = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint16_t> pixels;

        uint16_t Pixel(int32_t px, int32_t py) const { return pixels[static_cast<size_t>(py * width + px)]; }
    };

    struct MessageBox {
        std::string caption;
        std::string text;
    };

    // A run that nothing ends is closed once the clock reaches this many virtual milliseconds.
    static constexpr uint32_t DefaultTimeLimit = 60u * 60u * 1000u;

    bool OpenWindow(const char* title, int32_t width, int32_t height) override;
    void CloseWindow() override;
    void Present(const HostFrame& frame) override;
    void ShowMessageBox(const char* caption, const char* text) override;
    uint32_t GetTicks() override { return clock.load(); }
    bool WaitEvent(HostEvent& event, uint32_t deadline) override;
    void PostEvent(const HostEvent& event) override;

    // Script: input given after At(t) arrives when the virtual clock reaches t.
    void At(uint32_t time) { scriptTime = time; }
    void PressKey(DesktopKey key, bool shifted = false);
    void ReleaseKey(DesktopKey key);
    void TapKey(DesktopKey key);
    void TypeText(const char* text);
    void MouseDown(int32_t px, int32_t py);
    void MouseMove(int32_t px, int32_t py);
    void MouseUp(int32_t px, int32_t py);
    void Send(HostEventType type, int32_t code = 0);
    void AdvanceClock(uint32_t milliseconds) { clock.fetch_add(milliseconds); }
    void SetTimeLimit(uint32_t time) { timeLimit = time; }
    // Keeps only the newest `count` frames (at least one); the default keeps every frame.
    void KeepLastFrames(size_t count) { keptFrames = count > 0 ? count : 1; }

    bool IsWindowOpen() const { return windowOpen; }
    const std::string& WindowTitle() const { return title; }
    int32_t WindowWidth() const { return windowWidth; }
    int32_t WindowHeight() const { return windowHeight; }
    const std::vector<Frame>& Frames() const { return frames; }
    size_t PresentedCount() const { return presented; }
    const std::vector<MessageBox>& MessageBoxes() const { return messageBoxes; }
    // RGB, 8 bits a channel; false when the file cannot be written.
    bool WriteFramePng(const Frame& frame, const char* path) const;

private:
    struct TimedEvent {
        uint32_t time;
        uint64_t order;
        HostEvent event;
    };

    void Queue(uint32_t time, const HostEvent& event);
    void QueueScripted(const CDynArray<HostEvent>& events);
    bool PopDue(HostEvent& event, uint32_t deadline);

    std::atomic<uint32_t> clock{0};
    std::mutex queueLock;
    std::vector<TimedEvent> queue;
    uint64_t nextOrder = 0;
    uint32_t scriptTime = 0;
    uint32_t timeLimit = DefaultTimeLimit;
    CDesktopInput input;
    bool windowOpen = false;
    std::string title;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    std::vector<Frame> frames;
    size_t keptFrames = SIZE_MAX;
    size_t presented = 0;
    std::vector<MessageBox> messageBoxes;
};
