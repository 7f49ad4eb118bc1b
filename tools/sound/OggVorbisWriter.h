#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes 16-bit mono PCM as an Ogg Vorbis file (variable bit rate). The file decodes to exactly the
// samples given.
bool WriteOggVorbis(const std::string& path, const std::vector<int16_t>& samples, int32_t rate, float quality);
