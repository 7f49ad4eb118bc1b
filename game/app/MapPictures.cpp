#include "game/app/MapPictures.h"

const MapPicture kMapStages[kMapStageCount] = {
    {"map_stage_cc", 0, 3, 107, 111},
    {"map_stage_hr", 3, 10, 108, 112},
    {"map_stage_lb", 10, 17, 109, 113},
    {"map_stage_pf", 17, 22, 110, 114},
};

// The last region has two markers: one for its first two levels, one for the rest of the campaign.
const MapPicture kMapMarkers[kMapMarkerCount] = {
    {"map_done_cc", 3, 26, 115, 120},   {"map_done_hr", 10, 26, 116, 121},  {"map_done_lb", 17, 26, 117, 122},
    {"map_done_pf1", 22, 23, 118, 123}, {"map_done_pf2", 24, 26, 119, 124},
};

int32_t StageFramesShown(const MapPicture& stage, int32_t scenario) {
    if (scenario < stage.first) return 0;
    return scenario < stage.second ? 1 : 2;
}

bool MarkerShown(const MapPicture& marker, int32_t scenario) {
    return scenario >= marker.first && scenario <= marker.second;
}
