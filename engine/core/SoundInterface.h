#pragma once

#include <cstdint>

// What the engine and the game may ask of the sound manager. Volumes are the game's 0..100. A sample handle
// is a slot 0..99; a channel is the sound kit's channel index (1..8 for effects).
class CSoundInterface {
public:
    CSoundInterface() = default;
    CSoundInterface(const CSoundInterface&) = delete;
    CSoundInterface& operator=(const CSoundInterface&) = delete;
    virtual ~CSoundInterface() = default;

    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    virtual int32_t LoadWave(const char* path) = 0;
    virtual int32_t PlaySample(int32_t slot, int32_t loop) = 0;
    virtual int32_t StopChannel(int32_t channel) = 0;
    virtual void UnloadSample(int32_t slot) = 0;
    virtual int32_t LoadOgg(const char* path) = 0;
    virtual int32_t StopAll() = 0;
    virtual void SetSoundVolume(int32_t /*volume*/) {}
    virtual int32_t GetSoundVolume() { return 100; }
    virtual void SetMusicVolume(int32_t /*volume*/) {}
    virtual int32_t GetMusicVolume() { return 100; }
    virtual void EnableSound(bool /*flag*/) {}
    virtual void EnableMusic(bool /*flag*/) {}
    virtual void SetMute(bool /*flag*/) {}
    virtual int32_t LoadMusic(const char* /*path*/) { return 0; }
    virtual int32_t PlayMusic(int32_t /*track*/, int32_t /*loop*/) { return 0; }
    virtual int32_t StopMusic() { return 0; }
    virtual void UnloadMusic() {}
};
