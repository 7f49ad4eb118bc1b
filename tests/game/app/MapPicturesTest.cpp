/*
 * Checks which frame count each stage picture and which markers the scenario map shows for a
 * scenario number, calling the tables and the two lookup functions directly, without a game or a
 * screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/app/MapPictures.h"

namespace {

struct MapCase {
    int32_t scenario;
    std::vector<int32_t> stageFrames;
    std::vector<bool> markers;
};

TEST(MapPicturesTest, StagesAndMarkersByScenario) {
    // In these rows a stage goes from 0 to 1 to 2, and reaches 1 when the one before it is at 2.
    // Between 23 and 24 the fourth marker gives way to the fifth.
    const MapCase cases[] = {
        {0, {1, 0, 0, 0}, {false, false, false, false, false}},
        {2, {1, 0, 0, 0}, {false, false, false, false, false}},
        {3, {2, 1, 0, 0}, {true, false, false, false, false}},
        {10, {2, 2, 1, 0}, {true, true, false, false, false}},
        {17, {2, 2, 2, 1}, {true, true, true, false, false}},
        {22, {2, 2, 2, 2}, {true, true, true, true, false}},
        // The bounds of the markers are both drawn: the last region's first marker still shows on 23.
        {23, {2, 2, 2, 2}, {true, true, true, true, false}},
        {24, {2, 2, 2, 2}, {true, true, true, false, true}},
        {26, {2, 2, 2, 2}, {true, true, true, false, true}},
    };
    for (const MapCase& c : cases) {
        // Comparing whole vectors also checks the table sizes: four stages and five markers.
        std::vector<int32_t> frames;
        for (const MapPicture& stage : kMapStages)
            frames.push_back(StageFramesShown(stage, c.scenario));
        std::vector<bool> markers;
        for (const MapPicture& marker : kMapMarkers)
            markers.push_back(MarkerShown(marker, c.scenario));
        EXPECT_EQ(frames, c.stageFrames) << "scenario " << c.scenario;
        EXPECT_EQ(markers, c.markers) << "scenario " << c.scenario;
    }
}

}  // namespace
