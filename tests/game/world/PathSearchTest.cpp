#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/PathOpenList.h"
#include "game/world/PathSearch.h"
#include "tests/game/world/PathFixture.h"
#include "tests/game/world/SortedOpenList.h"

namespace {

struct SearchResult {
    bool found = false;
    std::vector<uint16_t> expanded;
    std::vector<uint16_t> steps;
};

template <typename OpenList>
SearchResult RunSearch(CGameMap& map, OpenList& open, CPathSearch::Cell start, CPathSearch::Cell goal) {
    SearchResult result;
    CDynArray<uint16_t> steps;
    CDynArray<Vec2> waypoints;
    CPathSearch search(map);
    result.found = search.BestFirst(open, start, goal, steps, waypoints, &result.expanded);
    result.steps.assign(steps.begin(), steps.end());
    return result;
}

}  // namespace

using PathSearchTest = PathTest;

// Offers and takes in any order, distances far apart and a list emptied and cleared in between: the takes
// come out as the sorted list gives them.
TEST(PathOpenListTest, TakesLikeTheSortedListInAnyOrderOfOffers) {
    std::mt19937 random(1218);
    CPathOpenList open;
    CSortedOpenList sorted;
    for (int32_t round = 0; round < 40; ++round) {
        const uint32_t spread = round % 2 == 0 ? 8 : 700;
        for (int32_t operation = 0; operation < 2000; ++operation) {
            ASSERT_EQ(open.IsEmpty(), sorted.IsEmpty());
            if (open.IsEmpty() || random() % 3 != 0) {
                const PathOpenEntry entry{static_cast<uint16_t>(random() % spread),
                                          static_cast<uint8_t>(operation & 0xff),
                                          static_cast<uint8_t>(operation >> 8), static_cast<uint16_t>(round)};
                ASSERT_TRUE(open.Push(entry));
                ASSERT_TRUE(sorted.Push(entry));
            } else {
                const PathOpenEntry expected = sorted.Pop();
                const PathOpenEntry actual = open.Pop();
                ASSERT_EQ(actual.distance, expected.distance) << "round " << round << " op " << operation;
                ASSERT_EQ(actual.column, expected.column);
                ASSERT_EQ(actual.row, expected.row);
            }
        }
        if (round % 4 == 3) {
            while (!sorted.IsEmpty()) {
                ASSERT_FALSE(open.IsEmpty());
                ASSERT_EQ(open.Pop().column, sorted.Pop().column);
            }
        }
        open.Clear();
        sorted.Clear();
        ASSERT_TRUE(open.IsEmpty());
    }
}

// The open list must take half-cells in exactly the order of the sorted list, ties included: the greedy
// search depends on that order for the path it finds.
TEST_F(PathSearchTest, OpenListExpandsLikeTheSortedListOnRandomMaps) {
    std::mt19937 random(20261218);
    CPathOpenList open;
    CSortedOpenList sorted;
    int32_t foundCount = 0;
    for (int32_t round = 0; round < 150; ++round) {
        const int32_t columns = 1 + static_cast<int32_t>(random() % 40);
        const int32_t rows = 1 + static_cast<int32_t>(random() % 40);
        ASSERT_TRUE(NewMap(columns, rows));
        const uint32_t density = random() % 50;
        for (int32_t y = 0; y < map->grid.height; ++y) {
            for (int32_t x = 0; x < map->grid.width; ++x)
                map->grid.GetEntry(x, y)->passability =
                    static_cast<uint8_t>(random() % 100 < density ? (random() % 2 != 0 ? 1 : '1') : 0);
        }
        // Some ground that cannot be walked on, asked of the terrain as the map asks it.
        const auto water = static_cast<uint8_t>(map->FindTerrainIndex("water"));
        ASSERT_GT(water, 0);
        for (int32_t y = 0; y < rows; ++y) {
            for (int32_t x = 0; x < columns; ++x) {
                for (uint8_t& corner : map->GetCell(x, y)->corners)
                    corner = random() % 100 < density / 2 ? water : corner;
            }
        }
        const CPathSearch search(*map);
        for (int32_t y = 0; y < map->grid.height; ++y) {
            for (int32_t x = 0; x < map->grid.width; ++x)
                ASSERT_EQ(search.IsWalkable(x, y), map->IsHalfCellWalkable(x, y)) << x << "," << y;
        }
        const CPathSearch::Cell start{static_cast<int32_t>(random() % map->grid.width),
                                      static_cast<int32_t>(random() % map->grid.height)};
        const CPathSearch::Cell goal{static_cast<int32_t>(random() % map->grid.width),
                                     static_cast<int32_t>(random() % map->grid.height)};
        const SearchResult expected = RunSearch(*map, sorted, start, goal);
        ASSERT_EQ(CountMarkedMask(), 0);
        const SearchResult actual = RunSearch(*map, open, start, goal);
        ASSERT_EQ(CountMarkedMask(), 0);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(actual.found, expected.found);
        ASSERT_EQ(actual.expanded, expected.expanded);
        ASSERT_EQ(actual.steps, expected.steps);
        foundCount += expected.found ? 1 : 0;
    }
    // Both outcomes must have been seen for the comparison to mean anything.
    EXPECT_GT(foundCount, 10);
    EXPECT_LT(foundCount, 150);
}

TEST_F(PathSearchTest, AmongEquallyNearHalfCellsTheOneOfferedLaterIsExpandedFirst) {
    // From (2, 3) towards (2, 1) behind a wall: west (1, 3) and east (3, 3) are equally near; east is
    // offered after west, so it is taken first, and west only once east leads nowhere nearer.
    MakeMap(R"(
        ......
        ......
        .####.
        ......)");
    CPathOpenList open;
    const SearchResult result = RunSearch(*map, open, {2, 3}, {2, 1});
    ASSERT_TRUE(result.found);
    ASSERT_GE(result.expanded.size(), 2u);
    EXPECT_EQ(result.expanded[0], CPathSearch::PackStep(3, 3));
    EXPECT_EQ(result.expanded[1], CPathSearch::PackStep(1, 3));
    EXPECT_EQ(result.steps,
              (std::vector<uint16_t>{CPathSearch::PackStep(1, 3), CPathSearch::PackStep(0, 2),
                                     CPathSearch::PackStep(1, 1), CPathSearch::PackStep(2, 1)}));
}

// A corridor that winds back and forth: the goal is a few half-cells from the start as the crow flies, but
// the only way there is far longer.
static std::string Serpentine(int32_t width, int32_t lanes) {
    std::string picture;
    for (int32_t lane = 0; lane < lanes; ++lane) {
        picture += "\n" + std::string(static_cast<size_t>(width), '.');
        if (lane + 1 == lanes) break;
        std::string wall(static_cast<size_t>(width), '#');
        wall[lane % 2 == 0 ? width - 1 : 0] = '.';
        picture += "\n" + wall;
    }
    if (lanes % 2 == 0) picture += "\n" + std::string(static_cast<size_t>(width), '#');
    return picture;
}

TEST_F(PathSearchTest, DetoursBeyondTheMaskRangeFailInsteadOfWrapping) {
    // The way from the top-left to the bottom-left runs through every lane: eight lanes of 40 half-cells
    // make a path of well over 254 steps. With the step number wrapping in its byte the search used
    // to number half-cells with small values again and walk back over nonsense.
    MakeMap(Serpentine(40, 8));
    CPathOpenList open;
    const int32_t goalRow = 14;
    const SearchResult far = RunSearch(*map, open, {0, 0}, {0, goalRow});
    EXPECT_FALSE(far.found);
    EXPECT_EQ(CountMarkedMask(), 0);
    // A goal within the range along the same corridor is still found, every step a neighbour of the last.
    const SearchResult near = RunSearch(*map, open, {0, 0}, {0, 6});
    ASSERT_TRUE(near.found);
    EXPECT_GT(near.steps.size(), 100u);
    EXPECT_LE(near.steps.size(), 253u);
    for (size_t i = 1; i < near.steps.size(); ++i) {
        const int32_t dx = (near.steps[i] & 0xff) - (near.steps[i - 1] & 0xff);
        const int32_t dy = (near.steps[i] >> 8) - (near.steps[i - 1] >> 8);
        EXPECT_TRUE(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0)) << i;
    }
    EXPECT_EQ(CountMarkedMask(), 0);
}

TEST_F(PathSearchTest, StartEqualToGoalFailsAndLeavesTheMaskClear) {
    MakeOpenMap(10, 10);
    CPathOpenList open;
    const SearchResult result = RunSearch(*map, open, {4, 4}, {4, 4});
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.expanded.empty());
    EXPECT_EQ(CountMarkedMask(), 0);
}

TEST_F(PathSearchTest, WagonNeedsRoomOnBothSidesWhereASettlerSqueezesThrough) {
    // A wall with a one half-cell gap in the middle, and a wide opening far to the right.
    const std::string picture = R"(
        ....................
        ....................
        ....................
        ####.###############
        ....................
        ....................
        ....................
        ....................)";
    MakeMap(picture);
    CDynArray<uint16_t> steps;
    CDynArray<Vec2> waypoints;
    CPathSearch search(*map);
    ASSERT_TRUE(search.Wavefront({4, 0}, {4, 6}, steps, waypoints) == false);
    EXPECT_EQ(CountMarkedMask(), 0);
    CPathOpenList open;
    const SearchResult settlerPath = RunSearch(*map, open, {4, 0}, {4, 6});
    ASSERT_TRUE(settlerPath.found);
    EXPECT_EQ(settlerPath.steps.size(), 6u);

    // Open the wall wide and the wagon goes through, its waypoints the centres of its steps.
    for (int32_t x = 10; x < 20; ++x)
        map->grid.GetEntry(x, 3)->passability = 0;
    ASSERT_TRUE(search.Wavefront({12, 0}, {12, 6}, steps, waypoints));
    ASSERT_EQ(steps.count, 6);
    EXPECT_EQ(steps[5], CPathSearch::PackStep(12, 6));
    EXPECT_EQ(waypoints[5].x, (5 + 10 * 12) << 8);
    EXPECT_EQ(waypoints[5].y, (5 + 10 * 6) << 8);
    EXPECT_EQ(CountMarkedMask(), 0);
}

TEST_F(PathSearchTest, WagonGivesUpBeyondSeventyFiveRings) {
    MakeOpenMap(200, 10);
    CDynArray<uint16_t> steps;
    CDynArray<Vec2> waypoints;
    CPathSearch search(*map);
    EXPECT_TRUE(search.Wavefront({0, 5}, {74, 5}, steps, waypoints));
    EXPECT_EQ(steps.count, 74);
    EXPECT_FALSE(search.Wavefront({0, 5}, {75, 5}, steps, waypoints));
    EXPECT_EQ(CountMarkedMask(), 0);
}
