#include "engine/core/HashName.h"

int32_t HashName(const char* text) {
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
