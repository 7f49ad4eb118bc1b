#include "engine/platform/SleepDetector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/host/headless/HeadlessHost.h"

namespace {

std::atomic<uint32_t> g_fakeClock{0};

uint32_t FakeClock() { return g_fakeClock.load(); }

bool TakeSlept(CHeadlessHost& host) {
    HostEvent event;
    while (host.WaitEvent(event, host.GetTicks())) {
        if (event.type == HostEventType::Slept) return true;
    }
    return false;
}

// The detector waits a few real milliseconds at a time while the test moves its clock on.
TEST(SleepDetectorTest, AWaitOf750MillisecondsOrMoreMeansTheMachineSlept) {
    CHeadlessHost host;
    CSleepDetector detector(host, 2, FakeClock);
    detector.Start();
    g_fakeClock += 750;
    bool slept = false;
    for (int i = 0; i < 5000 && !slept; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        slept = TakeSlept(host);
    }
    EXPECT_TRUE(slept);

    g_fakeClock += 749;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    detector.Stop();
    EXPECT_FALSE(TakeSlept(host));
}

TEST(SleepDetectorTest, TheHeadlessHostsRacingClockIsNoSleep) {
    CHeadlessHost host;
    CSleepDetector detector(host, 2);
    detector.Start();
    for (int i = 0; i < 20; ++i) {
        host.AdvanceClock(10000);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    detector.Stop();
    EXPECT_FALSE(TakeSlept(host));
}

TEST(SleepDetectorTest, TheBootClockRuns) {
    const uint32_t before = CSleepDetector::BootClock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(CSleepDetector::BootClock() - before, 20u);
}

TEST(SleepDetectorTest, StopEndsTheThreadPromptlyAndTwice) {
    CHeadlessHost host;
    CSleepDetector detector(host);
    detector.Start();
    detector.Stop();
    detector.Stop();
    HostEvent event;
    EXPECT_FALSE(host.WaitEvent(event, 0));
}

}  // namespace
