/*
 * Checks the memory stream and the file stream by comparing return values, positions and raw
 * bytes. Memory tests use a block that the stream allocates, loads or adopts; file tests run on
 * real files in a scratch folder and read the result back separately. Where the system has to
 * fail, a CFaultyFiles object is created after the stream has been opened, so the opening itself
 * succeeds and the counts describe what follows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Crc16.h"
#include "engine/core/FileStream.h"
#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "tests/engine/core/FaultyFiles.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

// A memory stream over a copy of the bytes.
void Fill(CMemoryStream& stream, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(stream.AllocBuffer(static_cast<int32_t>(bytes.size())));
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(stream.GetBuffer(), bytes.data(), bytes.size());
}

// From the end origin a memory stream counts backwards: offset 3 in the 10-byte block lands on 7,
// and -1 is refused because it would pass the end. The combined origins fix the precedence: begin
// with end and offset 2 gives 2, current with end and offset 1 gives 4 + 1 = 5, so end loses to
// both.
TEST(MemoryStream, SeekStaysInsideTheBlock) {
    struct Case {
        int32_t origin;
        int32_t offset;
        bool ok;
        int32_t tell;
    };
    // Every case starts at position 4 of a 10-byte block; a refused seek leaves the position.
    const Case cases[] = {
        {kSeekBegin, 0, true, 0},
        {kSeekBegin, 10, true, 10},
        {kSeekBegin, 11, false, 4},
        {kSeekBegin, -1, false, 4},
        {kSeekCurrent, 3, true, 7},
        {kSeekCurrent, -4, true, 0},
        {kSeekCurrent, -5, false, 4},
        {kSeekCurrent, 7, false, 4},
        {kSeekEnd, 0, true, 10},
        {kSeekEnd, 10, true, 0},
        {kSeekEnd, 3, true, 7},
        {kSeekEnd, -1, false, 4},
        {kSeekEnd, 11, false, 4},
        {0, 1, false, 4},
        {kSeekBegin | kSeekEnd, 2, true, 2},
        {kSeekCurrent | kSeekEnd, 1, true, 5},
    };
    CMemoryStream stream;
    Fill(stream, PatternBytes(10, 1));
    for (const Case& c : cases) {
        // One stream serves the whole table, so the start is set again here; otherwise a
        // successful case would shift the next one.
        ASSERT_TRUE(stream.Seek(4, kSeekBegin));
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.ok) << "origin " << c.origin << " offset " << c.offset;
        EXPECT_EQ(stream.Tell(), c.tell) << "origin " << c.origin << " offset " << c.offset;
    }
}

TEST(MemoryStream, ReadsStopAtTheEndOfTheBlock) {
    CMemoryStream stream;
    Fill(stream, {0x11, 0x22, 0x33});
    // Starting from zero matters, because a short read fills just the low bytes: 0x11, 0x22 and
    // 0x33 make 0x332211 and the top byte keeps its 0.
    int32_t value = 0;
    EXPECT_EQ(stream.ReadInt(&value), 3);
    EXPECT_EQ(value, 0x332211);
    uint8_t byte = 0;
    EXPECT_EQ(stream.ReadByte(&byte), 0);

    ASSERT_TRUE(stream.Seek(2, kSeekBegin));
    int16_t half = 0;
    EXPECT_EQ(stream.ReadShort(&half), 1);
    EXPECT_EQ(stream.Tell(), 3);

    CMemoryStream closed;
    EXPECT_EQ(closed.Read(&value, 4), 0);
    EXPECT_FALSE(closed.Seek(0, kSeekBegin));
}

// A write that does not fit stores nothing: 10 bytes against 9 free return -1 and leave the
// position at 3, while 9 fill the block exactly. A count of 0 succeeds, a negative one is an
// error.
TEST(MemoryStream, WritesAreAllOrNothing) {
    struct Case {
        int32_t count;
        int32_t result;
        int32_t tell;
    };
    // Each case writes into a 12-byte block whose first 3 bytes are taken, leaving 9.
    const Case cases[] = {{10, -1, 3}, {9, 9, 12}, {1, 1, 4}, {0, 0, 3}, {-1, -1, 3}};
    const std::vector<uint8_t> source = PatternBytes(10, 2);
    for (const Case& c : cases) {
        CMemoryStream stream;
        ASSERT_TRUE(stream.AllocBuffer(12));
        // The filler makes untouched bytes recognisable, so a refused write that had stored part
        // of its data would show.
        std::memset(stream.GetBuffer(), 0xAA, 12);
        ASSERT_TRUE(stream.Seek(3, kSeekBegin));
        EXPECT_EQ(stream.Write(source.data(), c.count), c.result) << "count " << c.count;
        EXPECT_EQ(stream.Tell(), c.tell) << "count " << c.count;
        const auto* block = static_cast<const uint8_t*>(stream.GetBuffer());
        const int32_t written = c.result > 0 ? c.result : 0;
        for (int32_t i = 3; i < 12; ++i) {
            EXPECT_EQ(block[i], i - 3 < written ? source[i - 3] : 0xAA)
                << "count " << c.count << " byte " << i;
        }
    }
}

// The sizes 4 + 4 + 1 + 2 use up the 11 bytes allocated, which is why the last one-byte write must
// return -1. Values too wide for their type lose their high bits: 0x12345 is stored as 45 23.
TEST(MemoryStream, TypedValuesAreLittleEndianAndNarrowed) {
    CMemoryStream stream;
    ASSERT_TRUE(stream.AllocBuffer(11));
    EXPECT_EQ(stream.WriteInt(-2), 4);
    EXPECT_EQ(stream.WriteUInt(0x01020304u), 4);
    EXPECT_EQ(stream.WriteByte(0x1FF), 1);
    EXPECT_EQ(stream.WriteShort(0x12345), 2);
    EXPECT_EQ(stream.WriteByte(1), -1);
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF, 0x45, 0x23};
    const auto* block = static_cast<const uint8_t*>(stream.GetBuffer());
    EXPECT_EQ(std::vector<uint8_t>(block, block + 11), expected);

    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    int32_t i = 0;
    uint32_t u = 0;
    uint8_t b = 0;
    int16_t s = 0;
    EXPECT_EQ(stream.ReadInt(&i), 4);
    EXPECT_EQ(stream.ReadUInt(&u), 4);
    EXPECT_EQ(stream.ReadByte(&b), 1);
    EXPECT_EQ(stream.ReadShort(&s), 2);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(b, 0xFF);
    EXPECT_EQ(s, 0x2345);
}

TEST(MemoryStream, SaveToFileWritesTheBytesBeforeThePosition) {
    CScratchFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(20, 3);
    CMemoryStream stream;
    Fill(stream, bytes);

    ASSERT_TRUE(stream.Seek(7, kSeekBegin));
    EXPECT_TRUE(stream.SaveToFile(nullptr, folder.Path("part").c_str()));
    EXPECT_EQ(ReadWholeFile(folder.Path("part")), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 7));

    ASSERT_TRUE(stream.Seek(0, kSeekEnd));
    EXPECT_TRUE(stream.SaveToFile(nullptr, folder.Path("whole").c_str()));
    EXPECT_EQ(ReadWholeFile(folder.Path("whole")), bytes);

    // With nothing before the position the call reports failure, yet it has already replaced the
    // file: the 20 bytes saved above are gone and an empty file remains.
    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    EXPECT_FALSE(stream.SaveToFile(nullptr, folder.Path("whole").c_str()));
    EXPECT_TRUE(FileExists(folder.Path("whole")));
    EXPECT_TRUE(ReadWholeFile(folder.Path("whole")).empty());

    EXPECT_FALSE(stream.SaveToFile(nullptr, folder.Path("no-such-folder/file").c_str()));
}

TEST(MemoryStream, LoadFileReadsTheWholeFileOrNothing) {
    CScratchFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(5000, 4);
    ASSERT_TRUE(WriteWholeFile(folder.Path("data.bin"), bytes));
    ASSERT_TRUE(WriteWholeFile(folder.Path("empty.bin"), {}));

    CMemoryStream stream;
    ASSERT_TRUE(stream.LoadFile(nullptr, folder.EnginePath("data.bin").c_str(), kOpenRead));
    EXPECT_EQ(stream.GetSize(), 5000);
    EXPECT_EQ(stream.Tell(), 0);
    EXPECT_EQ(stream.backingFile, nullptr);
    const auto* block = static_cast<const uint8_t*>(stream.GetBuffer());
    EXPECT_EQ(std::vector<uint8_t>(block, block + 5000), bytes);

    // An empty file is a successful load: the stream is open with size 0. The failed load below
    // also ends at size 0, but it closes the stream, so IsOpen tells the two apart.
    ASSERT_TRUE(stream.LoadFile(nullptr, folder.Path("empty.bin").c_str(), kOpenRead));
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 0);

    EXPECT_FALSE(stream.LoadFile(nullptr, folder.Path("missing.bin").c_str(), kOpenRead));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 0);
}

TEST(MemoryStream, BlocksChangeHandsWhole) {
    CMemoryStream stream;
    auto* block = static_cast<uint8_t*>(MemAlloc(8));
    ASSERT_NE(block, nullptr);
    std::memset(block, 7, 8);
    // AdoptBuffer takes over the pointer itself and makes no copy, as the comparison with
    // GetBuffer shows.
    EXPECT_TRUE(stream.AdoptBuffer(block, 8));
    EXPECT_EQ(stream.GetBuffer(), block);
    EXPECT_EQ(stream.GetSize(), 8);
    EXPECT_EQ(stream.Tell(), 0);
    EXPECT_TRUE(stream.IsMemoryBacked());
    // This checksum is not computed from the block, yet a memory stream is expected to accept it.
    EXPECT_TRUE(stream.VerifyCrc(0x1234));

    void* detached = stream.DetachBuffer();
    EXPECT_EQ(detached, block);
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 0);
    // Detaching empties the stream and gives the block back to the test, which therefore has to
    // free it.
    MemFree(detached);
}

// Without the create flag a missing file is refused, even when writing is asked for, and so is a
// folder. With it the file is created, or cut to nothing if it exists. One stream object is
// reused, with a Close between successful opens.
TEST(FileStream, OpenModesDecideCreationAndAccess) {
    CScratchFolder folder;
    const std::string existing = folder.Path("existing");
    ASSERT_TRUE(WriteWholeFile(existing, {1, 2, 3, 4}));
    CFileStream stream;

    EXPECT_FALSE(stream.Open(nullptr, folder.Path("missing").c_str(), kOpenRead));
    EXPECT_FALSE(stream.Open(nullptr, folder.Path("missing").c_str(), kOpenRead | kOpenWrite));
    EXPECT_FALSE(stream.Open(nullptr, folder.Folder().c_str(), kOpenRead));
    EXPECT_FALSE(stream.IsOpen());

    ASSERT_TRUE(stream.Open(nullptr, existing.c_str(), kOpenRead));
    EXPECT_EQ(stream.GetSize(), 4);
    EXPECT_EQ(stream.Write("x", 1), -1);
    stream.Close();
    EXPECT_EQ(stream.GetSize(), 0);

    ASSERT_TRUE(stream.Open(nullptr, existing.c_str(), kOpenRead | kOpenWrite));
    // Reading and writing share one position: the write replaces byte 0, so the next read returns
    // the second byte, 2.
    EXPECT_EQ(stream.WriteByte(9), 1);
    uint8_t byte = 0;
    EXPECT_EQ(stream.ReadByte(&byte), 1);
    EXPECT_EQ(byte, 2);
    stream.Close();
    EXPECT_EQ(ReadWholeFile(existing), (std::vector<uint8_t>{9, 2, 3, 4}));

    ASSERT_TRUE(stream.Open(nullptr, existing.c_str(), kOpenCreate | kOpenWrite));
    EXPECT_EQ(stream.Tell(), 0);
    // The low byte goes first, so 0x0605 becomes 5, 6; finding just these two bytes shows that the
    // old four were dropped on opening.
    EXPECT_EQ(stream.WriteShort(0x0605), 2);
    EXPECT_EQ(stream.Tell(), 2);
    stream.Close();
    EXPECT_EQ(ReadWholeFile(existing), (std::vector<uint8_t>{5, 6}));

    ASSERT_TRUE(stream.Open(nullptr, folder.EnginePath("made").c_str(), kOpenCreate | kOpenWrite));
    EXPECT_EQ(stream.path, CHeapString(folder.EnginePath("made").c_str()));
    EXPECT_EQ(stream.mode, kOpenCreate | kOpenWrite);
    stream.Close();
    EXPECT_TRUE(FileExists(folder.Path("made")));

    stream.RemoveFile(folder.EnginePath("made").c_str());
    EXPECT_FALSE(FileExists(folder.Path("made")));
    // A closed file stream returns -1 here, where a closed memory stream returns 0 for a read.
    EXPECT_EQ(stream.ReadByte(&byte), -1);
    EXPECT_EQ(stream.WriteInt(1), -1);
}

// Here an end offset is added to the size, so -22 in 100 bytes gives 78, the opposite sign from
// the memory stream. Targets below 0 are refused, such as 30 - 31 = -1, and so is 30 + INT32_MAX,
// which does not fit in 32 signed bits.
TEST(FileStream, SeekTargetsFromEachOrigin) {
    struct Case {
        int32_t origin;
        int32_t offset;
        bool ok;
        int32_t tell;
    };
    // Every case starts at position 30 of a 100-byte file. The end origin counts forward from the size.
    const Case cases[] = {
        {kSeekBegin, 0, true, 0},
        {kSeekBegin, 100, true, 100},
        {kSeekBegin, -1, false, 30},
        {kSeekCurrent, 5, true, 35},
        {kSeekCurrent, -30, true, 0},
        {kSeekCurrent, -31, false, 30},
        {kSeekEnd, -22, true, 78},
        {kSeekEnd, 0, true, 100},
        {kSeekEnd, -101, false, 30},
        {kSeekCurrent, INT32_MAX, false, 30},
        {0, 0, false, 30},
    };
    CScratchFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(100, 5);
    ASSERT_TRUE(WriteWholeFile(folder.Path("file"), bytes));
    CFileStream stream;
    ASSERT_TRUE(stream.Open(nullptr, folder.Path("file").c_str(), kOpenRead));
    for (const Case& c : cases) {
        CFaultyFiles files;
        ASSERT_TRUE(stream.Seek(30, kSeekBegin));
        // The seek to 30 has itself positioned the file, so the count restarts to cover the tested
        // seek alone.
        files.positionCalls = 0;
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.ok) << "origin " << c.origin << " offset " << c.offset;
        EXPECT_EQ(stream.Tell(), c.tell) << "origin " << c.origin << " offset " << c.offset;
        // A refused target never reaches the system, so it costs no retries or messages.
        EXPECT_EQ(files.positionCalls, c.ok ? 1 : 0) << "origin " << c.origin << " offset " << c.offset;
        if (c.ok && c.tell < 100) {
            uint8_t byte = 0;
            EXPECT_EQ(stream.ReadByte(&byte), 1);
            EXPECT_EQ(byte, bytes[static_cast<size_t>(c.tell)]);
        }
    }
}

// A read is tried five times with a wait between tries, which makes four waits. If all five fail,
// the file is reopened and read a sixth time. When reopening is refused as well, four more waits
// bring the total to eight and no sixth read takes place.
TEST(FileStream, AFailingReadIsRetriedThenTheHandleRestored) {
    struct Case {
        const char* what;
        int failingReads;
        int opensAllowedAfterOpen;
        int32_t result;
        int reads;
        int waits;
        const char* message;
    };
    const Case cases[] = {
        {"second try works", 1, 100, 4, 2, 1, nullptr},
        {"restored after reopening", 5, 100, 4, 6, 4, "Restoring 2.2 OK"},
        {"restored but still failing", 6, 100, -1, 6, 4, "Vellum: File Handle Restore failed."},
        {"reopening fails", 5, 0, -1, 5, 8, "Vellum: File Handle Restore failed."},
    };
    CScratchFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder.Path("file"), {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const Case& c : cases) {
        CFileStream stream;
        ASSERT_TRUE(stream.Open(nullptr, folder.Path("file").c_str(), kOpenRead));
        // The position is set before any fault. The bytes expected later, 4 to 7, begin at this
        // index 3, so a reopened handle has to be moved back here before it is read.
        ASSERT_TRUE(stream.Seek(3, kSeekBegin));
        CFaultyFiles files;
        CShownMessages shown;
        files.failingReads = c.failingReads;
        // The stream's own open is already done, so a limit of 0 refuses the reopening from its
        // first attempt.
        files.opensAllowed = c.opensAllowedAfterOpen;
        uint8_t buffer[4] = {};
        EXPECT_EQ(stream.Read(buffer, 4), c.result) << c.what;
        EXPECT_EQ(files.reads, c.reads) << c.what;
        EXPECT_EQ(static_cast<int>(files.waits.size()), c.waits) << c.what;
        for (int32_t wait : files.waits)
            EXPECT_EQ(wait, 500) << c.what;
        // A null message stands for none shown; it needs its own branch because a std::string must
        // not be built from a null pointer.
        if (c.message == nullptr) {
            EXPECT_TRUE(CShownMessages::texts().empty()) << c.what;
        } else {
            EXPECT_EQ(CShownMessages::texts(), std::vector<std::string>{c.message}) << c.what;
        }
        if (c.result == 4) {
            EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t>{4, 5, 6, 7})) << c.what;
            EXPECT_EQ(stream.Tell(), 7) << c.what;
        }
    }
}

TEST(FileStream, ASeekOnAFailingHandleGivesUpAfterFiveTriesAndFourReopens) {
    CScratchFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder.Path("file"), PatternBytes(50, 6)));
    CFileStream stream;
    ASSERT_TRUE(stream.Open(nullptr, folder.Path("file").c_str(), kOpenRead));
    CFaultyFiles files;
    CShownMessages shown;
    files.failPositions = true;
    files.opens = 0;
    files.opensAllowed = 0;

    // Position 10 lies inside the 50-byte file, so the refusal comes from the failing system calls
    // and not from the range check.
    EXPECT_FALSE(stream.Seek(10, kSeekBegin));
    EXPECT_EQ(files.positionCalls, 5);
    EXPECT_EQ(files.opens, 4);
    EXPECT_EQ(files.waits.size(), 8u);
    EXPECT_EQ(CShownMessages::texts(), std::vector<std::string>{"Vellum: File Handle Seek failed."});
    // Giving up leaves the stream closed, so later calls need a new Open.
    EXPECT_FALSE(stream.IsOpen());
}

TEST(FileStream, ReopeningAWriteStreamKeepsItsFile) {
    CScratchFolder folder;
    CFileStream stream;
    ASSERT_TRUE(stream.Open(nullptr, folder.Path("file").c_str(), kOpenCreate | kOpenWrite));
    ASSERT_EQ(stream.WriteInt(0x04030201), 4);
    {
        CFaultyFiles files;
        CShownMessages shown;
        // Positioning keeps failing, so the handle is reopened, which must not truncate the file.
        files.failPositions = true;
        EXPECT_FALSE(stream.Seek(1, kSeekBegin));
    }
    EXPECT_EQ(ReadWholeFile(folder.Path("file")), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(FileStream, VerifyCrcChecksTheRestOfTheFileAndRewinds) {
    CScratchFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(300, 7);
    ASSERT_TRUE(WriteWholeFile(folder.Path("file"), bytes));
    const uint16_t crc = Crc16(bytes.data(), 300);
    CFileStream stream;
    ASSERT_TRUE(stream.Open(nullptr, folder.Path("file").c_str(), kOpenRead));
    EXPECT_TRUE(stream.VerifyCrc(crc));
    EXPECT_EQ(stream.Tell(), 0);
    EXPECT_FALSE(stream.VerifyCrc(static_cast<uint16_t>(crc ^ 1)));
    // From position 1 the check covers 299 bytes, so the checksum of all 300 no longer matches.
    ASSERT_TRUE(stream.Seek(1, kSeekBegin));
    EXPECT_FALSE(stream.VerifyCrc(crc));
}

}  // namespace
