#include "engine/platform/host/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "engine/core/FileContext.h"
#include "engine/core/SoundManager.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "engine/platform/host/sdl/SdlHost.h"

namespace {

// Counts the device's pulls; a test waits for a count rather than for a stretch of time.
struct PullLog {
    std::mutex lock;
    std::condition_variable pulled;
    int32_t pulls = 0;
    int32_t lastCount = 0;

    int32_t Pulls() {
        std::lock_guard<std::mutex> guard(lock);
        return pulls;
    }
    int32_t LastCount() {
        std::lock_guard<std::mutex> guard(lock);
        return lastCount;
    }
    void WaitForPulls(int32_t atLeast) {
        std::unique_lock<std::mutex> guard(lock);
        pulled.wait(guard, [&] { return pulls >= atLeast; });
    }
};

void Record(void* context, int16_t* out, int32_t count) {
    auto* log = static_cast<PullLog*>(context);
    for (int32_t i = 0; i < count; ++i)
        out[i] = 0;
    std::lock_guard<std::mutex> guard(log->lock);
    log->lastCount = count;
    ++log->pulls;
    log->pulled.notify_all();
}

class CNoFiles : public CFileContext {
public:
    void GetSaveDirectory(CHeapString& folder) override { folder = "/tmp/"; }
};

// SDL's dummy driver plays into nothing, so these run on machines without sound hardware.
class SdlAudioDeviceTest : public testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        SetAudioDeviceFactory(nullptr);
    }
};

TEST_F(SdlAudioDeviceTest, PullsMonoSamplesUntilClosed) {
    PullLog log;
    CSdlAudioDevice device;
    ASSERT_TRUE(device.Open(22050, Record, &log));
    EXPECT_FALSE(device.Open(22050, Record, &log)) << "already open";
    log.WaitForPulls(3);
    EXPECT_EQ(log.LastCount(), 512);
    device.Pause();
    device.Resume();
    // Pulls go on after a resume.
    log.WaitForPulls(log.Pulls() + 2);
    device.Close();
    const int32_t closedAt = log.Pulls();
    // The reopened device runs on the same audio clock: while it pulls, a closed one still alive would too.
    PullLog reopened;
    ASSERT_TRUE(device.Open(11025, Record, &reopened)) << "a closed device opens again";
    reopened.WaitForPulls(3);
    EXPECT_EQ(log.Pulls(), closedAt) << "no pull after Close";
}

TEST_F(SdlAudioDeviceTest, TheSdlHostGivesTheSoundManagerItsDevice) {
    CNoFiles files;
    {
        CSdlHost host;
        CSoundManager manager(&files);
        EXPECT_TRUE(manager.Init());
    }
    CSoundManager afterHost(&files);
    EXPECT_FALSE(afterHost.Init()) << "the host takes its device factory with it";
}

TEST_F(SdlAudioDeviceTest, TheHeadlessHostHasNoSound) {
    CNoFiles files;
    CHeadlessHost host;
    CSoundManager manager(&files);
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.device, nullptr);
    EXPECT_EQ(manager.GetSoundVolume(), 100);
}

}  // namespace
