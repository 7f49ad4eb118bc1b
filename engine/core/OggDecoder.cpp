/*
 * Turns an Ogg Vorbis stream into a WAVE block in memory. Tremor pulls its input through callbacks
 * that map onto CStream. The length is asked first, so the block is allocated once at its final
 * size; samples are decoded behind the space kept for the header, and the header is written last.
 * A decode that does not give exactly the expected number of bytes frees the block, so the caller
 * gets a whole sound or null.
 */
#include "engine/core/OggDecoder.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/Memory.h"
#include "engine/core/Stream.h"

namespace {

constexpr int32_t kHeaderSize = 44;
// The most bytes asked of one ov_read call, and the size of the spill buffer on the stack.
constexpr int32_t kPiece = 4096;

size_t ReadFromStream(void* buffer, size_t size, size_t items, void* source) {
    // CStream counts in int32_t, so a larger request is cut short. The answer is in bytes, which
    // equals the item count as long as items are one byte; a failed read looks like the end of the
    // data.
    const size_t wanted = std::min<size_t>(size * items, std::numeric_limits<int32_t>::max());
    const int32_t got = static_cast<CStream*>(source)->Read(buffer, static_cast<int32_t>(wanted));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

int SeekInStream(void* source, ogg_int64_t offset, int whence) {
    // The lowest int32_t is refused as well, because the end origin negates the value and its
    // negation does not fit.
    if (offset < std::numeric_limits<int32_t>::min() + 1 || offset > std::numeric_limits<int32_t>::max())
        return -1;
    auto* stream = static_cast<CStream*>(source);
    const auto value = static_cast<int32_t>(offset);
    bool moved = false;
    if (whence == SEEK_SET) moved = stream->Seek(value, kSeekBegin);
    if (whence == SEEK_CUR) moved = stream->Seek(value, kSeekCurrent);
    // The memory stream counts its end origin backwards.
    if (whence == SEEK_END) moved = stream->Seek(-value, kSeekEnd);
    return moved ? 0 : -1;
}

// ov_clear calls this, but the stream belongs to the caller and stays open.
int CloseStream(void* /*source*/) {
    return 0;
}

long TellStream(void* source) {
    return static_cast<CStream*>(source)->Tell();
}

void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    Put16(at, static_cast<uint16_t>(value));
    Put16(at + 2, static_cast<uint16_t>(value >> 16));
}

// The header's four-letter tags, without a terminating NUL.
void PutTag(uint8_t* at, const char (&tag)[5]) {
    for (int32_t i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(tag[i]);
}

void WriteWaveHeader(uint8_t* block, int32_t dataSize, int32_t rate) {
    PutTag(block, "RIFF");
    // RIFF counts what follows its first 8 bytes: 1000 bytes of samples give 1036.
    Put32(block + 4, static_cast<uint32_t>(dataSize + kHeaderSize - 8));
    PutTag(block + 8, "WAVE");
    PutTag(block + 12, "fmt ");
    Put32(block + 16, 16);
    Put16(block + 20, 1);  // PCM
    Put16(block + 22, 1);  // mono
    Put32(block + 24, static_cast<uint32_t>(rate));
    Put32(block + 28, 0);  // byte rate and block align: the mixer does not read them
    Put16(block + 32, 0);
    Put16(block + 34, 16);
    PutTag(block + 36, "data");
    Put32(block + 40, static_cast<uint32_t>(dataSize));
}

// Decodes into the block's data area; the answer is every byte the file decodes to, which exceeds the area's
// size for a file with more than one channel. Holes are skipped; any other error ends decoding.
int64_t DecodeInto(OggVorbis_File& file, uint8_t* data, int32_t dataSize) {
    int64_t decoded = 0;
    int bitstream = 0;
    char overflow[kPiece];
    while (decoded <= dataSize) {
        // Once the area is full, one more read goes to the spill buffer to see whether the file
        // ends there. With 1000 frames the area is 2000 bytes: a mono file then answers 0 and the
        // total stays 2000, while a stereo file delivers more, and the total passes 2000 and ends
        // the loop.
        const bool full = decoded == dataSize;
        char* target = full ? overflow : reinterpret_cast<char*>(data + decoded);
        const int length = full ? kPiece : std::min<int>(kPiece, static_cast<int>(dataSize - decoded));
        const long piece = ov_read(&file, target, length, &bitstream);
        if (piece == 0) break;
        if (piece == OV_HOLE) continue;
        if (piece < 0) return -1;
        decoded += piece;
    }
    return decoded;
}

uint8_t* DecodeOpenFile(OggVorbis_File& file, int32_t* blockSize) {
    // A stream that cannot seek gives a negative total and is refused below.
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    const vorbis_info* info = ov_info(&file, -1);
    if (frames <= 0 || frames > kMaxOggFrames || info == nullptr || ov_pcm_seek(&file, 0) != 0)
        return nullptr;
    // Two bytes per mono sample; the frame limit keeps this at 33554432 or less, well within
    // int32_t.
    const auto dataSize = static_cast<int32_t>(2 * frames);
    auto* block = static_cast<uint8_t*>(MemAlloc(kHeaderSize + dataSize));
    if (block == nullptr) return nullptr;
    if (DecodeInto(file, block + kHeaderSize, dataSize) != dataSize) {
        MemFree(block);
        return nullptr;
    }
    WriteWaveHeader(block, dataSize, static_cast<int32_t>(info->rate));
    *blockSize = kHeaderSize + dataSize;
    return block;
}

}  // namespace

uint8_t* DecodeOggToWave(CStream& stream, int32_t* blockSize) {
    const ov_callbacks callbacks = {ReadFromStream, SeekInStream, CloseStream, TellStream};
    OggVorbis_File file;
    // A failed open has already cleaned up the structure, so ov_clear is only for an opened one.
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return nullptr;
    uint8_t* block = DecodeOpenFile(file, blockSize);
    ov_clear(&file);
    return block;
}
