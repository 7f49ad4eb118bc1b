/*
 * Checks how a scenario selection moves between its primary index and an optional side level, and
 * how it is stored as a 16-byte record. The selection cases run one small action each on a
 * prefilled object and compare the whole state afterwards. The remaining tests cover the date text
 * in twelve-hour form and the range of the values read from the system clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/app/LocalTime.h"
#include "game/app/ScenarioSelection.h"

namespace {

struct SelectionCase {
    const char* what;
    void (*act)(ScenarioSelection&);
    int32_t primary;
    int32_t secondary;
    bool secondaryActive;
    int32_t active;
    int32_t checkWord;
};

TEST(ScenarioSelectionTest, OperationsMoveThePrimaryAndTheSideLevel) {
    const SelectionCase cases[] = {
        {"reset", [](ScenarioSelection& s) { s.Reset(); }, 0, -1, false, 0, 40005},
        {"select primary", [](ScenarioSelection& s) { s.SelectPrimary(5); }, 5, -1, false, 5, 1},
        {"side level keeps the primary",
         [](ScenarioSelection& s) {
             s.SelectPrimary(5);
             s.SelectSecondary(9);
         },
         5, 9, true, 9, 1},
        {"set active replaces the side level",
         [](ScenarioSelection& s) {
             s.SelectPrimary(5);
             s.SelectSecondary(9);
             s.SetActive(11);
         },
         5, 11, true, 11, 1},
        {"set active without a side level clears it",
         [](ScenarioSelection& s) {
             // The index is written without switching the side level on, so SetActive(6) goes to
             // the primary and puts the leftover 4 back to -1.
             s.secondary = 4;
             s.SetActive(6);
         },
         6, -1, false, 6, 1},
        {"select primary ends the side level",
         [](ScenarioSelection& s) {
             s.SelectSecondary(9);
             s.SelectPrimary(2);
         },
         2, -1, false, 2, 1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioSelection selection;
        // Values that no case expects back, so a field an operation fails to write shows up. The
        // check word starts at 1 and turns into 40005 in the reset case alone.
        selection.primary = 13;
        selection.secondary = 14;
        selection.check = 1;
        c.act(selection);
        EXPECT_EQ(selection.primary, c.primary);
        EXPECT_EQ(selection.secondary, c.secondary);
        EXPECT_EQ(selection.IsSecondaryActive(), c.secondaryActive);
        EXPECT_EQ(selection.ActiveIndex(), c.active);
        EXPECT_EQ(selection.check, c.checkWord);
    }
}

TEST(ScenarioSelectionTest, StoredAsSixteenBytesWithZeroPadding) {
    ScenarioSelection selection;
    selection.SelectPrimary(3);
    selection.SelectSecondary(20);
    // The 0xAB fill exposes any byte that Encode leaves unwritten, the padding included.
    std::vector<uint8_t> bytes(ScenarioSelection::kStoredSize, 0xAB);
    selection.Encode(bytes.data());
    // Little-endian fields: primary at 0, secondary at 4, the side-level flag in byte 8 with three
    // padding bytes, and the check word at 12, where 40005 is 0x9C45.
    const std::vector<uint8_t> expected = {3, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 0x45, 0x9C, 0, 0};
    EXPECT_EQ(bytes, expected);

    // Padding is not part of the record's meaning, so whatever stands there reads back the same selection.
    bytes[9] = 0x77;
    bytes[11] = 0x01;
    ScenarioSelection read;
    read.Decode(bytes.data());
    EXPECT_EQ(read.primary, 3);
    EXPECT_EQ(read.secondary, 20);
    EXPECT_TRUE(read.IsSecondaryActive());
    EXPECT_EQ(read.check, 40005);
}

TEST(LocalTimeTest, DateTimeTextUsesTheTwelveHourClock) {
    struct Case {
        LocalTime time;
        const char* text;
    };
    // Hours 0 and 12 both print as 12, and 15 prints as 3pm. Minutes are padded to two digits,
    // month and day are not.
    const Case cases[] = {
        {{2008, 4, 1, 15, 5}, "(4\\1\\2008) 3:05pm"},    {{2008, 4, 1, 0, 7}, "(4\\1\\2008) 12:07am"},
        {{2008, 4, 1, 12, 30}, "(4\\1\\2008) 12:30pm"},  {{1999, 12, 31, 11, 59}, "(12\\31\\1999) 11:59am"},
        {{2026, 10, 9, 23, 0}, "(10\\9\\2026) 11:00pm"}, {{2026, 1, 20, 1, 10}, "(1\\20\\2026) 1:10am"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(DateTimeText(c.time).CStr(), c.text);
}

TEST(LocalTimeTest, TheSystemClockGivesAPlausibleDate) {
    const LocalTime now = CurrentLocalTime();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_GE(now.hour, 0);
    EXPECT_LE(now.hour, 23);
    EXPECT_GE(now.minute, 0);
    EXPECT_LE(now.minute, 59);
}

}  // namespace
