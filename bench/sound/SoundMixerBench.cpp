/*
 * Measures the processor time the mixer needs for a second of sound, with looping tones, a music
 * module or both. Scene makes the tones in memory and starts everything on the mixer; MixOneSecond
 * then pulls blocks from it. The setup stays outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/ModulePlayer.h"
#include "engine/core/SoundMixer.h"
#include "engine/core/SoundSample.h"

namespace {

constexpr int32_t kRate = 22050;
// What the SDL device asks for at a time.
constexpr int32_t kDeviceBlock = 512;

// Builds a mono 16-bit WAV image of a sine: 44 header bytes, then two bytes a frame. Header fields
// not set here stay zero. The numbers are copied in the host's byte order, which fits the format
// on a little-endian host.
std::vector<uint8_t> ToneWave(int32_t frames, double hz) {
    std::vector<uint8_t> bytes(44 + 2 * static_cast<size_t>(frames));
    const uint32_t dataSize = static_cast<uint32_t>(2 * frames);
    const uint32_t sixteen = 16;
    const uint16_t one = 1, bits = 16;
    const uint32_t rate = kRate;
    std::memcpy(&bytes[12], "fmt ", 4);
    std::memcpy(&bytes[16], &sixteen, 4);
    std::memcpy(&bytes[20], &one, 2);
    std::memcpy(&bytes[22], &one, 2);
    std::memcpy(&bytes[24], &rate, 4);
    std::memcpy(&bytes[34], &bits, 2);
    std::memcpy(&bytes[36], "data", 4);
    std::memcpy(&bytes[40], &dataSize, 4);
    for (int32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(6000.0 * std::sin(2.0 * M_PI * hz * i / kRate));
        std::memcpy(&bytes[44 + 2 * static_cast<size_t>(i)], &v, 2);
    }
    return bytes;
}

// Members are destroyed in reverse order, so the mixer and the player go before the bytes and
// samples they were given. Keep the data declared first.
struct Scene {
    std::vector<std::vector<uint8_t>> waves;
    std::vector<CSoundSample> samples;
    std::vector<uint8_t> module;
    CModulePlayer player;
    CSoundMixer mixer;

    Scene(int32_t channels, bool withMusic) : samples(static_cast<size_t>(channels)) {
        for (int32_t i = 0; i < channels; ++i) {
            // Growing the outer vector moves the inner ones but not their bytes, so the pointers
            // given to earlier samples stay good. Lengths differ so that the loops do not wrap
            // together: 22050 frames at 220 Hz, then 23027 at 440 Hz.
            waves.push_back(ToneWave(kRate + 977 * i, 220.0 * (i + 1)));
            samples[static_cast<size_t>(i)].LoadFromWaveMemory(waves.back().data(),
                                                               static_cast<int32_t>(waves.back().size()));
            samples[static_cast<size_t>(i)].loop = true;
            mixer.Play(&samples[static_cast<size_t>(i)]);
        }
        if (!withMusic) return;
        std::ifstream file(DV_SOUNDS_DIR "/dustvale.s3m", std::ios::binary);
        module.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        player.Init();
        player.SetMixingRate(kRate);
        if (player.LoadFromMemory(module.data(), static_cast<int32_t>(module.size())))
            mixer.PlayModule(&player, 0, true);
    }
};

// One second of output per iteration, pulled in device-sized blocks: the time per iteration, over one second,
// is the share of one core that mixing takes in real time.
void MixOneSecond(benchmark::State& state) {
    Scene scene(static_cast<int32_t>(state.range(0)), state.range(1) != 0);
    // Without this check a music run whose module failed to load would report the time of the
    // tones alone.
    if (state.range(1) != 0 && !scene.mixer.IsModulePlaying()) {
        state.SkipWithError("the title module did not load");
        return;
    }
    int16_t out[kDeviceBlock];
    for (auto _ : state) {
        // Whole blocks only: 44 of them, 22528 frames, about 2% more than a second.
        for (int32_t done = 0; done < kRate; done += kDeviceBlock)
            scene.mixer.Mix(out, kDeviceBlock);
        benchmark::DoNotOptimize(out);
    }
    // An inverted rate is time divided by iterations, so 0.01 means 10 ms of work for each
    // iteration.
    state.counters["cpu_per_audio_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(MixOneSecond)
    ->ArgNames({"channels", "music"})
    ->Args({8, 1})
    ->Args({8, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);
