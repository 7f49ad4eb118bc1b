/*
 * Checks how the controls page words a key's binding and how a new code is bound to a key. The
 * tests change the key map directly or through AssignControlKey, then compare the page's text or
 * the raw codes. Each starts from the default map, where keys 6 and 7 hold no code, key 8 holds 49
 * and key 9 holds 51.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/ControlKeys.h"
#include "game/app/GameOptions.h"

namespace {

class ControlKeysTest : public testing::Test {
protected:
    void SetUp() override { options.Reset(); }

    std::string Text(int gameKey) const { return ControlKeyText(options, gameKey).CStr(); }
    std::vector<int32_t> Codes() const {
        return std::vector<int32_t>(options.keyCodes, options.keyCodes + CGlobalOptions::kKeyCount);
    }

    CGameOptions options;
};

// The select and menu keys act by their soft keys when the map holds no code for them, so the page names
// the soft keys there, never "<empty>"; a key with no code and no soft key is empty.
TEST_F(ControlKeysTest, TextsOfTheDefaultMap) {
    EXPECT_EQ(Text(7), "Soft1");
    EXPECT_EQ(Text(8), "<1>");
    EXPECT_EQ(Text(9), "<3>");
    EXPECT_EQ(Text(6), "Soft2");
    // Key 9 has no soft key to fall back on, so clearing its code is what brings out the empty
    // text.
    options.keyCodes[9] = 0;
    EXPECT_EQ(Text(9), "<empty>");
}

TEST_F(ControlKeysTest, SecondCodesOfKeys8And9AndTheSoftKeysAreJoined) {
    options.secondKeyCode8 = 'O';
    options.secondKeyCode9 = 'P';
    EXPECT_EQ(Text(8), "<1> or O");
    EXPECT_EQ(Text(9), "<3> or P");
    options.keyCodes[7] = 'A';
    EXPECT_EQ(Text(7), "A or Soft1");
    options.keyCodes[6] = 'Q';
    EXPECT_EQ(Text(6), "Q or Soft2");
}

TEST_F(ControlKeysTest, UnnamedCodeShowsItsNumber) {
    options.keyCodes[8] = 200;
    EXPECT_EQ(Text(8), "<200>");
}

TEST_F(ControlKeysTest, ReleasedCodeHeldByAnotherKeySwapsTheTwo) {
    // Digit 3 is key 9's: key 9 takes key 7's old code, none.
    ASSERT_TRUE(AssignControlKey(options, 7, 51));
    EXPECT_EQ(options.keyCodes[7], 51);
    EXPECT_EQ(options.keyCodes[9], 0);

    // Key 7 now holds 51, so it takes key 8's old code, 49, and key 8 gets 51.
    ASSERT_TRUE(AssignControlKey(options, 8, 51));
    EXPECT_EQ(options.keyCodes[8], 51);
    EXPECT_EQ(options.keyCodes[7], 49);
}

TEST_F(ControlKeysTest, FreeCodeChangesOnlyTheBoundKey) {
    // The whole map is compared, so a change to another key's code would show as well as a wrong
    // code on key 6.
    std::vector<int32_t> expected = Codes();
    expected[6] = 'Q';
    ASSERT_TRUE(AssignControlKey(options, 6, 'Q'));
    EXPECT_EQ(Codes(), expected);
}

TEST_F(ControlKeysTest, RefusedCodesLeaveTheMapAsItWas) {
    struct Case {
        const char* what;
        int gameKey;
        int32_t code;
    };
    // Codes 13, 37 and 40 are the defaults of keys 5, 1 and 4, which cannot be remapped; a swap
    // would take them away from those keys.
    const Case cases[] = {
        {"left soft key", 7, 112}, {"right soft key", 6, 113},
        {"enter", 7, 13},          {"left arrow", 8, 37},
        {"down arrow", 9, 40},     {"an action key that is not remappable", 4, 'Q'},
    };
    for (const Case& c : cases) {
        options.Reset();
        options.secondKeyCode8 = 'O';
        const std::vector<int32_t> before = Codes();
        EXPECT_FALSE(AssignControlKey(options, c.gameKey, c.code)) << c.what;
        EXPECT_EQ(Codes(), before) << c.what;
        EXPECT_EQ(options.secondKeyCode8, 'O') << c.what;
    }
}

TEST_F(ControlKeysTest, BindingKey8Or9DropsOnlyItsOwnSecondCode) {
    options.secondKeyCode8 = 'O';
    options.secondKeyCode9 = 'P';
    ASSERT_TRUE(AssignControlKey(options, 8, 'K'));
    EXPECT_EQ(options.secondKeyCode8, 0);
    EXPECT_EQ(options.secondKeyCode9, 'P');
    EXPECT_EQ(Text(8), "K");

    ASSERT_TRUE(AssignControlKey(options, 9, 'L'));
    EXPECT_EQ(options.secondKeyCode9, 0);
    EXPECT_EQ(Text(9), "L");

    // Binding key 7 to a free code must not reach key 8's second code.
    options.secondKeyCode8 = 'O';
    ASSERT_TRUE(AssignControlKey(options, 7, 'M'));
    EXPECT_EQ(options.secondKeyCode8, 'O');
}

}  // namespace
