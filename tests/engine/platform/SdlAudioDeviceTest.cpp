#include "engine/platform/host/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/FileContext.h"
#include "engine/core/SoundManager.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "engine/platform/host/sdl/SdlHost.h"

namespace {

struct PullLog {
    std::atomic<int32_t> pulls{0};
    std::atomic<int32_t> lastCount{0};
};

void Record(void* context, int16_t* out, int32_t count) {
    auto* log = static_cast<PullLog*>(context);
    for (int32_t i = 0; i < count; ++i) out[i] = 0;
    log->lastCount = count;
    ++log->pulls;
}

bool WaitForPulls(const PullLog& log, int32_t atLeast) {
    for (int i = 0; i < 500 && log.pulls < atLeast; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return log.pulls >= atLeast;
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
    ASSERT_TRUE(WaitForPulls(log, 3));
    EXPECT_EQ(log.lastCount, 512);
    device.Pause();
    device.Resume();
    const int32_t seen = log.pulls;
    ASSERT_TRUE(WaitForPulls(log, seen + 2)) << "pulls go on after a resume";
    device.Close();
    const int32_t closedAt = log.pulls;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(log.pulls, closedAt) << "no pull after Close";
    EXPECT_TRUE(device.Open(11025, Record, &log)) << "a closed device opens again";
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
