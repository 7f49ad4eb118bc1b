/*
 * Exercises CCellGrid: its size limits, its entries with their occupants and passability byte, and
 * its byte mask, which has a border one cell wide. The mask tests fill the inside, clear a part
 * and compare a text picture of the whole.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/map/CellGrid.h"

namespace {

// The whole mask with its border, one line per row: '#' for 255, '.' for 0, '?' otherwise.
std::string MaskPicture(const CCellGrid& grid) {
    std::string out;
    // Runs from -1 up to and including height, so a 3 x 2 grid gives four lines of five
    // characters.
    for (int32_t y = -1; y <= grid.height; ++y) {
        out += '\n';
        for (int32_t x = -1; x <= grid.width; ++x) {
            const uint8_t b = grid.MaskAt(x, y);
            out += b == 255 ? '#' : b == 0 ? '.' : '?';
        }
    }
    return out;
}

// Leaves the border at 255. A filler that is neither 0 nor 255 shows as '?', which tells untouched
// cells from cleared ones.
void FillInner(CCellGrid& grid, uint8_t value) {
    for (int32_t y = 0; y < grid.height; ++y)
        for (int32_t x = 0; x < grid.width; ++x)
            grid.MaskAt(x, y) = value;
}

TEST(CellGrid, CreateRefusesSidesOutsideTheGridLimits) {
    struct Case {
        int32_t width;
        int32_t height;
        bool made;
    };
    // 254 is the longest side taken. The INT32_MAX pair would overflow in any size arithmetic done
    // before the limits are checked.
    for (const Case& c : {Case{1, 1, true}, Case{254, 254, true}, Case{2, 254, true}, Case{0, 4, false},
                          Case{4, -1, false}, Case{255, 2, false}, Case{INT32_MAX, INT32_MAX, false}}) {
        CCellGrid grid;
        EXPECT_EQ(grid.Create(c.width, c.height), c.made) << c.width << " x " << c.height;
        EXPECT_EQ(grid.width, c.made ? c.width : 0);
        EXPECT_EQ(grid.entryRows != nullptr, c.made);
    }
}

TEST(CellGrid, NewGridIsFreeWithABorderedMask) {
    CCellGrid grid;
    ASSERT_TRUE(grid.Create(3, 2));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_TRUE(grid.GetEntry(x, y)->IsFree());
    EXPECT_EQ(grid.GetEntry(3, 0), nullptr);
    EXPECT_EQ(grid.GetEntry(0, -1), nullptr);
    EXPECT_EQ(MaskPicture(grid), "\n#####\n#...#\n#...#\n#####");
}

TEST(CellGrid, ClearMaskRectTakesEitherCornerOrderAndNeverTouchesTheBorder) {
    CCellGrid grid;
    ASSERT_TRUE(grid.Create(4, 3));
    FillInner(grid, 7);
    // Both corners are included: columns 1 to 2 of rows 0 to 1 are cleared.
    grid.ClearMaskRect(2, 1, 1, 0);
    EXPECT_EQ(MaskPicture(grid), "\n######\n#?..?#\n#?..?#\n#????#\n######");
    FillInner(grid, 7);
    // Clipped to columns 0 to 3 of row 2.
    grid.ClearMaskRect(-5, 2, 10, 9);
    EXPECT_EQ(MaskPicture(grid), "\n######\n#????#\n#????#\n#....#\n######");
    grid.ResetMask();
    EXPECT_EQ(MaskPicture(grid), "\n######\n#....#\n#....#\n#....#\n######");
}

TEST(CellGrid, FreeNeedsNoOccupantAndAZeroByteInEitherForm) {
    int marker = 0;
    // Merely a non-null address. There is no world object behind it, so it must not be
    // dereferenced.
    auto* someone = reinterpret_cast<CWorldObject*>(&marker);
    struct Case {
        GridEntry entry;
        bool free;
    };
    for (const Case& c : {Case{{nullptr, nullptr, 0}, true}, Case{{nullptr, nullptr, '0'}, true},
                          Case{{nullptr, nullptr, 1}, false}, Case{{nullptr, nullptr, '2'}, false},
                          Case{{someone, nullptr, 0}, false}, Case{{nullptr, someone, '0'}, false}}) {
        EXPECT_EQ(c.entry.IsFree(), c.free) << int{c.entry.passability};
    }
    CCellGrid grid;
    ASSERT_TRUE(grid.Create(2, 2));
    grid.GetEntry(1, 1)->passability = 1;
    grid.GetEntry(0, 1)->character = someone;
    grid.Clear();
    EXPECT_TRUE(grid.GetEntry(1, 1)->IsFree());
    EXPECT_TRUE(grid.GetEntry(0, 1)->IsFree());
}

}  // namespace
