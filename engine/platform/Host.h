#pragma once

#include <cstdint>

#include "engine/platform/HostEvent.h"
#include "engine/platform/HostFrame.h"

// The two clocks, in milliseconds, by which a sleep of the machine shows: the one since boot runs on while
// the machine is suspended, the awake one stands still then. Both may be read from any thread.
struct SleepClocks {
    uint32_t (*sinceBoot)();
    uint32_t (*awake)();
};

// What the operating system does for the platform layer: one window that shows RGB565 frames, a
// millisecond clock, a queue of input events and message boxes. GetTicks and PostEvent may be called
// from any thread; everything else belongs to the main thread.
class CHost {
public:
    CHost() = default;
    CHost(const CHost&) = delete;
    CHost& operator=(const CHost&) = delete;
    virtual ~CHost() = default;

    // The window shows a logical screen of width x height pixels.
    virtual bool OpenWindow(const char* title, int32_t width, int32_t height) = 0;
    virtual void CloseWindow() = 0;
    virtual void Present(const HostFrame& frame) = 0;
    // Shows the message and writes it as one line to standard error, for a start from a terminal or a
    // desktop that cannot show the box.
    virtual void ShowMessageBox(const char* caption, const char* text) = 0;

    virtual uint32_t GetTicks() = 0;
    // The next event, waiting for one until the clock reaches deadline; false when none came by then.
    virtual bool WaitEvent(HostEvent& event, uint32_t deadline) = 0;
    virtual void PostEvent(const HostEvent& event) = 0;
    // The clocks by which the platform watches for the machine's sleep; null for a host that cannot sleep
    // (the headless one: its time is virtual, and no real clock may change what it runs).
    virtual const SleepClocks* GetSleepClocks() { return nullptr; }
};
