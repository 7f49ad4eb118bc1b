/*
 * Runs CSoundManager over real sound files with an output that never pulls, so a test decides when
 * sound is mixed by calling Mix on the manager's device. The fixture installs that output before
 * each test and afterwards clears both it and the handset query, which are set outside the manager
 * and would reach the next test. Playing needs a successful Init, a loaded sample or module, and
 * EnableSound or EnableMusic. The checks read the manager's slots and the mixer's channels side by
 * side, to see that the two agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AudioDevice.h"
#include "engine/core/FileContext.h"
#include "engine/core/ModulePlayer.h"
#include "engine/core/SoundManager.h"
#include "engine/core/SoundMixer.h"
#include "engine/core/SoundSample.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/engine/core/WaveBytes.h"

namespace {

const std::string kSounds = DV_SOUNDS_DIR "/";

// Data files are read as plain files.
class CPlainFiles : public CFileContext {
public:
    CPlainFiles() { packsOn = false; }
    void GetSaveDirectory(CHeapString& folder) override { folder = "/tmp/"; }
};

// An output that never pulls by itself: tests mix through the manager's kit directly.
class CQuietDevice : public CAudioDevice {
public:
    // Accepts without keeping the pull function, so nothing mixes behind the test's back and each
    // Mix result depends on the test's own calls alone.
    bool Open(int32_t /*rate*/, AudioPullFunction /*pull*/, void* /*context*/) override { return true; }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    void Close() override {}

    // Static because the factory hands the device to the sound code and the test never holds a
    // pointer to it. SetUp sets both back to 0, or counts would run on from test to test.
    static inline int32_t pauses = 0;
    static inline int32_t resumes = 0;
};

bool IsHandset(const char* text) {
    return std::string(text) == "MotoQ";
}

class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to be in place before a test calls Init, which fails when there is no factory.
        SetAudioDeviceFactory([]() -> CAudioDevice* { return new CQuietDevice; });
        CQuietDevice::pauses = CQuietDevice::resumes = 0;
    }
    void TearDown() override {
        SetAudioDeviceFactory(nullptr);
        // Without this the handset answer of one test would scale down the volumes of the next.
        SetOemInfoQuery(nullptr);
    }

    CPlainFiles files;
};

TEST_F(SoundManagerTest, MapsTheGamesVolumesOntoTheKit) {
    CSoundManager manager(&files);
    // The fields start at 100 but later hold the kit's own scale: after a call with 100 they are
    // 64 for effects and 191 for music.
    EXPECT_EQ(manager.soundVolume, 100);
    EXPECT_EQ(manager.musicVolume, 100);
    ASSERT_TRUE(manager.Init());
    // The loop below looks at manager.music, which needs a loaded module.
    ASSERT_EQ(manager.LoadMusic((kSounds + "dustvale.s3m").c_str()), 0);
    struct Case {
        int32_t volume;
        int32_t soundStored, soundAnswer, musicStored, musicAnswer;
    };
    // Effects run from 0 to 64 and music from 0 to 191, with fractions cut off both ways. For 50,
    // effects store 50 * 64 / 100 = 32 and answer 50 again, but music stores 95 and answers 95 *
    // 100 / 191 = 49. For 1, effects already fall to 0.
    const Case cases[] = {{50, 32, 50, 95, 49}, {100, 64, 100, 191, 100}, {1, 0, 0, 1, 0}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        manager.SetSoundVolume(c.volume);
        manager.SetMusicVolume(c.volume);
        EXPECT_EQ(manager.soundVolume, c.soundStored) << c.volume;
        EXPECT_EQ(manager.GetSoundVolume(), c.soundAnswer) << c.volume;
        EXPECT_EQ(manager.device->GetEffectsVolume(), c.soundStored) << c.volume;
        EXPECT_EQ(manager.musicVolume, c.musicStored) << c.volume;
        EXPECT_EQ(manager.GetMusicVolume(), c.musicAnswer) << c.volume;
        EXPECT_EQ(manager.music->GetVolume(), c.musicStored) << c.volume;
    }
}

TEST_F(SoundManagerTest, ScalesTheVolumesDownOnTheRecognisedHandset) {
    SetOemInfoQuery(IsHandset);
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    EXPECT_TRUE(manager.isMotoQ);
    EXPECT_EQ(manager.volumeScale, 38);
    ASSERT_EQ(manager.LoadMusic((kSounds + "dustvale.s3m").c_str()), 0);
    manager.SetSoundVolume(100);
    manager.SetMusicVolume(100);
    // The numbers fit a scale of 38 in 256, applied to the stored volume and cut down: 64 * 38 /
    // 256 gives 9 for effects, and 191 * 38 / 256 gives 28 for music.
    EXPECT_EQ(manager.device->GetEffectsVolume(), 9);
    EXPECT_EQ(manager.music->GetVolume(), 28);
    EXPECT_EQ(manager.GetSoundVolume(), 100) << "the stored volume is not scaled";
}

TEST_F(SoundManagerTest, WithoutADeviceNothingIsHeardAndNothingFails) {
    // Takes away the fixture's factory, so Init has no output to open.
    SetAudioDeviceFactory(nullptr);
    CSoundManager manager(&files);
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.device, nullptr);
    manager.EnableSound(true);
    manager.EnableMusic(true);
    manager.SetSoundVolume(30);
    manager.SetMusicVolume(30);
    // With no device the two calls with 30 change nothing, and the starting 100 is still the
    // answer.
    EXPECT_EQ(manager.GetSoundVolume(), 100);
    EXPECT_EQ(manager.GetMusicVolume(), 100);
    const int32_t slot = manager.LoadOgg((kSounds + "newtask.ogg").c_str());
    EXPECT_EQ(manager.PlaySample(slot, 0), -1);
    // Loading music works without a device, and only playing it is refused.
    EXPECT_EQ(manager.LoadMusic((kSounds + "dustvale.s3m").c_str()), 0);
    EXPECT_EQ(manager.PlayMusic(2, 1), -1);
    manager.SetMute(true);
    EXPECT_EQ(manager.StopAll(), 0);
    manager.UnloadSample(slot);
    manager.UnloadMusic();
}

TEST_F(SoundManagerTest, EveryEffectDecodesToItsFullLength) {
    std::ifstream list(kSounds + "effects.txt");
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    std::string name;
    int32_t expected = 0;
    int32_t effects = 0;
    // Each line of the list gives a name and its frame count. Nothing is unloaded on the way, so
    // the slots come out as 0, 1, 2 and so on, in step with effects.
    while (list >> name >> expected) {
        const int32_t slot = manager.LoadOgg((kSounds + name).c_str());
        ASSERT_EQ(slot, effects) << name;
        const CSoundSample& sample = *manager.samples[slot];
        EXPECT_EQ(sample.frameCount, expected) << name;
        EXPECT_EQ(sample.sampleRate, 22050) << name;
        // The length alone would not catch a decoder that yields silence, so the mean size of the
        // frames must also be above 100.
        double sum = 0.0;
        for (int32_t i = 0; i < sample.frameCount; ++i)
            sum += std::abs(sample.FrameAt(i));
        EXPECT_GT(sum / sample.frameCount, 100.0) << name << " is nearly silent";
        ++effects;
    }
    // If the list cannot be opened the loop runs no times, and this count is what fails.
    EXPECT_EQ(effects, 21);
}

TEST_F(SoundManagerTest, RefusesFilesItCannotPlay) {
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    for (const std::string& path :
         {kSounds + "fixtures/stereo.ogg", kSounds + "dustvale.s3m", kSounds + "missing.ogg"}) {
        EXPECT_EQ(manager.LoadOgg(path.c_str()), -1) << path;
        // A refused file must leave neither a sample nor its file data in the slot, or the next
        // load could not use it.
        EXPECT_EQ(manager.samples[0], nullptr) << path;
        EXPECT_EQ(manager.sampleFiles[0], nullptr) << path;
    }
    EXPECT_EQ(manager.LoadOgg((kSounds + "newtask.ogg").c_str()), 0) << "the first slot is still free";
}

TEST_F(SoundManagerTest, LoadsMonoWaveFiles) {
    CScratchFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder.Path("click.wav"), MakeWave({100, -100, 50}, 11025)));
    ASSERT_TRUE(WriteWholeFile(folder.Path("wide.wav"), MakeWave({100, -100, 50, 0}, 22050, 2)));
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(manager.LoadWave(folder.Path("wide.wav").c_str()), -1);
    EXPECT_EQ(manager.LoadWave(folder.Path("none.wav").c_str()), -1);
    // Loaded after the two failures, so that slot 0 also shows they took none.
    const int32_t slot = manager.LoadWave(folder.Path("click.wav").c_str());
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(manager.samples[slot]->frameCount, 3);
    EXPECT_EQ(manager.samples[slot]->sampleRate, 11025);
    EXPECT_EQ(manager.samples[slot]->FrameAt(1), -100);
}

TEST_F(SoundManagerTest, HoldsAHundredSampleSlots) {
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    const std::string path = kSounds + "tutpopup.ogg";
    for (int32_t slot = 0; slot < 100; ++slot)
        ASSERT_EQ(manager.LoadOgg(path.c_str()), slot);
    EXPECT_EQ(manager.LoadOgg(path.c_str()), -1) << "the 101st load";
    // Slot 37 becomes the only free one, so the next load must land there. The two calls after it
    // lie just outside 0 to 99 and must change nothing.
    manager.UnloadSample(37);
    manager.UnloadSample(100);
    manager.UnloadSample(-1);
    EXPECT_EQ(manager.LoadOgg(path.c_str()), 37);
}

TEST_F(SoundManagerTest, PlaysSamplesOnEffectChannels) {
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    const int32_t slot = manager.LoadOgg((kSounds + "trainpassing.ogg").c_str());
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(manager.PlaySample(slot, 1), -1) << "effects are off until the application switches them on";
    manager.EnableSound(true);
    struct Case {
        int32_t slot, answer;
    };
    // One slot past the end, one before the start, and one in range that holds no sample.
    for (const Case& c : {Case{100, -1}, Case{-1, -1}, Case{1, -1}})
        EXPECT_EQ(manager.PlaySample(c.slot, 0), c.answer);

    // Slots count from 0 and channels from 1, so slot 0 plays on channel 1. The manager's channels
    // array leads from slot to channel, and StopChannel goes the other way and answers the slot.
    const int32_t channel = manager.PlaySample(slot, 1);
    EXPECT_EQ(channel, 1);
    EXPECT_FALSE(manager.samples[slot]->loop) << "the loop flag counts for that play only";
    EXPECT_EQ(manager.channels[slot], channel);
    // Three seconds at 22050 frames a second outlast the sample, so a play without a loop would
    // have ended within this one Mix.
    std::vector<int16_t> out(22050 * 3);
    manager.device->Mix(out.data(), static_cast<int32_t>(out.size()));
    EXPECT_TRUE(manager.device->IsChannelPlaying(channel)) << "looped past its two seconds";

    EXPECT_EQ(manager.StopChannel(-1), -1);
    EXPECT_EQ(manager.StopChannel(5), -1) << "no slot started channel 5";
    EXPECT_EQ(manager.StopChannel(channel), slot);
    EXPECT_EQ(manager.channels[slot], -1);
    EXPECT_FALSE(manager.device->IsChannelPlaying(channel));

    manager.PlaySample(slot, 1);
    manager.UnloadSample(slot);
    // The frames go away with the slot, so a channel left playing would have the mixer read freed
    // memory.
    EXPECT_FALSE(manager.device->IsChannelPlaying(channel)) << "unloading stops the sample";
}

TEST_F(SoundManagerTest, LoadsTheMusicOncePerPath) {
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    const std::string path = kSounds + "dustvale.s3m";
    ASSERT_EQ(manager.LoadMusic(path.c_str()), 0);
    const CModulePlayer* first = manager.music;
    EXPECT_EQ(manager.LoadMusic(path.c_str()), 0);
    EXPECT_EQ(manager.music, first) << "the same path is not loaded again";

    manager.EnableMusic(true);
    ASSERT_EQ(manager.PlayMusic(2, 1), 0);
    EXPECT_TRUE(manager.device->IsModulePlaying());
    // The list is text and no module. The load fails only after the old music has gone, so a
    // failure leaves the manager with no music at all.
    EXPECT_EQ(manager.LoadMusic((kSounds + "effects.txt").c_str()), -1);
    EXPECT_EQ(manager.music, nullptr) << "the old module was freed first";
    EXPECT_FALSE(manager.device->IsModulePlaying());
    EXPECT_EQ(manager.PlayMusic(2, 1), -1);
    EXPECT_EQ(manager.LoadMusic((kSounds + "missing.s3m").c_str()), -1);
    // This path was loaded before, yet it must load again now that its module is gone.
    EXPECT_EQ(manager.LoadMusic(path.c_str()), 0);
    EXPECT_EQ(manager.PlayMusic(8, 1), 0) << "order 8 is the second half of track 0";
    EXPECT_EQ(manager.PlayMusic(16, 1), -1) << "past the last order";
}

TEST_F(SoundManagerTest, MusicSwitchedOffDoesNotPlay) {
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    ASSERT_EQ(manager.LoadMusic((kSounds + "dustvale.s3m").c_str()), 0);
    EXPECT_EQ(manager.PlayMusic(2, 1), -1) << "music is off until the application switches it on";
    manager.EnableMusic(true);
    ASSERT_EQ(manager.PlayMusic(2, 1), 0);
    manager.EnableMusic(false);
    EXPECT_FALSE(manager.device->IsModulePlaying()) << "switching music off stops it";
    EXPECT_EQ(manager.PlayMusic(2, 1), -1);
    EXPECT_FALSE(manager.device->IsModulePlaying());
    manager.EnableMusic(true);
    ASSERT_EQ(manager.PlayMusic(3, 1), 0);
    // StopMusic ends the play while music stays switched on, unlike EnableMusic(false) above.
    EXPECT_EQ(manager.StopMusic(), 0);
    EXPECT_FALSE(manager.device->IsModulePlaying());
}

TEST_F(SoundManagerTest, MutePausesTheWholeOutputOnce) {
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    manager.EnableSound(true);
    const int32_t slot = manager.LoadOgg((kSounds + "newtask.ogg").c_str());
    manager.PlaySample(slot, 0);
    manager.SetMute(true);
    manager.SetMute(true);
    EXPECT_TRUE(manager.muted);
    EXPECT_EQ(CQuietDevice::pauses, 1);
    // Filled with ones, so the zeros expected below can only come from Mix writing silence.
    std::vector<int16_t> out(2048, 1);
    manager.device->Mix(out.data(), static_cast<int32_t>(out.size()));
    EXPECT_EQ(out, std::vector<int16_t>(2048, 0));
    // One call undoes both mutes, because muted is a flag and not a count.
    manager.SetMute(false);
    EXPECT_EQ(CQuietDevice::resumes, 1);
    manager.device->Mix(out.data(), static_cast<int32_t>(out.size()));
    EXPECT_NE(out, std::vector<int16_t>(2048, 0)) << "the effect goes on where it was held";
}

TEST_F(SoundManagerTest, ShutdownReleasesEverything) {
    CSoundManager manager(&files);
    ASSERT_TRUE(manager.Init());
    manager.EnableSound(true);
    manager.EnableMusic(true);
    manager.PlaySample(manager.LoadOgg((kSounds + "salute.ogg").c_str()), 1);
    manager.LoadMusic((kSounds + "dustvale.s3m").c_str());
    manager.PlayMusic(0, 1);
    // StopAll ends the plays but keeps the device, which is why the module is checked before
    // Shutdown sets that pointer to null.
    EXPECT_EQ(manager.StopAll(), 0);
    EXPECT_EQ(manager.channels[0], -1);
    EXPECT_FALSE(manager.device->IsModulePlaying());
    manager.Shutdown();
    EXPECT_EQ(manager.device, nullptr);
    EXPECT_EQ(manager.samples[0], nullptr);
    EXPECT_EQ(manager.sampleFiles[0], nullptr);
    EXPECT_EQ(manager.music, nullptr);
    EXPECT_EQ(manager.musicData, nullptr);
}

}  // namespace
