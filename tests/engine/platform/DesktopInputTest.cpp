/*
 * Checks how CDesktopInput turns desktop key, text and mouse input into the handheld's events. The
 * tests call it as a window system would, a key press followed by the text it types, and collect
 * the events in an array that Take empties. State carried between calls is the point of most
 * cases: which physical key is held, what its press sent, and whether the mouse button is down.
 */
#include "engine/platform/host/DesktopInput.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<HostEvent> Take(CDynArray<HostEvent>& events) {
    std::vector<HostEvent> result(events.begin(), events.begin() + events.count);
    // Emptying the array lets the next check see just the events sent after this one.
    events.RemoveAll();
    return result;
}

using Codes = std::vector<std::pair<HostEventType, int32_t>>;

// The type and code of every event sent, for the key and text cases.
Codes TakeCodes(CDynArray<HostEvent>& events) {
    Codes codes;
    for (const HostEvent& event : Take(events))
        codes.emplace_back(event.type, event.code);
    return codes;
}

TEST(DesktopInputTest, MapsDesktopKeysToHandheldCodes) {
    struct Case {
        DesktopKey key;
        int32_t code;
    };
    // Enter and Space share code 13, and letters give their capital's code in either case, so 'a'
    // is 65. A key without a counterpart gives 0.
    const Case cases[] = {
        {DesktopKey::Left, 37},      {DesktopKey::Up, 38},        {DesktopKey::Right, 39},
        {DesktopKey::Down, 40},      {DesktopKey::Enter, 13},     {DesktopKey::Space, 13},
        {DesktopKey::F1, 112},       {DesktopKey::F2, 113},       {DesktopKey::Backspace, 8},
        {DesktopKey::Escape, 27},    {DesktopKeyOfChar('1'), 49}, {DesktopKeyOfChar('9'), 57},
        {DesktopKeyOfChar('a'), 65}, {DesktopKeyOfChar('Z'), 90}, {DesktopKey::None, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDesktopInput::HandheldKeyCode(c.key), c.code) << static_cast<int32_t>(c.key);
    }
    // Symbols such as '*' have no key of their own; they arrive through TypeText instead.
    EXPECT_EQ(DesktopKeyOfChar('*'), DesktopKey::None);
}

// Walks every slot, since a mapping added for any key could bring in code 91 by accident.
TEST(DesktopInputTest, NoDesktopKeyProducesTheHomeKey) {
    for (int32_t key = 0; key < CDesktopInput::SlotCount; ++key) {
        EXPECT_NE(CDesktopInput::HandheldKeyCode(static_cast<DesktopKey>(key)), 91) << key;
    }
}

TEST(DesktopInputTest, ReleaseSendsTheCodeItsPressSent) {
    CDesktopInput input;
    CDynArray<HostEvent> events(4);
    input.PressKey(7, DesktopKey::Left, false, events);
    // The release names just the physical key 7, so its code must be remembered from the press.
    // The second release, and that of key 8, which was not pressed, find nothing remembered and
    // send nothing.
    input.ReleaseKey(7, events);
    input.ReleaseKey(7, events);
    input.ReleaseKey(8, events);
    EXPECT_EQ(TakeCodes(events), (Codes{{HostEventType::KeyDown, 37}, {HostEventType::KeyUp, 37}}));
}

TEST(DesktopInputTest, ShiftedDigitsLeaveTheirSymbolToText) {
    CDesktopInput input;
    CDynArray<HostEvent> events(4);
    input.PressKey(3, DesktopKeyOfChar('3'), true, events);
    input.TypeText("#", events);
    input.ReleaseKey(3, events);
    // One pair for three calls: the typed "#" supplies both events, as '*' does in the next test.
    // If the press also sent the digit's code, one keystroke would act twice, and the release adds
    // nothing because its press sent nothing.
    EXPECT_EQ(TakeCodes(events), (Codes{{HostEventType::KeyDown, 120}, {HostEventType::KeyUp, 120}}));
}

TEST(DesktopInputTest, TextGivesCharactersAndSymbolKeys) {
    CDesktopInput input;
    CDynArray<HostEvent> events(8);
    // The apostrophe must go out as a character, because 39 as a key code means Right. The last
    // byte is not ASCII and yields no event.
    input.TypeText("a'*+-\xC3", events);
    const Codes expected = {
        {HostEventType::Char, 'a'},    {HostEventType::Char, '\''},   {HostEventType::KeyDown, 119},
        {HostEventType::KeyUp, 119},   {HostEventType::KeyDown, 117}, {HostEventType::KeyUp, 117},
        {HostEventType::KeyDown, 118}, {HostEventType::KeyUp, 118},
    };
    EXPECT_EQ(TakeCodes(events), expected);
}

TEST(DesktopInputTest, BackAndEscapeTypeTheirControlCharacter) {
    CDesktopInput input;
    CDynArray<HostEvent> events(4);
    input.PressKey(1, DesktopKey::Backspace, false, events);
    input.PressKey(2, DesktopKey::Escape, false, events);
    const Codes sent = TakeCodes(events);
    // Each press gives a KeyDown followed by its Char, so the characters sit at indexes 1 and 3.
    // No TypeText call is involved.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1], std::make_pair(HostEventType::Char, 8));
    EXPECT_EQ(sent[3], std::make_pair(HostEventType::Char, 27));
}

TEST(DesktopInputTest, AHeldKeyIsOnePressWhateverTheSystemRepeats) {
    struct Case {
        DesktopKey key;
        bool shifted;
        const char* text;  // what each press and repeat types; null for none
        Codes sent;
    };
    const Case cases[] = {
        {DesktopKey::Escape,
         false,
         nullptr,
         {{HostEventType::KeyDown, 27}, {HostEventType::Char, 27}, {HostEventType::KeyUp, 27}}},
        {DesktopKeyOfChar('a'),
         false,
         "a",
         {{HostEventType::KeyDown, 65}, {HostEventType::Char, 'a'}, {HostEventType::KeyUp, 65}}},
        {DesktopKeyOfChar('3'), true, "#", {{HostEventType::KeyDown, 120}, {HostEventType::KeyUp, 120}}},
        {DesktopKey::Left, false, nullptr, {{HostEventType::KeyDown, 37}, {HostEventType::KeyUp, 37}}},
    };
    for (const Case& c : cases) {
        CDesktopInput input;
        CDynArray<HostEvent> events(8);
        // The second round shows that the release clears the held state, so the same key can be
        // pressed anew.
        for (int press = 0; press < 2; ++press) {
            input.PressKey(5, c.key, c.shifted, events);
            if (c.text != nullptr) input.TypeText(c.text, events);
            // The system's repeats, marked as such or seen as a second press of the held key.
            for (int repeat = 0; repeat < 3; ++repeat) {
                // The first repeat comes as another PressKey for key 5 and the other two as
                // RepeatKey. Text following a repeat must be swallowed too: "a" is typed four
                // times per round, yet one Char is expected.
                if (repeat == 0) {
                    input.PressKey(5, c.key, c.shifted, events);
                } else {
                    input.RepeatKey();
                }
                if (c.text != nullptr) input.TypeText(c.text, events);
            }
            input.ReleaseKey(5, events);
            EXPECT_EQ(TakeCodes(events), c.sent) << static_cast<int32_t>(c.key) << " press " << press;
        }
    }
}

TEST(DesktopInputTest, StylusMovesOnlyWhileTheButtonIsHeld) {
    CDesktopInput input;
    CDynArray<HostEvent> events(8);
    // Before MouseDown both the move and the release are dropped, as is the move after MouseUp,
    // which leaves three events out of six calls.
    input.MouseMove(1, 1, events);
    input.MouseUp(1, 1, events);
    input.MouseDown(10, 20, events);
    input.MouseMove(11, 21, events);
    input.MouseUp(12, 22, events);
    input.MouseMove(13, 23, events);
    const auto sent = Take(events);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].type, HostEventType::StylusDown);
    EXPECT_EQ(sent[1].type, HostEventType::StylusMove);
    EXPECT_EQ(sent[1].x, 11);
    EXPECT_EQ(sent[1].y, 21);
    EXPECT_EQ(sent[2].type, HostEventType::StylusUp);
}

}  // namespace
