#include "engine/platform/SleepDetector.h"

#include <time.h>

#include <chrono>

namespace {

uint32_t Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

}  // namespace

uint32_t CSleepDetector::BootClock() {
    return Milliseconds(CLOCK_BOOTTIME);
}

uint32_t CSleepDetector::AwakeClock() {
    return Milliseconds(CLOCK_MONOTONIC);
}

const SleepClocks CSleepDetector::kSystemClocks = {BootClock, AwakeClock};

CSleepDetector::CSleepDetector(CHost& eventHost, uint32_t waitMilliseconds)
    : host(eventHost), waitTime(waitMilliseconds) {}

CSleepDetector::~CSleepDetector() {
    Stop();
}

void CSleepDetector::Mark(const SleepClocks& clocks) {
    bootBefore = clocks.sinceBoot();
    awakeBefore = clocks.awake();
}

// Both spans are taken modulo 2^32, so a clock that wraps between readings still counts the time it took.
// Each clock is read to the millisecond on its own, so the gap of a wide-awake machine may be off by one.
bool CSleepDetector::SleptSinceMark(const SleepClocks& clocks) {
    const uint32_t bootNow = clocks.sinceBoot();
    const uint32_t awakeNow = clocks.awake();
    const auto asleep = static_cast<int32_t>((bootNow - bootBefore) - (awakeNow - awakeBefore));
    bootBefore = bootNow;
    awakeBefore = awakeNow;
    return asleep >= static_cast<int32_t>(SleptFor);
}

void CSleepDetector::Start(const SleepClocks* clocks) {
    if (thread.joinable() || clocks == nullptr || clocks->sinceBoot == nullptr || clocks->awake == nullptr)
        return;
    std::unique_lock<std::mutex> guard(stopLock);
    watched = clocks;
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
    // Each wait is measured from the end of the one before, so no moment of the clocks goes unwatched. The
    // clocks are read and the event posted without the stop lock, so Start and Stop never wait on either.
    Mark(*watched);
    std::unique_lock<std::mutex> guard(stopLock);
    watching = true;
    stopSignal.notify_all();
    while (
        !stopSignal.wait_for(guard, std::chrono::milliseconds(waitTime), [this] { return stopRequested; })) {
        guard.unlock();
        if (SleptSinceMark(*watched)) host.PostEvent(HostEvent{HostEventType::Slept});
        guard.lock();
    }
}
