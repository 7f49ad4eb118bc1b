#include "engine/platform/SleepDetector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/host/headless/HeadlessHost.h"

namespace {

// The detector's clock, read by its thread: each reading is one the test hands over. The thread asking for
// the next reading means it has finished with the one before, posting included, so the test knows exactly
// when to look without waiting any real time.
class ScriptedClock {
public:
    static uint32_t Read() { return instance->Take(); }

    ScriptedClock() { instance = this; }
    ~ScriptedClock() { instance = nullptr; }

    void Give(uint32_t reading) {
        std::lock_guard<std::mutex> guard(lock);
        readings.push_back(reading);
        changed.notify_all();
    }
    // Returns once the thread has taken every reading given and asked for another.
    void WaitUntilAsked() {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [this] { return readings.empty() && waiting; });
    }
    // From now on every reading repeats the last one, so the thread can be stopped.
    void Release() {
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }

private:
    uint32_t Take() {
        std::unique_lock<std::mutex> guard(lock);
        waiting = true;
        changed.notify_all();
        changed.wait(guard, [this] { return !readings.empty() || released; });
        waiting = false;
        if (!readings.empty()) {
            last = readings.front();
            readings.pop_front();
        }
        return last;
    }

    static inline ScriptedClock* instance = nullptr;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<uint32_t> readings;
    uint32_t last = 0;
    bool waiting = false;
    bool released = false;
};

int32_t TakeSlept(CHeadlessHost& host) {
    int32_t slept = 0;
    HostEvent event;
    while (host.WaitEvent(event, host.GetTicks())) {
        if (event.type == HostEventType::Slept) ++slept;
    }
    return slept;
}

// The host's clock races ahead between readings throughout: the detector goes by its own clock only.
TEST(SleepDetectorTest, AWaitOf750MillisecondsOrMoreMeansTheMachineSlept) {
    CHeadlessHost host;
    ScriptedClock clock;
    CSleepDetector detector(host, 1, ScriptedClock::Read);
    clock.Give(1000);
    detector.Start();
    struct Step {
        uint32_t reading;
        int32_t slept;
    };
    // A reading that wraps the 32-bit clock still counts as the time it took.
    const Step steps[] = {{1749, 0},        {2499, 1},   {2499, 0},   {3499, 1},  {3500, 0},
                          {0xFFFFFF00u, 1}, {0x100u, 0}, {0x2F0u, 0}, {0x5F0u, 1}};
    for (const Step& step : steps) {
        host.AdvanceClock(10000);
        clock.Give(step.reading);
        clock.WaitUntilAsked();
        EXPECT_EQ(TakeSlept(host), step.slept) << "reading " << step.reading;
    }
    clock.Release();
    detector.Stop();
    EXPECT_EQ(TakeSlept(host), 0) << "the stop posts nothing";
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
