#pragma once

#include <cstdint>

// One effect the mixer can play: 16-bit mono PCM inside a WAVE image in memory. The sample points into
// those bytes and does not own them; they must outlive it.
class CSoundSample {
public:
    // Reads the chunks after the 12-byte RIFF header ("fmt " and "data"); the RIFF header itself is not
    // checked. Only 16-bit mono PCM at 1000..96000 Hz is taken; false leaves the sample empty.
    bool LoadFromWaveMemory(const uint8_t* bytes, int32_t size);
    void Clear();

    int16_t FrameAt(int32_t index) const {
        return static_cast<int16_t>(pcm[2 * index] | (pcm[2 * index + 1] << 8));
    }

    const uint8_t* pcm = nullptr;
    int32_t frameCount = 0;
    int32_t sampleRate = 0;
    // Read by the mixer when a play starts.
    bool loop = false;
};
