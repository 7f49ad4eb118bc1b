#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"

class CApplication;
class CGameMap;
class CStream;
class CSurface;
class CTrain;
struct TrainVehicleKind;

// The level's railway: the three vehicle kinds, the three trains made from fixed templates, the trains that
// task scripts have set running and the looped sound of a passing train. The screen on which the level is
// played owns it, ticks it and saves it; the map draws the running trains row by row.
class CTrainManager {
public:
    static constexpr int32_t kTemplateCount = 3;
    static constexpr int32_t kKindCount = 3;

    explicit CTrainManager(CApplication* application);
    CTrainManager(const CTrainManager&) = delete;
    CTrainManager& operator=(const CTrainManager&) = delete;
    ~CTrainManager();

    // The vehicle kinds and the trains of every template, on the map; false without an application, a
    // map or its screen, or at the first kind or train that cannot be made. No train runs yet.
    bool Init(CGameMap* gameMap);
    // A new train of the template, its vehicles built; null for an unknown template or a failure.
    CTrain* CreateTrain(int32_t templateIndex);
    // Null when no kind has that number.
    const TrainVehicleKind* GetVehicleKind(int32_t kind) const;
    void Update();
    // The running train at that index, unless it is entering or retiring.
    void DrawTrainsOnRow(CSurface* surface, int32_t runningIndex);
    bool Serialize(CStream* stream, bool writing);
    // The first train of that name; null for an empty name or none.
    CTrain* FindTrain(const char* trainName) const;
    // Takes the train's first place among the running trains.
    void StopRunning(CTrain* train);
    // Another running train (not entering) stands over the half-cell.
    bool IsHalfCellUnderOtherTrain(const CTrain* train, int32_t halfColumn, int32_t halfRow) const;

    // --- What task scripts do to trains; a name no train has does nothing ----------------------------------
    // A holding stop at x world pixels.
    void ScriptAddStop(const char* trainName, int32_t stopX);
    // Releases the train's nearest stop, and has it dropped after the departure when asked.
    void ScriptDepart(const char* trainName, bool removeStop);
    void ScriptSetTrackY(const char* trainName, int32_t y);
    // Puts the train on the map's n-th track row from the top; nothing for a row it does not have.
    void ScriptSetTrack(const char* trainName, int32_t n);
    // Sets the first train of that name running (once more, when it runs already).
    CTrain* ScriptStartTrain(const char* trainName);
    // Every running train of that name leaves at the end of its run.
    void ScriptRetireTrain(const char* trainName);

    // Not owned; a train may be listed more than once.
    CDynArray<CTrain*> runningTrains{1};
    bool passingSoundWanted = false;
    int32_t passingChannel = -1;
    CApplication* app;
    // Not owned.
    CGameMap* map = nullptr;
    // Owned, kinds 1, 2 and 3 in order.
    CDynArray<TrainVehicleKind*> vehicleKinds{1};
    // Owned, in template order.
    CDynArray<CTrain*> trains{1};

private:
    bool CreateVehicleKinds();
    void UpdatePassingSound();
    int32_t IndexOf(const CTrain* train) const;
};
