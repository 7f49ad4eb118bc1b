#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes 16-bit PCM (channels interleaved) as an Ogg Vorbis file of variable bit rate. The file decodes to
// exactly the samples given.
bool WriteOggVorbis(const std::string& path, const std::vector<int16_t>& samples, int32_t channels,
                    int32_t rate, float quality);
