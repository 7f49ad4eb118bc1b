#include "engine/platform/SleepDetector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/platform/host/headless/HeadlessHost.h"

namespace {

// Clocks the test sets by hand: nothing here depends on how fast the machine runs.
struct FakeClocks {
    static uint32_t Boot() { return boot.load(); }
    static uint32_t Awake() { return awake.load(); }
    static inline std::atomic<uint32_t> boot{0};
    static inline std::atomic<uint32_t> awake{0};
};
constexpr SleepClocks kFakeClocks = {FakeClocks::Boot, FakeClocks::Awake};

TEST(SleepDetectorTest, OnlyTimeTheBootClockGainedOverTheAwakeClockIsSleep) {
    struct Case {
        const char* what;
        uint32_t bootFrom;
        uint32_t awakeFrom;
        uint32_t bootSpan;
        uint32_t awakeSpan;
        bool slept;
    };
    const Case cases[] = {
        {"a wait on time", 1000, 400, 500, 500, false},
        {"a wait 10 s late on a busy machine", 1000, 400, 10500, 10500, false},
        {"a wait 250 ms late, awake throughout", 1000, 400, 750, 750, false},
        {"a wait on time, its clocks read a millisecond apart", 1000, 400, 499, 501, false},
        {"asleep for 249 ms", 1000, 400, 749, 500, false},
        {"asleep for 250 ms", 1000, 400, 750, 500, true},
        {"asleep for an hour", 1000, 400, 3600500, 500, true},
        {"asleep late in a wait that also ran late", 1000, 400, 4000, 3000, true},
        {"asleep while the boot clock wraps", 0xFFFFFF00u, 400, 800, 500, true},
        {"awake while both clocks wrap", 0xFFFFFF00u, 0xFFFFFF80u, 600, 600, false},
    };
    CHeadlessHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSleepDetector detector(host);
        FakeClocks::boot = c.bootFrom;
        FakeClocks::awake = c.awakeFrom;
        detector.Mark(kFakeClocks);
        FakeClocks::boot = c.bootFrom + c.bootSpan;
        FakeClocks::awake = c.awakeFrom + c.awakeSpan;
        EXPECT_EQ(detector.SleptSinceMark(kFakeClocks), c.slept);
        // Each check starts from the readings of the one before: a sleep is told once.
        FakeClocks::boot = FakeClocks::boot + 500;
        FakeClocks::awake = FakeClocks::awake + 500;
        EXPECT_FALSE(detector.SleptSinceMark(kFakeClocks));
    }
}

// The boot clock as the detector's thread reads it: each reading is one the test hands over, and the awake
// clock is set before it. The thread asking for the next reading means it has finished with the one before,
// posting included, so the test knows when to look without waiting any real time.
class ScriptedClocks {
public:
    static uint32_t Boot() { return instance->Take(); }
    static uint32_t Awake() { return instance->awake.load(); }
    static constexpr SleepClocks kClocks = {Boot, Awake};

    ScriptedClocks() { instance = this; }
    ~ScriptedClocks() { instance = nullptr; }

    void Give(uint32_t bootReading, uint32_t awakeReading) {
        std::lock_guard<std::mutex> guard(lock);
        awake = awakeReading;
        readings.push_back(bootReading);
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

    static inline ScriptedClocks* instance = nullptr;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<uint32_t> readings;
    std::atomic<uint32_t> awake{0};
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

// The host's clock races ahead between readings throughout: the thread goes by its own clocks only.
TEST(SleepDetectorTest, TheThreadPostsSleptForEachWaitTheMachineSleptThrough) {
    CHeadlessHost host;
    ScriptedClocks clocks;
    CSleepDetector detector(host, 1);
    clocks.Give(1000, 1000);
    detector.Start(&ScriptedClocks::kClocks);
    ASSERT_TRUE(detector.IsWatching());
    struct Step {
        uint32_t boot;
        uint32_t awake;
        int32_t slept;
    };
    const Step steps[] = {{1500, 1500, 0},   {9000, 9000, 0},   {12000, 9500, 1},
                          {12500, 10000, 0}, {13249, 10500, 0}, {14000, 11000, 1}};
    for (const Step& step : steps) {
        host.AdvanceClock(10000);
        clocks.Give(step.boot, step.awake);
        clocks.WaitUntilAsked();
        EXPECT_EQ(TakeSlept(host), step.slept) << "readings " << step.boot << " and " << step.awake;
    }
    clocks.Release();
    detector.Stop();
    EXPECT_FALSE(detector.IsWatching());
    EXPECT_EQ(TakeSlept(host), 0) << "the stop posts nothing";
}

TEST(SleepDetectorTest, WithoutClocksNothingIsWatchedAndStopEndsTheThreadTwice) {
    CHeadlessHost host;
    CSleepDetector unwatched(host);
    unwatched.Start(nullptr);
    EXPECT_FALSE(unwatched.IsWatching());
    const SleepClocks halfClocks = {FakeClocks::Boot, nullptr};
    unwatched.Start(&halfClocks);
    EXPECT_FALSE(unwatched.IsWatching());

    CSleepDetector detector(host);
    detector.Start(&kFakeClocks);
    EXPECT_TRUE(detector.IsWatching());
    detector.Stop();
    detector.Stop();
    EXPECT_FALSE(detector.IsWatching());
    HostEvent event;
    EXPECT_FALSE(host.WaitEvent(event, 0));
}

// However long this machine takes between the readings, it was awake for all of it.
TEST(SleepDetectorTest, TheSystemClocksRunTogetherWhileTheMachineIsAwake) {
    const SleepClocks& clocks = CSleepDetector::kSystemClocks;
    CHeadlessHost host;
    CSleepDetector detector(host);
    detector.Mark(clocks);
    const uint32_t bootFrom = clocks.sinceBoot();
    const uint32_t awakeFrom = clocks.awake();
    while (clocks.awake() - awakeFrom < 2) {
    }
    EXPECT_GE(clocks.sinceBoot() - bootFrom, 1u);
    EXPECT_FALSE(detector.SleptSinceMark(clocks));
}

}  // namespace
