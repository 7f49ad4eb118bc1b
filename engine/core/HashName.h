#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The ELF hash of a text's bytes (taken as signed 8-bit values), masked to 31 bits; 0 for an empty or null
// text. Type ids, sprite names, pack entries and script names are compared by it.
constexpr int32_t HashName(const char* text) {
    if (text == nullptr) return 0;
    uint32_t h = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // Bytes above 127 count as negative, as the data's tools always hashed them.
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        const uint32_t g = h & 0xF0000000u;
        if (g != 0) {
            h ^= g >> 24;
            h &= ~g;
        }
    }
    return static_cast<int32_t>(h & 0x7FFFFFFFu);
}

// The hashes of a table of keys, in its order, worked out when the program is compiled.
template <size_t N>
constexpr std::array<int32_t, N> HashNames(const char* const (&texts)[N]) {
    std::array<int32_t, N> hashes{};
    for (size_t i = 0; i < N; ++i)
        hashes[i] = HashName(texts[i]);
    return hashes;
}
