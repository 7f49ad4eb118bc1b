/*
 * Moves a train along its track row one tick at a time and keeps its vehicles, the blocked
 * half-cells and the sounds in step with it. Update is the hub: it waits out the restart delay,
 * lets the nearest stop set the speed through Approach, Depart or Dwell, adds that speed to x and
 * derives the vehicle places and blocked cells from x. BuildCars has to succeed first, since the
 * length used to find the tail comes from it. EndRun sends the head back to the west edge or has
 * the manager drop the train. Serialize saves and restores this state through one shared path.
 */
#include "game/map/Train.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/core/FixedPoint.h"
#include "engine/core/Serializer.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/SoundEffectList.h"
#include "game/map/GameMap.h"
#include "game/map/LevelHost.h"
#include "game/map/MapCell.h"
#include "game/map/TrainManager.h"
#include "game/map/TrainVehicleKind.h"

namespace {

// Pixels a tick and pixels of braking, each times the display scale.
constexpr int32_t kSpeedFactor = 8;
constexpr int32_t kBrakingFactor = 25;
// NearestStop needs a distance strictly below this many pixels, so a stop exactly 60000 away
// counts as absent and does not affect the speed.
constexpr int32_t kStopSearchLimit = 60000;
// Half a pixel in 24.8.
constexpr int32_t kHalfPixel = 128;

// What a saved train may hold: speeds of a few hundred pixels a tick, lengths of a few maps, counters of
// hours, and positions past the farthest a train runs before its tail leaves the largest map (cells of up
// to 256 pixels): the map's width and the longest train's length beyond its west edge, in 8.8 pixels, and
// one tick more.
constexpr int32_t kMaxStopX = 1 << 16;
constexpr int32_t kMaxSpeed = 1 << 16;
constexpr int32_t kMaxLength = 1 << 16;
constexpr int32_t kMaxPosition = 1 << 26;
// Worked out in 64 bits so that the sum cannot overflow before it is compared; a larger map side
// that breaks the bound stops the build.
static_assert((int64_t{CGameMap::kMaxSide} * 256 + kMaxLength) * 256 + kMaxSpeed < kMaxPosition);
constexpr int32_t kMaxTicks = 1 << 20;
constexpr int32_t kMaxStops = 4096;

bool Within(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

}  // namespace

CTrain::CTrain(CApplication* application, CTrainManager* owner, CGameMap* gameMap)
    : app(application), map(gameMap), manager(owner) {
    const int32_t scale = DisplayScale();
    speed = kSpeedFactor * scale;
    brakingDistance = kBrakingFactor * scale;
}

CTrain::~CTrain() {
    DeleteStops();
}

int32_t CTrain::DisplayScale() const {
    const CGameServices* services = FindGameServices(app);
    const int32_t scale = services != nullptr ? services->GetScrollMetric(kScrollDisplayScale) : 0;
    // The fallback keeps speed and braking distance above zero: 8 * 256 = 2048 is 8 pixels a tick,
    // and 25 * 256 = 6400 is 25 pixels.
    return scale > 0 ? scale : 256;
}

// Each car gets its kind before the lengths are summed, because the width is read from the kind's
// body. A failure may leave some cars in the array, so the caller has to discard the train, as
// CreateTrain does.
bool CTrain::BuildCars() {
    if (manager == nullptr) return false;
    for (const int8_t number : vehicleKinds) {
        if (number == 0) break;
        const TrainVehicleKind* kind = manager->GetVehicleKind(number);
        if (kind == nullptr) return false;
        TrainCar* car = vehicles.AddNew();
        if (car == nullptr) return false;
        car->app = app;
        car->kind = kind;
    }
    length = 0;
    for (const TrainCar* car : vehicles)
        length += car->Width();
    PlaceCars();
    return vehicles.count > 0;
}

// Walks west from the head by each car's width. With the head at 300 pixels and widths of 100 and
// 80, the cars are placed at 300 and 200, and a third would be at 120.
void CTrain::PlaceCars() {
    int32_t at = x;
    for (TrainCar* car : vehicles) {
        car->x = at;
        at -= car->Width() * 256;
    }
}

// The half-row is derived from y and must change with it, because blocking and coverage look only
// at the half-row.
void CTrain::SetTrackRow(int32_t pixelsY) {
    y = pixelsY << 8;
    for (TrainCar* car : vehicles)
        car->y = y;
    trackHalfRow = map != nullptr ? map->WorldToHalfCell(pixelsY) : 0;
}

// A duplicate counts as success but keeps the existing stop's flags, so adding a released stop
// again does not make it hold.
bool CTrain::AddStop(int32_t stopX, bool holdHere) {
    for (const TrainStop* stop : stops) {
        if (stop->x == stopX) return true;
    }
    auto* stop = new (std::nothrow) TrainStop{stopX, holdHere, false};
    if (stop == nullptr) return false;
    if (stops.Add(stop)) return true;
    delete stop;
    return false;
}

TrainStop* CTrain::NearestStop() const {
    TrainStop* nearest = nullptr;
    int32_t best = kStopSearchLimit;
    for (TrainStop* stop : stops) {
        // Distances are compared in whole pixels on either side of the head, so a stop already
        // passed can still be the nearest one.
        const int32_t distance = std::abs(stop->x * 256 - x) >> 8;
        if (distance < best) {
            best = distance;
            nearest = stop;
        }
    }
    return nearest;
}

bool CTrain::IsCarVisible(const TrainCar& car) const {
    if (map == nullptr) return false;
    const Rect bounds = car.Bounds();
    const MapCell* cell =
        map->GetCell(map->WorldToCell(bounds.x + bounds.w / 2), map->WorldToCell(bounds.y + bounds.h / 2));
    return cell != nullptr && cell->fogMask == 0;
}

// This asks only about fog, not about the camera: a train outside the view but over a revealed
// cell still counts.
bool CTrain::IsOnScreen() const {
    for (int32_t i = vehicles.count - 1; i >= 0; --i) {
        if (IsCarVisible(*vehicles[i])) return true;
    }
    return false;
}

void CTrain::Update() {
    if (hidden || map == nullptr) return;
    // Taken before the move, so the run ends on the tick after the one that carried the tail over
    // the east edge.
    const int32_t tail = (x >> 8) - length;
    if (waiting) {
        // The count stops at the delay, so a train read back with a count past it still saves one the
        // reader takes.
        if (restartCounter < restartDelay) ++restartCounter;
        if (restartCounter < restartDelay) return;
        // Control falls through, so the train moves on the very tick that completes the delay:
        // with a delay of 660 it stands still for 659 ticks.
        waiting = false;
    }
    int32_t s = speed;
    if (TrainStop* stop = stops.count > 0 ? NearestStop() : nullptr) {
        const int32_t stopX = stop->x * 256;
        atStop = false;
        // Eased steps shrink with the distance and would die out short of the stop: at speed 2048
        // and braking distance 6400, 3 units ahead gives 2048 * 3 / 6400, less than one unit.
        // Being within half a pixel therefore counts as arrived.
        if (std::abs(x - stopX) >= kHalfPixel) {
            // Depart may delete the stop, so nothing after this call may read it.
            s = x < stopX ? Approach(s, stopX) : Depart(s, stopX, stop);
        } else {
            atStop = true;
            if (!stop->hold) Dwell(stopX);
            s = 0;
        }
    }
    // Either flag keeps the passing loop quiet from the start of braking until the train has drawn
    // clear of the stop. The train only raises a request here; the manager runs the one loop that
    // all trains share.
    if (!brakingSoundPlayed && !departureSoundPlayed && s > 0 && IsOnScreen() && manager != nullptr)
        manager->passingSoundWanted = true;
    x += s;
    PlaceCars();
    if (s > 0) {
        for (TrainCar* car : vehicles)
            car->AnimateWheels();
        BlockTrack();
    }
    if (tail >= map->cellSize * map->columns) EndRun();
}

// FixedDiv and FixedMul leave their result in the first argument. At speed 2048 and braking
// distance 6400, a distance of 3200 gives a share of one half and a speed of 1024.
int32_t CTrain::Ease(int32_t s, int32_t distance) const {
    if (brakingDistance <= 0) return s;
    int32_t share = distance;
    FixedDiv(share, brakingDistance);
    // Inside the braking distance the share is below one; a braking distance under 1/16 pixel (only a
    // damaged save holds one) would saturate it.
    int32_t eased = s;
    FixedMul(eased, std::clamp(share, 0, kFixedOne));
    return eased;
}

int32_t CTrain::Approach(int32_t s, int32_t stopX) {
    const int32_t ahead = stopX - x;
    if (ahead >= brakingDistance) {
        brakingSoundPlayed = false;
        return s;
    }
    if (!brakingSoundPlayed) {
        PlayIfFirstVisible(kSfxTrainArrive);
        // Set even when fog kept the sound from playing, so a locomotive that comes into the clear
        // while braking does not start it late.
        brakingSoundPlayed = true;
    }
    return Ease(s, ahead);
}

int32_t CTrain::Depart(int32_t s, int32_t stopX, TrainStop* stop) {
    const int32_t past = x - stopX;
    // Clear of the stop: resetting the flags and the counter readies the train for its next stop
    // and lets the passing loop be requested again on this same tick.
    if (past >= brakingDistance) {
        brakingSoundPlayed = false;
        departureSoundPlayed = false;
        dwellCounter = 0;
        if (stop->removeAfterDeparture) RemoveStop(stop);
        return s;
    }
    if (!departureSoundPlayed) {
        PlayIfFirstVisible(kSfxTrainLeave);
        departureSoundPlayed = true;
    }
    return Ease(s, past);
}

// Runs only while the stop does not hold, so the full dwell is counted after a release. With 264,
// the 264th call moves the head to exactly half a pixel past the stop, the smallest offset at
// which Update picks Depart; without that push the train would stay put, since its speed here is
// 0.
void CTrain::Dwell(int32_t stopX) {
    if (++dwellCounter < dwell) return;
    dwellCounter = 0;
    x = stopX + kHalfPixel;
}

void CTrain::PlayIfFirstVisible(int32_t effect) {
    if (vehicles.count == 0 || !IsCarVisible(*vehicles[0])) return;
    if (CGameServices* services = FindGameServices(app)) services->PlaySoundEffect(effect);
}

// Only the two ends are touched: the half-cells between them were blocked when the head passed
// over them. This relies on a tick's move being no longer than a half-cell.
void CTrain::BlockTrack() {
    if (waiting || hidden || atStop) return;
    const int32_t head = x >> 8;
    if (GridEntry* entry = map->grid.GetEntry(map->WorldToHalfCell(head), trackHalfRow))
        entry->passability = 1;
    FreeHalfCell(map->WorldToHalfCell(head - length));
}

void CTrain::FreeHalfCell(int32_t halfColumn) {
    GridEntry* entry = map->grid.GetEntry(halfColumn, trackHalfRow);
    if (entry == nullptr) return;
    // The train only lent the half-cell its blocking: what the ground, a building or a prop make of it
    // comes back, and another train standing there keeps it blocked.
    map->RecomputeHalfCellPassability(halfColumn, trackHalfRow);
    if (manager != nullptr && manager->IsHalfCellUnderOtherTrain(this, halfColumn, trackHalfRow))
        entry->passability = 1;
}

bool CTrain::CoversHalfCell(int32_t halfColumn, int32_t halfRow) const {
    // A waiting train has its head at the west edge already; without this test it would keep the
    // half-cells there blocked for other trains.
    if (map == nullptr || waiting || hidden || halfRow != trackHalfRow) return false;
    const int32_t head = x >> 8;
    return halfColumn >= map->WorldToHalfCell(head - length) && halfColumn <= map->WorldToHalfCell(head);
}

// BlockTrack marks only the head, so a train that a load puts down in mid-run needs its whole
// length blocked once.
void CTrain::BlockSpan() {
    if (map == nullptr) return;
    const int32_t head = x >> 8;
    const int32_t last = map->WorldToHalfCell(head);
    for (int32_t column = map->WorldToHalfCell(head - length); column <= last; ++column) {
        if (GridEntry* entry = map->grid.GetEntry(column, trackHalfRow)) entry->passability = 1;
    }
}

void CTrain::EndRun() {
    const bool leaving = retire;
    if (leaving) {
        retire = false;
        // A train that leaves does not wait again: when it is next started it enters at once
        // instead of sitting out the delay.
        waiting = false;
    } else {
        waiting = true;
    }
    x = 0;
    restartCounter = 0;
    dwellCounter = 0;
    PlaceCars();
    // Kept last, because it shortens the list that the manager's Update is walking.
    if (leaving && manager != nullptr) manager->StopRunning(this);
}

void CTrain::RemoveStop(TrainStop* stop) {
    for (int32_t i = 0; i < stops.count; ++i) {
        if (stops[i] == stop) {
            stops.RemoveAt(i);
            delete stop;
            return;
        }
    }
}

void CTrain::DeleteStops() {
    for (TrainStop* stop : stops)
        delete stop;
    stops.RemoveAll();
}

void CTrain::Draw(CSurface* surface) {
    if (surface == nullptr || map == nullptr || map->host == nullptr) return;
    for (const TrainCar* car : vehicles) {
        if (IsCarVisible(*car)) DrawCar(surface, *car);
    }
}

void CTrain::DrawCar(CSurface* surface, const TrainCar& car) {
    CSurface* body = car.kind != nullptr && car.kind->body != nullptr ? car.kind->body->GetFrame(0) : nullptr;
    if (body == nullptr) return;
    const Rect view = map->host->GetViewRect();
    const Vec2 camera = map->host->GetCamera();
    const Rect bounds = car.Bounds();
    const int32_t left = view.x + bounds.x - (camera.x >> 8);
    // The lift raises the whole vehicle. The wheels line up with the bottom of the body: for a
    // body 100 by 40 and wheels 30 by 12 they go at top + 28, and the second set of a car other
    // than a locomotive at left + 70.
    const int32_t top = view.y + bounds.y - (camera.y >> 8) - car.kind->lift;
    const int32_t w = body->GetWidth();
    const int32_t h = body->GetHeight();
    DrawImageClipped(app, surface, body, left, top, w, h, 0, 0, 0, view);
    CSurface* wheel = car.kind->wheels != nullptr ? car.kind->wheels->GetFrame(car.wheelFrame >> 8) : nullptr;
    if (wheel == nullptr) return;
    const int32_t ww = wheel->GetWidth();
    const int32_t wh = wheel->GetHeight();
    DrawImageClipped(app, surface, wheel, left, top + h - wh, ww, wh, 0, 0, 0, view);
    if (car.kind->kind != TrainVehicleKind::kLocomotive)
        DrawImageClipped(app, surface, wheel, left + w - ww, top + h - wh, ww, wh, 0, 0, 0, view);
}

bool CTrain::Serialize(CStream* stream, bool writing) {
    Serializer ser{stream, true, writing};
    // The order of these numbers and of the flags below is the save format; reading and writing
    // share it, so a field that is moved, added or dropped makes existing saves unreadable.
    int32_t* const numbers[] = {
        &speed,        &brakingDistance, &restartDelay, &dwell, &reservedA, &restartCounter,
        &dwellCounter, &reservedB,       &length,       &x,     &y,         &trackHalfRow};
    for (int32_t* number : numbers)
        ser.Int(number);
    bool* const flags[] = {&hidden, &atStop, &retire, &waiting, &brakingSoundPlayed, &departureSoundPlayed};
    for (bool* flag : flags)
        ser.Bool(flag);
    if (!ser.ok || !SerializeStops(ser)) return false;
    if (writing) return true;
    // The check comes before the values are used in arithmetic. The saved half-row needs no check,
    // because SetTrackRow works it out afresh from y, which it also cuts to whole pixels.
    if (!IsInRange()) return false;
    SetTrackRow(y >> 8);
    PlaceCars();
    return true;
}

bool CTrain::SerializeStops(Serializer& ser) {
    int32_t count = stops.count;
    ser.Int(&count);
    if (!ser.ok) return false;
    if (ser.writing) {
        for (TrainStop* stop : stops) {
            ser.Int(&stop->x);
            ser.Bool(&stop->removeAfterDeparture);
            ser.Bool(&stop->hold);
        }
        return ser.ok;
    }
    // The old stops go before the count is judged, so a failed read leaves the train with only the
    // stops read so far.
    DeleteStops();
    if (count < 0 || count > kMaxStops) return false;
    for (int32_t i = 0; i < count; ++i) {
        TrainStop read;
        ser.Int(&read.x);
        ser.Bool(&read.removeAfterDeparture);
        ser.Bool(&read.hold);
        // The bound keeps NearestStop within 32 bits: 65536 * 256 is 2^24, and its difference from
        // an x of at most 2^26 stays far below 2^31.
        if (!ser.ok || !Within(read.x, -kMaxStopX, kMaxStopX)) return false;
        auto* stop = new (std::nothrow) TrainStop(read);
        if (stop == nullptr) return false;
        if (!stops.Add(stop)) {
            delete stop;
            return false;
        }
    }
    return true;
}

bool CTrain::IsInRange() const {
    return Within(speed, 0, kMaxSpeed) && Within(brakingDistance, 0, kMaxPosition) &&
           Within(restartDelay, 0, kMaxTicks) && Within(dwell, 0, kMaxTicks) &&
           Within(restartCounter, 0, kMaxTicks) && Within(dwellCounter, 0, kMaxTicks) &&
           Within(length, 0, kMaxLength) && Within(x, -kMaxPosition, kMaxPosition) &&
           Within(y, -kMaxPosition, kMaxPosition);
}
