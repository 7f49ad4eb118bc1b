/*
 * Checks the archive writer against the game's pack reader and against itself. Sources gives one
 * fixed set of entries, Archive turns a set into the bytes of an archive, and the first test
 * writes those bytes to a temporary file and reads every entry back. The other tests stay in
 * memory: one compares whole archives, the other tries names one at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PakFile.h"
#include "tests/tools/pack/PackReading.h"
#include "tools/pack/ZipWriter.h"

namespace {

struct Source {
    std::string name;
    std::vector<uint8_t> bytes;
    uint16_t method;
};

std::vector<uint8_t> Repetitive(size_t length) {
    std::vector<uint8_t> bytes;
    const std::string line = "button btnNewGame = 12, 40\n";
    // Whole lines of 27 bytes are added until the length is reached or passed, then the excess is
    // cut: 100 takes four lines, 108 bytes, and loses 8.
    while (bytes.size() < length)
        bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.resize(length);
    return bytes;
}

// A linear congruential stream: deflate cannot shrink it, so the writer must store it.
std::vector<uint8_t> Noise(size_t length) {
    std::vector<uint8_t> bytes(length);
    uint32_t state = 12345;
    for (uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a stream repeat after short periods, so the top byte is taken.
        b = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

const std::vector<Source>& Sources() {
    // Method 8 is deflate and 0 is stored. The last name is 2 + 125 = 127 characters, the longest
    // the writer accepts.
    static const std::vector<Source> sources = {
        {"ui\\ui_qvga\\ui_all_p.txt", Repetitive(30000), 8},
        {"Sounds\\salute.ogg", Noise(5000), 0},
        {"empty.txt", {}, 0},
        {"q\\" + std::string(125, 'n'), Repetitive(100), 8},
    };
    return sources;
}

std::vector<uint8_t> Archive(const std::vector<Source>& sources) {
    CZipWriter zip;
    std::string error;
    for (const Source& source : sources)
        EXPECT_TRUE(zip.AddEntry(source.name, source.bytes, error)) << error;
    return zip.Finish();
}

uint16_t MethodOf(const CPakFile& pack, int32_t index) {
    // A ZIP directory record keeps the method at offset 10, low byte first: bytes 8 and 0 read as
    // 8.
    return static_cast<uint16_t>(pack.entries[index][10] | (pack.entries[index][11] << 8));
}

TEST(ZipWriter, EntriesReadBackThroughThePackReaderInOrder) {
    const std::string path = WriteTempFile("writer.pak", Archive(Sources()));
    ASSERT_FALSE(path.empty());
    CPakFile pack(nullptr);
    ASSERT_EQ(pack.Open(path.c_str()), kPakSuccess);
    int32_t count = 0;
    ASSERT_EQ(pack.GetEntryCount(&count), kPakSuccess);
    ASSERT_EQ(count, static_cast<int32_t>(Sources().size()));
    for (int32_t i = 0; i < count; ++i) {
        const Source& source = Sources()[static_cast<size_t>(i)];
        char name[kPakMaxNameLength + 1] = {};
        ASSERT_EQ(pack.GetEntryName(i, name), kPakSuccess);
        EXPECT_EQ(name, source.name);
        EXPECT_EQ(MethodOf(pack, i), source.method) << source.name;
        const ReadEntry entry = ReadPackEntry(pack, source.name.c_str());
        EXPECT_EQ(entry.result, kPakSuccess) << source.name;
        EXPECT_EQ(entry.bytes, source.bytes) << source.name;
    }
}

TEST(ZipWriter, SameEntriesGiveTheSameBytes) {
    const std::vector<uint8_t> first = Archive(Sources());
    EXPECT_EQ(Archive(Sources()), first);
    std::vector<Source> renamed = Sources();
    // Both names have nine characters, so the archives must differ by content and not merely by
    // length.
    renamed[2].name = "other.txt";
    EXPECT_NE(Archive(renamed), first);
}

TEST(ZipWriter, RefusesNamesThePackReaderCannotTake) {
    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"", false},
        {std::string(127, 'a'), true},
        {std::string(128, 'a'), false},
        {"Sounds\\salute.ogg", false},  // already in the archive
        {"sounds\\salute.ogg", true},   // names differ by case in the game's lookups
    };
    for (const Case& c : cases) {
        // A fresh writer for each case, so the only name already taken is the one added just
        // below.
        CZipWriter zip;
        std::string error;
        ASSERT_TRUE(zip.AddEntry("Sounds\\salute.ogg", {1, 2, 3}, error));
        EXPECT_EQ(zip.AddEntry(c.name, {4}, error), c.accepted) << c.name.size() << " " << c.name;
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}

}  // namespace
