#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/TextBlock.h"

namespace {

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    for (int32_t shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
}

// Every character measures 10 (advance 8 + added width 2), a space 4.
class TextBlockTest : public testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> bytes;
        for (int32_t code = 32; code < 256; ++code) {
            PutInt32(bytes, 0);
            PutInt32(bytes, code == '_' ? 16 : 24);
            PutInt32(bytes, code == '_' ? 0 : 8);
        }
        font.sheetWidth = 256;
        font.sheetHeight = 224;
        font.ReadMetrics(bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    static std::vector<std::string> Lines(const CTextBlock& block) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < block.GetLineCount(); ++i) {
            const char* text = block.GetLine(i)->CStr();
            lines.emplace_back(text != nullptr ? text : "");
        }
        return lines;
    }

    CBitmapFont font{nullptr};
};

TEST_F(TextBlockTest, WrapsAtSpacesAndLineBreaks) {
    struct Case {
        const char* text;
        int32_t width;
        std::vector<std::string> lines;
    };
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
    EXPECT_FALSE(block.SetText(100, nullptr, "four"));
    EXPECT_FALSE(block.SetText(100, &font, nullptr));
    EXPECT_EQ(block.GetLineCount(), 3);
    EXPECT_EQ(block.alignment, 1);
    EXPECT_EQ(block.width, 100);
}

}  // namespace
