#include "engine/platform/SleepDetector.h"

#include <chrono>

CSleepDetector::CSleepDetector(CHost& eventHost, uint32_t waitMilliseconds)
    : host(eventHost), waitTime(waitMilliseconds) {}

CSleepDetector::~CSleepDetector() { Stop(); }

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
    std::unique_lock<std::mutex> guard(stopLock);
    // Each wait is timed from the end of the one before, so no moment of the clock goes unwatched.
    uint32_t before = host.GetTicks();
    watching = true;
    stopSignal.notify_all();
    while (!stopSignal.wait_for(guard, std::chrono::milliseconds(waitTime), [this] { return stopRequested; })) {
        const uint32_t after = host.GetTicks();
        if (after - before >= SleptAfter) host.PostEvent(HostEvent{HostEventType::Slept});
        before = after;
    }
}
