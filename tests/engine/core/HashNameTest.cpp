#include <gtest/gtest.h>

#include "engine/core/HashName.h"

namespace {

TEST(HashName, ElfHashMaskedTo31Bits) {
    struct Case {
        const char* text;
        int32_t hash;
    };
    const Case cases[] = {
        {"abc", 26499},
        {"", 0},
        {nullptr, 0},
        // Long enough for the top four bits to fold back in.
        {"abcdefghij", 0x0ABAA66A},
        // Bytes above 127 count as negative values.
        {"\xE9", 0x0FFFFF19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashName(c.text), c.hash) << (c.text ? c.text : "(null)");
}

}  // namespace
