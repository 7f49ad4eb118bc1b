/*
 * Tests the store that keeps numbered, named records in one file, comparing the bytes on disk with
 * an independent model of the layout. Tests write through the fixture or a local store, then read
 * back both through the store's own calls and straight from the file. Later tests damage the file,
 * make it a FIFO, folder or link, or let single file operations fail, and check which records
 * remain readable and that a refused write leaves the old bytes alone. The fault and message
 * helpers must be in place before the store call they observe. The last test covers the block-wise
 * file checksum on its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Crc16.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStore.h"
#include "engine/core/RecordStoreAccess.h"
#include "tests/engine/core/FaultyFiles.h"
#include "tests/engine/core/PackMaker.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

// One expected record. In the file the name and the data carry no terminator; the name's length is
// in the header and the data's size is in the table row.
struct Record {
    int32_t id;
    std::string name;
    std::vector<uint8_t> data;
};

// Appends the lowest byte first, so 12 becomes 0C 00 00 00. Signed ids are cast before the call,
// which makes -7 F9 FF FF FF.
void Append32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The store file as the writer lays it out: the table, then the headers in table order.
std::vector<uint8_t> StoreBytes(const std::vector<Record>& records) {
    std::vector<uint8_t> out;
    Append32(out, static_cast<uint32_t>(records.size()));
    // The first header follows the count (4 bytes) and one 8-byte row per record, so a single
    // record starts at 12 and the first of four at 36.
    uint32_t offset = 4 + 8 * static_cast<uint32_t>(records.size());
    for (const Record& r : records) {
        Append32(out, static_cast<uint32_t>(r.data.size()));
        Append32(out, offset);
        // A header takes 8 bytes for id and name length, then name and data. With one record named
        // "Prairie 10:15" holding "slot", the offset goes from 12 to 12 + 8 + 13 + 4 = 37, the end
        // of the file.
        offset += 8 + static_cast<uint32_t>(r.name.size() + r.data.size());
    }
    // This second pass must visit the records in the same order as the first, or the offsets
    // already written in the table would point at the wrong headers.
    for (const Record& r : records) {
        Append32(out, static_cast<uint32_t>(r.id));
        Append32(out, static_cast<uint32_t>(r.name.size()));
        out.insert(out.end(), r.name.begin(), r.name.end());
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    return out;
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class RecordStoreTest : public ::testing::Test {
protected:
    // The null pointer means no checksum variable is attached. The checksum test calls SetFile
    // again with one.
    void SetUp() override { store.SetFile(StorePath().c_str(), nullptr); }

    // The store is given this form of the path, while the tests' own file calls use SystemPath for
    // the same file. Mixing the two up would make a check look at the wrong name.
    std::string StorePath() const { return folder.EnginePath("saveresume.dat"); }
    std::string SystemPath() const { return folder.Path("saveresume.dat"); }

    // Writes the bytes as a record the way the game does: through a memory stream written up to its position.
    bool Write(int32_t id, const std::vector<uint8_t>& data, const std::string& name) {
        CMemoryStream stream;
        // The buffer is 16 bytes larger than the data, so the layout comparisons would fail if a
        // record were cut at the buffer's size instead of the stream's position.
        if (!stream.AllocBuffer(static_cast<int32_t>(data.size()) + 16)) return false;
        // An empty vector may give a null data pointer, so nothing is written for it and the
        // position stays at 0, which makes a record without data.
        if (!data.empty()) stream.Write(data.data(), static_cast<int32_t>(data.size()));
        return store.WriteRecord(id, &stream, name.c_str());
    }

    // The record's bytes, or "null" when there is none.
    std::string ReadText(int32_t id) {
        // The caller owns the returned stream and must delete it. It comes back positioned at its
        // start.
        CMemoryStream* stream = store.ReadRecord(id);
        if (stream == nullptr) return "null";
        EXPECT_EQ(stream->Tell(), 0);
        const auto* block = static_cast<const char*>(stream->GetBuffer());
        // The text is built from the block's size and not from a terminator, so pattern data
        // containing zero bytes is compared in full.
        std::string text(block, block + stream->GetSize());
        delete stream;
        return text;
    }

    // An absent record gives "EMPTY", while a record stored without a name gives "", so the two
    // cases stay distinguishable.
    std::string Name(int32_t id) {
        return store.GetRecordName(id).IsEmpty() ? "" : store.GetRecordName(id).CStr();
    }

    // The folder is declared before the store, so it is constructed first and destroyed last; the
    // directory outlives the store that works in it.
    CScratchFolder folder;
    CRecordStoreAccess store{nullptr};
};

// Asking about absent records must not create the file; only the write does. The value at byte 8
// is the first row's header offset, 4 + 8 = 12, and the name ending in "2" belongs to the
// temporary file, which must be gone.
TEST_F(RecordStoreTest, AMissingStoreIsEmptyAndTheFirstWriteMakesIt) {
    for (int32_t id : {0, 1, 4, 27}) {
        EXPECT_EQ(Name(id), "EMPTY");
        EXPECT_TRUE(store.IsRecordEmpty(id));
        EXPECT_EQ(ReadText(id), "null");
    }
    EXPECT_FALSE(FileExists(SystemPath()));

    ASSERT_TRUE(Write(4, Bytes("slot"), "Prairie 10:15"));
    EXPECT_EQ(ReadWholeFile(SystemPath()), StoreBytes({{4, "Prairie 10:15", Bytes("slot")}}));
    EXPECT_EQ(GetU32(ReadWholeFile(SystemPath()), 8), 12u);
    EXPECT_FALSE(FileExists(SystemPath() + "2"));
}

TEST_F(RecordStoreTest, TheFileLayoutIsExact) {
    // The set covers a negative id, the largest id, an empty name and empty data. With four rows
    // the headers start at 36, 62, 775 and 791, and the file ends at 809.
    const std::vector<Record> records = {
        {1, "Resume", Bytes("header bytes")},
        {3, "level", PatternBytes(700, 1)},
        {-7, "", Bytes("nameless")},
        {0x7FFFFFFF, "empty data", {}},
    };
    for (const Record& r : records)
        ASSERT_TRUE(Write(r.id, r.data, r.name));
    EXPECT_EQ(ReadWholeFile(SystemPath()), StoreBytes(records));
    for (const Record& r : records) {
        EXPECT_EQ(Name(r.id), r.name);
        EXPECT_FALSE(store.IsRecordEmpty(r.id));
        EXPECT_EQ(ReadText(r.id), std::string(r.data.begin(), r.data.end()));
    }
    EXPECT_TRUE(store.IsRecordEmpty(2));
}

// A rewrite drops the old entry, closes the gap and appends the new one, so the order 1, 2, 3
// becomes 1, 3, 2 in both the table and the headers.
TEST_F(RecordStoreTest, ReplacingARecordMovesItLast) {
    ASSERT_TRUE(Write(1, Bytes("one"), "first"));
    ASSERT_TRUE(Write(2, Bytes("two"), "second"));
    ASSERT_TRUE(Write(3, Bytes("three"), "third"));
    ASSERT_TRUE(Write(2, Bytes("TWO, longer now"), "second again"));
    EXPECT_EQ(ReadWholeFile(SystemPath()), StoreBytes({{1, "first", Bytes("one")},
                                                       {3, "third", Bytes("three")},
                                                       {2, "second again", Bytes("TWO, longer now")}}));
}

TEST_F(RecordStoreTest, DeletingRecords) {
    ASSERT_TRUE(Write(5, Bytes("five"), "a"));
    ASSERT_TRUE(Write(6, Bytes("six"), "b"));
    // Deleting an unknown id reports false, and the check after the next deletion shows that
    // record 6 was left untouched.
    EXPECT_FALSE(store.DeleteRecord(7));
    EXPECT_TRUE(store.DeleteRecord(5));
    EXPECT_EQ(ReadWholeFile(SystemPath()), StoreBytes({{6, "b", Bytes("six")}}));
    EXPECT_TRUE(store.DeleteRecord(6));
    // Removing the last record leaves a file holding just a zero count, not a missing file. The
    // next write must accept this as a whole, empty store.
    EXPECT_EQ(ReadWholeFile(SystemPath()), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Name(6), "EMPTY");
    ASSERT_TRUE(Write(8, Bytes("eight"), "c"));
    EXPECT_EQ(ReadWholeFile(SystemPath()), StoreBytes({{8, "c", Bytes("eight")}}));
}

TEST_F(RecordStoreTest, ACopiedRecordIsWrittenFromItsStreamEnd) {
    const std::vector<uint8_t> data = PatternBytes(3000, 2);
    ASSERT_TRUE(Write(10, data, "original"));
    CMemoryStream* record = store.ReadRecord(10);
    ASSERT_NE(record, nullptr);
    // WriteRecord takes the bytes up to the stream's position. A stream fresh from ReadRecord
    // stands at 0, so without this seek the copy would not hold the 3000 bytes.
    ASSERT_TRUE(record->Seek(0, kSeekEnd));
    EXPECT_TRUE(store.WriteRecord(11, record, "copy"));
    delete record;
    EXPECT_EQ(ReadText(11), std::string(data.begin(), data.end()));
    EXPECT_EQ(ReadText(10), ReadText(11));
}

TEST_F(RecordStoreTest, NamesLongerThan98AreRefused) {
    ASSERT_TRUE(Write(1, Bytes("kept"), "kept"));
    const std::vector<uint8_t> before = ReadWholeFile(SystemPath());
    // 98 bytes is the longest name accepted. An overlong name must be refused before anything is
    // dropped, because the second call targets the existing record 1, whose old contents have to
    // survive.
    EXPECT_FALSE(Write(2, Bytes("lost"), std::string(99, 'n')));
    EXPECT_FALSE(Write(1, Bytes("lost"), std::string(200, 'n')));
    EXPECT_EQ(ReadWholeFile(SystemPath()), before);
    ASSERT_TRUE(Write(2, Bytes("fits"), std::string(98, 'n')));
    EXPECT_EQ(Name(2), std::string(98, 'n'));
    EXPECT_EQ(ReadText(1), "kept");
}

TEST_F(RecordStoreTest, TheStoreHoldsAtMost99Records) {
    for (int32_t id = 0; id < 99; ++id)
        ASSERT_TRUE(Write(id, Bytes(std::to_string(id)), "r"));
    EXPECT_FALSE(Write(99, Bytes("one too many"), "r"));
    EXPECT_TRUE(store.IsRecordEmpty(99));
    // The limit applies to the count after the write. Replacing an existing id leaves 99 records
    // and is allowed, whereas id 99 would have been the hundredth.
    EXPECT_TRUE(Write(42, Bytes("replaced"), "r"));
    EXPECT_EQ(ReadText(42), "replaced");
    EXPECT_EQ(ReadText(98), "98");
}

// Three records: the table ends at 28, the headers lie at 28, 44 and 61, and the file ends at 79.
std::vector<Record> ThreeRecords() {
    return {{1, "one", Bytes("first")}, {2, "two", Bytes("second")}, {3, "three", Bytes("third")}};
}

// One record more than the store accepts, so such a file can be built only through StoreBytes and
// not by writing records.
std::vector<Record> HundredRecords() {
    std::vector<Record> records;
    for (int32_t id = 0; id < 100; ++id)
        records.push_back({id, "r", Bytes(std::to_string(id))});
    return records;
}

// The upper bound is excluded: Range(0, 99) gives 0 to 98, the 99 records expected to survive out
// of a hundred.
std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> ids;
    for (int32_t id = from; id < to; ++id)
        ids.push_back(id);
    return ids;
}

// Serves stores other than the fixture's own. The chain stops at the first failing step, and the
// one spare buffer byte must not end up in the record.
bool WriteText(CRecordStoreAccess& store, int32_t id, const char* text, const char* name) {
    CMemoryStream stream;
    const auto length = static_cast<int32_t>(std::strlen(text));
    return stream.AllocBuffer(length + 1) && stream.Write(text, length) == length &&
           store.WriteRecord(id, &stream, name);
}

// A damaged store keeps every record that is whole; the first write copies the damaged file aside before it
// replaces it, and the player hears of it once.
TEST_F(RecordStoreTest, ADamagedStoreKeepsItsWholeRecordsAndACopyOfItself) {
    using Edit = void (*)(std::vector<uint8_t>&);
    // The edit is a plain function pointer, so the lambdas in the table must not capture anything.
    // The survivors are listed in file order.
    struct Case {
        const char* what;
        std::vector<Record> records;
        Edit edit;
        std::vector<int32_t> survivors;
    };
    // Row n has its data size at 4 + 8n and its header offset at 8 + 8n; a name length lies 4
    // bytes into its header. A data size of 0x7FFFFFF0 at header 28 would end at 28 + 8 + 3 +
    // 0x7FFFFFF0, past the largest signed 32-bit value, so a bounds check has to survive that sum.
    const std::vector<Case> cases = {
        {"the last byte missing", ThreeRecords(), [](auto& b) { b.pop_back(); }, {1, 2}},
        {"a name of 100 bytes", ThreeRecords(), [](auto& b) { PutU32(b, 44 + 4, 100); }, {1, 3}},
        {"a negative name length", ThreeRecords(), [](auto& b) { PutU32(b, 28 + 4, 0xFFFFFFFE); }, {2, 3}},
        {"a zero row",
         ThreeRecords(),
         [](auto& b) {
             // With size and offset both zero the row points at the table itself. Read as a
             // header, that gives id 3 and name length 5, which looks like a valid record 3, so
             // the offset has to be rejected for lying inside the table.
             PutU32(b, 12, 0);
             PutU32(b, 16, 0);
         },
         {1, 3}},
        {"a header offset beyond the file", ThreeRecords(), [](auto& b) { PutU32(b, 16, 0x10000); }, {1, 3}},
        {"a negative header offset", ThreeRecords(), [](auto& b) { PutU32(b, 8, 0x80000000); }, {2, 3}},
        {"data beyond the file", ThreeRecords(), [](auto& b) { PutU32(b, 20, 100); }, {1, 2}},
        {"a huge data size", ThreeRecords(), [](auto& b) { PutU32(b, 4, 0x7FFFFFF0); }, {2, 3}},
        {"a negative data size", ThreeRecords(), [](auto& b) { PutU32(b, 4, 0xFFFFFFF0); }, {2, 3}},
        {"the table cut short", ThreeRecords(), [](auto& b) { b.resize(15); }, {}},
        {"the count cut short", ThreeRecords(), [](auto& b) { b.resize(3); }, {}},
        {"a count of 101", ThreeRecords(), [](auto& b) { PutU32(b, 0, 101); }, {}},
        {"a negative count", ThreeRecords(), [](auto& b) { PutU32(b, 0, 0xFFFFFFFF); }, {}},
        {"a count of 0 before records", ThreeRecords(), [](auto& b) { PutU32(b, 0, 0); }, {}},
        {"100 records", HundredRecords(), [](auto&) {}, Range(0, 99)},
    };
    for (const Case& c : cases) {
        CScratchFolder scratch;
        CRecordStoreAccess damagedStore(nullptr);
        const std::string path = scratch.Path("saveresume.dat");
        damagedStore.SetFile(scratch.EnginePath("saveresume.dat").c_str(), nullptr);
        std::vector<uint8_t> damaged = StoreBytes(c.records);
        c.edit(damaged);
        ASSERT_TRUE(WriteWholeFile(path, damaged));
        // Set up before the first query, because opening the damaged store is what raises the
        // message being counted.
        CShownMessages shown;

        std::vector<int32_t> survivors;
        std::vector<Record> expected;
        for (const Record& r : c.records) {
            // Each query may open the store again, which is why the message count below checks
            // that the damage is still reported once.
            if (damagedStore.IsRecordEmpty(r.id)) continue;
            survivors.push_back(r.id);
            expected.push_back(r);
            EXPECT_EQ(std::string(damagedStore.GetRecordName(r.id).CStr()), r.name) << c.what;
        }
        EXPECT_EQ(survivors, c.survivors) << c.what;
        EXPECT_EQ(shown.texts().size(), 1u) << c.what << ": told once, however often the store is opened";
        EXPECT_EQ(ReadWholeFile(path), damaged) << c.what << ": nothing is written before a save";

        // Record 9 is one of the hundred, so the full store takes its replacement.
        ASSERT_TRUE(WriteText(damagedStore, 9, "fresh", "new")) << c.what;
        // Only the hundred-record case holds an earlier record 9. It is taken out and added at the
        // end because a replacement moves last.
        std::erase_if(expected, [](const Record& r) { return r.id == 9; });
        expected.push_back({9, "new", Bytes("fresh")});
        EXPECT_EQ(ReadWholeFile(path), StoreBytes(expected)) << c.what;
        EXPECT_EQ(ReadWholeFile(path + ".damaged"), damaged) << c.what;

        // The rewritten store is whole, so a second save keeps no second copy.
        ASSERT_TRUE(damagedStore.DeleteRecord(9)) << c.what;
        EXPECT_FALSE(FileExists(path + ".damaged2")) << c.what;
        EXPECT_EQ(shown.texts().size(), 1u) << c.what;
    }
}

// A copy kept before is never written over, not even by the new copy's file while it is being made; with all
// nine names taken no copy can be kept, so the damaged store is not replaced either.
TEST_F(RecordStoreTest, EarlierDamagedCopiesAreNotOverwritten) {
    // The new copy is expected under the lowest free number, so {1, 2, 3, 5} gives 4 and {2} gives
    // 1. A value of 0 means that no copy can be made and the write must fail.
    struct Case {
        const char* what;
        std::vector<int> kept;
        int newCopy;
    };
    // The first copy has no digit: 1 gives ".damaged" and 2 gives ".damaged2".
    auto suffix = [](int n) { return n == 1 ? std::string(".damaged") : ".damaged" + std::to_string(n); };
    const Case cases[] = {
        {"the first copy kept", {1}, 2},
        {"the second kept, the first gone", {2}, 1},
        {"a gap after the third", {1, 2, 3, 5}, 4},
        {"all nine kept", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchFolder scratch;
        CRecordStoreAccess damagedStore(nullptr);
        damagedStore.SetFile(scratch.EnginePath("saveresume.dat").c_str(), nullptr);
        const std::string path = scratch.Path("saveresume.dat");
        for (int n : c.kept)
            ASSERT_TRUE(WriteWholeFile(path + suffix(n), Bytes("older copy " + std::to_string(n))));
        std::vector<uint8_t> damaged = StoreBytes(ThreeRecords());
        // Losing the final byte damages only the third record, whose data ends exactly at the end
        // of the file.
        damaged.pop_back();
        ASSERT_TRUE(WriteWholeFile(path, damaged));
        CShownMessages shown;
        CMemoryStream stream;
        ASSERT_TRUE(stream.AllocBuffer(8));
        ASSERT_EQ(stream.Write("fresh", 5), 5);
        EXPECT_EQ(damagedStore.WriteRecord(9, &stream, "new"), c.newCopy != 0);
        for (int n : c.kept)
            EXPECT_EQ(ReadWholeFile(path + suffix(n)), Bytes("older copy " + std::to_string(n))) << n;
        if (c.newCopy != 0) {
            EXPECT_EQ(ReadWholeFile(path + suffix(c.newCopy)), damaged);
        } else {
            EXPECT_EQ(ReadWholeFile(path), damaged) << "the store keeps the records it lost";
        }
        // Checks the remaining names up to 9, so neither a second copy nor a leftover from making
        // the first goes unnoticed.
        for (int n = 1; n <= 9; ++n) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), n) != c.kept.end();
            if (n != c.newCopy && !kept) {
                EXPECT_FALSE(FileExists(path + suffix(n))) << n;
            }
        }
    }
}

// Without its copy a damaged store is not replaced: the records it lost are still in it.
TEST_F(RecordStoreTest, ADamagedStoreWhoseCopyCannotBeMadeIsNotReplaced) {
    std::vector<uint8_t> damaged = StoreBytes(ThreeRecords());
    damaged.pop_back();
    ASSERT_TRUE(WriteWholeFile(SystemPath(), damaged));
    CShownMessages shown;
    {
        // The inner scope ends the open limit before the checks, since Name(2) has to open the
        // store again.
        CFaultyFiles files;
        // The store opens for reading; the copy's file is the next open.
        files.opensAllowed = 1;
        EXPECT_FALSE(Write(9, Bytes("fresh"), "new"));
    }
    EXPECT_EQ(ReadWholeFile(SystemPath()), damaged);
    EXPECT_FALSE(FileExists(SystemPath() + ".damaged"));
    EXPECT_EQ(Name(2), "two");
}

// Both kinds of path exist but hold no readable store. A plain blocking open of a FIFO waits for
// the other end, so a store that simply opened it would hang the test.
TEST_F(RecordStoreTest, AStoreThatIsNoFileIsNeitherReadNorReplaced) {
    struct Case {
        const char* what;
        bool (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
    };
    for (const Case& c : cases) {
        CScratchFolder scratch;
        CRecordStoreAccess special(nullptr);
        const std::string path = scratch.Path("saveresume.dat");
        special.SetFile(scratch.EnginePath("saveresume.dat").c_str(), nullptr);
        ASSERT_TRUE(c.make(path)) << c.what;
        CShownMessages shown;
        EXPECT_TRUE(special.IsRecordEmpty(1)) << c.what;
        ASSERT_EQ(shown.texts().size(), 1u) << c.what;
        EXPECT_NE(shown.texts()[0].find(path), std::string::npos)
            << c.what << ": the path as the system writes it";
        EXPECT_FALSE(WriteText(special, 9, "fresh", "new")) << c.what;
        struct stat info {};
        // lstat looks at the path without opening it, so it cannot block on the FIFO, and it shows
        // that the special entry was not replaced by a regular file.
        ASSERT_EQ(lstat(path.c_str(), &info), 0) << c.what;
        EXPECT_FALSE(S_ISREG(info.st_mode)) << c.what;
        EXPECT_FALSE(FileExists(path + "2")) << c.what;
    }
}

// The new store replaces the link's target, beside it, and the link stays.
TEST_F(RecordStoreTest, AStoreThatIsALinkIsWrittenThroughToItsTarget) {
    ASSERT_EQ(mkdir(folder.Path("elsewhere").c_str(), 0700), 0);
    ASSERT_TRUE(Write(1, Bytes("old"), "kept"));
    ASSERT_EQ(std::rename(SystemPath().c_str(), folder.Path("elsewhere/store.dat").c_str()), 0);
    // A relative link target is resolved from the directory holding the link, so this reaches the
    // file just moved into the subfolder.
    ASSERT_EQ(symlink("elsewhere/store.dat", SystemPath().c_str()), 0);
    ASSERT_TRUE(Write(2, Bytes("new"), "added"));
    struct stat info {};
    // lstat describes the link itself, where stat would follow it and report the target.
    ASSERT_EQ(lstat(SystemPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadWholeFile(folder.Path("elsewhere/store.dat")),
              StoreBytes({{1, "kept", Bytes("old")}, {2, "added", Bytes("new")}}));
    EXPECT_FALSE(FileExists(folder.Path("elsewhere/store.dat2")));
}

TEST_F(RecordStoreTest, TheReaderFollowsTheTableOffsets) {
    // Headers in the opposite order of the table, with a gap before them.
    std::vector<uint8_t> bytes;
    Append32(bytes, 2);
    Append32(bytes, 3);
    // The row for record 7 comes first but points at the later header. The table ends at 20, four
    // filler bytes reach 24, and record 8 takes 8 + 1 + 2 = 11 bytes, which puts record 7 at 35.
    Append32(bytes, 35);
    Append32(bytes, 2);
    Append32(bytes, 24);
    bytes.resize(24, 0xEE);
    for (const Record& r : {Record{8, "b", Bytes("bb")}, Record{7, "a", Bytes("aaa")}}) {
        Append32(bytes, static_cast<uint32_t>(r.id));
        Append32(bytes, 1);
        bytes.insert(bytes.end(), r.name.begin(), r.name.end());
        bytes.insert(bytes.end(), r.data.begin(), r.data.end());
    }
    ASSERT_TRUE(WriteWholeFile(SystemPath(), bytes));
    EXPECT_EQ(ReadText(7), "aaa");
    EXPECT_EQ(ReadText(8), "bb");
    ASSERT_TRUE(store.DeleteRecord(8));
    // The rewrite does not preserve the unusual layout: the gap is gone and the remaining header
    // follows the table directly at 12.
    EXPECT_EQ(ReadWholeFile(SystemPath()), StoreBytes({{7, "a", Bytes("aaa")}}));
}

TEST_F(RecordStoreTest, AFailedRewriteLeavesTheOldFileAndSaysSo) {
    ASSERT_TRUE(Write(1, Bytes("old"), "kept"));
    const std::vector<uint8_t> before = ReadWholeFile(SystemPath());
    // Each case breaks one stage of the rewrite, and 1 << 30 stands for no practical limit. One
    // allowed open is used up by reading the old store, so creating the new file fails.
    struct Case {
        const char* what;
        int writesAllowed;
        bool failFlush;
        bool failReplace;
        int opensAllowed;
    };
    const Case cases[] = {
        {"the new file cannot be made", 1 << 30, false, false, 1},
        {"a write fails", 3, false, false, 1 << 30},
        {"the flush fails", 1 << 30, true, false, 1 << 30},
        {"the rename fails", 1 << 30, false, true, 1 << 30},
    };
    for (const Case& c : cases) {
        CFaultyFiles files;
        files.writesAllowed = c.writesAllowed;
        files.failFlush = c.failFlush;
        files.failReplace = c.failReplace;
        files.opensAllowed = c.opensAllowed;
        EXPECT_FALSE(Write(2, Bytes("new"), "lost")) << c.what;
        EXPECT_FALSE(store.DeleteRecord(1)) << c.what;
        EXPECT_EQ(ReadWholeFile(SystemPath()), before) << c.what;
        // A failed attempt must also remove its partly written second file, not just leave the
        // store as it was.
        EXPECT_FALSE(FileExists(SystemPath() + "2")) << c.what;
    }
    EXPECT_EQ(ReadText(1), "old");
}

TEST_F(RecordStoreTest, TheRewriteGoesThroughASecondFile) {
    // A stale second file must neither block the rewrite nor leak its bytes into the new store.
    ASSERT_TRUE(WriteWholeFile(SystemPath() + "2", Bytes("left over from a crash")));
    ASSERT_TRUE(Write(1, Bytes("data"), "name"));
    EXPECT_FALSE(FileExists(SystemPath() + "2"));
    EXPECT_EQ(ReadWholeFile(SystemPath()), StoreBytes({{1, "name", Bytes("data")}}));
    // Created after the first write, so the list of replacements holds only the second write's
    // rename, in the path form given to the store.
    CFaultyFiles files;
    ASSERT_TRUE(Write(2, Bytes("more"), "other"));
    EXPECT_EQ(files.replaced, std::vector<std::string>{StorePath() + "2 -> " + StorePath()});
}

TEST_F(RecordStoreTest, AChecksumVariableGuardsTheFile) {
    uint16_t checksum = 0;
    store.SetFile(StorePath().c_str(), &checksum);
    ASSERT_TRUE(Write(1, Bytes("guarded"), "g"));
    const std::vector<uint8_t> bytes = ReadWholeFile(SystemPath());
    // The file is 4 + 8 + 8 + 1 + 7 = 28 bytes and fits in one 4096-byte block, so its checksum
    // equals a single CRC over all of it.
    EXPECT_EQ(checksum, Crc16(bytes.data(), static_cast<int32_t>(bytes.size())));
    EXPECT_EQ(ReadText(1), "guarded");

    // Changing one bit makes the variable disagree with the file. The next access then treats the
    // store as empty, deletes the file and resets the variable to 0.
    checksum ^= 1;
    EXPECT_EQ(Name(1), "EMPTY");
    EXPECT_FALSE(FileExists(SystemPath()));
    EXPECT_EQ(checksum, 0);
}

TEST(FileChecksum, SumsTheCrcOfEach4096ByteBlock) {
    CScratchFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(4096 * 2 + 100, 3);
    ASSERT_TRUE(WriteWholeFile(folder.Path("file"), bytes));
    // The 8292 bytes split into blocks of 4096, 4096 and 100. Each block gets its own CRC and the
    // sum is cut to 16 bits, which differs from one CRC run across the whole file.
    const uint16_t expected = static_cast<uint16_t>(
        Crc16(bytes.data(), 4096) + Crc16(bytes.data() + 4096, 4096) + Crc16(bytes.data() + 8192, 100));
    EXPECT_EQ(FileChecksum(nullptr, folder.Path("file").c_str()), expected);
    ASSERT_TRUE(WriteWholeFile(folder.Path("empty"), {}));
    // An empty file and a missing one both give 0, so the result alone cannot tell them apart.
    EXPECT_EQ(FileChecksum(nullptr, folder.Path("empty").c_str()), 0);
    EXPECT_EQ(FileChecksum(nullptr, folder.Path("missing").c_str()), 0);
}

}  // namespace
