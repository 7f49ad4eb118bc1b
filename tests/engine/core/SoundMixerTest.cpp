/*
 * Checks the wave loader and the mixer frame by frame, on short made-up waves whose sums can be
 * worked out by hand. TestSample builds a wave and loads it, Play puts the sample on a channel,
 * and MixSamples fetches the next stretch of output, which moves the playing channels on. A sample
 * must outlive its plays or be taken out with ForgetSample first. The last two tests open a host
 * device through the factory, and clear the factory again when they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/AudioDevice.h"
#include "engine/core/SoundMixer.h"
#include "engine/core/SoundSample.h"
#include "tests/engine/core/AllocationCounter.h"
#include "tests/engine/core/BusyAudioDevice.h"
#include "tests/engine/core/WaveBytes.h"

namespace {

// Keeps the wave bytes next to the sample, so the sample may point into them. Declared first, they
// are also destroyed last.
struct TestSample {
    TestSample(const std::vector<int16_t>& frames, int32_t rate = 22050) : wave(MakeWave(frames, rate)) {
        loaded = sample.LoadFromWaveMemory(wave.data(), static_cast<int32_t>(wave.size()));
    }
    std::vector<uint8_t> wave;
    CSoundSample sample;
    bool loaded = false;
};

std::vector<int16_t> MixSamples(CSoundMixer& mixer, int32_t count) {
    // The filler is not zero, so frames that Mix fails to write cannot pass for silence.
    std::vector<int16_t> out(static_cast<size_t>(count), int16_t{0x5555});
    mixer.Mix(out.data(), count);
    return out;
}

TEST(SoundSample, TakesOnlySixteenBitMonoPcm) {
    std::vector<uint8_t> good = MakeWave({1, 2, 3}, 22050);
    CSoundSample sample;
    ASSERT_TRUE(sample.LoadFromWaveMemory(good.data(), static_cast<int32_t>(good.size())));
    EXPECT_EQ(sample.frameCount, 3);
    EXPECT_EQ(sample.sampleRate, 22050);
    EXPECT_EQ(sample.FrameAt(2), 3);

    struct Case {
        const char* what;
        size_t offset;
        uint16_t value;
    };
    // The offsets point into the wave's header: format at 20, channels at 22, rate at 24 and bits
    // per sample at 34. Each case spoils one field of a good wave.
    const Case refused[] = {{"stereo", 22, 2}, {"8-bit", 34, 8}, {"not PCM", 20, 3}, {"rate 0", 24, 0}};
    for (const Case& c : refused) {
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[c.offset], &c.value, 2);
        // The rate is four bytes wide but the table's value only two, so the whole field is
        // cleared here.
        if (c.offset == 24) std::memset(&bad[24], 0, 4);
        EXPECT_FALSE(sample.LoadFromWaveMemory(bad.data(), static_cast<int32_t>(bad.size()))) << c.what;
        // The same object held a good sample before, so a refused load must also drop the old one.
        EXPECT_EQ(sample.pcm, nullptr) << c.what;
    }
    std::vector<uint8_t> overlong = good;
    // The data chunk now claims 1000 bytes where its three frames take 6.
    const uint32_t hugeData = 1000;
    std::memcpy(&overlong[40], &hugeData, 4);
    EXPECT_FALSE(sample.LoadFromWaveMemory(overlong.data(), static_cast<int32_t>(overlong.size())));
    EXPECT_FALSE(sample.LoadFromWaveMemory(good.data(), 40)) << "cut before the data chunk";
}

TEST(SoundSample, ReadsChunksWhateverTheRiffHeaderHolds) {
    std::vector<uint8_t> wave = MakeWave({7, 8}, 11025);
    // The first 12 bytes are the RIFF header, and the chunks begin right after it.
    std::memset(wave.data(), 0xCD, 12);
    CSoundSample sample;
    ASSERT_TRUE(sample.LoadFromWaveMemory(wave.data(), static_cast<int32_t>(wave.size())));
    EXPECT_EQ(sample.frameCount, 2);
    EXPECT_EQ(sample.sampleRate, 11025);
}

TEST(SoundMixer, MixesChannelsAtTheEffectsVolume) {
    TestSample a({1000, 1000, 1000, 1000});
    TestSample b({-300, 200, -300, 200});
    ASSERT_TRUE(a.loaded && b.loaded);
    struct Case {
        int32_t volume;
        int16_t first, second;
    };
    // At 64, full volume, the sums are 1000 - 300 = 700 and 1000 + 200 = 1200, and 32 halves them.
    // A volume of 100 is held to 64.
    for (const Case& c : {Case{64, 700, 1200}, Case{32, 350, 600}, Case{0, 0, 0}, Case{100, 700, 1200}}) {
        CSoundMixer mixer;
        mixer.SetEffectsVolume(c.volume);
        EXPECT_EQ(mixer.Play(&a.sample), 1);
        EXPECT_EQ(mixer.Play(&b.sample), 2);
        const std::vector<int16_t> out = MixSamples(mixer, 6);
        EXPECT_EQ(out[0], c.first) << "volume " << c.volume;
        EXPECT_EQ(out[1], c.second) << "volume " << c.volume;
        EXPECT_EQ(out[4], 0) << "both samples have ended";
        EXPECT_EQ(out[5], 0);
    }
}

TEST(SoundMixer, SaturatesInsteadOfWrapping) {
    TestSample loud({20000, -20000, 32767, -32768});
    ASSERT_TRUE(loud.loaded);
    CSoundMixer mixer;
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(mixer.Play(&loud.sample), 0);
    const std::vector<int16_t> out = MixSamples(mixer, 4);
    // Three plays of 20000 add up to 60000, which is held at 32767. Wrapped to 16 bits it would be
    // -5536.
    EXPECT_EQ(out, (std::vector<int16_t>{32767, -32768, 32767, -32768}));
}

TEST(SoundMixer, HasEightEffectChannels) {
    TestSample tone(std::vector<int16_t>(100, 10));
    CSoundMixer mixer;
    for (int32_t expected = 1; expected <= 8; ++expected)
        EXPECT_EQ(mixer.Play(&tone.sample), expected);
    EXPECT_EQ(mixer.Play(&tone.sample), -1);
    mixer.StopChannel(5);
    EXPECT_FALSE(mixer.IsChannelPlaying(5));
    // With the other seven still playing, the stopped channel is the only one left to take.
    EXPECT_EQ(mixer.Play(&tone.sample), 5);
    EXPECT_EQ(mixer.Play(nullptr), -1);
    for (int32_t outside : {-1, 0, 9}) {
        mixer.StopChannel(outside);
        EXPECT_FALSE(mixer.IsChannelPlaying(outside));
    }
}

TEST(SoundMixer, EndsOrLoopsAtTheEndOfTheSample) {
    TestSample once({1, 2, 3});
    TestSample looped({1, 2, 3});
    looped.sample.loop = true;
    CSoundMixer mixer;
    const int32_t a = mixer.Play(&once.sample);
    const int32_t b = mixer.Play(&looped.sample);
    looped.sample.loop = false;  // the flag counts when a play starts
    const std::vector<int16_t> out = MixSamples(mixer, 7);
    // The first three frames are both samples added, 1 + 1, 2 + 2 and 3 + 3. Then only the looped
    // one goes on, from its start.
    EXPECT_EQ(out, (std::vector<int16_t>{2, 4, 6, 1, 2, 3, 1}));
    EXPECT_FALSE(mixer.IsChannelPlaying(a));
    EXPECT_TRUE(mixer.IsChannelPlaying(b));
    EXPECT_EQ(mixer.Play(&once.sample), a) << "a finished channel is free again";
}

TEST(SoundMixer, PlaysEachSampleAtItsOwnRate) {
    TestSample slow({100, 200, 300}, 11025);
    CSoundMixer mixer;
    ASSERT_EQ(mixer.Play(&slow.sample), 1);
    // The mixer runs at 22050 before any Open, twice this sample's rate, so each frame is heard
    // twice and the three last six.
    EXPECT_EQ(MixSamples(mixer, 7), (std::vector<int16_t>{100, 100, 200, 200, 300, 300, 0}));
}

TEST(SoundMixer, PauseHoldsEveryChannelWhereItIs) {
    TestSample ramp({1, 2, 3, 4});
    CSoundMixer mixer;
    mixer.Play(&ramp.sample);
    EXPECT_EQ(MixSamples(mixer, 2), (std::vector<int16_t>{1, 2}));
    mixer.Pause();
    // Mixing while paused gives silence and moves nothing on, so the 3 is still there after
    // Resume.
    EXPECT_EQ(MixSamples(mixer, 2), (std::vector<int16_t>{0, 0}));
    mixer.Resume();
    EXPECT_EQ(MixSamples(mixer, 3), (std::vector<int16_t>{3, 4, 0}));
}

TEST(SoundMixer, ForgottenSampleIsNoLongerMixed) {
    TestSample tone(std::vector<int16_t>(64, 500));
    TestSample other(std::vector<int16_t>(64, 7));
    CSoundMixer mixer;
    mixer.Play(&tone.sample);
    mixer.Play(&other.sample);
    mixer.Play(&tone.sample);
    mixer.ForgetSample(&tone.sample);
    // The forgotten sample was on channels 1 and 3 and both must go. One left behind would give
    // 507, and both 1007.
    EXPECT_EQ(MixSamples(mixer, 2), (std::vector<int16_t>{7, 7}));
    EXPECT_TRUE(mixer.IsChannelPlaying(2));
    EXPECT_FALSE(mixer.IsChannelPlaying(1));
    EXPECT_FALSE(mixer.IsChannelPlaying(3));
}

TEST(SoundMixer, MixingAllocatesNothing) {
    if (!CAllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    TestSample tone(std::vector<int16_t>(5000, 100));
    tone.sample.loop = true;
    CSoundMixer mixer;
    for (int i = 0; i < 8; ++i)
        mixer.Play(&tone.sample);
    std::vector<int16_t> out(4096);
    int64_t allocations = 0;
    {
        // The buffer and the plays are set up before counting starts, and the count is taken
        // before the checks, so only Mix is measured. Twenty passes of 4096 frames also take the
        // 5000-frame loop round many times.
        CAllocationCounter counter;
        for (int i = 0; i < 20; ++i)
            mixer.Mix(out.data(), static_cast<int32_t>(out.size()));
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    // All eight channels add their 100.
    EXPECT_EQ(out[100], 800);
}

TEST(SoundMixer, OpensTheHostDeviceAtASupportedRate) {
    SetAudioDeviceFactory(nullptr);
    CSoundMixer silent;
    EXPECT_FALSE(silent.Open(22050)) << "no host device";

    SetAudioDeviceFactory(CBusyAudioDevice::Create);
    struct Case {
        int32_t asked, opened;
    };
    // 48000 is not among the supported rates, so the device opens at 22050 and GetRate tells the
    // rate really used.
    for (const Case& c : {Case{22050, 22050}, Case{11025, 11025}, Case{44100, 44100}, Case{48000, 22050}}) {
        CSoundMixer mixer;
        ASSERT_TRUE(mixer.Open(c.asked));
        EXPECT_EQ(CBusyAudioDevice::openedRate, c.opened);
        EXPECT_EQ(mixer.GetRate(), c.opened);
        EXPECT_FALSE(mixer.Open(c.asked)) << "already open";
    }
    SetAudioDeviceFactory(nullptr);
}

TEST(SoundMixer, SamplesCanBeForgottenWhileTheDeviceMixes) {
    SetAudioDeviceFactory(CBusyAudioDevice::Create);
    CSoundMixer mixer;
    ASSERT_TRUE(mixer.Open(22050));
    for (int round = 0; round < 200; ++round) {
        auto* tone = new TestSample(std::vector<int16_t>(300, static_cast<int16_t>(round)));
        // Even rounds loop, so the sample is still playing when forgotten. In odd rounds its 300
        // frames may already have run out.
        tone->sample.loop = (round % 2) == 0;
        for (int i = 0; i < 4; ++i)
            mixer.Play(&tone->sample);
        CBusyAudioDevice::WaitForPass();
        // Has to clear all four channels. If they stayed taken, the eight would be used up after
        // two rounds.
        mixer.ForgetSample(&tone->sample);
        delete tone;  // the mixer must not read it any more
    }
    mixer.Pause();
    EXPECT_EQ(CBusyAudioDevice::pauses, 1);
    mixer.Close();
    SetAudioDeviceFactory(nullptr);
}

}  // namespace
