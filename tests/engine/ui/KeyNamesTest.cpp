/*
 * Checks that GetKeyName gives a key's table name, or its code in angle brackets where FindKeyName
 * has no entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/KeyNames.h"

namespace {

TEST(KeyNames, NamesAndFallback) {
    struct Case {
        int32_t code;
        const char* name;
    };
    // Codes 48 and 0 both read "<0>": the first is a digit key's name, the second the fallback.
    const Case cases[] = {
        {37, "Left"}, {119, "<*>"},   {120, "<#>"},   {65, "A"},      {90, "Z"},       {48, "<0>"},
        {57, "<9>"},  {13, "Action"}, {112, "Soft1"}, {113, "Soft2"}, {233, "Camera"}, {176, "Forward"},
        {16, "<16>"}, {200, "<200>"}, {-3, "<-3>"},   {0, "<0>"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetKeyName(c.code).CStr(), c.name) << c.code;
    EXPECT_EQ(FindKeyName(16), nullptr);
}

TEST(KeyNames, TableHoldsFiftyFiveDistinctCodes) {
    std::set<int32_t> named;
    // Starts below zero, so a negative code with an entry would be counted too.
    for (int32_t code = -1; code < 512; ++code) {
        if (FindKeyName(code) != nullptr) named.insert(code);
    }
    EXPECT_EQ(named.size(), 55U);
}

}  // namespace
