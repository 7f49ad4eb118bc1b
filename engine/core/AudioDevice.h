#pragma once

#include <cstdint>

// Fills count mono 16-bit samples. The device calls it on its own audio thread, so it must not allocate,
// log or wait for long.
using AudioPullFunction = void (*)(void* context, int16_t* out, int32_t count);

// The host's sound output: 16-bit mono at one rate, pulling every sample it plays from the mixer.
class CAudioDevice {
public:
    CAudioDevice() = default;
    CAudioDevice(const CAudioDevice&) = delete;
    CAudioDevice& operator=(const CAudioDevice&) = delete;
    virtual ~CAudioDevice() = default;

    // Starts output at sampleRate Hz, pulling through pull(context, ...); false when no output can be had.
    virtual bool Open(int32_t sampleRate, AudioPullFunction pull, void* context) = 0;
    // Pause holds the output (pull is not called) until Resume.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Ends output. When it returns, pull is not running and is never called again.
    virtual void Close() = 0;
};

// The host installs the maker of its output device at start-up; a host without sound installs none (or null),
// and the engine then runs silent.
using AudioDeviceFactory = CAudioDevice* (*)();
void SetAudioDeviceFactory(AudioDeviceFactory factory);
// A new device from the installed factory (the caller deletes it), or null.
CAudioDevice* NewAudioDevice();
