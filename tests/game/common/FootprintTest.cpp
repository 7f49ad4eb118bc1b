/*
 * Checks a grid of byte cells that Create sizes and zeroes, AddRow fills one row at a time from
 * text, and Clear drops. Cells hold the characters themselves, so the digit '0' differs from the
 * zero byte of a cell that no text has reached.
 */
#include <gtest/gtest.h>

#include "game/common/Footprint.h"

namespace {

std::string RowText(const CFootprint& footprint, int32_t row) {
    // The length comes from columns, so the row needs no terminating zero.
    return std::string(reinterpret_cast<const char*>(footprint.rowPointers[row]),
                       static_cast<size_t>(footprint.columns));
}

TEST(Footprint, RowsFillInOrderAndExtraRowsAreIgnored) {
    CFootprint footprint;
    ASSERT_TRUE(footprint.Create(4, 4));
    EXPECT_EQ(footprint.rows, 4);
    EXPECT_EQ(footprint.columns, 4);
    // The fifth row finds nextRow already at 4 and is dropped without overwriting row 3.
    for (const char* row : {"0110", "1221", "1221", "0110", "2222"})
        footprint.AddRow(row);
    EXPECT_EQ(RowText(footprint, 0), "0110");
    EXPECT_EQ(RowText(footprint, 1), "1221");
    EXPECT_EQ(RowText(footprint, 3), "0110");
    EXPECT_EQ(footprint.nextRow, 4);
}

TEST(Footprint, NewRowsAreZeroAndRecreatingResets) {
    CFootprint footprint;
    ASSERT_TRUE(footprint.Create(2, 3));
    footprint.AddRow("111");
    EXPECT_EQ(footprint.rowPointers[1][2], 0);
    ASSERT_TRUE(footprint.Create(3, 2));
    EXPECT_EQ(footprint.nextRow, 0);
    EXPECT_EQ(footprint.rowPointers[0][0], 0);
    footprint.Clear();
    EXPECT_EQ(footprint.rowPointers, nullptr);
    EXPECT_EQ(footprint.rows, 0);
    EXPECT_EQ(footprint.columns, 0);
}

TEST(Footprint, ShortRowLeavesTheRestOutsideAndOversizeIsRefused) {
    CFootprint footprint;
    ASSERT_TRUE(footprint.Create(1, 4));
    footprint.AddRow("12");
    EXPECT_EQ(footprint.rowPointers[0][1], '2');
    EXPECT_EQ(footprint.rowPointers[0][2], 0);
    EXPECT_FALSE(footprint.Create(128, 1));
    EXPECT_FALSE(footprint.Create(1, -1));
    // A refused Create leaves no grid behind, not even the earlier 1x4 one.
    EXPECT_EQ(footprint.rows, 0);
}

}  // namespace
