/*
 * Turns raw text into logical lines, key and value pairs, words and numbers for the parsers of the
 * data files. ReadLogicalLine wraps a cursor or a stream in a small source class with Next and
 * Back; the scanner templates run over either one, gather a line in a CLineBuffer and return it as
 * a token. SplitKeyValue divides that line, and the other functions interpret the value. Quotes
 * stay in the text until StripQuotes, and the line reader pays no regard to them, so "//" starts a
 * comment even inside quotes.
 */
#include "engine/ui/Tokenizer.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"

namespace {

// Next returns bytes as 0 to 255, so -1 cannot be mistaken for data, not even for byte 255.
constexpr int kEnd = -1;
constexpr int kCr = 13;
constexpr int kLf = 10;

bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}
bool IsNewline(int c) {
    return c == kCr || c == kLf;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class CBufferSource {
public:
    explicit CBufferSource(TextCursor& source) : cursor(source) {}
    int Next() { return cursor.position < cursor.size ? cursor.data[cursor.position++] : kEnd; }
    void Back(int32_t count) { cursor.position -= count; }

private:
    TextCursor& cursor;
};

class CStreamSource {
public:
    explicit CStreamSource(CStream& source) : stream(source) {}
    // A read that fails counts as the end of the data too.
    int Next() {
        uint8_t byte = 0;
        return stream.Read(&byte, 1) == 1 ? byte : kEnd;
    }
    void Back(int32_t count) { stream.Seek(-count, kSeekCurrent); }

private:
    CStream& stream;
};

// Lines can be of any length; most fit the inline part, so a line costs no heap block.
class CLineBuffer {
public:
    CLineBuffer() = default;
    CLineBuffer(const CLineBuffer&) = delete;
    CLineBuffer& operator=(const CLineBuffer&) = delete;
    ~CLineBuffer() {
        if (bytes != local) MemFree(bytes);
    }

    bool Append(int c) {
        if (count == capacity && !Grow()) return false;
        bytes[count++] = static_cast<char>(c);
        return true;
    }
    const char* Bytes() const { return bytes; }
    int32_t Count() const { return count; }

private:
    static constexpr int32_t kLocalSize = 128;

    // Doubles the room, 128 to 256 and so on. The old bytes are copied before their block is
    // freed, and a failure leaves the buffer as it was.
    bool Grow() {
        // Past this, doubling would overflow int32_t.
        if (capacity > INT32_MAX / 2) return false;
        const int32_t larger = capacity * 2;
        auto* block = static_cast<char*>(MemAlloc(larger));
        if (block == nullptr) return false;
        std::memcpy(block, bytes, static_cast<size_t>(count));
        if (bytes != local) MemFree(bytes);
        bytes = block;
        capacity = larger;
        return true;
    }

    char local[kLocalSize];
    // Points at local or at a block this object owns; comparing it with local decides whether to
    // free.
    char* bytes = local;
    int32_t count = 0;
    int32_t capacity = kLocalSize;
};

// The first byte of the next line, after blanks, newlines, comments and discarded '/' pairs; kEnd when
// the data ends first.
template <typename Source>
int SkipToLineStart(Source& source) {
    bool inComment = false;
    for (;;) {
        const int c = source.Next();
        if (c == kEnd) return kEnd;
        if (inComment) {
            inComment = !IsNewline(c);
            continue;
        }
        if (IsBlank(c) || IsNewline(c)) continue;
        if (c != '/') return c;
        const int next = source.Next();
        if (next == kEnd) return kEnd;
        inComment = next == '/';
    }
}

// Appends the rest of the line. "//" is left unread so that the next line starts inside the comment.
template <typename Source>
bool CollectLine(Source& source, CLineBuffer& line) {
    for (;;) {
        const int c = source.Next();
        if (c == kEnd || IsNewline(c)) return true;
        if (c != '/') {
            if (!line.Append(c)) return false;
            continue;
        }
        const int next = source.Next();
        if (next == kEnd) return true;
        if (next == '/') {
            source.Back(2);
            return true;
        }
    }
}

// For "  a = b  // note" the leading blanks are skipped, collecting stops before "//" and trimming
// gives "a = b". The caller's line is written only on success.
template <typename Source>
bool ScanLogicalLine(Source& source, CTokenString& line) {
    const int first = SkipToLineStart(source);
    if (first == kEnd) return false;
    CLineBuffer raw;
    if (!raw.Append(first) || !CollectLine(source, raw)) return false;
    CTokenString token;
    token.AssignBytes(raw.Bytes(), raw.Count());
    // Empty when the line starts with a NUL byte or no memory was left for the token; the caller
    // sees the same false as at the end of the data.
    if (token.Length() == 0) return false;
    line = TrimRight(token);
    return true;
}

void ClearWords(int32_t n, CTokenString* words) {
    for (int32_t i = 0; i < n; ++i)
        words[i].Assign(nullptr);
}

// The index is the stored effect number, so reordering changes what existing numbers mean.
const char* const kEffectNames[] = {"none", "shadow", "border", "glow", "white_border", "border2"};

}  // namespace

bool ReadLogicalLine(TextCursor& cursor, CTokenString& line) {
    // A position equal to size is valid and simply finds no line.
    if (cursor.data == nullptr || cursor.position < 0 || cursor.position > cursor.size) return false;
    CBufferSource source(cursor);
    return ScanLogicalLine(source, line);
}

bool ReadLogicalLine(CStream& stream, CTokenString& line) {
    auto* memory = stream.IsMemoryBacked() ? dynamic_cast<CMemoryStream*>(&stream) : nullptr;
    if (memory == nullptr || memory->GetBuffer() == nullptr) {
        CStreamSource source(stream);
        return ScanLogicalLine(source, line);
    }
    TextCursor cursor{static_cast<const uint8_t*>(memory->GetBuffer()), memory->GetSize(), memory->Tell()};
    const bool found = ReadLogicalLine(cursor, line);
    // The scan moved only the cursor; without this the next call would return the same line again.
    memory->Seek(cursor.position, kSeekBegin);
    return found;
}

CTokenString TrimRight(const CTokenString& token) {
    int32_t length = token.Length();
    const char* text = token.CStr();
    while (length > 1 && IsBlank(text[length - 1]))
        --length;
    CTokenString result;
    if (length == token.Length()) {
        result = token;
    } else {
        result.AssignBytes(text, length);
    }
    return result;
}

// The separator must come before any "//". Quotes are not considered, so a quoted "a:b" also
// counts. At the last character, text[i + 1] reads the terminator.
bool IsKeyValueLine(const CTokenString& token) {
    if (token.Length() <= 1) return false;
    const char* text = token.CStr();
    for (int32_t i = 0; i < token.Length(); ++i) {
        if (text[i] == '/' && text[i + 1] == '/') return false;
        if (text[i] == '=' || text[i] == ':') return true;
    }
    return false;
}

// The line must not be the same object as key or value, which are emptied first. For caption =
// "a:b" the key buffer collects "caption " and is trimmed, and the colon stays in the value
// because a quote is open.
bool SplitKeyValue(const CTokenString& line, CTokenString& key, CTokenString& value) {
    key.Assign(nullptr);
    value.Assign(nullptr);
    if (line.Length() == 0) return false;
    if (!IsKeyValueLine(line)) {
        value = TrimRight(line);
        return true;
    }
    const char* text = line.CStr();
    const int32_t length = line.Length();
    CLineBuffer keyText;
    CLineBuffer valueText;
    bool quoted = false;
    bool inValue = false;
    int32_t i = 0;
    for (; i < length; ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        const bool separator = !quoted && (c == '=' || c == ':');
        if (separator && !inValue) {
            inValue = true;
            while (i + 1 < length && IsBlank(text[i + 1]))
                ++i;
            continue;
        }
        // Later unquoted separators are dropped from the value: x = 1:2 gives 12.
        if (separator) continue;
        // Running out of memory here returns with key and value both empty.
        if (!(inValue ? valueText : keyText).Append(c)) return false;
    }
    CTokenString raw;
    raw.AssignBytes(keyText.Bytes(), keyText.Count());
    key = TrimRight(raw);
    raw.AssignBytes(valueText.Bytes(), valueText.Count());
    value = TrimRight(raw);
    return true;
}

int32_t ParseInt(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    const size_t length = std::strlen(text);
    // Unsigned arithmetic: absurd numbers in data files wrap instead of overflowing.
    uint32_t value = 0;
    uint32_t weight = 1;
    // Read from the right, so "-12" adds 2, then 10, stops at the sign and is negated below.
    for (size_t i = length; i > 0 && IsDigit(text[i - 1]); --i) {
        value += static_cast<uint32_t>(text[i - 1] - '0') * weight;
        weight *= 10U;
    }
    if (text[0] == '-') value = 0U - value;
    return static_cast<int32_t>(value);
}

int32_t ParseFixed(const char* text, int32_t shift) {
    if (text == nullptr || text[0] == '\0') return 0;
    const size_t length = std::strlen(text);
    uint32_t digits = 0;
    uint32_t weight = 1;
    int32_t digitCount = 0;
    int32_t fractionDigits = -1;
    for (size_t i = length; i > 0; --i) {
        const char c = text[i - 1];
        if (c == '.') {
            // A second point makes the whole text count as 0.
            if (fractionDigits >= 0) return 0;
            fractionDigits = digitCount;
            continue;
        }
        if (!IsDigit(c)) break;
        digits += static_cast<uint32_t>(c - '0') * weight;
        weight *= 10U;
        if (digitCount < INT32_MAX) ++digitCount;
    }
    if (text[0] == '-') digits = 0U - digits;
    // Shifting a 32-bit value by 32 or more is undefined, so that case gives 0 explicitly.
    if (shift > 0) digits = shift < 32 ? digits << shift : 0U;
    const auto value = static_cast<int32_t>(digits);
    if (fractionDigits < 0) return static_cast<int32_t>(static_cast<uint32_t>(value) * 256U);
    // For "1.5" value is 15 with one fraction digit: 15 / 10 * 256 = 384. The half added next
    // makes the truncating cast round.
    double scaled = static_cast<double>(value) / std::pow(10.0, fractionDigits) * 256.0;
    scaled += scaled > 0.0 ? 0.5 : -0.5;
    // |scaled| stays below 2^40, so the 64-bit conversion is exact; the narrowing wraps.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(scaled)));
}

void SplitWords(const CTokenString& text, int32_t n, CTokenString* words) {
    // The text must not be one of the words, since this empties them.
    ClearWords(n, words);
    const char* bytes = text.CStr();
    int32_t stored = 0;
    int32_t i = 0;
    while (stored < n && i < text.Length()) {
        while (i < text.Length() && (bytes[i] == ' ' || bytes[i] == ','))
            ++i;
        const int32_t start = i;
        while (i < text.Length() && bytes[i] != ' ' && bytes[i] != ',')
            ++i;
        if (i > start) words[stored++].AssignBytes(bytes + start, i - start);
    }
}

void SplitArgs(const CTokenString& text, int32_t n, CTokenString* words, int32_t& count) {
    ClearWords(n, words);
    count = 0;
    const char* bytes = text.CStr();
    const int32_t length = text.Length();
    bool quoted = false;
    int32_t start = -1;
    for (int32_t i = 0; i <= length; ++i) {
        // A comma is supplied past the end so that the last word is closed by the same code.
        const char c = i < length ? bytes[i] : ',';
        // A comma splits even inside quotes, a blank does not: "a b",c gives "a b" and c.
        const bool separator = c == ',' || (c == ' ' && !quoted);
        if (c == '"') quoted = !quoted;
        if (!separator) {
            // Only the start of a further word ends the scan here; separators after the n-th word
            // do no harm.
            if (start < 0 && count == n) return;
            if (start < 0) start = i;
            continue;
        }
        if (start >= 0) words[count++].AssignBytes(bytes + start, i - start);
        start = -1;
    }
}

CTokenString StripEnclosing(const CTokenString& token, char open, char close) {
    const char* text = token.CStr();
    int32_t begin = 0;
    int32_t end = token.Length();
    // The end is cut first, and the start only if something is left, so a lone quote gives an
    // empty token.
    if (end > 0 && text[end - 1] == close) --end;
    if (end > 0 && text[0] == open) ++begin;
    CTokenString result;
    if (begin == 0 && end == token.Length()) {
        result = token;
    } else if (end > begin) {
        result.AssignBytes(text + begin, end - begin);
    }
    return result;
}

CTokenString StripQuotes(const CTokenString& token) {
    return StripEnclosing(token, '"', '"');
}

int32_t ParseEffectName(const char* text) {
    if (text == nullptr) return -1;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kEffectNames)); ++i) {
        if (std::strcmp(text, kEffectNames[i]) == 0) return i;
    }
    return -1;
}

bool ParseColorWords(const CTokenString& value, uint8_t& r, uint8_t& g, uint8_t& b) {
    CTokenString words[3];
    int32_t count = 0;
    SplitArgs(value, 3, words, count);
    // SplitArgs stops at three, so a fourth word is ignored. Below, 300 is stored as 44.
    if (count != 3) return false;
    r = static_cast<uint8_t>(ParseInt(words[0].CStr()));
    g = static_cast<uint8_t>(ParseInt(words[1].CStr()));
    b = static_cast<uint8_t>(ParseInt(words[2].CStr()));
    return true;
}
