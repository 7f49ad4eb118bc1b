#include <gtest/gtest.h>

#include <string>

#include "game/common/LevelInfo.h"
#include "game/play/HudPriceTags.h"

namespace {

std::string Text(const CHudPriceTags::Row& row, bool upper) {
    const CInlineString<12> text = CHudPriceTags::RowText(row, upper);
    return text.CStr() != nullptr ? text.CStr() : "";
}

// What the tags of a few commands read: trades at the level's terms, a loan's rate, a purchase's one more
// for its price, and a repayment with nothing to repay, which shows only its gold icon.
TEST(HudPriceTags, EachTagReadsWhatItsCommandGivesAndCosts) {
    LevelInfo level;
    level.foodBatch = 10;
    level.foodSellPrice = 12;
    level.woodBatch = 5;
    level.woodBuyPrice = 30;
    const struct {
        int32_t kind;
        const char* upper;
        int32_t upperIcon;
        const char* lower;
        int32_t lowerIcon;
    } cases[] = {
        {10, "-10", CHudPriceTags::kIconFood, "+12", CHudPriceTags::kIconGold},
        {9, "+5", CHudPriceTags::kIconWood, "-30", CHudPriceTags::kIconGold},
        {3, "+1000", CHudPriceTags::kIconGold, "10%", CHudPriceTags::kNoIcon},
        {12, "+1", CHudPriceTags::kNoIcon, "-150", CHudPriceTags::kIconGold},
        {22, "+25%", CHudPriceTags::kNoIcon, "-400", CHudPriceTags::kIconWood},
        {4, "", CHudPriceTags::kNoIcon, " ", CHudPriceTags::kIconGold},
    };
    for (const auto& c : cases) {
        CHudPriceTags::Tag tag;
        ASSERT_TRUE(CHudPriceTags::TagOf(c.kind, &level, nullptr, tag)) << c.kind;
        EXPECT_EQ(Text(tag.upper, true), c.upper) << c.kind;
        EXPECT_EQ(tag.upper.icon, c.upperIcon) << c.kind;
        EXPECT_EQ(Text(tag.lower, false), c.lower) << c.kind;
        EXPECT_EQ(tag.lower.icon, c.lowerIcon) << c.kind;
    }
    CHudPriceTags::Tag none;
    for (int32_t kind : {0, 1, 16, 23, 24})
        EXPECT_FALSE(CHudPriceTags::TagOf(kind, &level, nullptr, none)) << kind;
    // An amount of 0 above shows nothing.
    level.woodBatch = 0;
    CHudPriceTags::Tag empty;
    ASSERT_TRUE(CHudPriceTags::TagOf(9, &level, nullptr, empty));
    EXPECT_EQ(Text(empty.upper, true), "");
}

}  // namespace
