/*
 * Implements a string that owns one heap block, and the formatting helper it shares with the
 * inline string. Copies go through CopyFrom, which makes no block for a null or empty source, so
 * such strings hold a null pointer. Formatting and joining finish the new block before the old one
 * is freed, so their inputs may be the string's own text. A failed allocation leaves the string
 * with a null pointer, not with its former text.
 */
#include "engine/core/HeapString.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/Memory.h"

namespace {

char* DuplicateText(const char* source, size_t length) {
    auto* block = static_cast<char*>(MemAlloc(static_cast<int32_t>(length + 1)));
    if (block != nullptr) {
        std::memcpy(block, source, length);
        block[length] = '\0';
    }
    return block;
}

}  // namespace

char* FormatToBlock(int32_t* length, const char* format, va_list args) {
    va_list measure;
    // The measuring pass uses up the list it is given, so it runs on a copy and leaves args for
    // the pass that writes.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // The upper bound keeps needed + 1, the room for the terminator, from overflowing 32 bits.
    if (needed < 0 || needed >= INT32_MAX) return nullptr;
    auto* block = static_cast<char*>(MemAlloc(needed + 1));
    if (block == nullptr) return nullptr;
    std::vsnprintf(block, static_cast<size_t>(needed) + 1, format, args);
    *length = needed;
    return block;
}

CHeapString::CHeapString(const char* source) {
    CopyFrom(source);
}

CHeapString::CHeapString(char c) {
    text = static_cast<char*>(MemAlloc(2));
    if (text != nullptr) {
        text[0] = c;
        text[1] = '\0';
    }
}

CHeapString::CHeapString(const CHeapString& other) {
    CopyFrom(other.text);
}

CHeapString::CHeapString(CHeapString&& other) noexcept : text(std::exchange(other.text, nullptr)) {}

CHeapString::~CHeapString() {
    MemFree(text);
}

CHeapString& CHeapString::operator=(const CHeapString& other) {
    if (this != &other) {
        MemFree(text);
        text = nullptr;
        CopyFrom(other.text);
    }
    return *this;
}

CHeapString& CHeapString::operator=(CHeapString&& other) noexcept {
    if (this != &other) {
        MemFree(text);
        text = std::exchange(other.text, nullptr);
    }
    return *this;
}

CHeapString& CHeapString::operator=(const char* source) {
    if (source != text) {
        MemFree(text);
        text = nullptr;
        CopyFrom(source);
    }
    return *this;
}

void CHeapString::CopyFrom(const char* source) {
    // Overwrites the pointer without freeing it, so a caller must have released the old block and
    // set text to null first; an empty source then leaves it null.
    if (source != nullptr && source[0] != '\0') text = DuplicateText(source, std::strlen(source));
}

int32_t CHeapString::Length() const {
    return text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
}

void CHeapString::Attach(char* buffer) {
    MemFree(text);
    text = buffer;
}

void CHeapString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CHeapString::FormatV(const char* format, va_list args) {
    int32_t length = 0;
    // A failed format gives null here, and the string ends up empty.
    char* block = FormatToBlock(&length, format, args);
    MemFree(text);
    text = block;
}

bool CHeapString::Equals(const char* other) const {
    return other != nullptr && text != nullptr && std::strcmp(text, other) == 0;
}

void CHeapString::Concat(CHeapString& result, const CHeapString& a, const CHeapString& b) {
    const int32_t lengthA = a.Length();
    const int32_t lengthB = b.Length();
    if (lengthB == 0) {
        result = a;
        return;
    }
    if (lengthA == 0) {
        result = b;
        return;
    }
    auto* block = static_cast<char*>(MemAlloc(lengthA + lengthB + 1));
    if (block != nullptr) {
        std::memcpy(block, a.text, static_cast<size_t>(lengthA));
        // The extra byte brings b's terminator along: "ab" and "cd" fill a block of 5.
        std::memcpy(block + lengthA, b.text, static_cast<size_t>(lengthB) + 1);
    }
    result.Attach(block);
}

bool operator==(const CHeapString& a, const CHeapString& b) {
    const int32_t length = a.Length();
    if (length != b.Length()) return false;
    // Two texts of length 0 are equal whether or not either has a buffer, and memcmp is never
    // given a null pointer.
    return length == 0 || std::memcmp(a.text, b.text, static_cast<size_t>(length)) == 0;
}

bool operator==(const CHeapString& a, const char* b) {
    // A null b becomes an empty string, so it equals an empty a.
    return a == CHeapString(b);
}

bool ContainsText(const CHeapString& needle, const CHeapString& haystack) {
    const int32_t a = needle.Length();
    const int32_t b = haystack.Length();
    if (b < a) return false;
    if (a == b) return needle.Equals(haystack.text);
    if (a == 0) return false;
    // A plain search over the haystack: no fixed window, so needles of any length are safe.
    for (int32_t i = 0; i <= b - a; ++i) {
        // The last start tried is b - a: a needle of 3 in a haystack of 5 is compared at 0, 1 and
        // 2, never past the end.
        if (std::memcmp(haystack.text + i, needle.text, static_cast<size_t>(a)) == 0) return true;
    }
    return false;
}
