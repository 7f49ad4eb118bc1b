#pragma once

#include "game/map/WorldObject.h"

// The arrow that scripts put over a place the player should go to. It bobs between 16 pixels above and
// 4 pixels below its rest point at three quarters of a pixel per tick.
class CObjectiveMarker : public CWorldObject {
public:
    explicit CObjectiveMarker(CApplication* application) : CWorldObject(application) {}
    ~CObjectiveMarker() override = default;

    bool Init() override { return true; }
    void Update() override;
    // The arrow's left edge stands on the marker's x and its middle on the marker's y moved by the bob.
    void Draw(CSurface* surface, int32_t cameraX, int32_t cameraY, const Rect& clip) override;
    int32_t GetKind() const override { return kKindObjectiveMarker; }

    // 8.8 pixels.
    int32_t bobOffset = 0;
    int32_t bobSpeed = 192;
    int32_t bobMax = 1024;
    int32_t bobMin = -4096;
};
