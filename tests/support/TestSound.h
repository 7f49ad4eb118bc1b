#pragma once

#include <string>
#include <vector>

#include "engine/core/SoundInterface.h"

// A sound manager without a device: it records what it is told and answers Init as asked.
class CTestSound : public CSoundInterface {
public:
    bool Init() override;
    void Shutdown() override {}
    int32_t LoadWave(const char* path) override;
    int32_t PlaySample(int32_t slot, int32_t loop) override;
    int32_t StopChannel(int32_t /*channel*/) override { return 0; }
    void UnloadSample(int32_t /*slot*/) override {}
    int32_t LoadOgg(const char* path) override;
    int32_t StopAll() override { return 0; }
    int32_t LoadMusic(const char* path) override;
    void SetSoundVolume(int32_t volume) override;
    void SetMusicVolume(int32_t volume) override;
    void EnableSound(bool flag) override;
    void EnableMusic(bool flag) override;
    void SetMute(bool flag) override;

    bool initResult = true;
    // 0 loads the module, -1 fails.
    int32_t loadMusicResult = 0;
    // Every call, in order ("init", "enableSound 1", "soundVolume 50", ...).
    std::vector<std::string> calls;
};
