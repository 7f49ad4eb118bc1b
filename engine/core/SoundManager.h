#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/SoundInterface.h"

class CFileContext;
class CMemoryStream;
class CModulePlayer;
class CSoundMixer;
class CSoundSample;

// Whether the device's maker information contains a text. The platform may install its query; without one
// no handset is recognised.
using OemInfoQuery = bool (*)(const char* text);
void SetOemInfoQuery(OemInfoQuery query);

// The engine's only way to make sound: the sound kit's output device, up to 100 loaded effects (decoded
// whole when loaded) with the channel each last played on, and one tracker module for the music. It turns the
// game's 0..100 volumes into the kit's ranges (effects 0..64, music 0..191) and keeps on/off switches for
// effects and music. SetMute may also be called from the power watcher's thread.
class CSoundManager : public CSoundInterface {
public:
    static constexpr int32_t kSlots = 100;
    static constexpr int32_t kSampleRate = 22050;

    explicit CSoundManager(CFileContext* application);
    ~CSoundManager() override;

    bool Init() override;
    void Shutdown() override;
    int32_t LoadWave(const char* path) override;
    int32_t PlaySample(int32_t slot, int32_t loop) override;
    int32_t StopChannel(int32_t channel) override;
    void UnloadSample(int32_t slot) override;
    int32_t LoadOgg(const char* path) override;
    int32_t StopAll() override;
    void SetSoundVolume(int32_t volume) override;
    int32_t GetSoundVolume() override;
    void SetMusicVolume(int32_t volume) override;
    int32_t GetMusicVolume() override;
    void EnableSound(bool flag) override { soundOn = flag; }
    void EnableMusic(bool flag) override;
    void SetMute(bool flag) override;
    int32_t LoadMusic(const char* path) override;
    int32_t PlayMusic(int32_t track, int32_t loop) override;
    int32_t StopMusic() override;
    void UnloadMusic() override;

    CSoundMixer* device = nullptr;
    CSoundSample* samples[kSlots] = {};
    int32_t channels[kSlots];
    CMemoryStream* sampleFiles[kSlots] = {};
    CMemoryStream* musicFile = nullptr;
    uint8_t* musicData = nullptr;
    CFileContext* app;
    bool soundOn = false;
    bool musicOn = false;
    CModulePlayer* music = nullptr;
    CHeapString musicName;
    int32_t musicVolume = 100;
    int32_t soundVolume = 100;
    bool muted = false;
    bool isMotoQ = false;
    int32_t volumeScale = 256;
    int32_t sampleRate = kSampleRate;

private:
    int32_t FirstFreeSlot() const;
    // Opens the path into the slot's new stream; false leaves the slot free.
    bool OpenSlotFile(int32_t slot, const char* path);
    void FreeSlot(int32_t slot);
    void FreeAllSlots();
    void ReleaseMusic();
    bool LoadModule(int32_t size);
    int32_t HandsetScaled(int32_t volume) const { return isMotoQ ? (volume * volumeScale) >> 8 : volume; }
};
