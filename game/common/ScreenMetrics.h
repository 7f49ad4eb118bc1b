#pragma once

#include <cstdint>

#include "engine/graphics/PlatformQueries.h"
#include "game/common/HudMetric.h"

// The metric sets, one per family of screens; type 1 takes set 13 or the wide set by its width.
enum MetricSet : int { kMetricSet12, kMetricSet6, kMetricSet2, kMetricSet13, kMetricSetWide, kMetricSet5 };
constexpr int kMetricSetCount = 6;

// The device's layout values, addressed by the indexes of HudMetric and ScrollMetric; index 0 of each table
// is not used.
struct ScreenMetrics {
    static constexpr int kHudCount = 170;
    static constexpr int kScrollCount = 19;

    int32_t hudMetrics[kHudCount] = {};
    int32_t scrollMetrics[kScrollCount] = {};
};

// The set of a device type and screen width; -1 for a type without metrics.
int MetricSetOf(int type, int32_t width);
// Fills both tables for the logical screen; false (after the message box) for an unsupported size, and the
// tables are then left as they were.
bool SetupScreenMetrics(ScreenMetrics& metrics, int32_t width, int32_t height,
                        int32_t platformVariant = GetPlatformVariant());
