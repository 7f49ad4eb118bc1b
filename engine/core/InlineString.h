/*
 * Stores short texts inside the object and longer ones in a heap block that the object owns, with
 * the length kept beside them. Clear empties the string and Store fills it, choosing the place by
 * length; Format, Attach and Concat set the same three fields themselves. Whenever heap is set it
 * holds the text, and length must match it, since CStr answers null for length 0 whatever the
 * buffers contain.
 */
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "engine/core/HeapString.h"
#include "engine/core/Memory.h"

// A small-buffer string: texts of 1 to N-1 characters live in the object, longer ones in one heap block.
template <int N>
class CInlineString {
    static_assert(N > 1);

public:
    CInlineString() = default;
    CInlineString(const char* source) { Assign(source); }  // NOLINT: implicit, like CHeapString
    CInlineString(const CInlineString& other) { Assign(other.CStr()); }
    virtual ~CInlineString() { MemFree(heap); }

    CInlineString& operator=(const CInlineString& other) {
        if (this != &other) {
            Clear();
            Assign(other.CStr());
        }
        return *this;
    }

    // The text pointer: null when empty, else the heap block when there is one, else the inline buffer.
    const char* CStr() const { return length == 0 ? nullptr : (heap != nullptr ? heap : buffer); }
    int32_t Length() const { return length; }
    // An empty string counts as neither inline nor on the heap.
    bool IsInline() const { return length > 0 && heap == nullptr; }

    void Assign(const char* source) {
        // Assigning the string's own text must stop here, because Clear would wipe it before it
        // could be copied.
        if (source != nullptr && source == CStr()) return;
        Clear();
        if (source == nullptr || source[0] == '\0') return;
        Store(source, std::strlen(source));
    }

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        int32_t formatted = 0;
        // The text is formatted into a separate block before Clear, so an argument may be this
        // string's own text.
        char* block = FormatToBlock(&formatted, format, args);
        va_end(args);
        Clear();
        if (block == nullptr) return;
        // The terminator needs a place too: with N = 16, 15 characters go inline and 16 keep the
        // block.
        if (formatted < N) {
            std::memcpy(buffer, block, static_cast<size_t>(formatted) + 1);
            length = formatted;
            MemFree(block);
        } else {
            heap = block;
            length = formatted;
        }
    }

    // Takes a MemAlloc block as the text; it stays on the heap even when short.
    void Attach(char* block) {
        MemFree(heap);
        heap = block;
        // A block holding an empty text is still owned and freed later, though CStr then answers
        // null.
        length = block != nullptr ? static_cast<int32_t>(std::strlen(block)) : 0;
    }

    static void Concat(CInlineString& result, const CInlineString& a, const CInlineString& b) {
        if (b.length == 0) {
            result = a;
            return;
        }
        if (a.length == 0) {
            result = b;
            return;
        }
        const size_t total = static_cast<size_t>(a.length) + static_cast<size_t>(b.length);
        result.Clear();
        char* target = result.buffer;
        if (total >= static_cast<size_t>(N)) {
            target = static_cast<char*>(MemAlloc(static_cast<int32_t>(total + 1)));
            // Clear has already run, so running out of memory leaves the result empty.
            if (target == nullptr) return;
            result.heap = target;
        }
        std::memcpy(target, a.CStr(), static_cast<size_t>(a.length));
        std::memcpy(target + a.length, b.CStr(), static_cast<size_t>(b.length) + 1);
        result.length = static_cast<int32_t>(total);
    }

    char buffer[N] = {};
    char* heap = nullptr;
    int32_t length = 0;

private:
    void Clear() {
        // Frees the block before the pointer is reset; the inline buffer becomes an empty text as
        // well.
        MemFree(heap);
        heap = nullptr;
        length = 0;
        buffer[0] = '\0';
    }

    // Expects a cleared string: it sets heap without freeing an earlier block, and on a failed
    // allocation returns with the length still 0.
    void Store(const char* source, size_t size) {
        char* target = buffer;
        if (size >= static_cast<size_t>(N)) {
            target = static_cast<char*>(MemAlloc(static_cast<int32_t>(size + 1)));
            if (target == nullptr) return;
            heap = target;
        }
        std::memcpy(target, source, size);
        target[size] = '\0';
        length = static_cast<int32_t>(size);
    }
};
