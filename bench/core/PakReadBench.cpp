/*
 * Measures how fast a CMemoryStream reads a deflated entry out of a data pack, with zlib's
 * uncompress of the same deflate data as the yardstick. A shared fixture makes the entry,
 * compresses it, wraps the raw deflate data in a hand-built ZIP and writes that under /tmp; its
 * destructor unlinks the file at exit. Both benchmarks count uncompressed bytes, so their rates
 * compare directly.
 */
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/FileContext.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/PakFile.h"

// Reading one 5 MB deflated entry from a data pack, beside zlib's own uncompress of the same deflate data.
namespace {

constexpr size_t kEntrySize = 5 * 1024 * 1024;
const char kEntryName[] = "level.bin";

// Layout text with numbers that vary: it compresses about as well as the game's own data files.
std::vector<uint8_t> EntryBytes() {
    std::vector<uint8_t> bytes;
    bytes.reserve(kEntrySize + 64);
    // The fixed seed gives the same text on every run, so the compressed size does not drift
    // between measurements.
    uint32_t state = 12345;
    char line[64];
    while (bytes.size() < kEntrySize) {
        // A line is appended only while the size is below kEntrySize and is at most 26 characters
        // long, so the 64 spare bytes reserved above absorb the overshoot without a reallocation.
        state = state * 1103515245u + 12345u;
        const int length = std::snprintf(line, sizeof line, "element btn_%u = %u, %u\n", (state >> 8) % 97,
                                         (state >> 12) % 640, (state >> 20) % 480);
        bytes.insert(bytes.end(), line, line + length);
    }
    bytes.resize(kEntrySize);
    return bytes;
}

// Appends the low width bytes of value, lowest first, as ZIP stores its numbers: 0x04034B50 with
// width 4 becomes 50 4B 03 04, the "PK" mark of a local header.
void Put(std::vector<uint8_t>& out, uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A one-entry ZIP archive around raw deflate data.
std::vector<uint8_t> ZipOf(const std::vector<uint8_t>& raw, uint32_t crc) {
    const uint32_t nameLength = sizeof kEntryName - 1;
    std::vector<uint8_t> zip;
    Put(zip, 0x04034B50, 4);
    // Version needed, flags, method 8 for deflate, time and date, two bytes apiece.
    for (uint32_t v : {20u, 0u, 8u, 0u, 0u})
        Put(zip, v, 2);
    Put(zip, crc, 4);
    Put(zip, static_cast<uint32_t>(raw.size()), 4);
    Put(zip, kEntrySize, 4);
    Put(zip, nameLength, 2);
    Put(zip, 0, 2);
    zip.insert(zip.end(), kEntryName, kEntryName + nameLength);
    zip.insert(zip.end(), raw.begin(), raw.end());
    const auto directoryOffset = static_cast<uint32_t>(zip.size());
    Put(zip, 0x02014B50, 4);
    for (uint32_t v : {20u, 20u, 0u, 8u, 0u, 0u})
        Put(zip, v, 2);
    Put(zip, crc, 4);
    Put(zip, static_cast<uint32_t>(raw.size()), 4);
    Put(zip, kEntrySize, 4);
    for (uint32_t v : {nameLength, 0u, 0u, 0u, 0u})
        Put(zip, v, 2);
    Put(zip, 0, 4);
    // The local header's offset is zero because the only entry starts the archive.
    Put(zip, 0, 4);
    zip.insert(zip.end(), kEntryName, kEntryName + nameLength);
    // Taken before the end record is appended, so that it covers the directory alone.
    const auto directorySize = static_cast<uint32_t>(zip.size()) - directoryOffset;
    Put(zip, 0x06054B50, 4);
    for (uint32_t v : {0u, 0u, 1u, 1u})
        Put(zip, v, 2);
    Put(zip, directorySize, 4);
    Put(zip, directoryOffset, 4);
    Put(zip, 0, 2);
    return zip;
}

class CBenchContext : public CFileContext {
public:
    void GetSaveDirectory(CHeapString& folder) override { folder = ""; }
};

struct Fixture {
    Fixture() : original(EntryBytes()), zlibData(compressBound(kEntrySize)) {
        uLongf packedLength = zlibData.size();
        compress2(zlibData.data(), &packedLength, original.data(), kEntrySize, Z_DEFAULT_COMPRESSION);
        // compress2 has replaced packedLength, the buffer's capacity, with the size it wrote. The
        // surplus has to go before the checksum can be cut off the end by position.
        zlibData.resize(packedLength);
        // The zlib format is the raw deflate data between a 2-byte header and a 4-byte checksum.
        const std::vector<uint8_t> raw(zlibData.begin() + 2, zlibData.end() - 4);
        const std::vector<uint8_t> zip =
            ZipOf(raw, static_cast<uint32_t>(crc32(0, original.data(), kEntrySize)));
        const std::string fileName = "dustvale-bench-" + std::to_string(getpid()) + ".zip";
        path = "/tmp/" + fileName;
        // The same file in two spellings: stdio and unlink take path, while CPakFile::Open is
        // given this one, whose last separator is a backslash.
        enginePath = "/tmp\\" + fileName;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file != nullptr) {
            std::fwrite(zip.data(), 1, zip.size(), file);
            std::fclose(file);
        }
    }
    ~Fixture() { unlink(path.c_str()); }

    std::vector<uint8_t> original;
    std::vector<uint8_t> zlibData;
    std::string path;
    std::string enginePath;
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void BM_PackEntryIntoMemoryStream(benchmark::State& state) {
    CBenchContext app;
    CPakFile pack(&app);
    if (pack.Open(Data().enginePath.c_str()) != kPakSuccess) {
        state.SkipWithError("pack did not open");
        return;
    }
    app.commonPack = &pack;
    // The entry is addressed by the pack's own folder followed by its name, and the stream is
    // handed app, which holds the pack.
    const std::string path = std::string(pack.folder.CStr()) + kEntryName;
    for (auto _ : state) {
        CMemoryStream stream;
        // Comparing 64 bytes catches a wrong read at next to no cost beside 5 MB of inflating.
        if (!stream.Open(&app, path.c_str(), kOpenRead) ||
            std::memcmp(stream.GetBuffer(), Data().original.data(), 64) != 0) {
            state.SkipWithError("entry did not read");
            return;
        }
        benchmark::DoNotOptimize(stream.GetBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_PackEntryIntoMemoryStream)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state) {
    std::vector<uint8_t> out(kEntrySize);
    for (auto _ : state) {
        // uncompress reads the capacity from length and writes the produced size back, so it is
        // set anew on each pass.
        uLongf length = kEntrySize;
        if (uncompress(out.data(), &length, Data().zlibData.data(), Data().zlibData.size()) != Z_OK) {
            state.SkipWithError("uncompress failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

}  // namespace
