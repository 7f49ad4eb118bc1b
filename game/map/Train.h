#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/map/TrainCar.h"
#include "game/map/TrainStop.h"

class CApplication;
class CGameMap;
class CStream;
class CSurface;
class CTrainManager;
struct Serializer;

// One named train of the level: a locomotive and its cars running east along a track row, entering at the
// map's west edge, easing into its stops and out of them, and entering again (or leaving the level) once
// its last car has left the east edge. Positions are 24.8 world pixels; x is the front of the locomotive.
class CTrain {
public:
    static constexpr int32_t kMaxVehicles = 4;
    static constexpr int32_t kRestartDelay = 660;
    static constexpr int32_t kDwell = 264;

    CTrain(CApplication* application, CTrainManager* manager, CGameMap* map);
    CTrain(const CTrain&) = delete;
    CTrain& operator=(const CTrain&) = delete;
    ~CTrain();

    // A vehicle for each kind up to the first 0, the length and the places; false when a kind is unknown,
    // a vehicle cannot be made or the train has none.
    bool BuildCars();
    // The vehicles trail the locomotive towards the west, each touching the next.
    void PlaceCars();
    // Puts the train and its vehicles on the track line at y world pixels.
    void SetTrackRow(int32_t y);
    // A new stop at x world pixels, unless the train has one there already; false when it cannot be stored.
    bool AddStop(int32_t stopX, bool holdHere);
    // The stop closest to the head (the first of equals), null when none lies within 60000 pixels.
    TrainStop* NearestStop() const;
    // The cell under the vehicle's centre is on the map and clear of fog.
    bool IsCarVisible(const TrainCar& car) const;
    bool IsOnScreen() const;
    void Update();
    // Every vehicle that can be seen, clipped to the gameplay view.
    void Draw(CSurface* surface);
    bool Serialize(CStream* stream, bool writing);
    // Blocks every half-cell of the track half-row from the head back to the tail.
    void BlockSpan();
    // Whether the train stands over the half-cell of its track half-row while it moves.
    bool CoversHalfCell(int32_t halfColumn, int32_t halfRow) const;

    CApplication* app;
    CGameMap* map;
    CTrainManager* manager;
    CHeapString name;
    // The template's vehicle kinds in order; 0 ends the list early.
    int8_t vehicleKinds[kMaxVehicles] = {};
    // The first is the locomotive.
    COwningArray<TrainCar> vehicles{1};
    // 24.8 pixels a tick.
    int32_t speed = 0;
    // 24.8 pixels.
    int32_t brakingDistance = 0;
    int32_t restartDelay = kRestartDelay;
    int32_t dwell = kDwell;
    int32_t reservedA = kDwell;
    int32_t restartCounter = 0;
    int32_t dwellCounter = 0;
    int32_t reservedB = 0;
    // Pixels: the vehicles' widths added up.
    int32_t length = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t trackHalfRow = 0;
    // Owned.
    CDynArray<TrainStop*> stops{1};
    // A hidden train is not updated; kept in saved games.
    bool hidden = false;
    // Leaves the running trains at the end of this run.
    bool retire = false;
    // Counting down the restart delay before it enters.
    bool waiting = true;
    bool atStop = false;
    bool brakingSoundPlayed = false;
    bool departureSoundPlayed = false;

private:
    int32_t Approach(int32_t s, int32_t stopX);
    int32_t Depart(int32_t s, int32_t stopX, TrainStop* stop);
    void Dwell(int32_t stopX);
    // Scales the speed by distance / braking distance.
    int32_t Ease(int32_t s, int32_t distance) const;
    void BlockTrack();
    void FreeHalfCell(int32_t halfColumn);
    void EndRun();
    void PlayIfFirstVisible(int32_t effect);
    void DeleteStops();
    void RemoveStop(TrainStop* stop);
    bool SerializeStops(Serializer& ser);
    // A saved train is outside input: every value must lie where ticking it cannot overflow.
    bool IsInRange() const;
    int32_t DisplayScale() const;
    void DrawCar(CSurface* surface, const TrainCar& car);
};
