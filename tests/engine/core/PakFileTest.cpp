/*
 * Opens ZIP packs made by real writers with CPakFile and compares what comes out with the source
 * files. The fixture writes the sources, each test makes its packs from them, and the damage tests
 * change chosen header or data bytes before opening the result. What is wrong in the directory
 * must show when the pack is opened, and what is wrong in an entry when it is extracted. The last
 * group reads through CMemoryStream, where the context's packs and switches decide which pack
 * supplies a file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/FileContext.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/PakFile.h"
#include "tests/engine/core/PackMaker.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

std::vector<uint8_t> Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Compresses well, so the writers deflate it.
std::vector<uint8_t> RepetitiveText(size_t length) {
    // The line numbers repeat after 37 lines, which gives deflate long matches. The loop may
    // overshoot, so the text is cut to the exact length.
    std::string text;
    for (int line = 0; text.size() < length; ++line)
        text += "element btn_" + std::to_string(line % 37) + " = 12, 40\n";
    text.resize(length);
    return Text(text);
}

// The order counts: the Python packs list their entries this way, and tests use element 0 as the
// contents of ui/main.txt. The .raw ending makes the Python writer store noise.raw, so one pack
// covers both methods, and empty.txt covers a size of zero.
const std::vector<PackSource>& Sources() {
    static const std::vector<PackSource> sources = {
        {"ui/main.txt", RepetitiveText(20000)},
        {"ui/deeper/names.txt", RepetitiveText(777)},
        {"noise.raw", PatternBytes(3000, 11)},
        {"level.bin", RepetitiveText(70000)},
        {"empty.txt", {}},
    };
    return sources;
}

// Packs store names with forward slashes, but lookups go by backslashes.
std::string EngineName(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        if (c == '/') c = '\\';
    }
    return result;
}

// The spare byte gives an empty entry a buffer too, since ExtractEntry refuses a null pointer. The
// bytes are returned even when extraction fails, so callers must look at the result code.
std::vector<uint8_t> Extract(CPakFile& pack, int32_t index, int32_t* result) {
    int32_t size = 0;
    EXPECT_EQ(pack.GetEntrySize(index, &size), kPakSuccess);
    std::vector<uint8_t> bytes(static_cast<size_t>(size) + 1);
    *result = pack.ExtractEntry(index, bytes.data());
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

// Reads the little-endian method field at offset 10 of the entry's central header: 8 is deflate, 0
// is stored.
uint32_t MethodOf(const CPakFile& pack, int32_t index) {
    return static_cast<uint32_t>(pack.entries[index][10] | (pack.entries[index][11] << 8));
}

class PakFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteSources(folder, Sources())); }

    std::string PackPath(const std::string& name) const { return folder.EnginePath(name); }

    CScratchFolder folder;
};

TEST_F(PakFileTest, PacksOfRealWritersReadBackByteForByte) {
    struct Maker {
        const char* what;
        bool python;
        bool storeAll;
    };
    const Maker makers[] = {{"python zipfile", true, false}, {"zip", false, false}, {"zip -0", false, true}};
    for (const Maker& maker : makers) {
        const bool made = maker.python ? MakePythonPack(folder, "pack.zip", Sources())
                                       : MakeZipPack(folder, "pack.zip", maker.storeAll);
        ASSERT_TRUE(made) << maker.what;
        // Opening and extracting work without a context.
        CPakFile pack(nullptr);
        ASSERT_EQ(pack.Open(PackPath("pack.zip").c_str()), kPakSuccess) << maker.what;
        // The pack's path is its folder with the closing backslash, without the file name.
        EXPECT_EQ(pack.GetPath(), CHeapString((folder.Folder() + "\\").c_str())) << maker.what;
        int32_t count = 0;
        ASSERT_EQ(pack.GetEntryCount(&count), kPakSuccess);
        // zip also lists the folders "ui/" and "ui/deeper/".
        EXPECT_EQ(count, maker.python ? 5 : 7) << maker.what;

        bool sawDeflated = false;
        for (const PackSource& source : Sources()) {
            int32_t index = -1;
            ASSERT_EQ(pack.FindEntry(EngineName(source.name).c_str(), &index), kPakSuccess) << source.name;
            int32_t result = 0;
            EXPECT_EQ(Extract(pack, index, &result), source.bytes) << maker.what << " " << source.name;
            EXPECT_EQ(result, kPakSuccess) << maker.what << " " << source.name;
            // The constant leaves out the terminator, hence the extra byte.
            char name[kPakMaxNameLength + 1] = {};
            ASSERT_EQ(pack.GetEntryName(index, name), kPakSuccess);
            EXPECT_STREQ(name, EngineName(source.name).c_str());
            if (MethodOf(pack, index) == 8) sawDeflated = true;
        }
        // The writers must have deflated at least one entry unless told to store all, otherwise
        // the comparison above would not have covered inflating.
        EXPECT_EQ(sawDeflated, !maker.storeAll) << maker.what;
    }
}

TEST_F(PakFileTest, NamesMatchExactlyWithBackslashes) {
    // Made with zip because it also lists folders, so "ui\\" can be looked up like a file.
    ASSERT_TRUE(MakeZipPack(folder, "pack.zip", false));
    CPakFile pack(nullptr);
    ASSERT_EQ(pack.Open(PackPath("pack.zip").c_str()), kPakSuccess);
    struct Case {
        const char* name;
        int32_t result;
    };
    // A match needs the whole name in the same case: a missing last letter, an added space or a
    // missing folder is enough to fail. Forward slashes fail too, although the pack itself stores
    // them.
    const Case cases[] = {
        {"ui\\main.txt", kPakSuccess}, {"ui\\deeper\\names.txt", kPakSuccess}, {"ui\\", kPakSuccess},
        {"ui/main.txt", kPakNotFound}, {"UI\\main.txt", kPakNotFound},         {"ui\\Main.txt", kPakNotFound},
        {"ui\\main.tx", kPakNotFound}, {"ui\\main.txt ", kPakNotFound},        {"", kPakNotFound},
        {"main.txt", kPakNotFound},
    };
    for (const Case& c : cases) {
        int32_t index = -1;
        EXPECT_EQ(pack.FindEntry(c.name, &index), c.result) << c.name;
        if (c.result == kPakSuccess) {
            char name[kPakMaxNameLength + 1] = {};
            ASSERT_EQ(pack.GetEntryName(index, name), kPakSuccess);
            EXPECT_STREQ(name, c.name);
        }
    }
}

TEST_F(PakFileTest, ArgumentsAreChecked) {
    ASSERT_TRUE(MakePythonPack(folder, "pack.zip", Sources()));
    CPakFile pack(nullptr);
    ASSERT_EQ(pack.Open(PackPath("pack.zip").c_str()), kPakSuccess);
    int32_t value = 0;
    char name[kPakMaxNameLength + 1];
    uint8_t buffer[16];
    EXPECT_EQ(pack.FindEntry(nullptr, &value), kPakNullPointer);
    EXPECT_EQ(pack.FindEntry("level.bin", nullptr), kPakNullPointer);
    EXPECT_EQ(pack.GetEntrySize(0, nullptr), kPakNullPointer);
    EXPECT_EQ(pack.GetEntrySize(-1, &value), kPakBadIndex);
    // The pack has five entries, so 5 is the first index past the end.
    EXPECT_EQ(pack.GetEntrySize(5, &value), kPakBadIndex);
    EXPECT_EQ(pack.GetEntryName(0, nullptr), kPakNullPointer);
    EXPECT_EQ(pack.GetEntryName(5, name), kPakBadIndex);
    EXPECT_EQ(pack.ExtractEntry(0, nullptr), kPakNullPointer);
    EXPECT_EQ(pack.ExtractEntry(-1, buffer), kPakBadIndex);
    EXPECT_EQ(pack.GetEntryCount(nullptr), kPakNullPointer);

    EXPECT_EQ(pack.Close(), kPakSuccess);
    // Closing twice reports kPakDamaged, because no directory is left to release. Lookups and the
    // count then answer with two different codes for the same state.
    EXPECT_EQ(pack.Close(), kPakDamaged);
    EXPECT_EQ(pack.FindEntry("level.bin", &value), kPakEmpty);
    EXPECT_EQ(pack.GetEntryCount(&value), kPakHasNoEntries);
}

TEST_F(PakFileTest, APackWithoutEntriesOpensButHoldsNothing) {
    ASSERT_TRUE(MakePythonPack(folder, "empty.zip", {}));
    CPakFile pack(nullptr);
    ASSERT_EQ(pack.Open(PackPath("empty.zip").c_str()), kPakSuccess);
    int32_t value = 0;
    char name[kPakMaxNameLength + 1];
    // The codes match those of a closed pack, even though Open succeeded, and Close also answers
    // as if nothing were open.
    EXPECT_EQ(pack.GetEntryCount(&value), kPakHasNoEntries);
    EXPECT_EQ(pack.FindEntry("level.bin", &value), kPakEmpty);
    EXPECT_EQ(pack.GetEntrySize(0, &value), kPakEmpty);
    EXPECT_EQ(pack.GetEntryName(0, name), kPakEmpty);
    EXPECT_EQ(pack.ExtractEntry(0, name), kPakEmpty);
    EXPECT_EQ(pack.Close(), kPakDamaged);

    // A system path has no backslash, so the pack has no folder to take off the paths it is asked for.
    ASSERT_EQ(pack.Open(folder.Path("empty.zip").c_str()), kPakSuccess);
    // The same object is opened again here, which works after the Close above reported
    // kPakDamaged.
    EXPECT_TRUE(pack.GetPath().IsEmpty());
    EXPECT_EQ(pack.Open(""), kPakCannotOpen);
    EXPECT_EQ(pack.Open(PackPath("missing.zip").c_str()), kPakCannotOpen);
}

// The pack's own bytes, changed by one edit, then opened and every entry extracted.
TEST_F(PakFileTest, DamagedPacksFailCleanly) {
    ASSERT_TRUE(MakePythonPack(folder, "pack.zip", Sources()));
    const std::vector<uint8_t> good = ReadWholeFile(folder.Path("pack.zip"));
    const size_t central = CentralHeaderOf(good, "level.bin");
    // The end record is 22 bytes when the pack has no comment, so it starts that far from the end
    // of the file.
    const size_t endRecord = good.size() - 22;
    ASSERT_NE(central, std::string::npos);
    using Edit = void (*)(std::vector<uint8_t>&, size_t central, size_t endRecord);
    struct Case {
        const char* what;
        Edit edit;
        int32_t openResult;
    };
    // The first three edits spoil the end record or its place, so the file is not taken for a pack
    // at all. The others leave that record findable but make the directory contradict itself or
    // the file. Offsets from the end record are 8 for the entry count and 12 for the directory
    // size; those in a central header are 20 and 24 for the sizes, 28, 30 and 32 for the lengths
    // of name, extra field and comment, and 42 for the local header's position.
    const Case cases[] = {
        {"bytes after the end record", [](auto& b, size_t, size_t) { b.push_back(0); }, kPakCannotOpen},
        {"end signature", [](auto& b, size_t, size_t end) { b[end] ^= 1; }, kPakCannotOpen},
        {"shorter than an end record", [](auto& b, size_t, size_t) { b.resize(21); }, kPakCannotOpen},
        {"directory larger than the file",
         [](auto& b, size_t, size_t end) { PutU32(b, end + 12, 0x7FFFFF00); }, kPakDamaged},
        {"one entry more than listed",
         [](auto& b, size_t, size_t end) { PutU16(b, end + 8, b[end + 8] + 1); }, kPakDamaged},
        {"central signature", [](auto& b, size_t c, size_t) { b[c] ^= 1; }, kPakDamaged},
        {"name runs past the directory", [](auto& b, size_t c, size_t) { PutU16(b, c + 28, 0xFFFF); },
         kPakDamaged},
        {"extra field runs past the directory", [](auto& b, size_t c, size_t) { PutU16(b, c + 30, 0xFFFF); },
         kPakDamaged},
        {"comment runs past the directory", [](auto& b, size_t c, size_t) { PutU16(b, c + 32, 0x8000); },
         kPakDamaged},
        {"uncompressed size beyond deflate's reach",
         [](auto& b, size_t c, size_t) { PutU32(b, c + 24, 0x7FFFFFFF); }, kPakDamaged},
        {"compressed size beyond the file", [](auto& b, size_t c, size_t) { PutU32(b, c + 20, 0xFFFFFFF0); },
         kPakDamaged},
        {"local header beyond the file", [](auto& b, size_t c, size_t) { PutU32(b, c + 42, 0x00FFFFFF); },
         kPakDamaged},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.edit(bytes, central, endRecord);
        ASSERT_TRUE(WriteWholeFile(folder.Path("bad.zip"), bytes));
        CPakFile pack(nullptr);
        EXPECT_EQ(pack.Open(PackPath("bad.zip").c_str()), c.openResult) << c.what;
        int32_t count = 0;
        // A failed Open must leave no entries behind. The damaged one is fourth in the directory,
        // so three good ones come before it and must be dropped as well.
        EXPECT_EQ(pack.GetEntryCount(&count), kPakHasNoEntries) << c.what;
    }
}

TEST_F(PakFileTest, DamagedEntriesFailToExtract) {
    ASSERT_TRUE(MakePythonPack(folder, "pack.zip", Sources()));
    const std::vector<uint8_t> good = ReadWholeFile(folder.Path("pack.zip"));
    using Edit = void (*)(std::vector<uint8_t>&, size_t local, size_t central);
    struct Case {
        const char* what;
        const char* entry;
        Edit edit;
        int32_t result;
    };
    // In a local header the method is at 8, the compressed size at 18 and the extra field's length
    // at 28. Changing the method there is enough to fail, so extraction goes by the local copy.
    // The CRC-32 and the uncompressed size are changed in the central header instead. Both entry
    // names have nine characters, so with no extra field the data starts at 30 + 9, and adding 100
    // lands inside it.
    const Case cases[] = {
        {"unknown method", "level.bin", [](auto& b, size_t l, size_t) { PutU16(b, l + 8, 12); },
         kPakUnknownMethod},
        {"local signature", "level.bin", [](auto& b, size_t l, size_t) { b[l + 1] ^= 1; }, kPakDamaged},
        {"stored, local size larger", "noise.raw", [](auto& b, size_t l, size_t) { PutU32(b, l + 18, 3001); },
         kPakDamaged},
        {"stored, local size smaller", "noise.raw",
         [](auto& b, size_t l, size_t) { PutU32(b, l + 18, 2999); }, kPakDamaged},
        {"deflated, data cut short", "level.bin",
         [](auto& b, size_t l, size_t) { PutU32(b, l + 18, GetU32(b, l + 18) / 2); }, kPakDamaged},
        {"deflated, data past the file", "level.bin",
         [](auto& b, size_t l, size_t) { PutU32(b, l + 18, 0x7FFFFFF0); }, kPakDamaged},
        {"deflated, directory promises more", "level.bin",
         [](auto& b, size_t, size_t c) { PutU32(b, c + 24, GetU32(b, c + 24) + 1); }, kPakDamaged},
        {"deflated, directory promises less", "level.bin",
         [](auto& b, size_t, size_t c) { PutU32(b, c + 24, GetU32(b, c + 24) - 1); }, kPakDamaged},
        {"deflated, corrupt data", "level.bin", [](auto& b, size_t l, size_t) { b[l + 30 + 9] ^= 0xFF; },
         kPakDamaged},
        {"name and extra run past the file", "level.bin",
         [](auto& b, size_t l, size_t) { PutU16(b, l + 28, 0xFFFF); }, kPakDamaged},
        {"stored, a data byte changed", "noise.raw",
         [](auto& b, size_t l, size_t) { b[l + 30 + 9 + 100] ^= 1; }, kPakDamaged},
        {"deflated, the directory's CRC-32 changed", "level.bin",
         [](auto& b, size_t, size_t c) { PutU32(b, c + 16, GetU32(b, c + 16) ^ 0x100); }, kPakDamaged},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        const size_t local = LocalHeaderOf(bytes, c.entry);
        const size_t central = CentralHeaderOf(bytes, c.entry);
        ASSERT_NE(local, std::string::npos);
        ASSERT_NE(central, std::string::npos);
        c.edit(bytes, local, central);
        ASSERT_TRUE(WriteWholeFile(folder.Path("bad.zip"), bytes));
        CPakFile pack(nullptr);
        // Opening must still succeed: it does not look for these faults, which come to light when
        // the entry is extracted.
        ASSERT_EQ(pack.Open(PackPath("bad.zip").c_str()), kPakSuccess) << c.what;
        int32_t index = -1;
        ASSERT_EQ(pack.FindEntry(c.entry, &index), kPakSuccess);
        int32_t result = 0;
        // The buffer follows the directory's size. When that promises 69999 of the 70000 bytes,
        // extraction must stop in time and report damage, not write the rest.
        Extract(pack, index, &result);
        EXPECT_EQ(result, c.result) << c.what;
        // One damaged entry must not spoil the others: the same open pack still yields a good file
        // afterwards.
        ASSERT_EQ(pack.FindEntry("ui\\main.txt", &index), kPakSuccess);
        EXPECT_EQ(Extract(pack, index, &result), Sources()[0].bytes) << c.what;
        EXPECT_EQ(result, kPakSuccess) << c.what;
    }
}

// Deflate data carries no check of its own: many changed bits still inflate to the promised length.
TEST_F(PakFileTest, NoChangedBitOfADeflatedEntryExtractsAsWhole) {
    ASSERT_TRUE(MakePythonPack(folder, "pack.zip", Sources()));
    const std::vector<uint8_t> good = ReadWholeFile(folder.Path("pack.zip"));
    const size_t local = LocalHeaderOf(good, "level.bin");
    ASSERT_NE(local, std::string::npos);
    // The data follows the 30 fixed bytes, the name and the extra field. The lengths come from the
    // local header because the central header's extra field can differ.
    const size_t data = local + 30 + (good[local + 26] | (good[local + 27] << 8)) +
                        (good[local + 28] | (good[local + 29] << 8));
    const size_t packedSize = GetU32(good, local + 18);
    // Testing every byte would be slow, so it takes every seventh. As 7 and 8 share no factor, the
    // bit chosen by at % 8 moves through all eight positions: 0, 7, 6, 5 and so on, counted from a
    // multiple of 8.
    for (size_t at = data; at < data + packedSize; at += 7) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= static_cast<uint8_t>(1u << (at % 8));
        ASSERT_TRUE(WriteWholeFile(folder.Path("bad.zip"), bytes));
        CPakFile pack(nullptr);
        ASSERT_EQ(pack.Open(PackPath("bad.zip").c_str()), kPakSuccess);
        int32_t index = -1;
        ASSERT_EQ(pack.FindEntry("level.bin", &index), kPakSuccess);
        int32_t result = 0;
        Extract(pack, index, &result);
        // A bit change that still inflates to the right length is caught by the CRC-32 alone.
        EXPECT_EQ(result, kPakDamaged) << "byte " << at - data << " of " << packedSize;
    }
}

TEST_F(PakFileTest, ACommentOrAnOverlongNameKeepsThePackShut) {
    CPakFile pack(nullptr);
    ASSERT_TRUE(MakePythonPack(folder, "comment.zip", Sources(), "a comment"));
    // The comment follows the end record, which therefore no longer lies in the last 22 bytes,
    // where Open expects it.
    EXPECT_EQ(pack.Open(PackPath("comment.zip").c_str()), kPakCannotOpen);

    // The limit itself is allowed and one character more is not. Looking up the longer name simply
    // finds nothing.
    const std::string longest(kPakMaxNameLength, 'n');
    const std::string tooLong(kPakMaxNameLength + 1, 'n');
    ASSERT_TRUE(WriteSources(folder, {{longest, Text("fits")}, {tooLong, Text("too long")}}));
    ASSERT_TRUE(MakePythonPack(folder, "longest.zip", {{longest, {}}}));
    ASSERT_EQ(pack.Open(PackPath("longest.zip").c_str()), kPakSuccess);
    int32_t index = -1;
    EXPECT_EQ(pack.FindEntry(longest.c_str(), &index), kPakSuccess);
    EXPECT_EQ(pack.FindEntry(tooLong.c_str(), &index), kPakNotFound);

    ASSERT_TRUE(MakePythonPack(folder, "toolong.zip", {{longest, {}}, {tooLong, {}}}));
    // One name over the limit refuses the whole pack, although the entry before it is valid.
    EXPECT_EQ(pack.Open(PackPath("toolong.zip").c_str()), kPakDamaged);
}

// The application's side of data-file reading: its packs and switches.
class CTestContext : public CFileContext {
public:
    void GetSaveDirectory(CHeapString& folder) override { folder = ""; }
};

// Adds three packs that overlap on purpose, so the text read back tells which of them supplied it.
class DataFileTest : public PakFileTest {
protected:
    void SetUp() override {
        PakFileTest::SetUp();
        ASSERT_TRUE(WriteSources(folder, {{"shared.txt", Text("from common")}}));
        ASSERT_TRUE(MakePythonPack(folder, "common.zip", {{"ui/main.txt", {}}, {"shared.txt", {}}}));
        // Replaces shared.txt after common.zip was made, so the two packs hold different texts
        // under one name. Moving this above the first pack would make them equal.
        ASSERT_TRUE(WriteSources(folder, {{"shared.txt", Text("from device")},
                                          {"device.txt", Text("device")},
                                          {"extra.txt", Text("extra")},
                                          {"no_file_found", Text("fallback")}}));
        ASSERT_TRUE(MakePythonPack(folder, "device.zip", {{"shared.txt", {}}, {"device.txt", {}}}));
        ASSERT_TRUE(MakePythonPack(folder, "extra.zip", {{"extra.txt", {}}, {"no_file_found", {}}}));
        ASSERT_EQ(common.Open(PackPath("common.zip").c_str()), kPakSuccess);
        ASSERT_EQ(device.Open(PackPath("device.zip").c_str()), kPakSuccess);
        ASSERT_EQ(extra.Open(PackPath("extra.zip").c_str()), kPakSuccess);
    }

    // The file's text, or "-" when it could not be read.
    std::string Read(const std::string& path) {
        CMemoryStream stream;
        if (!stream.Open(&app, path.c_str(), kOpenRead)) {
            EXPECT_FALSE(stream.IsOpen());
            return "-";
        }
        EXPECT_EQ(stream.Tell(), 0);
        const auto* block = static_cast<const char*>(stream.GetBuffer());
        return {block, block + stream.GetSize()};
    }

    // Declared before the packs because they keep its address from construction on and are
    // destroyed before it.
    CTestContext app;
    CPakFile common{&app};
    CPakFile device{&app};
    CPakFile extra{&app};
};

TEST_F(DataFileTest, PacksAreSearchedInOrder) {
    struct Case {
        bool singlePack;
        bool withDevice;
        bool withExtra;
        const char* name;
        const char* text;
    };
    // The common pack wins over the device pack for shared.txt. With singlePack set, the device
    // pack is skipped and the extra pack is still searched. A name that is in none of them gives
    // no fallback text, even though the extra pack holds no_file_found.
    const Case cases[] = {
        {false, true, true, "shared.txt", "from common"},
        {false, true, true, "device.txt", "device"},
        {false, true, true, "extra.txt", "extra"},
        {false, true, true, "missing.txt", "-"},
        {false, false, true, "extra.txt", "-"},  // a missing pack ends the search
        {true, true, true, "device.txt", "-"},
        {true, true, true, "extra.txt", "extra"},
        {true, true, false, "extra.txt", "-"},
    };
    for (const Case& c : cases) {
        app.commonPack = &common;
        app.devicePack = c.withDevice ? &device : nullptr;
        app.extraPack = c.withExtra ? &extra : nullptr;
        app.singlePack = c.singlePack;
        EXPECT_EQ(Read(folder.EnginePath(c.name)), c.text)
            << c.name << " single " << c.singlePack << " device " << c.withDevice << " extra " << c.withExtra;
    }
}

TEST_F(DataFileTest, PathsLoseThePackFolderAndNothingElse) {
    app.commonPack = &common;
    app.extraPack = &extra;
    // As long as the real folder but with different characters. Reading through it still works
    // because that many characters are cut off without a comparison.
    const std::string otherFolder(folder.Folder().size(), 'x');
    EXPECT_EQ(Read(folder.EnginePath("ui\\main.txt")),
              std::string(Sources()[0].bytes.begin(), Sources()[0].bytes.end()));
    // The path's own folder is not compared, only its length.
    EXPECT_EQ(Read(otherFolder + "\\extra.txt"), "extra");
    // Nothing is left of the path once the folder is cut off, and "short" is shorter than the
    // folder to begin with. Both then read no_file_found, which comes from the extra pack, so
    // without that pack the open fails.
    EXPECT_EQ(Read(folder.EnginePath("")), "fallback");
    EXPECT_EQ(Read("short"), "fallback");
    app.extraPack = nullptr;
    EXPECT_EQ(Read("short"), "-");
}

TEST_F(DataFileTest, WithoutPacksDataFilesAreReadFromTheirFolder) {
    // Switching packs off makes the path count as it stands, so the source is found under src, and
    // the same name directly in the folder is not.
    app.packsOn = false;
    app.commonPack = &common;
    EXPECT_EQ(Read(folder.EnginePath("src\\extra.txt")), "extra");
    EXPECT_EQ(Read(folder.EnginePath("extra.txt")), "-");
    CMemoryStream stream;
    // The file exists, so the refusal is due to the missing context.
    EXPECT_FALSE(stream.Open(nullptr, folder.EnginePath("src\\extra.txt").c_str(), kOpenRead));
}

}  // namespace
