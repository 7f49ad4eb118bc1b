/*
 * Moves a tornado over the map in fixed-point numbers with eight fraction bits. Start places it
 * and gives it a first heading; each Tick advances separate timers for turning, damage and tearing
 * out trees, and only then moves it. The square in area has to follow position, so CentreArea is
 * called whenever position has been set or moved. Damage and tree removal work on that square,
 * while drawing, fog and the map-edge test use position alone.
 */
#include "game/world/DisasterTornado.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Serializer.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/DisasterDefinition.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/world/Building.h"
#include "game/world/WorldHost.h"

namespace {

constexpr int32_t kFrameCount = 3;
constexpr int32_t kFrameStep = 77;
// Props the tornado tears out: trees.
constexpr int32_t kTreeProps = 1;
// Two numbers below 2^30 add up to less than 2^31, so position plus velocity still fits an int32.
constexpr int32_t kMaxCoordinate = 1 << 30;

int32_t ToFixed88(double v) {
    // Rounds to the nearest 1/256: cos(1) is 0.5403, which becomes 138.
    return static_cast<int32_t>(std::lround(v * 256.0));
}

}  // namespace

bool CTornado::Start() {
    if (!CDisaster::Start()) return false;
    const int32_t scale = DisplayScale();
    radius = definition->tornadoRadius * scale;
    speed = definition->tornadoSpeed * scale >> 8;
    // Somewhere in the middle half of the map.
    const int32_t half = map->cellSize / 2;
    const int32_t column = CApplication::RandomInt(map->columns);
    const int32_t row = CApplication::RandomInt(map->rows);
    // Counted in half cells: with 40 columns of 32 pixels, column 0 gives (0 + 20) * 16 = 320 and
    // column 39 gives 944, out of a width of 1280. The shift turns pixels into 24.8.
    position.Set(((column + map->columns / 2) * half) << 8, ((row + map->rows / 2) * half) << 8);
    CentreArea();
    // Turn only rotates the velocity it finds, so the full speed has to be in place first.
    velocity.Set(speed, 0);
    Turn();
    return true;
}

void CTornado::Turn() {
    // A value of 360 works out as 360 * 804 * 16 / 2880 = 1608, which shifts down to 6 radians; 90
    // gives 402 and so 1. Below 58 the angle is 0 and the heading stays as it was.
    const int32_t degrees = CApplication::RandomInt(360) + 1;
    // Degrees times pi in 8.8, then radians in 8.8, kept whole.
    const int32_t angle = ((degrees * 256 * 804 >> 8) * 16 / 2880) >> 8;
    const int64_t c = ToFixed88(std::cos(angle));
    const int64_t s = ToFixed88(std::sin(angle));
    // Both old components are read before Set, since each new one needs both. At 1 radian (512, 0)
    // becomes (512 * 138 >> 8, 512 * 215 >> 8) = (276, 430).
    const int64_t x = velocity.x;
    const int64_t y = velocity.y;
    velocity.Set(static_cast<int32_t>((x * c - y * s) >> 8), static_cast<int32_t>((x * s + y * c) >> 8));
}

void CTornado::CentreArea() {
    area.Set(position.x - radius, position.y - radius, 2 * radius, 2 * radius);
}

void CTornado::Tick() {
    if (++turnTicks >= definition->turnInterval) {
        turnTicks = 0;
        Turn();
    }
    // With no damage defined the test stops before the increment, so this timer stands still. The
    // prop timer below works the same way.
    if (definition->damage >= 1 && ++damageTicks >= definition->damageInterval) {
        damageTicks = 0;
        DamageBuildings();
    }
    if (definition->propChance > 0 && ++propTicks >= definition->propInterval) {
        propTicks = 0;
        TearOutProps();
    }
    // The move comes after the timers, so damage and props were dealt to the square as the
    // previous tick left it.
    position.x += velocity.x;
    position.y += velocity.y;
    CentreArea();
    const int32_t halfColumn = map->WorldToHalfCell(position.x >> 8);
    const int32_t halfRow = map->WorldToHalfCell(position.y >> 8);
    // There are two half cells to a cell each way, so 40 columns allow 0 to 79. Outside that the
    // disaster ends and the base Tick is skipped.
    if (halfColumn < 0 || halfRow < 0 || halfColumn >= 2 * map->columns || halfRow >= 2 * map->rows) {
        End();
        return;
    }
    animFrame += kFrameStep;
    // Subtracting the loop length keeps the fraction: ten ticks from 0 reach 770, which wraps to
    // 2. A picture lasts three or four ticks.
    if (animFrame >= kFrameCount * 256) animFrame -= kFrameCount * 256;
    CDisaster::Tick();
}

void CTornado::DamageBuildings() {
    CDynArray<CBuilding*> hit{4};
    CollectPlayerBuildings(area, hit);
    for (CBuilding* building : hit)
        building->Damage(definition->damage);
    // Keeps its value until the next damage round, not just for this tick.
    hitting = hit.count > 0;
}

void CTornado::TearOutProps() {
    const auto cell = [this](int64_t v) { return map->WorldToCell(static_cast<int32_t>(v >> 8)); };
    const int32_t left = std::max(cell(area.x), 0);
    // Added in 64 bits, since the left edge plus the side could pass the int32 range. The clamps
    // keep the loops inside the map.
    const int32_t right = std::min(cell(int64_t{area.x} + area.w), map->columns - 1);
    const int32_t top = std::max(cell(area.y), 0);
    const int32_t bottom = std::min(cell(int64_t{area.y} + area.h), map->rows - 1);
    for (int32_t row = top; row <= bottom; ++row) {
        for (int32_t column = left; column <= right; ++column) {
            if (CApplication::RandomInt(100) <= definition->propChance)
                map->ClearPropsOfKindAt(column, row, kTreeProps, true);
        }
    }
}

bool CTornado::IsUnderFog() const {
    const CFogOfWar fog(map);
    // Fog is looked up at two squares per cell each way, so a cell has four, and one clear square
    // is enough to show the tornado.
    const int32_t x = map->WorldToCell(position.x >> 8) * 2;
    const int32_t y = map->WorldToCell(position.y >> 8) * 2;
    return fog.IsHidden(x, y) && fog.IsHidden(x + 1, y) && fog.IsHidden(x, y + 1) &&
           fog.IsHidden(x + 1, y + 1);
}

void CTornado::Draw(CSurface* surface, int32_t originX, int32_t originY) {
    // IsUnderFog uses the map, so it has to come after the null test for it.
    if (surface == nullptr || map == nullptr || host == nullptr || IsUnderFog()) return;
    CImageResource* sprites = host->GetLevelSprites("tornado");
    CSurface* frame = sprites != nullptr ? sprites->GetFrame(animFrame >> 8) : nullptr;
    if (frame == nullptr) return;
    // The device's anchor is the point of the picture that stands on the tornado's position.
    CGameServices* services = FindGameServices(app);
    const int32_t anchorX = services != nullptr ? services->GetHudMetric(kHudTornadoAnchorX) : 0;
    const int32_t anchorY = services != nullptr ? services->GetHudMetric(kHudTornadoAnchorY) : 0;
    const int32_t x = originX + (position.x >> 8) - anchorX;
    const int32_t y = originY + (position.y >> 8) - anchorY;
    DrawImageClipped(app, surface, frame, x, y, frame->GetWidth(), frame->GetHeight(), 0, 0, 0,
                     host->GetViewRect());
}

bool CTornado::IsPlausible() const {
    // The frame picks one of three pictures; positions and sizes stay far enough from the int32 limits that
    // moving and measuring the tornado cannot overflow.
    const auto small = [](int32_t v) { return v > -kMaxCoordinate && v < kMaxCoordinate; };
    // A radius under 2^28 keeps the doubled side under 2^29 and position plus radius under 2^31. A
    // frame of 768 or more would make Draw ask for a fourth picture.
    return animFrame >= 0 && animFrame < kFrameCount * 256 && radius >= 0 && radius < kMaxCoordinate / 4 &&
           small(speed) && small(position.x) && small(position.y) && small(velocity.x) && small(velocity.y);
}

bool CTornado::Serialize(Serializer& serializer) {
    // Reading and writing go through the same calls, so their order is the layout of the record.
    CDisaster::Serialize(serializer);
    serializer.Int(&speed);
    serializer.Int(&radius);
    serializer.Point(&position);
    serializer.Point(&velocity);
    serializer.Rect(&area);
    serializer.Bool(&hitting);
    serializer.Int(&turnTicks);
    serializer.Int(&damageTicks);
    serializer.Int(&propTicks);
    serializer.Int(&animFrame);
    // Only a loaded record is tested. A failure shows in ok alone; the fields keep what was read.
    if (!serializer.writing && !IsPlausible()) serializer.ok = false;
    return serializer.ok;
}
