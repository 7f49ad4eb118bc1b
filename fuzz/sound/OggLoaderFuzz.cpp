#include <cstdint>
#include <cstring>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/OggDecoder.h"
#include "engine/core/SoundMixer.h"
#include "engine/core/SoundSample.h"

// Decodes the input as an effect file held in memory, as the sound manager does, and mixes the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    auto* copy = static_cast<uint8_t*>(MemAlloc(static_cast<int32_t>(size)));
    if (copy == nullptr) return 0;
    std::memcpy(copy, data, size);
    CMemoryStream stream;
    stream.AdoptBuffer(copy, static_cast<int32_t>(size));
    int32_t waveSize = 0;
    uint8_t* wave = DecodeOggToWave(stream, &waveSize);
    if (wave == nullptr) return 0;
    CSoundSample sample;
    const bool loaded = sample.LoadFromWaveMemory(wave, waveSize);
    // Every decoded sound at a rate the mixer takes must load as a whole.
    if (loaded && 44 + 2 * sample.frameCount != waveSize) __builtin_trap();
    if (loaded) {
        CSoundMixer mixer;
        mixer.Play(&sample);
        int16_t out[512];
        mixer.Mix(out, 512);
    }
    MemFree(wave);
    return 0;
}
