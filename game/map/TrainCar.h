#pragma once

#include <cstdint>

#include "engine/core/Rect.h"

class CApplication;
struct TrainVehicleKind;

// One vehicle of a train, placed by its front (east) end on the track line.
struct TrainCar {
    CApplication* app = nullptr;
    // Not owned.
    const TrainVehicleKind* kind = nullptr;
    // 24.8 world pixels.
    int32_t x = 0;
    int32_t y = 0;
    // 24.8 frames of the wheel set.
    int32_t wheelFrame = 0;

    // The size of the body's first frame; 2 x 2 when the body has no frame.
    int32_t Width() const;
    int32_t Height() const;
    // World pixels, centred on the track line and trailing behind x.
    Rect Bounds() const;
    // Turns the wheels on by a share of a frame, round and round the wheel set.
    void AnimateWheels();
};
