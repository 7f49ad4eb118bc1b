/*
 * Mixes up to eight effects and one module into the blocks the audio device asks for. Pull leads
 * to Mix, which splits the request into blocks; each block takes a snapshot of the shared state,
 * mixes from it without the lock, then publishes positions and endings. Serial numbers tell the
 * publishing step which channels were changed in the meantime. The `mixing` flag and `passDone`
 * let a caller wait until the current block no longer uses a sample or module.
 */
#include "engine/core/SoundMixer.h"

#include <algorithm>

#include "engine/core/AudioDevice.h"
#include "engine/core/ModulePlayer.h"
#include "engine/core/SoundSample.h"

namespace {

int32_t SupportedRate(int32_t rate) {
    return rate == 11025 || rate == 44100 ? rate : 22050;
}

// Clips instead of wrapping: 40000 becomes 32767, where a plain cast would turn it into a negative
// value.
int16_t Saturate(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

CSoundMixer::~CSoundMixer() {
    Close();
}

bool CSoundMixer::Open(int32_t requestedRate) {
    if (output != nullptr) return false;
    CAudioDevice* device = NewAudioDevice();
    if (device == nullptr) return false;
    rate = SupportedRate(requestedRate);
    if (!device->Open(rate, &CSoundMixer::Pull, this)) {
        delete device;
        return false;
    }
    // Set only once the device is open, so IsOpen stays false after a failed attempt.
    output = device;
    return true;
}

void CSoundMixer::Close() {
    if (output == nullptr) return;
    // The device holds this mixer as its callback argument, so it is closed and deleted before the
    // mixer's own members go away.
    output->Close();
    delete output;
    output = nullptr;
}

int32_t CSoundMixer::Play(const CSoundSample* sample) {
    // An empty sample would make the loop wrap divide by zero, and a zero rate would give a step
    // that never advances.
    if (sample == nullptr || sample->frameCount <= 0 || sample->sampleRate <= 0) return -1;
    std::lock_guard<std::mutex> guard(lock);
    for (int32_t i = 0; i < kEffectChannels; ++i) {
        Channel& channel = channels[i];
        if (channel.active) continue;
        channel.sample = sample;
        channel.position = 0;
        // Source frames per output sample in 16.16 fixed point. At an output rate of 22050, an
        // 11025 Hz sample gets 32768, half a frame, so each frame is used twice.
        channel.step = (static_cast<int64_t>(sample->sampleRate) << 16) / rate;
        channel.loop = sample->loop;
        channel.active = true;
        ++channel.serial;
        return i + 1;
    }
    return -1;
}

void CSoundMixer::StopChannel(int32_t channel) {
    if (channel < 1 || channel > kEffectChannels) return;
    std::lock_guard<std::mutex> guard(lock);
    // This does not wait, so a block already being mixed may still contain the effect. The sample
    // pointer stays in the channel until a new play or ForgetSample replaces it.
    channels[channel - 1].active = false;
    ++channels[channel - 1].serial;
}

bool CSoundMixer::IsChannelPlaying(int32_t channel) {
    if (channel < 1 || channel > kEffectChannels) return false;
    std::lock_guard<std::mutex> guard(lock);
    return channels[channel - 1].active;
}

void CSoundMixer::ForgetSample(const CSoundSample* sample) {
    std::unique_lock<std::mutex> guard(lock);
    for (Channel& channel : channels) {
        if (channel.sample != sample) continue;
        channel.active = false;
        channel.sample = nullptr;
        ++channel.serial;
    }
    // Waits even when no channel matched, because a channel restarted with another sample may
    // still be playing this one in the snapshot being mixed.
    WaitForPass(guard);
}

void CSoundMixer::SetEffectsVolume(int32_t volume) {
    std::lock_guard<std::mutex> guard(lock);
    effectsVolume = std::clamp(volume, 0, kMaxEffectsVolume);
}

int32_t CSoundMixer::GetEffectsVolume() {
    std::lock_guard<std::mutex> guard(lock);
    return effectsVolume;
}

bool CSoundMixer::PlayModule(CModulePlayer* module, int32_t order, bool loop) {
    std::unique_lock<std::mutex> guard(lock);
    HaltModule(guard);
    music.module = module;
    // The mixer is not reading the module now, so the player may be restarted outside the lock.
    guard.unlock();
    const bool started = module != nullptr && module->Start(order, loop);
    guard.lock();
    // The lock was released during Start, so the module may have been detached or replaced; it is
    // activated only if it is still the current one.
    if (started && music.module == module) {
        music.active = true;
        ++music.serial;
    }
    return started;
}

void CSoundMixer::StopModule() {
    std::unique_lock<std::mutex> guard(lock);
    HaltModule(guard);
}

bool CSoundMixer::IsModulePlaying() {
    std::lock_guard<std::mutex> guard(lock);
    return music.active;
}

void CSoundMixer::DetachModule() {
    std::unique_lock<std::mutex> guard(lock);
    HaltModule(guard);
    music.module = nullptr;
}

void CSoundMixer::Pause() {
    {
        std::lock_guard<std::mutex> guard(lock);
        paused = true;
    }
    // Called without the lock: the device's thread needs that lock in TakeSnapshot, so a device
    // that waits for its callback here could otherwise deadlock.
    if (output != nullptr) output->Pause();
}

void CSoundMixer::Resume() {
    {
        std::lock_guard<std::mutex> guard(lock);
        paused = false;
    }
    if (output != nullptr) output->Resume();
}

void CSoundMixer::Pull(void* mixer, int16_t* out, int32_t count) {
    static_cast<CSoundMixer*>(mixer)->Mix(out, count);
}

void CSoundMixer::Mix(int16_t* out, int32_t count) {
    // A request for 600 samples is mixed as 256, 256 and 88, which keeps each part within the
    // fixed block buffers.
    for (int32_t done = 0; done < count; done += kBlock)
        MixBlock(out + done, std::min(kBlock, count - done));
}

void CSoundMixer::HaltModule(std::unique_lock<std::mutex>& guard) {
    music.active = false;
    ++music.serial;
    WaitForPass(guard);
}

void CSoundMixer::WaitForPass(std::unique_lock<std::mutex>& guard) {
    // The wait releases the lock so that PublishSnapshot can take it and clear `mixing`. It
    // returns at once when no block is in progress, and must not be called from the mixing thread,
    // which would wait for itself.
    passDone.wait(guard, [this] { return !mixing; });
}

void CSoundMixer::MixBlock(int16_t* out, int32_t count) {
    TakeSnapshot();
    if (mixPaused) {
        std::fill(out, out + count, int16_t{0});
        // A paused block still has to publish, since that clears `mixing` and wakes waiting
        // callers. Positions are unchanged, so sounds continue where they stopped.
        PublishSnapshot();
        return;
    }
    int32_t sum[kBlock] = {};
    MixEffects(sum, count);
    const bool withMusic = mixMusic.active && mixMusic.module != nullptr;
    // A false result marks the module as ended, but the block it was asked for is still mixed in.
    if (withMusic) mixMusicEnded = !mixMusic.module->Render(musicBlock, count);
    for (int32_t i = 0; i < count; ++i) {
        // Volume 64 leaves the sum unchanged and 32 halves it. Eight full-scale channels times 64
        // stay below 17 million, well within 32 bits.
        int32_t value = (sum[i] * mixEffectsVolume) >> 6;
        if (withMusic) value += musicBlock[i] * mixMusicVolume / CModulePlayer::kMaxVolume;
        out[i] = Saturate(value);
    }
    PublishSnapshot();
}

void CSoundMixer::TakeSnapshot() {
    std::lock_guard<std::mutex> guard(lock);
    // Set under the same lock as the copy, so whoever takes the lock next knows that the
    // snapshot's pointers are in use.
    mixing = true;
    std::copy(std::begin(channels), std::end(channels), std::begin(mixChannels));
    mixMusic = music;
    mixMusicEnded = false;
    mixEffectsVolume = effectsVolume;
    mixMusicVolume = music.module != nullptr ? music.module->GetVolume() : 0;
    mixPaused = paused;
}

void CSoundMixer::PublishSnapshot() {
    {
        std::lock_guard<std::mutex> guard(lock);
        for (int32_t i = 0; i < kEffectChannels; ++i) {
            // A channel the main thread restarted or stopped meanwhile keeps its new state.
            if (channels[i].serial != mixChannels[i].serial) continue;
            channels[i].position = mixChannels[i].position;
            channels[i].active = mixChannels[i].active;
        }
        if (mixMusicEnded && music.serial == mixMusic.serial) music.active = false;
        mixing = false;
    }
    passDone.notify_all();
}

void CSoundMixer::MixEffects(int32_t* sum, int32_t count) {
    for (Channel& channel : mixChannels) {
        if (channel.active && channel.sample != nullptr) channel.active = AdvanceChannel(channel, sum, count);
    }
}

bool CSoundMixer::AdvanceChannel(Channel& channel, int32_t* sum, int32_t count) const {
    const CSoundSample& sample = *channel.sample;
    const int64_t end = static_cast<int64_t>(sample.frameCount) << 16;
    for (int32_t i = 0; i < count; ++i) {
        if (channel.position >= end) {
            if (!channel.loop) return false;
            // Taking the remainder keeps the overshoot. With 3 frames and a step of 2 frames, the
            // positions run 0, 2, then 4, which wraps to frame 1.
            channel.position %= end;
        }
        sum[i] += sample.FrameAt(static_cast<int32_t>(channel.position >> 16));
        channel.position += channel.step;
    }
    // An effect that reaches its end exactly with this block frees its channel now instead of one
    // block later.
    return channel.position < end || channel.loop;
}
