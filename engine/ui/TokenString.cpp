/*
 * Compares tokens and fills them from counted bytes, keeping short text inline and leaving a heap
 * block only to longer text.
 */
#include "engine/ui/TokenString.h"

#include <cstring>

#include "engine/core/Memory.h"

bool CTokenString::Equals(const char* text) const {
    if (text == nullptr) return false;
    const size_t textLength = std::strlen(text);
    if (textLength != static_cast<size_t>(Length())) return false;
    return textLength == 0 || std::memcmp(CStr(), text, textLength) == 0;
}

void CTokenString::AssignBytes(const char* bytes, int32_t count) {
    if (count <= 0 || bytes == nullptr) {
        Assign(nullptr);
        return;
    }
    if (count < 51) {
        char local[51];
        std::memcpy(local, bytes, static_cast<size_t>(count));
        local[count] = '\0';
        Assign(local);
        return;
    }
    auto* block = static_cast<char*>(MemAlloc(count + 1));
    if (block == nullptr) {
        Assign(nullptr);
        return;
    }
    std::memcpy(block, bytes, static_cast<size_t>(count));
    block[count] = '\0';
    // A NUL among the bytes can leave fewer than 51 characters; that text is assigned like any
    // short one and the block is freed.
    if (std::strlen(block) < 51) {
        Assign(block);
        MemFree(block);
        return;
    }
    // The block is handed over to the token, so it is not freed here.
    Attach(block);
}
