#include <cstdint>
#include <vector>

#include "engine/core/SoundMixer.h"
#include "engine/core/SoundSample.h"

// Loads the input as a WAVE image in memory and plays it through the mixer, looped, past its end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // A copy of exactly the input's size, so a read past its end is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    CSoundSample sample;
    if (!sample.LoadFromWaveMemory(bytes.data(), static_cast<int32_t>(bytes.size()))) return 0;
    sample.loop = true;
    CSoundMixer mixer;
    if (mixer.Play(&sample) != 1) __builtin_trap();
    int16_t out[2048];
    mixer.Mix(out, 2048);
    return 0;
}
