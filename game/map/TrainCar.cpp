/*
 * Measures a vehicle from the first frame of its body, places it behind its front end and turns
 * its wheels.
 */
#include "game/map/TrainCar.h"

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "game/map/TrainVehicleKind.h"

namespace {

constexpr int32_t kNoFrameSide = 2;
// A share of a wheel frame a tick, in 1/256.
constexpr int32_t kWheelStep = 77;

const CSurface* BodyFrame(const TrainVehicleKind* kind) {
    return kind != nullptr && kind->body != nullptr ? kind->body->GetFrame(0) : nullptr;
}

}  // namespace

int32_t TrainCar::Width() const {
    const CSurface* frame = BodyFrame(kind);
    return frame != nullptr ? frame->GetWidth() : kNoFrameSide;
}

int32_t TrainCar::Height() const {
    const CSurface* frame = BodyFrame(kind);
    return frame != nullptr ? frame->GetHeight() : kNoFrameSide;
}

Rect TrainCar::Bounds() const {
    const int32_t w = Width();
    const int32_t h = Height();
    // An odd height is rounded down to even, so half of it is whole pixels: 41 gives 40 * 128 =
    // 5120, or 20 pixels above the track line.
    return Rect{(x - w * 256) >> 8, (y - (h & ~1) * 128) >> 8, w, h};
}

void TrainCar::AnimateWheels() {
    if (kind == nullptr || kind->wheels == nullptr) return;
    const int32_t end = kind->wheels->frameCount * 256;
    wheelFrame += kWheelStep;
    // The remainder carries over: with 4 frames, 1000 + 77 = 1077 wraps at 1024 to 53.
    if (wheelFrame >= end) wheelFrame = end > 0 ? wheelFrame % end : 0;
}
