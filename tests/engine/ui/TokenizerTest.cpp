/*
 * Pins down the text rules that the layout and style readers build on. ReadLogicalLine turns raw
 * bytes into trimmed lines without comments, SplitKeyValue cuts a line into key and value, and the
 * remaining functions turn a value into numbers, words, bare names or effect numbers. Many tests
 * are tables of input and expected result, and outputs are often filled with a marker beforehand
 * to prove that the call wrote them. Lines are read both from a memory stream and from a stream
 * without a buffer, which must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TextFixture.h"
#include "engine/ui/Tokenizer.h"

namespace {

// A stream that is not memory-backed, so that the tokenizer reads it one byte at a time.
class CByteStream : public CStream {
public:
    explicit CByteStream(std::string text) : bytes(std::move(text)) {}
    // Opening does nothing, because the bytes are given to the constructor.
    bool Open(CFileContext* /*app*/, const char* /*path*/, int32_t /*mode*/) override { return true; }
    bool IsOpen() override { return true; }
    void Close() override {}
    int32_t GetSize() override { return static_cast<int32_t>(bytes.size()); }
    bool Seek(int32_t offset, int32_t origin) override {
        // An origin other than kSeekCurrent counts from the start of the data.
        const int32_t target = origin == kSeekCurrent ? position + offset : offset;
        // The end itself is a valid target. A target out of range leaves the position as it was.
        if (target < 0 || target > GetSize()) return false;
        position = target;
        return true;
    }
    int32_t Read(void* buffer, int32_t count) override {
        // A read near the end is cut to what is left, so at the end it moves nothing and returns
        // 0.
        const int32_t moved = std::min(count, GetSize() - position);
        std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(moved));
        position += moved;
        return moved;
    }
    int32_t Write(const void* /*buffer*/, int32_t /*count*/) override { return -1; }
    int32_t Tell() override { return position; }
    void RemoveFile(const char* /*path*/) override {}

private:
    std::string bytes;
    int32_t position = 0;
};

std::vector<std::string> LinesOf(CStream& stream) {
    std::vector<std::string> lines;
    CTokenString line;
    while (ReadLogicalLine(stream, line))
        lines.push_back(Text(line));
    return lines;
}

// Reads the same text through both kinds of stream and returns the lines of the memory stream.
// That stream must also end up at its very end, so no byte may be left behind.
std::vector<std::string> Lines(const std::string& file) {
    auto memory = StreamOver(file);
    CByteStream bytes(file);
    auto lines = LinesOf(*memory);
    EXPECT_EQ(LinesOf(bytes), lines) << "byte by byte: " << file;
    EXPECT_EQ(memory->Tell(), static_cast<int32_t>(file.size()));
    return lines;
}

TEST(Tokenizer, LogicalLines) {
    struct Case {
        const char* file;
        std::vector<std::string> lines;
    };
    // Two slashes start a comment even inside quotes. A single slash is dropped together with the
    // character after it, so "menu/bg.png" becomes "menug.png" and "/x key" becomes "key". A
    // carriage return or a newline each ends a line, and lines left empty are skipped, not
    // returned.
    const Case cases[] = {
        {"", {}},
        {"\n\r\n   \t\n// only a comment\n  // another\n", {}},
        {"  caption = \"a//b\"\n", {"caption = \"a"}},
        {"file = menu/bg.png\n", {"file = menug.png"}},
        {"a // trailing\nb", {"a", "b"}},
        {"end // closes\nend", {"end", "end"}},
        {"/x key = v\r\n", {"key = v"}},
        {"key = v   \t\r\nnext\n", {"key = v", "next"}},
        {"last/", {"last"}},
        {"/", {}},
        {"one\r\rtwo\n\nthree", {"one", "two", "three"}},
        {"//c1\n//c2\nvalue\n//c3", {"value"}},
        {"a/", {"a"}},
        {"a//", {"a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.file), c.lines) << c.file;
}

// At the end of the data the call returns false and the token keeps the previous line, so a caller
// must go by the result and not by the token.
TEST(Tokenizer, EndOfDataLeavesTheLineUnchanged) {
    const std::string file = "only\n";
    TextCursor cursor = CursorOver(file);
    CTokenString line;
    ASSERT_TRUE(ReadLogicalLine(cursor, line));
    EXPECT_FALSE(ReadLogicalLine(cursor, line));
    EXPECT_TRUE(line.Equals("only"));
    EXPECT_EQ(cursor.position, cursor.size);
}

// One token is used for both lines: the 300-character value moves it to the heap, and the short
// line after it must bring it back to inline storage.
TEST(Tokenizer, LongLinesLiveOnTheHeapAndShortOnesInline) {
    const std::string longValue(300, 'x');
    const std::string file = "caption = " + longValue + "\nshort\n";
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"caption = " + longValue, "short"}));
    TextCursor cursor = CursorOver(file);
    CTokenString line;
    ASSERT_TRUE(ReadLogicalLine(cursor, line));
    EXPECT_FALSE(line.IsInline());
    ASSERT_TRUE(ReadLogicalLine(cursor, line));
    EXPECT_TRUE(line.IsInline());
    EXPECT_TRUE(line.Equals("short"));
}

// Trimming stops at index 0, so a text of one blank stays one blank. Leading blanks are not
// touched.
TEST(Tokenizer, TrimRightKeepsTheFirstCharacter) {
    EXPECT_EQ(Text(TrimRight("ab \t ")), "ab");
    EXPECT_EQ(Text(TrimRight(" ")), " ");
    EXPECT_EQ(Text(TrimRight("")), "");
    EXPECT_EQ(Text(TrimRight(" a")), " a");
}

TEST(Tokenizer, SplitKeyValue) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    };
    // The first = or : outside quotes separates key from value. A later = is dropped while the
    // blanks around it stay, so "a = b = c" gives the value "b  c" with two blanks. A line without
    // a separator is all value with an empty key, and a line that is only "=" is treated the same
    // way.
    const Case cases[] = {
        {"key = value", "key", "value"},
        {"key: value", "key", "value"},
        {"key:value", "key", "value"},
        {"a = b = c", "a", "b  c"},
        {"x = \"1=2\"", "x", "\"1=2\""},
        {"actions", "", "actions"},
        {"=", "", "="},
        {"vertical  ", "", "vertical"},
        {"caption = \"a: b\"", "caption", "\"a: b\""},
        {"=abc", "", "abc"},
        {"\"k=1\" = v", "\"k=1\"", "v"},
        {"size = \t 50, 20", "size", "50, 20"},
        {"key =", "key", ""},
    };
    for (const Case& c : cases) {
        // The stale texts show that both outputs are replaced, even when the key or value is
        // empty.
        CTokenString key("stale");
        CTokenString value("stale");
        ASSERT_TRUE(SplitKeyValue(c.line, key, value)) << c.line;
        EXPECT_EQ(Text(key), c.key) << c.line;
        EXPECT_EQ(Text(value), c.value) << c.line;
    }
    CTokenString key("stale");
    CTokenString value("stale");
    // An empty line is the failing case, and it still empties both outputs.
    EXPECT_FALSE(SplitKeyValue("", key, value));
    EXPECT_EQ(key.Length(), 0);
    EXPECT_EQ(value.Length(), 0);
}

// A character that is not a digit restarts the number, so "12a34" gives 34 and "7-" gives 0. A
// minus counts only as the first character: "a-7" is 7. Overflow wraps at 32 bits: 12345678901 - 3
// * 4294967296 = -539222987.
TEST(Tokenizer, ParseInt) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // clang-format off
    const Case cases[] = {
        {"42", 42},  {"-7", -7},     {"12a34", 34}, {"1.5", 5},        {"x", 0},
        {"007", 7},  {"-0", 0},      {"", 0},       {"7-", 0},         {"a-7", 7},
        {"2147483647", 2147483647},  {"-2147483648", INT32_MIN},       {"4294967296", 0},
        {"4294967297", 1},           {"12345678901", -539222987}, {"99999999999999999999999999999999999999999", -1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
    EXPECT_EQ(ParseInt(nullptr), 0);
}

// The result has eight fraction bits and is rounded to the nearest: 0.1 * 256 = 25.6 gives 26, and
// -0.1 gives -26. Junk in front is skipped, but junk behind or a second point gives 0. The whole
// part overflows at 8388608, since 8388608 * 256 is 2 to the power of 31.
TEST(Tokenizer, ParseFixed) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"2", 512},
        {"1.5", 384},
        {".5", 128},
        {"0.1", 26},
        {"-0.1", -26},
        {"1.2.3", 0},
        {"-1.5", -384},
        {"0.3", 77},
        {"0.25", 64},
        {"5.", 1280},
        {"", 0},
        {"x1.5", 384},
        {"1.5x", 0},
        {"8388607", 2147483392},
        {"8388608", INT32_MIN},
        {"0.00000000000000000000000000000000000000001", 0},
        {"99999999999.99999999999", -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFixed(c.text, 0), c.value) << c.text;
    EXPECT_EQ(ParseFixed(nullptr, 0), 0);
    // A second argument of 1 doubles the scale: 3 * 256 * 2 = 1536.
    EXPECT_EQ(ParseFixed("3", 1), 1536);
}

TEST(Tokenizer, SplitWordsSeparatesAtBlanksAndCommas) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    // clang-format off
    const Case cases[] = {
        {"50, 20", {"50", "20", ""}},
        {"50 20", {"50", "20", ""}},
        {"  50 ,, 20  ", {"50", "20", ""}},
        {"50", {"50", "", ""}},
        {"1 2 3 4", {"1", "2", "3"}},
        {"\"a b\"", {"\"a", "b\"", ""}},
        {"", {"", "", ""}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Preset so that the unused outputs are seen to be emptied. A run of blanks and commas
        // counts as one separator, quotes do not hold words together, and words past the third are
        // dropped.
        CTokenString words[3] = {"x", "x", "x"};
        SplitWords(c.text, 3, words);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Text(words[i]), c.words[i]) << c.text << " word " << i;
    }
}

TEST(Tokenizer, SplitArgsNeverStoresMoreThanAsked) {
    struct Case {
        const char* text;
        int32_t n;
        int32_t count;
        std::vector<std::string> words;
    };
    // Unlike SplitWords, quotes protect blanks here, but not commas: "b c" in quotes is one word,
    // while "x,y" in quotes is split. The quotes stay in the words. The count is of words stored,
    // not found, so five words with room for three give 3.
    const Case cases[] = {
        {"a, \"b c\", d", 2, 2, {"a", "\"b c\""}},
        {"1,,2", 3, 2, {"1", "2", ""}},
        {"", 3, 0, {"", "", ""}},
        {"a b c d e", 3, 3, {"a", "b", "c"}},
        {"one", 1, 1, {"one"}},
        {"\"x,y\"", 2, 2, {"\"x", "y\""}},
        {"  a  ", 2, 1, {"a", ""}},
        {"a,b,c,d", 0, 0, {}},
    };
    for (const Case& c : cases) {
        // One slot more than asked for: its marker must survive, which shows that nothing is
        // written past n. With n = 0 no slot may change.
        std::vector<CTokenString> words(static_cast<size_t>(c.n) + 1, CTokenString("guard"));
        int32_t count = -5;
        SplitArgs(c.text, c.n, words.data(), count);
        EXPECT_EQ(count, c.count) << c.text;
        for (int32_t i = 0; i < c.n; ++i)
            EXPECT_EQ(Text(words[static_cast<size_t>(i)]), c.words[static_cast<size_t>(i)]) << c.text;
        EXPECT_TRUE(words[static_cast<size_t>(c.n)].Equals("guard")) << c.text;
    }
}

// A missing partner does not matter, and a quote in the middle stays. A lone quote is removed once
// and leaves an empty text.
TEST(Tokenizer, StripEnclosingRemovesEachEndOnItsOwn) {
    EXPECT_EQ(Text(StripQuotes("\"name\"")), "name");
    EXPECT_EQ(Text(StripQuotes("\"name")), "name");
    EXPECT_EQ(Text(StripQuotes("name\"")), "name");
    EXPECT_EQ(Text(StripQuotes("\"")), "");
    EXPECT_EQ(Text(StripQuotes("\"\"")), "");
    EXPECT_EQ(Text(StripQuotes("")), "");
    EXPECT_EQ(Text(StripEnclosing("<x>", '<', '>')), "x");
    EXPECT_EQ(Text(StripEnclosing("a\"b", '"', '"')), "a\"b");
}

TEST(Tokenizer, EffectNamesAndTokenEquality) {
    // The position in this list is the effect number, so "border" is 2, as the style sheet stores
    // it.
    const char* names[] = {"none", "shadow", "border", "glow", "white_border", "border2"};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(ParseEffectName(names[i]), i);
    EXPECT_EQ(ParseEffectName("Glow"), -1);
    // An unknown name is -1 here; the style sheet ends up with 0 for the same word.
    EXPECT_EQ(ParseEffectName("sparkle"), -1);
    EXPECT_EQ(ParseEffectName(nullptr), -1);

    EXPECT_TRUE(CTokenString("end").Equals("end"));
    EXPECT_FALSE(CTokenString("end").Equals("End"));
    EXPECT_FALSE(CTokenString("end").Equals("ends"));
    // Comparing with null is allowed and is simply unequal for this token.
    EXPECT_FALSE(CTokenString("end").Equals(nullptr));
    EXPECT_TRUE(CTokenString().Equals(""));
}

}  // namespace
