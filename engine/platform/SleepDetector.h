#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/platform/Host.h"

// Notices that the machine slept: a wait that took far longer than asked means the process was frozen.
// The thread only posts a Slept event; the main thread decides what that does to the game.
class CSleepDetector {
public:
    using Clock = uint32_t (*)();

    static constexpr uint32_t DefaultWait = 500;
    static constexpr uint32_t SleptAfter = 750;

    // Milliseconds of the machine's time since boot, including the time it spent asleep. The host's
    // clock will not do: it stands still while the machine sleeps, and a virtual one races ahead.
    static uint32_t BootClock();

    explicit CSleepDetector(CHost& eventHost, uint32_t waitMilliseconds = DefaultWait,
                            Clock timeSource = BootClock);
    CSleepDetector(const CSleepDetector&) = delete;
    CSleepDetector& operator=(const CSleepDetector&) = delete;
    ~CSleepDetector();

    // Returns once the thread has taken its first reading of the clock.
    void Start();
    // Signals the thread and waits for it to end.
    void Stop();

private:
    void Watch();

    CHost& host;
    uint32_t waitTime;
    Clock clock;
    std::thread thread;
    std::mutex stopLock;
    std::condition_variable stopSignal;
    bool stopRequested = false;
    bool watching = false;
};
