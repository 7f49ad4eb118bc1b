/*
 * Plays a real module through the software mixer and judges the samples that come out, mostly by
 * their RMS level. The fixture loads the module into a player, and PlayModule then connects that
 * player to a mixer, whose Mix calls pull the sound without a device. One test runs a second mixer
 * on a busy device instead, so that tracks change while another thread mixes. The last tests hand
 * the loader damaged or meaningless data, which it must refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/AudioDevice.h"
#include "engine/core/ModulePlayer.h"
#include "engine/core/SoundMixer.h"
#include "tests/engine/core/AllocationCounter.h"
#include "tests/engine/core/BusyAudioDevice.h"

namespace {

constexpr int32_t kRate = 22050;

// A file that cannot be opened gives an empty vector, which SetUp turns into a failure.
std::vector<uint8_t> ReadFileBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sums in double because two squares of -32768 already exceed an int32_t. An empty vector counts
// as silence instead of dividing by zero.
double Rms(const std::vector<int16_t>& samples) {
    double sum = 0.0;
    for (int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Advances the music as well as returning it, so successive calls give successive stretches. Two
// seconds are 44100 samples.
std::vector<int16_t> MixSeconds(CSoundMixer& mixer, double seconds) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * kRate));
    mixer.Mix(out.data(), static_cast<int32_t>(out.size()));
    return out;
}

class TitleModule : public testing::Test {
protected:
    void SetUp() override {
        bytes = ReadFileBytes(DV_SOUNDS_DIR "/dustvale.s3m");
        ASSERT_FALSE(bytes.empty()) << "the build makes " DV_SOUNDS_DIR "/dustvale.s3m";
        // Init has to come before loading; a player without it refuses any data.
        ASSERT_TRUE(player.Init());
        player.SetMixingRate(kRate);
        ASSERT_TRUE(player.LoadFromMemory(bytes.data(), static_cast<int32_t>(bytes.size())));
    }

    // Members are destroyed in reverse order: the mixer goes before the player it was given a
    // pointer to, and the player before the bytes it was loaded from.
    std::vector<uint8_t> bytes;
    CModulePlayer player;
    CSoundMixer mixer;
};

TEST_F(TitleModule, EveryTrackPlaysItsOwnMusic) {
    ASSERT_GE(player.OrderCount(), 8);
    std::vector<std::vector<int16_t>> openings;
    for (int32_t track = 0; track < 8; ++track) {
        ASSERT_TRUE(mixer.PlayModule(&player, track, true)) << "track " << track;
        const std::vector<int16_t> out = MixSeconds(mixer, 2.0);
        EXPECT_GT(Rms(out), 300.0) << "track " << track;
        openings.push_back(out);
    }
    for (size_t a = 0; a < openings.size(); ++a) {
        // Compares each pair once, 28 for the eight tracks. Two tracks that opened with identical
        // samples would fail.
        for (size_t b = a + 1; b < openings.size(); ++b)
            EXPECT_NE(openings[a], openings[b]) << a << " and " << b;
    }
}

TEST_F(TitleModule, AnUnloopedTrackEndsWhereItWouldStartOver) {
    // Track 7 is the shortest: one pass lasts under 13 seconds.
    ASSERT_TRUE(mixer.PlayModule(&player, 7, false));
    // 14 seconds reach past the end of the single pass, so the track must have stopped by itself
    // and the next half second must be exact silence. The looped run below is in its second pass
    // by then.
    MixSeconds(mixer, 14.0);
    EXPECT_FALSE(mixer.IsModulePlaying());
    EXPECT_EQ(Rms(MixSeconds(mixer, 0.5)), 0.0);

    ASSERT_TRUE(mixer.PlayModule(&player, 7, true));
    MixSeconds(mixer, 14.0);
    EXPECT_TRUE(mixer.IsModulePlaying());
    EXPECT_GT(Rms(MixSeconds(mixer, 2.0)), 300.0);
}

TEST_F(TitleModule, StopAndVolumeReachTheOutput) {
    struct Case {
        int32_t volume;
        double low, high;  // of the RMS relative to full volume
    };
    ASSERT_TRUE(mixer.PlayModule(&player, 2, true));
    // The reference level is measured before any SetVolume call, at the volume the player starts
    // with.
    const double full = Rms(MixSeconds(mixer, 2.0));
    // For volume 0 both bounds are zero, so the output must be completely silent. 95 gives about
    // half the level, and 500 gives no more than full volume.
    for (const Case& c : {Case{0, 0.0, 0.0}, Case{95, 0.45, 0.55}, Case{500, 0.98, 1.02}}) {
        player.SetVolume(c.volume);
        // Starting the track again makes each pass measure the same two seconds of music as the
        // reference.
        ASSERT_TRUE(mixer.PlayModule(&player, 2, true));
        const double rms = Rms(MixSeconds(mixer, 2.0));
        EXPECT_GE(rms, c.low * full) << "volume " << c.volume;
        EXPECT_LE(rms, c.high * full) << "volume " << c.volume;
    }
    mixer.StopModule();
    EXPECT_FALSE(mixer.IsModulePlaying());
    EXPECT_EQ(Rms(MixSeconds(mixer, 0.1)), 0.0);
    EXPECT_FALSE(mixer.PlayModule(&player, 16, true)) << "past the last order";
}

TEST_F(TitleModule, MixingMusicAllocatesNothing) {
    if (!CAllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    ASSERT_TRUE(mixer.PlayModule(&player, 0, true));
    // Allocated before counting begins, since the vector's own memory would otherwise be counted.
    std::vector<int16_t> out(4096);
    int64_t allocations = 0;
    {
        CAllocationCounter counter;
        for (int i = 0; i < 20; ++i)
            mixer.Mix(out.data(), static_cast<int32_t>(out.size()));
        // Read inside the block but checked after it, so whatever the test macros allocate stays
        // out of the count.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(Rms(out), 0.0);
}

TEST_F(TitleModule, TracksChangeAndStopWhileTheDeviceMixes) {
    // Must be set before Open, which gets its device from the factory. It is cleared again at the
    // end because the setting outlives this test.
    SetAudioDeviceFactory(CBusyAudioDevice::Create);
    CSoundMixer running;
    ASSERT_TRUE(running.Open(kRate));
    for (int round = 0; round < 40; ++round) {
        // The device may mix a whole unlooped track while this thread waits, so only looped ones must still
        // play.
        const bool loop = round % 3 != 0;
        ASSERT_TRUE(running.PlayModule(&player, round % 8, loop));
        player.SetVolume(round * 5);
        CBusyAudioDevice::WaitForPass();
        if (loop) {
            EXPECT_TRUE(running.IsModulePlaying()) << "round " << round;
        }
        // Stops in every fourth round. In the others the next PlayModule replaces a track that may
        // still be sounding.
        if (round % 4 == 0) running.StopModule();
    }
    // Round 39 ends without a stop, as 39 % 4 is 3, so the mixer may still hold the player here.
    // Detaching must leave it with nothing playing.
    running.DetachModule();
    EXPECT_FALSE(running.IsModulePlaying());
    running.Close();
    SetAudioDeviceFactory(nullptr);
}

TEST_F(TitleModule, AnOrderNamingAMissingPatternIsRefused) {
    // A damaged pack must not hand the player an order list that runs past the module's patterns.
    std::vector<uint8_t> damaged = bytes;
    // In the S3M header the pattern count is the little-endian word at 36, and the order list
    // starts at 96. Patterns are numbered from 0, so an order equal to the count names one past
    // the last, while the count less one is valid.
    const uint16_t patterns = static_cast<uint16_t>(damaged[36] | (damaged[37] << 8));
    damaged[96] = static_cast<uint8_t>(patterns);
    CModulePlayer other;
    ASSERT_TRUE(other.Init());
    EXPECT_FALSE(other.LoadFromMemory(damaged.data(), static_cast<int32_t>(damaged.size())));
    damaged[96] = static_cast<uint8_t>(patterns - 1);
    EXPECT_TRUE(other.LoadFromMemory(damaged.data(), static_cast<int32_t>(damaged.size())));
    // An order count larger than the file is refused too.
    damaged[32] = 0xFF;
    damaged[33] = 0xFF;
    EXPECT_FALSE(other.LoadFromMemory(damaged.data(), static_cast<int32_t>(damaged.size())));
}

TEST_F(TitleModule, AModuleWithEveryChannelOffIsRefused) {
    std::vector<uint8_t> silent = bytes;
    // Bytes 64 to 95 are the settings of the 32 channels, and 255 marks a channel as unused.
    // Switching on the last one alone is enough for the module to load.
    std::fill(silent.begin() + 64, silent.begin() + 96, uint8_t{255});
    CModulePlayer other;
    ASSERT_TRUE(other.Init());
    EXPECT_FALSE(other.LoadFromMemory(silent.data(), static_cast<int32_t>(silent.size())));
    silent[64 + 31] = 0;
    EXPECT_TRUE(other.LoadFromMemory(silent.data(), static_cast<int32_t>(silent.size())));
}

TEST(ModulePlayer, RefusesWhatIsNotAModule) {
    CModulePlayer player;
    const uint8_t junk[64] = {1, 2, 3};
    EXPECT_FALSE(player.LoadFromMemory(junk, sizeof junk)) << "before Init";
    ASSERT_TRUE(player.Init());
    EXPECT_FALSE(player.LoadFromMemory(junk, sizeof junk));
    EXPECT_FALSE(player.LoadFromMemory(junk, 0));
    EXPECT_FALSE(player.IsLoaded());
    EXPECT_FALSE(player.Start(0, true));
    // Filled with ones so that the zero checked below proves Render clears the buffer even when it
    // returns false.
    int16_t out[4] = {1, 1, 1, 1};
    EXPECT_FALSE(player.Render(out, 4));
    EXPECT_EQ(out[3], 0);
}

}  // namespace
