#include "engine/graphics/FramePattern.h"

#include <cstdint>
#include <cstring>

namespace {

const char* SkipDigits(const char* p) {
    while (*p >= '0' && *p <= '9')
        ++p;
    return p;
}

// p is just past a '%'; the end of a conversion %[flags][width][.precision]type, or null when it is anything
// but a plain integer conversion.
const char* SkipIntegerConversion(const char* p) {
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
        ++p;
    p = SkipDigits(p);
    if (*p == '.') p = SkipDigits(p + 1);
    return *p != '\0' && std::strchr("diuxXo", *p) != nullptr ? p + 1 : nullptr;
}

}  // namespace

bool IsFramePattern(const char* pattern) {
    if (pattern == nullptr) return false;
    int32_t conversions = 0;
    for (const char* p = pattern; *p != '\0';) {
        if (*p != '%') {
            ++p;
        } else if (p[1] == '%') {
            p += 2;
        } else {
            p = SkipIntegerConversion(p + 1);
            if (p == nullptr || ++conversions > 1) return false;
        }
    }
    return true;
}
