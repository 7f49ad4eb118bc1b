#include "engine/platform/SleepDetector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/host/headless/HeadlessHost.h"

namespace {

bool TakeSlept(CHeadlessHost& host) {
    HostEvent event;
    while (host.WaitEvent(event, host.GetTicks())) {
        if (event.type == HostEventType::Slept) return true;
    }
    return false;
}

// The detector waits a few real milliseconds at a time while the test moves the virtual clock on.
TEST(SleepDetectorTest, AWaitOf750MillisecondsOrMoreMeansTheMachineSlept) {
    CHeadlessHost host;
    CSleepDetector detector(host, 2);
    detector.Start();
    host.AdvanceClock(750);
    bool slept = false;
    for (int i = 0; i < 5000 && !slept; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        slept = TakeSlept(host);
    }
    EXPECT_TRUE(slept);

    host.AdvanceClock(749);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    detector.Stop();
    EXPECT_FALSE(TakeSlept(host));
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
