/*
 * Checks how CTextBlock splits text into lines for a given pixel width. Each case feeds SetText
 * with the fixture's font and compares the resulting lines, gathered by the Lines helper, with the
 * expected strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/TextBlock.h"
#include "tests/engine/graphics/EvenFontFixture.h"

namespace {

class TextBlockTest : public EvenFontFixture {
protected:
    static std::vector<std::string> Lines(const CTextBlock& block) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < block.GetLineCount(); ++i) {
            const char* text = block.GetLine(i)->CStr();
            // An empty line may hold a null text, and building a std::string from null is
            // undefined, so it is turned into "".
            lines.emplace_back(text != nullptr ? text : "");
        }
        return lines;
    }
};

TEST_F(TextBlockTest, WrapsAtSpacesAndLineBreaks) {
    struct Case {
        const char* text;
        int32_t width;
        std::vector<std::string> lines;
    };
    // "ab cd" measures 45 with this font, so 45 keeps it whole and 44 breaks it, dropping the
    // space at the break. The two characters backslash and n break a line as a real newline does,
    // while another backslash stays as text. A word wider than the block gets a line of its own,
    // uncut.
    const std::vector<Case> cases = {
        {"ab cd", 100, {"ab cd"}},
        {"ab cd", 45, {"ab cd"}},
        {"ab cd", 44, {"ab", "cd"}},
        {"ab\\ncd", 100, {"ab", "cd"}},
        {"ab\n\ncd", 100, {"ab", "", "cd"}},
        {"abcdefghijkl x", 50, {"abcdefghijkl", "x"}},
        {"ab cdefgh\nx", 50, {"ab", "cdefgh", "x"}},
        {"ab  cd", 100, {"ab  cd"}},
        {"ab ", 100, {"ab "}},
        {"back\\slash", 200, {"back\\slash"}},
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        CTextBlock block;
        ASSERT_TRUE(block.SetText(c.width, &font, c.text)) << c.text;
        EXPECT_EQ(Lines(block), c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(TextBlockTest, SetTextAppendsAndNeedsAFontAndAText) {
    CTextBlock block;
    ASSERT_TRUE(block.SetText(100, &font, "one"));
    ASSERT_TRUE(block.SetText(100, &font, "two\nthree"));
    EXPECT_EQ(Lines(block), (std::vector<std::string>{"one", "two", "three"}));
    // A refused call must leave the three earlier lines and the width as they were.
    EXPECT_FALSE(block.SetText(100, nullptr, "four"));
    EXPECT_FALSE(block.SetText(100, &font, nullptr));
    EXPECT_EQ(block.GetLineCount(), 3);
    EXPECT_EQ(block.alignment, 1);
    EXPECT_EQ(block.width, 100);
}

}  // namespace
