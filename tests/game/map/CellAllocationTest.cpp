#include <gtest/gtest.h>

#include <new>

#include "tests/game/map/MapPicture.h"

// The map makes its cells with nothrow new; this suite makes the n-th such allocation fail.
namespace {
int g_nothrowAllocationsUntilFailure = -1;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_nothrowAllocationsUntilFailure >= 0 && g_nothrowAllocationsUntilFailure-- == 0) return nullptr;
    return ::operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_nothrowAllocationsUntilFailure >= 0 && g_nothrowAllocationsUntilFailure-- == 0) return nullptr;
    return ::operator new[](size);
}

namespace {

// Allocations: the row table, the visit buffer, then one per row. Whichever fails, the map is left with no
// cells at all rather than a size whose rows are partly missing, and it can be made again.
TEST(GameMapCellAllocation, AFailedAllocationLeavesNoCells) {
    for (int failing = 0; failing < 5; ++failing) {
        CTestMap test;
        ASSERT_TRUE(test.map.Init());
        ASSERT_TRUE(test.map.AllocateCells(2, 2));
        g_nothrowAllocationsUntilFailure = failing;
        const bool made = test.map.AllocateCells(4, 3);
        g_nothrowAllocationsUntilFailure = -1;
        EXPECT_FALSE(made) << failing;
        EXPECT_EQ(test.map.columns, 0) << failing;
        EXPECT_EQ(test.map.rows, 0) << failing;
        EXPECT_EQ(test.map.cellRows, nullptr) << failing;
        EXPECT_EQ(test.map.visitBufferSize, 0) << failing;
        EXPECT_EQ(test.map.GetCell(0, 0), nullptr) << failing;

        ASSERT_TRUE(test.map.AllocateCells(4, 3)) << failing;
        EXPECT_NE(test.map.GetCell(3, 2), nullptr) << failing;
    }
}

}  // namespace
