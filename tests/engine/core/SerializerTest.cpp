/*
 * Runs a Serializer over memory streams in both directions and checks the exact bytes, the ok flag
 * and what becomes of a variable when its bytes run out. Fill loads a stream with bytes to be
 * read, Written takes back what was written up to the current position, and Sample sends one
 * sequence of fields through a writer and then a reader. The stream has to be rewound between the
 * two. Tables of short or odd input cover the limits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/core/Serializer.h"
#include "engine/core/Stream.h"

namespace {

// Stops at Tell, so the unused rest of the buffer is left out. It has to be called before the
// stream is rewound, or the result is empty.
std::vector<uint8_t> Written(CMemoryStream& stream) {
    const auto* block = static_cast<const uint8_t*>(stream.GetBuffer());
    return {block, block + stream.Tell()};
}

// The buffer is exactly as long as the bytes, so a read past the last one meets the end of the
// stream. The copy is skipped for an empty vector, whose data may be null. A failed ASSERT_TRUE
// leaves only this helper, and the calling test goes on.
void Fill(CMemoryStream& stream, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(stream.AllocBuffer(static_cast<int32_t>(bytes.size())));
    if (!bytes.empty()) std::memcpy(stream.GetBuffer(), bytes.data(), bytes.size());
}

// All the values a saved class might hold, serialised by one routine in both directions.
struct Sample {
    int32_t i = 0;
    int32_t l = 0;
    uint32_t u = 0;
    uint8_t raw[4] = {};
    int16_t s = 0;
    int8_t c = 0;
    uint8_t uc = 0;
    bool b = false;
    Vec2 point;
    Rect rect;
    CHeapString text;
    CHeapString empty;
    CHeapString wide;

    // The order of these calls is the byte layout. Moving one changes the expected bytes of the
    // writing test, though a round trip alone would still succeed.
    void Serialize(Serializer& io) {
        io.Int(&i);
        io.Long(&l);
        io.UInt(&u);
        io.Raw4(raw);
        io.Short(&s);
        io.Char(&c);
        io.UChar(&uc);
        io.Bool(&b);
        io.Point(&point);
        io.Rect(&rect);
        io.String(&text);
        io.String(&empty);
        io.WideString(&wide);
    }
};

TEST(Serializer, EveryEncodingWritesItsBytesAndReadsThemBack) {
    Sample out;
    out.i = -2;
    // Four different bytes make the order visible: this value must come out as 04 03 02 01.
    out.l = 0x01020304;
    out.u = 0xA0B0C0D0u;
    std::memcpy(out.raw, "WXYZ", 4);
    out.s = -3;
    out.c = -4;
    out.uc = 0xC5;
    out.b = true;
    out.point.Set(7, -8);
    out.rect.Set(1, 2, 300, 400);
    out.text = "town";
    out.wide = "ab";

    CMemoryStream stream;
    // The fields below take 65 bytes, so no write can fail for want of room.
    ASSERT_TRUE(stream.AllocBuffer(200));
    Serializer writer{&stream, true, true};
    out.Serialize(writer);
    ASSERT_TRUE(writer.ok);

    // clang-format off
    const std::vector<uint8_t> expected = {
        0xFE, 0xFF, 0xFF, 0xFF,  0x04, 0x03, 0x02, 0x01,  0xD0, 0xC0, 0xB0, 0xA0,  'W', 'X', 'Y', 'Z',
        0xFD, 0xFF,  0xFC,  0xC5,  0x01,
        7, 0, 0, 0,  0xF8, 0xFF, 0xFF, 0xFF,
        1, 0, 0, 0,  2, 0, 0, 0,  0x2C, 0x01, 0, 0,  0x90, 0x01, 0, 0,
        4, 0, 0, 0,  't', 'o', 'w', 'n',
        0, 0, 0, 0,
        2, 0, 0, 0,  'a', 0, 'b', 0,
    };
    // clang-format on
    EXPECT_EQ(Written(stream), expected);

    // Writing left the position at byte 65, and the reader starts wherever the stream stands.
    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    Sample in;
    // A stored length of 0 must clear the string. Starting from an empty one would not show
    // whether it did.
    in.empty = "stale";
    Serializer reader{&stream, true, false};
    in.Serialize(reader);
    ASSERT_TRUE(reader.ok);
    EXPECT_EQ(stream.Tell(), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(in.i, out.i);
    EXPECT_EQ(in.l, out.l);
    EXPECT_EQ(in.u, out.u);
    EXPECT_EQ(std::memcmp(in.raw, "WXYZ", 4), 0);
    EXPECT_EQ(in.s, out.s);
    EXPECT_EQ(in.c, out.c);
    EXPECT_EQ(in.uc, out.uc);
    EXPECT_TRUE(in.b);
    EXPECT_EQ(in.point.x, 7);
    EXPECT_EQ(in.point.y, -8);
    EXPECT_EQ(in.rect.w, 300);
    EXPECT_EQ(in.rect.h, 400);
    EXPECT_EQ(in.text, CHeapString("town"));
    EXPECT_TRUE(in.empty.IsEmpty());
    EXPECT_EQ(in.wide, CHeapString("ab"));
}

TEST(Serializer, AFailureStaysButLaterValuesAreStillTried) {
    CMemoryStream stream;
    // Six bytes hold the first int and leave two. The second int needs four and writes none of
    // them, so the short still fits, giving 1, 0, 0, 0, 3, 0.
    ASSERT_TRUE(stream.AllocBuffer(6));
    Serializer io{&stream, true, true};
    int32_t first = 1;
    int32_t second = 2;
    int16_t third = 3;
    io.Int(&first);
    EXPECT_TRUE(io.ok);
    io.Int(&second);
    EXPECT_FALSE(io.ok);
    io.Short(&third);
    EXPECT_FALSE(io.ok);
    EXPECT_EQ(Written(stream), (std::vector<uint8_t>{1, 0, 0, 0, 3, 0}));

    // Without a stream the read fails like any short one: ok goes false and the flag keeps its
    // value.
    Serializer detached{nullptr, true, false};
    bool flag = true;
    detached.Bool(&flag);
    EXPECT_FALSE(detached.ok);
    EXPECT_TRUE(flag);
}

// A point or rect is read field by field, so a failure can come halfway. From 6 bytes the point
// gets x = 1 and keeps y = 5, and the rect's 15 bytes fill three fields and leave h alone.
TEST(Serializer, ShortReadsFailWithoutChangingTheVariable) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::function<bool(Serializer&)> read;  // true when the variable kept its value
    };
    // clang-format off
    const Case cases[] = {
        {"int from 3 bytes", {1, 2, 3}, [](Serializer& io) { int32_t v = 9; io.Int(&v); return v == 9; }},
        {"short from 1 byte", {1}, [](Serializer& io) { int16_t v = 9; io.Short(&v); return v == 9; }},
        {"char from nothing", {}, [](Serializer& io) { int8_t v = 9; io.Char(&v); return v == 9; }},
        {"point from 6 bytes", {1, 0, 0, 0, 2, 0},
         [](Serializer& io) { Vec2 v{5, 5}; io.Point(&v); return v.x == 1 && v.y == 5; }},
        {"rect from 15 bytes", std::vector<uint8_t>(15, 1),
         [](Serializer& io) { Rect r; r.h = 5; io.Rect(&r); return r.h == 5; }},
        {"bool from nothing", {}, [](Serializer& io) { bool v = true; io.Bool(&v); return v; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        CMemoryStream stream;
        Fill(stream, c.bytes);
        Serializer io{&stream, true, false};
        EXPECT_TRUE(c.read(io)) << c.what;
        EXPECT_FALSE(io.ok) << c.what;
    }
}

// A stream of sevens that counts its reads: a stream not in memory is read only through its own Read.
class CSevensStream : public CStream {
public:
    bool Open(CFileContext*, const char*, int32_t) override { return true; }
    bool IsOpen() override { return true; }
    void Close() override {}
    int32_t GetSize() override { return -1; }
    bool Seek(int32_t, int32_t) override { return false; }
    int32_t Read(void* buffer, int32_t count) override {
        // Counts calls, not bytes, so a value fetched byte by byte would show.
        ++reads;
        std::memset(buffer, 7, static_cast<size_t>(count));
        return count;
    }
    int32_t Write(const void*, int32_t) override { return -1; }
    void RemoveFile(const char*) override {}

    int32_t reads = 0;
};

// Values read from a memory stream keep in step with whatever else reads or moves the same stream between
// them, and a serializer handed another stream reads that one.
TEST(Serializer, ReadsKeepInStepWithTheStreamAndFollowAChangeOfStream) {
    CMemoryStream stream;
    Fill(stream, {1, 2, 3, 4, 5, 6});
    Serializer io{&stream, true, false};
    int8_t c = 0;
    io.Char(&c);
    EXPECT_EQ(c, 1);
    // The position was 1 after the first Char and is now 2, so the next one gives the third byte,
    // 3. The direct read then takes 4, and the short is left with 5 and 6, low byte first.
    ASSERT_TRUE(stream.Seek(1, kSeekCurrent));
    io.Char(&c);
    EXPECT_EQ(c, 3);
    uint8_t direct = 0;
    ASSERT_EQ(stream.Read(&direct, 1), 1);
    EXPECT_EQ(direct, 4);
    int16_t s = 0;
    io.Short(&s);
    EXPECT_EQ(s, 5 + 6 * 256);
    EXPECT_TRUE(io.ok);
    // All six bytes are used up, so this read fails and c keeps the 3 from before.
    io.Char(&c);
    EXPECT_FALSE(io.ok);
    EXPECT_EQ(c, 3);

    CMemoryStream other;
    Fill(other, {9});
    io.stream = &other;
    // Changing the stream does not clear an earlier failure, so ok is set back by hand.
    io.ok = true;
    io.Char(&c);
    EXPECT_EQ(c, 9);
    CSevensStream sevens;
    io.stream = &sevens;
    int32_t i = 0;
    io.Int(&i);
    EXPECT_TRUE(io.ok);
    EXPECT_EQ(i, 0x07070707);
    // The int's four bytes come from a single Read.
    EXPECT_EQ(sevens.reads, 1);
}

TEST(Serializer, BoolReadsAnyByteButZeroAsTrue) {
    for (uint8_t byte : {0, 1, 7, 255}) {
        CMemoryStream stream;
        Fill(stream, {byte});
        Serializer io{&stream, true, false};
        // Starts as the opposite of the expected answer, so a Bool that leaves the variable alone
        // cannot pass.
        bool value = byte == 0;
        io.Bool(&value);
        EXPECT_TRUE(io.ok);
        EXPECT_EQ(value, byte != 0) << int(byte);
    }
}

TEST(Serializer, StringLengthsAreBoundedByTheBytesLeft) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool wide;
        bool ok;
        const char* text;  // null: the string keeps its old text
    };
    // Wide lengths count characters of two bytes: 3 needs 6 bytes, so 5 left is a failure. A
    // length of 2^30 doubled is 2^31, which no longer fits an int32_t, and must still be refused.
    // A negative length reads as an empty string and is no failure.
    const Case cases[] = {
        {"length 0", {0, 0, 0, 0, 'x'}, false, true, ""},
        {"length -5", {0xFB, 0xFF, 0xFF, 0xFF}, false, true, ""},
        {"length 3", {3, 0, 0, 0, 'a', 'b', 'c', 'd'}, false, true, "abc"},
        {"length 10, 9 bytes left", {10, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, false, nullptr},
        {"length near 2^31", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, false, false, nullptr},
        {"length cut short", {3, 0}, false, false, nullptr},
        {"wide length 2", {2, 0, 0, 0, 'h', 0, 'i', 0}, true, true, "hi"},
        {"wide length 0", {0, 0, 0, 0}, true, true, ""},
        {"wide length 3, 5 bytes left", {3, 0, 0, 0, 'h', 0, 'i', 0, 'x'}, true, false, nullptr},
        {"wide length near 2^30", {0x00, 0x00, 0x00, 0x40, 'h', 0}, true, false, nullptr},
    };
    for (const Case& c : cases) {
        CMemoryStream stream;
        Fill(stream, c.bytes);
        Serializer io{&stream, true, false};
        CHeapString text("old");
        if (c.wide) {
            io.WideString(&text);
        } else {
            io.String(&text);
        }
        EXPECT_EQ(io.ok, c.ok) << c.what;
        // A null text in the table stands for the starting "old", since a refused length must
        // leave the string as it was.
        EXPECT_STREQ(text.IsEmpty() ? "" : text.CStr(), c.text != nullptr ? c.text : "old") << c.what;
    }
}

}  // namespace
