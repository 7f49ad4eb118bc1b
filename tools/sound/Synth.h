#pragma once

#include <cstdint>
#include <vector>

// Small building blocks for the game's synthesised sounds. Signals are floats in -1..1 at a given rate.
using Signal = std::vector<float>;

// A deterministic generator, so every build makes the same sounds.
class CNoise {
public:
    explicit CNoise(uint32_t seed) : state(seed != 0 ? seed : 1) {}
    // Uniform in -1..1.
    float Next();

private:
    uint32_t state;
};

constexpr float kPi = 3.14159265358979f;

int32_t SampleCount(float seconds, int32_t rate);
// A plucked string (Karplus-Strong): bright at first, fading by itself. damping near 1 rings longer.
Signal Pluck(float frequency, float seconds, int32_t rate, float damping, uint32_t seed);
// A sine whose frequency glides from start to end.
Signal Sweep(float startHz, float endHz, float seconds, int32_t rate);
Signal WhiteNoise(float seconds, int32_t rate, uint32_t seed);

// In-place shaping.
void ExpDecay(Signal& signal, int32_t rate, float halfLifeSeconds);
void Attack(Signal& signal, int32_t rate, float seconds);
void FadeOut(Signal& signal, int32_t rate, float seconds);
void LowPass(Signal& signal, int32_t rate, float cutoffHz);
void HighPass(Signal& signal, int32_t rate, float cutoffHz);
void Normalize(Signal& signal, float peak);
// Adds source into target from sample offset `at` on, scaled by gain; the target grows when needed.
void MixInto(Signal& target, const Signal& source, int32_t at, float gain);

std::vector<uint8_t> ToUnsigned8(const Signal& signal);
std::vector<int16_t> ToSigned16(const Signal& signal);
