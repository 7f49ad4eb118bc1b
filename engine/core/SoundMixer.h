#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class CAudioDevice;
class CModulePlayer;
class CSoundSample;

// The engine's sound kit: one output device, eight effect channels and one module player, mixed to 16-bit
// mono. Channel 0 is the module player, channels 1..8 the effects.
//
// The main thread changes the shared state under the lock; the device's thread (Mix) copies that state under
// the lock, mixes from its copy without it, and writes the play positions back under the lock. Anything the
// mixer may still be reading (a sample, the module) is only released after waiting for the pass in flight.
class CSoundMixer {
public:
    static constexpr int32_t kEffectChannels = 8;
    static constexpr int32_t kMaxEffectsVolume = 64;

    CSoundMixer() = default;
    CSoundMixer(const CSoundMixer&) = delete;
    CSoundMixer& operator=(const CSoundMixer&) = delete;
    ~CSoundMixer();

    // Opens the host's device at 11025, 22050 or 44100 Hz (any other rate is taken as 22050) and starts
    // pulling. False when already open or when the host has no device.
    bool Open(int32_t rate);
    void Close();
    bool IsOpen() const { return output != nullptr; }
    int32_t GetRate() const { return rate; }

    // Starts the sample from its beginning on the first free effect channel, looped when the sample's loop
    // flag is set; the channel (1..8), or -1 when every effect channel is busy.
    int32_t Play(const CSoundSample* sample);
    void StopChannel(int32_t channel);
    bool IsChannelPlaying(int32_t channel);
    // Stops every channel that plays the sample; afterwards the mixer no longer reads it.
    void ForgetSample(const CSoundSample* sample);
    // 0..64 (clamped).
    void SetEffectsVolume(int32_t volume);
    int32_t GetEffectsVolume();

    // Plays the module from an order position; the module must stay alive until StopModule or DetachModule.
    bool PlayModule(CModulePlayer* module, int32_t order, bool loop);
    void StopModule();
    bool IsModulePlaying();
    // Stops the module and forgets it; afterwards the mixer no longer reads it.
    void DetachModule();

    void Pause();
    void Resume();

    // The device's pull: count samples of every playing channel, saturated to 16 bits. Also called directly
    // by tests and benchmarks when no device runs.
    void Mix(int16_t* out, int32_t count);
    static void Pull(void* mixer, int16_t* out, int32_t count);

private:
    struct Channel {
        const CSoundSample* sample = nullptr;
        int64_t position = 0;  // frames in 16.16 fixed point
        int64_t step = 0;
        uint32_t serial = 0;  // changes whenever the main thread restarts or stops the channel
        bool loop = false;
        bool active = false;
    };
    struct Music {
        CModulePlayer* module = nullptr;
        uint32_t serial = 0;
        bool active = false;
    };

    static constexpr int32_t kBlock = 256;

    void MixBlock(int16_t* out, int32_t count);
    void TakeSnapshot();
    void PublishSnapshot();
    void MixEffects(int32_t* sum, int32_t count);
    bool AdvanceChannel(Channel& channel, int32_t* sum, int32_t count) const;
    void HaltModule(std::unique_lock<std::mutex>& lock);
    void WaitForPass(std::unique_lock<std::mutex>& lock);

    CAudioDevice* output = nullptr;
    int32_t rate = 22050;

    std::mutex lock;
    std::condition_variable passDone;
    Channel channels[kEffectChannels];
    Music music;
    int32_t effectsVolume = kMaxEffectsVolume;
    bool paused = false;
    bool mixing = false;

    // The device thread's own copy, used between snapshot and publish.
    Channel mixChannels[kEffectChannels];
    Music mixMusic;
    bool mixMusicEnded = false;
    int32_t mixEffectsVolume = 0;
    int32_t mixMusicVolume = 0;
    bool mixPaused = false;
    int16_t musicBlock[kBlock] = {};
};
