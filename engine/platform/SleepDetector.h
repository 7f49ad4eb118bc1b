#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/platform/Host.h"

// Notices that the machine slept. A wait that took far longer than asked is no proof of it: a busy machine
// or a slow build runs late as well. What tells them apart is the pair of clocks: the one since boot runs on
// while the machine is suspended, the awake one does not, so the gap that opens between them over a wait is
// the time the machine spent asleep. The thread only posts a Slept event; the main thread decides what that
// does to the game.
class CSleepDetector {
public:
    static constexpr uint32_t DefaultWait = 500;
    // Asleep for this long in one wait: the overrun that, on the handheld, only a sleep could cause.
    static constexpr uint32_t SleptFor = 250;

    // The machine's clocks in milliseconds: since boot, counting suspended time, and awake time only.
    static uint32_t BootClock();
    static uint32_t AwakeClock();
    static const SleepClocks kSystemClocks;

    CSleepDetector(CHost& eventHost, uint32_t waitMilliseconds = DefaultWait);
    CSleepDetector(const CSleepDetector&) = delete;
    CSleepDetector& operator=(const CSleepDetector&) = delete;
    ~CSleepDetector();

    // Watches by the clocks given (their owner keeps them), or by none: then nothing is started. Returns once
    // the thread has taken its first readings.
    void Start(const SleepClocks* clocks);
    // Signals the thread and waits for it to end.
    void Stop();
    bool IsWatching() const { return thread.joinable(); }

    // Takes the first readings of the clocks.
    void Mark(const SleepClocks& clocks);
    // Reads the clocks again: true when the machine slept at least SleptFor since the readings before.
    bool SleptSinceMark(const SleepClocks& clocks);

private:
    void Watch();

    CHost& host;
    uint32_t waitTime;
    const SleepClocks* watched = nullptr;
    uint32_t bootBefore = 0;
    uint32_t awakeBefore = 0;
    std::thread thread;
    std::mutex stopLock;
    std::condition_variable stopSignal;
    bool stopRequested = false;
    bool watching = false;
};
