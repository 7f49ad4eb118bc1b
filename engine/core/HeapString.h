#pragma once

#include <cstdarg>
#include <cstdint>

// The general string: one NUL-terminated heap buffer from MemAlloc, or none when empty.
// A few operations (an empty Format result, the NUL character, Attach of an empty buffer) leave a
// buffer of length 0; Equals tells that apart from the empty string.
class CHeapString {
public:
    CHeapString() = default;
    CHeapString(const char* source);  // NOLINT: converts implicitly, as texts are passed everywhere
    explicit CHeapString(char c);
    CHeapString(const CHeapString& other);
    CHeapString(CHeapString&& other) noexcept;
    virtual ~CHeapString();

    CHeapString& operator=(const CHeapString& other);
    CHeapString& operator=(CHeapString&& other) noexcept;
    CHeapString& operator=(const char* source);

    const char* CStr() const { return text; }
    const char* GetText() const { return text; }
    int32_t Length() const;
    bool IsEmpty() const { return text == nullptr; }

    // Takes ownership of a MemAlloc block (or null), freeing the old text.
    void Attach(char* buffer);
    // printf-style. The result is formatted in full, however long.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // Case-sensitive; false for a null text and whenever this string has no buffer, even against "".
    bool Equals(const char* other) const;

    static void Concat(CHeapString& result, const CHeapString& a, const CHeapString& b);

    char* text = nullptr;

private:
    void CopyFrom(const char* source);
};

bool operator==(const CHeapString& a, const CHeapString& b);
bool operator==(const CHeapString& a, const char* b);

// Whether the needle occurs inside the haystack, case-sensitive. An empty needle never matches.
bool ContainsText(const CHeapString& needle, const CHeapString& haystack);

// Formats into a new MemAlloc block of exactly the needed size; null when the format fails or memory runs
// out. *length receives the text's length when the block is made.
char* FormatToBlock(int32_t* length, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
