#include "engine/platform/host/sdl/SdlAudioDevice.h"

#include <SDL.h>

namespace {

// About 23 ms at 22050 Hz: short enough that effects follow the game's frames closely.
constexpr Uint16 kBufferSamples = 512;

}  // namespace

CSdlAudioDevice::~CSdlAudioDevice() {
    Close();
}

CAudioDevice* CSdlAudioDevice::Create() {
    return new CSdlAudioDevice;
}

bool CSdlAudioDevice::Open(int32_t sampleRate, AudioPullFunction pullFunction, void* pullContext) {
    if (deviceId != 0 || pullFunction == nullptr || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    pull = pullFunction;
    context = pullContext;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &CSdlAudioDevice::Fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (deviceId == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(deviceId, 0);
    return true;
}

void CSdlAudioDevice::Pause() {
    if (deviceId != 0) SDL_PauseAudioDevice(deviceId, 1);
}

void CSdlAudioDevice::Resume() {
    if (deviceId != 0) SDL_PauseAudioDevice(deviceId, 0);
}

void CSdlAudioDevice::Close() {
    if (deviceId == 0) return;
    // Returns once the callback has finished for good.
    SDL_CloseAudioDevice(deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceId = 0;
}

void CSdlAudioDevice::Fill(void* device, uint8_t* stream, int length) {
    auto* self = static_cast<CSdlAudioDevice*>(device);
    self->pull(self->context, reinterpret_cast<int16_t*>(stream), length / static_cast<int>(sizeof(int16_t)));
}
