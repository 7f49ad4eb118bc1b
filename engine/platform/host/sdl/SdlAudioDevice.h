#pragma once

#include <cstdint>

#include "engine/core/AudioDevice.h"

// The desktop's sound output: an SDL audio device of 16-bit mono samples whose callback pulls from the mixer.
class CSdlAudioDevice : public CAudioDevice {
public:
    CSdlAudioDevice() = default;
    ~CSdlAudioDevice() override;

    bool Open(int32_t sampleRate, AudioPullFunction pullFunction, void* pullContext) override;
    void Pause() override;
    void Resume() override;
    void Close() override;

    // The factory the SDL host installs (SetAudioDeviceFactory).
    static CAudioDevice* Create();

private:
    static void Fill(void* device, uint8_t* stream, int length);

    uint32_t deviceId = 0;
    AudioPullFunction pull = nullptr;
    void* context = nullptr;
};
