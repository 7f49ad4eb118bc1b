#include "engine/platform/SleepDetector.h"

#include <time.h>

#include <chrono>

uint32_t CSleepDetector::BootClock() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

CSleepDetector::CSleepDetector(CHost& eventHost, uint32_t waitMilliseconds, Clock timeSource)
    : host(eventHost), waitTime(waitMilliseconds), clock(timeSource) {}

CSleepDetector::~CSleepDetector() {
    Stop();
}

void CSleepDetector::Start() {
    if (thread.joinable()) return;
    std::unique_lock<std::mutex> guard(stopLock);
    stopRequested = false;
    watching = false;
    thread = std::thread(&CSleepDetector::Watch, this);
    stopSignal.wait(guard, [this] { return watching; });
}

void CSleepDetector::Stop() {
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(stopLock);
        stopRequested = true;
    }
    stopSignal.notify_all();
    thread.join();
}

void CSleepDetector::Watch() {
    // Each wait is timed from the end of the one before, so no moment of the clock goes unwatched. The clock
    // is read and the event posted without the stop lock, so Start and Stop never wait on either.
    uint32_t before = clock();
    std::unique_lock<std::mutex> guard(stopLock);
    watching = true;
    stopSignal.notify_all();
    while (
        !stopSignal.wait_for(guard, std::chrono::milliseconds(waitTime), [this] { return stopRequested; })) {
        guard.unlock();
        const uint32_t after = clock();
        if (after - before >= SleptAfter) host.PostEvent(HostEvent{HostEventType::Slept});
        before = after;
        guard.lock();
    }
}
