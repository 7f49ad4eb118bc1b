/*
 * Generates and shapes float signals, nominally between -1 and 1, and converts them to integer
 * samples. Pluck, Sweep and WhiteNoise return new signals, while the filters, envelopes, Normalize
 * and MixInto change one in place, so the order of calls shapes the sound. Nothing is clipped
 * before ToUnsigned8 or ToSigned16.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>

float CNoise::Next() {
    // A xorshift step: a zero state would stay zero and give -1 forever, so the seed must not be
    // zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

int32_t SampleCount(float seconds, int32_t rate) {
    return static_cast<int32_t>(std::lround(seconds * rate));
}

// Karplus-Strong string: a ring of noise one period long is replayed while neighbours are
// averaged, which dulls and fades it. The period is a whole number of samples, so 420 Hz at 22050
// Hz uses 53 samples and sounds near 416 Hz.
Signal Pluck(float frequency, float seconds, int32_t rate, float damping, uint32_t seed) {
    CNoise noise(seed);
    const int32_t period = std::max(2, static_cast<int32_t>(std::lround(rate / frequency)));
    Signal ring(static_cast<size_t>(period));
    for (float& v : ring)
        v = noise.Next();
    Signal out(static_cast<size_t>(SampleCount(seconds, rate)));
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t at = i % static_cast<size_t>(period);
        const size_t next = (at + 1) % static_cast<size_t>(period);
        out[i] = ring[at];
        ring[at] = damping * 0.5f * (ring[at] + ring[next]);
    }
    return out;
}

Signal Sweep(float startHz, float endHz, float seconds, int32_t rate) {
    Signal out(static_cast<size_t>(SampleCount(seconds, rate)));
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(out.size());
        // Adding up the phase keeps the wave continuous while the frequency changes.
        phase += 2.0f * kPi * (startHz + (endHz - startHz) * t) / static_cast<float>(rate);
        out[i] = std::sin(phase);
    }
    return out;
}

Signal WhiteNoise(float seconds, int32_t rate, uint32_t seed) {
    CNoise noise(seed);
    Signal out(static_cast<size_t>(SampleCount(seconds, rate)));
    for (float& v : out)
        v = noise.Next();
    return out;
}

void ExpDecay(Signal& signal, int32_t rate, float halfLifeSeconds) {
    // The factor that, applied halfLifeSeconds * rate times, gives one half; the half-life must be
    // above zero.
    const float perSample = std::pow(0.5f, 1.0f / (halfLifeSeconds * static_cast<float>(rate)));
    float gain = 1.0f;
    for (float& v : signal) {
        v *= gain;
        gain *= perSample;
    }
}

void Attack(Signal& signal, int32_t rate, float seconds) {
    // The ramp is cut to the signal's length, so a short signal still rises from zero over its
    // whole span.
    const size_t length = std::min(signal.size(), static_cast<size_t>(SampleCount(seconds, rate)));
    for (size_t i = 0; i < length; ++i)
        signal[i] *= static_cast<float>(i) / static_cast<float>(length);
}

void FadeOut(Signal& signal, int32_t rate, float seconds) {
    const size_t length = std::min(signal.size(), static_cast<size_t>(SampleCount(seconds, rate)));
    // Counts back from the end, so the last sample is multiplied by zero.
    for (size_t i = 0; i < length; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
}

void LowPass(Signal& signal, int32_t rate, float cutoffHz) {
    // The share of the gap to the input closed per sample; a higher cutoff brings it nearer 1 and
    // follows faster.
    const float k = 1.0f - std::exp(-2.0f * kPi * cutoffHz / static_cast<float>(rate));
    float state = 0.0f;
    for (float& v : signal) {
        state += k * (v - state);
        v = state;
    }
}

void HighPass(Signal& signal, int32_t rate, float cutoffHz) {
    // Filters a copy, since the original is needed to subtract the low part from.
    Signal low = signal;
    LowPass(low, rate, cutoffHz);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] -= low[i];
}

void Normalize(Signal& signal, float peak) {
    float largest = 0.0f;
    for (float v : signal)
        largest = std::max(largest, std::fabs(v));
    // Silence is left alone, which avoids dividing by zero.
    if (largest <= 0.0f) return;
    for (float& v : signal)
        v *= peak / largest;
}

void MixInto(Signal& target, const Signal& source, int32_t at, float gain) {
    // A negative position is moved to the start, not trimmed. The target grows to fit the source
    // and never shrinks.
    const size_t start = static_cast<size_t>(std::max(0, at));
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i)
        target[start + i] += gain * source[i];
}

std::vector<uint8_t> ToUnsigned8(const Signal& signal) {
    std::vector<uint8_t> out(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        // Silence becomes 128, 1 becomes 255 and -1 becomes 1; louder values are clamped.
        out[i] = static_cast<uint8_t>(std::clamp(std::lround(signal[i] * 127.0f) + 128, 0L, 255L));
    }
    return out;
}

std::vector<int16_t> ToSigned16(const Signal& signal) {
    std::vector<int16_t> out(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        // Full scale maps to 32767 either way; -32768 is reached only by values beyond -1.
        out[i] = static_cast<int16_t>(std::clamp(std::lround(signal[i] * 32767.0f), -32768L, 32767L));
    }
    return out;
}
