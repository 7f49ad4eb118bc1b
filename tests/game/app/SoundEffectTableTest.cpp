/*
 * Tests the sound effect table and the music switch against a recorder that writes each load,
 * play, stop and music call down as text. The fixture hands the recorder to the application and
 * fills the table, and the tests then acquire effects, play them and compare the recorded calls.
 * Acquiring loads a sample and counts a user, and playing works with the handle left by that step.
 * Two tests drop the recorder, one to run with no sound manager and one to load the real files
 * through the engine's own manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AudioDevice.h"
#include "engine/core/SoundManager.h"
#include "game/app/MusicTrack.h"
#include "game/common/SoundEffectTable.h"
#include "tests/support/SoundList.h"
#include "tests/support/TestApplication.h"

namespace {

// A sound manager that records the calls the table and the music make.
class CRecordingSound : public CSoundInterface {
public:
    bool Init() override { return true; }
    void Shutdown() override {}
    int32_t LoadWave(const char* /*path*/) override { return -1; }
    // The answer becomes the effect's sample handle: 7 by default, while a test sets -1 to make
    // the load fail.
    int32_t LoadOgg(const char* path) override {
        calls.push_back(std::string("load ") + path);
        return loadResult;
    }
    // A loaded slot is given channel 3, so a test can tell the channel number from the sample
    // handle 7.
    int32_t PlaySample(int32_t slot, int32_t loop) override {
        calls.push_back("play " + std::to_string(slot) + " " + std::to_string(loop));
        return slot < 0 ? -1 : 3;
    }
    int32_t StopChannel(int32_t channel) override {
        calls.push_back("stop " + std::to_string(channel));
        return 0;
    }
    void UnloadSample(int32_t /*slot*/) override {}
    int32_t StopAll() override { return 0; }
    int32_t PlayMusic(int32_t track, int32_t loop) override {
        calls.push_back("music " + std::to_string(track) + " " + std::to_string(loop));
        return 0;
    }
    int32_t StopMusic() override {
        calls.emplace_back("stopMusic");
        return 0;
    }

    int32_t loadResult = 7;
    std::vector<std::string> calls;
};

class CSoundFolderApp : public CTestApplication {
public:
    void GetSoundDirectory(CHeapString& out) override { out = soundFolder.c_str(); }
    std::string soundFolder = "\\game\\Sounds\\";
};

class CSilentDevice : public CAudioDevice {
public:
    bool Open(int32_t /*rate*/, AudioPullFunction /*pull*/, void* /*context*/) override { return true; }
    void Pause() override {}
    void Resume() override {}
    void Close() override {}
};

class SoundEffectTableTest : public testing::Test {
protected:
    void SetUp() override {
        sound = new CRecordingSound;
        app.soundManager = sound;
        ASSERT_TRUE(FillSoundTable(table));
    }
    // The factory is set through a free function and not on the fixture, so it is cleared here to
    // keep one test's device out of the next.
    void TearDown() override { SetAudioDeviceFactory(nullptr); }

    CSoundFolderApp app;
    CRecordingSound* sound = nullptr;
    // Declared after the application whose address it takes, so it is built later and destroyed
    // earlier.
    CSoundEffectTable table{&app};
};

TEST_F(SoundEffectTableTest, TheTableNamesTheEffectsOfTheSoundListInItsOrder) {
    std::vector<SoundListLine> listed = ReadSoundList(DV_SOUND_LIST);
    // Lines without a name hold no effect. Once they are gone, the position in the list equals the
    // effect number.
    std::erase_if(listed, [](const SoundListLine& line) { return line.name.empty(); });
    ASSERT_EQ(listed.size(), 21u);
    ASSERT_EQ(kSfxCount, 21);
    ASSERT_EQ(table.effects.count, kSfxCount);
    for (int32_t i = 0; i < table.effects.count; ++i) {
        const SoundEffect& effect = *table.effects[i];
        EXPECT_EQ(effect.name.CStr(), listed[i].name) << i;
        EXPECT_EQ(effect.fileName.CStr(), listed[i].file) << i;
        EXPECT_EQ(effect.useCount, 0) << i;
        EXPECT_EQ(effect.sampleHandle, -1) << i;
    }
    // The numbers the game's code plays the effects by.
    EXPECT_STREQ(table.effects[0]->name.CStr(), "bridgebuild");
    EXPECT_STREQ(table.effects[kSfxNewTask]->name.CStr(), "newtask");
    EXPECT_EQ(kSfxNewTask, 10);
    EXPECT_STREQ(table.effects[kSfxTrainPassing]->name.CStr(), "trainpassing");
    EXPECT_EQ(kSfxTrainPassing, 16);
    EXPECT_STREQ(table.effects[kSfxTrainLeave]->fileName.CStr(), "trainleaving.ogg");
    EXPECT_EQ(kSfxTrainLeave, 20);
}

TEST_F(SoundEffectTableTest, AnEffectLoadsOnceFromTheSoundFolder) {
    ASSERT_TRUE(table.AcquireByIndex(kSfxPickupGold));
    ASSERT_TRUE(table.AcquireByIndex(kSfxPickupGold));
    // Two acquires give a single load. The second one only raises the use count to 2.
    EXPECT_EQ(sound->calls, std::vector<std::string>{"load \\game\\Sounds\\pickupgold.ogg"});
    EXPECT_EQ(table.effects[kSfxPickupGold]->useCount, 2);
    EXPECT_EQ(table.effects[kSfxPickupGold]->sampleHandle, 7);
    // The last valid index is 20, so 21 is the first one past the end.
    EXPECT_FALSE(table.AcquireByIndex(21));
    EXPECT_FALSE(table.AcquireByIndex(-1));
}

TEST_F(SoundEffectTableTest, AFailedLoadCountsNoUser) {
    sound->loadResult = -1;
    EXPECT_FALSE(table.AcquireByIndex(kSfxSalute));
    EXPECT_EQ(table.effects[kSfxSalute]->useCount, 0);
    EXPECT_EQ(table.effects[kSfxSalute]->sampleHandle, -1);
    sound->loadResult = 4;
    EXPECT_TRUE(table.AcquireByIndex(kSfxSalute)) << "a later acquire tries again";
    // One failed and one successful attempt: the failure left the handle at -1, so the next
    // acquire went to the sound manager again.
    EXPECT_EQ(sound->calls.size(), 2u);
}

TEST_F(SoundEffectTableTest, PlayingUsesTheLoadedSampleAndNeverLoads) {
    ASSERT_TRUE(table.AcquireByIndex(kSfxTrainPassing));
    // Drops the load entry, so a load made by Play would stand out in the list below.
    sound->calls.clear();
    EXPECT_EQ(table.Play(kSfxTrainPassing), 3);
    EXPECT_EQ(table.PlayLooped(kSfxTrainPassing), 3);
    EXPECT_EQ(table.Play(kSfxRifle), -1) << "never acquired";
    EXPECT_EQ(table.Play(21), -1);
    EXPECT_EQ(table.Play(-1), -1);
    table.Stop(3);
    table.Stop(-1);
    // An effect that was never acquired still reaches the manager, with handle -1. Effect numbers
    // outside the table and channel -1 are stopped earlier and leave no entry.
    EXPECT_EQ(sound->calls, (std::vector<std::string>{"play 7 0", "play 7 1", "play -1 0", "stop 3"}));
}

TEST_F(SoundEffectTableTest, MusicSwitchesTracksWithoutRestartingThePlayingOne) {
    int32_t currentTrack = -1;
    PlayMusicTrack(sound, false, currentTrack, 2);
    EXPECT_TRUE(sound->calls.empty()) << "before the module is loaded nothing happens";
    EXPECT_EQ(currentTrack, -1);
    struct Step {
        int32_t track;
        int32_t currentAfter;
        std::vector<std::string> calls;
    };
    // The steps share currentTrack, so their order matters. Asking for the current track makes no
    // call. Track 8 is out of range: it stops track 7 and leaves -1, after which a request for -1
    // has nothing left to stop.
    const Step steps[] = {
        {2, 2, {"stopMusic", "music 2 1"}},
        {2, 2, {}},
        {0, 0, {"stopMusic", "music 0 1"}},
        {7, 7, {"stopMusic", "music 7 1"}},
        {8, -1, {"stopMusic"}},
        {-1, -1, {}},
        {5, 5, {"stopMusic", "music 5 1"}},
        {-1, -1, {"stopMusic"}},
    };
    for (const Step& step : steps) {
        sound->calls.clear();
        PlayMusicTrack(sound, true, currentTrack, step.track);
        EXPECT_EQ(currentTrack, step.currentAfter) << step.track;
        EXPECT_EQ(sound->calls, step.calls) << step.track;
    }
}

// The host without an output device: the engine drops its sound manager, and the game stays silent.
TEST_F(SoundEffectTableTest, WithoutASoundDeviceEverySoundCallIsASilentNoOp) {
    // The application's pointer is cleared before the recorder is deleted, so nothing can reach
    // the freed object through it.
    app.soundManager = nullptr;
    delete sound;
    sound = nullptr;
    SetAudioDeviceFactory(nullptr);
    ASSERT_TRUE(app.Startup(240, 320));
    ASSERT_EQ(app.soundManager, nullptr);
    for (int32_t i = 0; i < kSfxCount; ++i)
        EXPECT_TRUE(table.AcquireByIndex(i)) << i;
    EXPECT_FALSE(table.AcquireByIndex(kSfxCount));
    EXPECT_EQ(table.Play(kSfxCompleted), -1);
    EXPECT_EQ(table.PlayLooped(kSfxTrainPassing), -1);
    table.Stop(2);
    int32_t currentTrack = -1;
    PlayMusicTrack(app.soundManager, true, currentTrack, 2);
    // The track stays -1 although the music counts as loaded, because there is no manager to play
    // it.
    EXPECT_EQ(currentTrack, -1);
}

TEST_F(SoundEffectTableTest, TheBuildsEffectFilesAllLoadAndPlay) {
    SetAudioDeviceFactory([]() -> CAudioDevice* { return new CSilentDevice; });
    app.soundManager = nullptr;
    delete sound;
    sound = nullptr;
    auto* manager = new CSoundManager(&app);
    app.soundManager = manager;
    ASSERT_TRUE(manager->Init());
    manager->EnableSound(true);
    // The slash is needed because the table puts the file name straight after the folder.
    app.soundFolder = DV_SOUNDS_DIR "/";
    for (int32_t i = 0; i < kSfxCount; ++i) {
        ASSERT_TRUE(table.AcquireByIndex(i)) << table.effects[i]->fileName.CStr();
        EXPECT_GE(table.effects[i]->sampleHandle, 0) << i;
        // The silent device never mixes, so a channel is free again only when stopped.
        const int32_t channel = table.Play(i);
        EXPECT_GE(channel, 1) << i;
        table.Stop(channel);
    }
    // Far beyond the last effect, so the real manager is never given a handle for it.
    EXPECT_EQ(table.Play(kSfxSalute + 100), -1);
}

}  // namespace
