#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/core/AudioDevice.h"

// An output whose thread pulls as fast as it can, so the main thread's changes race the mixer.
class CBusyAudioDevice : public CAudioDevice {
public:
    ~CBusyAudioDevice() override { Close(); }

    bool Open(int32_t rate, AudioPullFunction pullFunction, void* pullContext) override;
    void Pause() override { ++pauses; }
    void Resume() override {}
    void Close() override;

    static CAudioDevice* Create() { return new CBusyAudioDevice; }
    // Waits until the device thread has finished at least one more pass.
    static void WaitForPass();

    static inline int32_t openedRate = 0;
    static inline int32_t pauses = 0;
    static inline std::atomic<int64_t> passes{0};

private:
    AudioPullFunction pull = nullptr;
    void* context = nullptr;
    std::atomic<bool> running{false};
    std::thread thread;
};
