#pragma once

#include <cstdint>
#include <vector>

// A whole WAVE file of 16-bit PCM frames.
std::vector<uint8_t> MakeWave(const std::vector<int16_t>& frames, int32_t rate, int16_t channels = 1);
