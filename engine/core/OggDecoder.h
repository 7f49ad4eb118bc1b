#pragma once

#include <cstdint>

class CStream;

// Decodes a whole mono Ogg Vorbis file, read through the stream, into a new MemAlloc block that holds a
// 44-byte WAVE header and then the 16-bit samples. Null for a file that cannot be decoded, is empty, is
// longer than kMaxOggFrames or is not mono; *blockSize receives the block's size.
constexpr int64_t kMaxOggFrames = 16 * 1024 * 1024;
uint8_t* DecodeOggToWave(CStream& stream, int32_t* blockSize);
