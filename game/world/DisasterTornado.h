#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/world/Disaster.h"

class CSurface;

// Wanders over the map from somewhere in its middle, turning now and then, damaging the player's buildings
// under it and tearing out trees, until it leaves the map or its time runs out.
class CTornado final : public CDisaster {
public:
    using CDisaster::CDisaster;

    bool Start() override;
    void Tick() override;
    bool Serialize(Serializer& serializer) override;
    // origin is the view's top-left minus the camera, in screen pixels; nothing under full fog.
    void Draw(CSurface* surface, int32_t originX, int32_t originY);

    // 24.8 pixels per tick.
    int32_t speed = 0;
    // 24.8.
    int32_t radius = 0;
    // 24.8 world pixels.
    Vec2 position;
    Vec2 velocity;
    // 24.8: the square of side 2 x radius around the position.
    Rect area;
    bool hitting = false;
    int32_t turnTicks = 0;
    int32_t damageTicks = 0;
    int32_t propTicks = 0;
    // 8.8 frame of three.
    int32_t animFrame = 0;

private:
    // Rotates the velocity by a random whole number of radians.
    void Turn();
    void CentreArea();
    void DamageBuildings();
    void TearOutProps();
    bool IsUnderFog() const;
    // What a saved record may hold.
    bool IsPlausible() const;
};
