/*
 * Wraps strings to a pixel width with the fixture's font and compares the resulting lines. The
 * text object gathers lines over several calls of Wrap and AddLine, and the helper reads them back
 * by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/WrappedText.h"
#include "tests/engine/graphics/EvenFontFixture.h"

namespace {

class WrappedTextTest : public EvenFontFixture {
protected:
    static std::vector<std::string> Lines(const CWrappedText& text) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < text.GetLineCount(); ++i)
            lines.emplace_back(text.GetLine(i)->IsEmpty() ? "" : text.GetLine(i)->CStr());
        return lines;
    }
};

// A word wider than the line is kept whole on a line of its own. A line feed at the end adds an
// empty line, while an empty text adds none. Where a break falls on two spaces, one stays: "ab cd
// ef" at 60 leaves "ab cd ".
TEST_F(WrappedTextTest, SplitsAtSpacesAndLineFeedsAndNeverInsideAWord) {
    struct Case {
        const char* text;
        int32_t width;
        std::vector<std::string> lines;
    };
    // "ab cd" is 20 + 20 wide with a gap of 4: it fits only where 44 is less than the width.
    const std::vector<Case> cases = {
        {"ab cd", 100, {"ab cd"}},
        {"ab cd", 45, {"ab cd"}},
        {"ab cd", 44, {"ab", "cd"}},
        {"ab\n\ncd", 100, {"ab", "", "cd"}},
        {"ab\n", 100, {"ab", ""}},
        {"abcdefghijkl x", 50, {"abcdefghijkl", "x"}},
        {"x abcdefghijkl y", 50, {"x", "abcdefghijkl", "y"}},
        {"ab cdefgh\nx", 50, {"ab", "cdefgh", "x"}},
        {"ab  cd", 100, {"ab  cd"}},
        {"ab cd  ef", 60, {"ab cd ", "ef"}},
        {"  ab", 100, {"ab"}},
        // The backslash pair is the feed's break, not the wrapped text's.
        {"ab\\ncd", 200, {"ab\\ncd"}},
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        CWrappedText text;
        ASSERT_TRUE(text.Wrap(c.width, &font, c.text)) << c.text;
        EXPECT_EQ(Lines(text), c.lines) << '"' << c.text << "\" in " << c.width;
    }
}

TEST_F(WrappedTextTest, WrapAppendsAndRefusesANullTextOrFont) {
    CWrappedText text;
    ASSERT_TRUE(text.Wrap(100, &font, "one"));
    ASSERT_TRUE(text.AddLine("two"));
    ASSERT_TRUE(text.Wrap(100, &font, "three\nfour"));
    EXPECT_EQ(Lines(text), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_FALSE(text.Wrap(100, &font, nullptr));
    EXPECT_FALSE(text.Wrap(100, nullptr, "five"));
    // The refused calls must leave the four earlier lines in place.
    EXPECT_EQ(text.GetLineCount(), 4);
}

}  // namespace
