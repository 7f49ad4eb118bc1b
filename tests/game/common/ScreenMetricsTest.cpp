/*
 * Fills a ScreenMetrics through SetupScreenMetrics for given screen sizes and compares hudMetrics
 * and scrollMetrics with literal numbers. The shared list kScreens has one screen per metric set,
 * and the set constant of a screen also picks the column of expected values. Where a test must
 * show which entries were written, it starts from a struct filled with a marker number. Further
 * tests pin the choice of set by width and the refusal of sizes that have no set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Application.h"
#include "game/common/ScreenMetrics.h"

namespace {

// Drops both strings, so a message box raised while a test runs ends here.
void IgnoreBox(const char* /*caption*/, const char* /*text*/) {}

class ScreenMetricsTest : public testing::Test {
protected:
    void SetUp() override { SetMessageBoxPresenter(IgnoreBox); }
    // The presenter is set through a free function and not on an object, so it would outlast the
    // test if it were not cleared.
    void TearDown() override { SetMessageBoxPresenter(nullptr); }

    // Every entry starts as a value no table holds, so an index that is not written shows.
    static ScreenMetrics Poisoned() {
        ScreenMetrics metrics;
        std::fill(std::begin(metrics.hudMetrics), std::end(metrics.hudMetrics), -12345);
        std::fill(std::begin(metrics.scrollMetrics), std::end(metrics.scrollMetrics), -12345);
        return metrics;
    }
};

// A screen of each metric set, in the order 12, 6, 2, 13, wide, 5.
struct SetScreen {
    // The variant is handed on as the last argument of SetupScreenMetrics; set is both the
    // expected metric set and the index into a row's values.
    int32_t width, height, variant;
    int set;
};
constexpr SetScreen kScreens[] = {{240, 320, 2, kMetricSet12},   {240, 240, 2, kMetricSet6},
                                  {320, 240, 2, kMetricSet2},    {320, 320, 1, kMetricSet13},
                                  {480, 320, 2, kMetricSetWide}, {480, 640, 2, kMetricSet5}};

TEST_F(ScreenMetricsTest, EachSetHoldsItsHudValues) {
    struct Row {
        int index;
        // Indexed by the set constant, so the constants must run from 0 in the order 12, 6, 2, 13,
        // wide, 5. Renumbering them means reordering the columns of every row.
        int32_t values[kMetricSetCount];
    };
    // The last column cannot be had by doubling the first. It is twice the first in many rows, but
    // one more than twice at 116, 121 and 123 (53 gives 107), one more than the first at 164 to
    // 167, and four times the first at 168. Rows 7 to 12 climb by 30 in the first two columns, 40
    // in the next three and 60 in the last.
    const Row rows[] = {
        {1, {10, 10, 10, 10, 10, 20}},
        {2, {20, 20, 20, 20, 20, 40}},
        {7, {32, 32, 47, 47, 111, 64}},
        {8, {62, 62, 87, 87, 151, 124}},
        {9, {92, 92, 127, 127, 191, 184}},
        {10, {122, 122, 167, 167, 231, 244}},
        {11, {152, 152, 207, 207, 271, 304}},
        {12, {182, 182, 247, 247, 311, 364}},
        {13, {60, 60, 60, 60, 60, 120}},
        {30, {8, 8, 8, 8, 8, 16}},
        {31, {2, 2, 2, 2, 2, 4}},
        {96, {70, 70, 110, 110, 174, 140}},
        {100, {140, 140, 180, 180, 244, 280}},
        {103, {53, 63, 63, 53, 53, 106}},
        {105, {230, 150, 150, 230, 230, 460}},
        {106, {16, 12, 12, 32, 32, 32}},
        {107, {176, 176, 244, 244, 244, 352}},
        {112, {19, 19, 24, 24, 24, 38}},
        {116, {53, 53, 86, 86, 86, 107}},
        {119, {-4, -4, 0, 0, 0, -8}},
        {121, {33, 33, 28, 28, 28, 67}},
        {123, {205, 205, 205, 205, 205, 411}},
        {125, {235, 235, 235, 235, 363, 470}},
        {129, {11, 11, 11, 11, 11, 22}},
        {164, {17, 17, 17, 17, 17, 18}},
        {165, {16, 16, 16, 16, 16, 17}},
        {166, {18, 18, 18, 18, 18, 19}},
        {167, {17, 17, 17, 17, 17, 18}},
        {168, {64, 64, 64, 64, 64, 256}},
        {169, {75, 75, 75, 75, 75, 150}},
    };
    for (const SetScreen& screen : kScreens) {
        ScreenMetrics metrics = Poisoned();
        // An assertion and not an expectation, because after a failed setup each row would report
        // the marker number.
        ASSERT_TRUE(SetupScreenMetrics(metrics, screen.width, screen.height, screen.variant));
        for (const Row& row : rows) {
            EXPECT_EQ(metrics.hudMetrics[row.index], row.values[screen.set])
                << "index " << row.index << " on " << screen.width << "x" << screen.height;
        }
    }
}

TEST_F(ScreenMetricsTest, EachSetHoldsItsScrollValues) {
    // The first value belongs to index 1, hence the index - 1 in the loop. Both arrays need
    // kScrollCount - 1 values, or the loop reads past their end.
    const int32_t qvga[] = {102, 128, 128,  83,    192, 3840, 1280, 256, 128,
                            256, 26,  1280, 32768, 77,  3840, 1920, 256, 256};
    // Mostly twice the other array, but rounded differently in places (102 gives 205, 26 gives
    // 51), and the last value is 384 where doubling 256 would give 512.
    const int32_t vga[] = {205, 256, 256,  166,   384, 7680, 2560, 512, 256,
                           512, 51,  2560, 65536, 154, 7680, 3840, 512, 384};
    for (const SetScreen& screen : kScreens) {
        ScreenMetrics metrics = Poisoned();
        ASSERT_TRUE(SetupScreenMetrics(metrics, screen.width, screen.height, screen.variant));
        const int32_t* expected = screen.set == kMetricSet5 ? vga : qvga;
        for (int index = 1; index < ScreenMetrics::kScrollCount; ++index) {
            EXPECT_EQ(metrics.scrollMetrics[index], expected[index - 1])
                << "index " << index << " on " << screen.width << "x" << screen.height;
        }
    }
}

TEST_F(ScreenMetricsTest, TheFillWritesIndexes1To169AndNothingElse) {
    for (const SetScreen& screen : kScreens) {
        ScreenMetrics metrics = Poisoned();
        ASSERT_TRUE(SetupScreenMetrics(metrics, screen.width, screen.height, screen.variant));
        EXPECT_EQ(metrics.hudMetrics[0], -12345);
        EXPECT_EQ(metrics.scrollMetrics[0], -12345);
        // The scroll table needs no such loop, since the test before this one compares all its
        // entries from 1 up.
        for (int index = 1; index < ScreenMetrics::kHudCount; ++index) {
            EXPECT_NE(metrics.hudMetrics[index], -12345) << index;
        }
    }
}

TEST_F(ScreenMetricsTest, Type1TakesTheWideSetOnlyWhenWiderThan320) {
    struct Case {
        int32_t width, height;
        int set;
        int32_t firstColumn;
    };
    // Height plays no part in the choice: 320 x 480 and 320 x 320 share set 13. A width of exactly
    // 320 is not yet wide, while 400 is.
    const Case cases[] = {{480, 320, kMetricSetWide, 111},
                          {400, 320, kMetricSetWide, 111},
                          {320, 480, kMetricSet13, 47},
                          {320, 320, kMetricSet13, 47}};
    for (const Case& c : cases) {
        EXPECT_EQ(MetricSetOf(1, c.width), c.set) << c.width;
        ScreenMetrics metrics;
        ASSERT_TRUE(SetupScreenMetrics(metrics, c.width, c.height, 2));
        EXPECT_EQ(metrics.hudMetrics[kHudCommandSlotX], c.firstColumn) << c.width << "x" << c.height;
        EXPECT_EQ(metrics.scrollMetrics[kScrollDisplayScale], 102);
    }
}

TEST_F(ScreenMetricsTest, AnUnsupportedScreenFailsAndLeavesTheTables) {
    // The second size has a width that works with other heights, and the third a height that works
    // with other widths, so neither side may be checked alone.
    for (const auto& size : {std::pair{176, 220}, std::pair{320, 600}, std::pair{500, 320}}) {
        ScreenMetrics metrics = Poisoned();
        EXPECT_FALSE(SetupScreenMetrics(metrics, size.first, size.second, 2));
        // Finding the marker in as many entries as the table has proves that not one was written
        // before the size was refused.
        EXPECT_EQ(std::count(std::begin(metrics.hudMetrics), std::end(metrics.hudMetrics), -12345),
                  ScreenMetrics::kHudCount);
        EXPECT_EQ(std::count(std::begin(metrics.scrollMetrics), std::end(metrics.scrollMetrics), -12345),
                  ScreenMetrics::kScrollCount);
    }
    EXPECT_EQ(MetricSetOf(0, 240), -1);
}

}  // namespace
