#pragma once

#include <cstdint>

// A picture of the territory map between levels (CMapScreen; not the tile map of a level) from the sprite
// bank, with the scenario range it stands for and the HUD metrics that hold its position. For a stage picture
// the range gives the first scenario that shows frame 0 and the first that also shows frame 1; for a marker,
// the first and last scenario (both included) it is drawn for.
struct MapPicture {
    const char* name;
    int32_t first;
    int32_t second;
    int32_t xMetric;
    int32_t yMetric;
};

constexpr int32_t kMapStageCount = 4;
constexpr int32_t kMapMarkerCount = 5;
extern const MapPicture kMapStages[kMapStageCount];
extern const MapPicture kMapMarkers[kMapMarkerCount];

// How many frames of the stage picture the scenario shows: 0, 1 (frame 0) or 2 (frame 1 over frame 0).
int32_t StageFramesShown(const MapPicture& stage, int32_t scenario);
bool MarkerShown(const MapPicture& marker, int32_t scenario);
