/*
 * Owns the vehicle kinds and the trains, and keeps a separate list of those that are running. Init
 * builds the kinds first and then one train from each template; scripts later look trains up by
 * name to start them, give them stops or retire them. Each tick Update runs the listed trains,
 * which may ask for the passing sound or drop out of the list, and then settles the one shared
 * loop. Serialize stores the running list as positions in the list of trains, followed by each
 * train's own state.
 */
#include "game/map/TrainManager.h"

#include <new>

#include "engine/core/Serializer.h"
#include "game/common/GameServices.h"
#include "game/common/SoundEffectList.h"
#include "game/map/GameMap.h"
#include "game/map/Train.h"
#include "game/map/TrainVehicleKind.h"

namespace {

struct TrainTemplate {
    const char* name;
    int8_t kinds[CTrain::kMaxVehicles];
};

// Saved games refer to a train by its position here, so reordering the entries would load saved
// state into the wrong train. A 0 ends the list early: the first train has three vehicles.
constexpr TrainTemplate kTemplates[CTrainManager::kTemplateCount] = {
    {"train1", {1, 2, 2, 0}},
    {"train2", {1, 2, 2, 2}},
    {"passenger2", {1, 2, 3, 3}},
};

// More running entries than any script could start; a saved game claiming more is damaged.
constexpr int32_t kMaxRunning = 1024;

}  // namespace

CTrainManager::CTrainManager(CApplication* application) : app(application) {}

// The trains go before the kinds, because their cars point to kinds they do not own. The running
// list holds only borrowed pointers, so it is emptied without deleting anything.
CTrainManager::~CTrainManager() {
    if (passingChannel != -1) {
        if (CGameServices* services = FindGameServices(app)) services->StopSoundEffect(passingChannel);
        passingChannel = -1;
    }
    runningTrains.RemoveAll();
    for (CTrain* train : trains)
        delete train;
    trains.RemoveAll();
    for (TrainVehicleKind* kind : vehicleKinds) {
        kind->Release();
        delete kind;
    }
    vehicleKinds.RemoveAll();
}

bool CTrainManager::Init(CGameMap* gameMap) {
    if (app == nullptr || gameMap == nullptr || gameMap->host == nullptr) return false;
    map = gameMap;
    // The kinds must be loaded before the first train is made: BuildCars looks them up by number
    // and takes the train's length from their bodies. After a failure, what was already listed
    // stays until the destructor frees it.
    if (!CreateVehicleKinds()) return false;
    for (int32_t i = 0; i < kTemplateCount; ++i) {
        CTrain* train = CreateTrain(i);
        if (train == nullptr) return false;
        if (!trains.Add(train)) {
            delete train;
            return false;
        }
    }
    return true;
}

bool CTrainManager::CreateVehicleKinds() {
    for (int32_t number = TrainVehicleKind::kLocomotive; number <= TrainVehicleKind::kPassengerCar;
         ++number) {
        auto* kind = new (std::nothrow) TrainVehicleKind;
        if (kind == nullptr) return false;
        // Listed before it is loaded, so a kind whose Load fails is already owned and is released
        // by the destructor.
        if (!vehicleKinds.Add(kind)) {
            delete kind;
            return false;
        }
        kind->kind = number;
        kind->app = app;
        if (!kind->Load()) return false;
    }
    return true;
}

// The caller owns the result. The map must be set by now, because the train keeps the pointer it
// is given here.
CTrain* CTrainManager::CreateTrain(int32_t templateIndex) {
    if (templateIndex < 0 || templateIndex >= kTemplateCount) return nullptr;
    auto* train = new (std::nothrow) CTrain(app, this, map);
    if (train == nullptr) return nullptr;
    const TrainTemplate& pattern = kTemplates[templateIndex];
    train->name = pattern.name;
    for (int32_t i = 0; i < CTrain::kMaxVehicles; ++i)
        train->vehicleKinds[i] = pattern.kinds[i];
    if (!train->BuildCars()) {
        delete train;
        return nullptr;
    }
    return train;
}

const TrainVehicleKind* CTrainManager::GetVehicleKind(int32_t kind) const {
    for (const TrainVehicleKind* entry : vehicleKinds) {
        if (entry->kind == kind) return entry;
    }
    return nullptr;
}

void CTrainManager::Update() {
    // Cleared each tick and raised again by any train that wants the loop, so the sound ends once
    // no train asks for it.
    passingSoundWanted = false;
    // A train that leaves at the end of its run takes its first place out of the list, which lies at or
    // before the one being updated: the next train then moves into this place.
    for (int32_t i = 0; i < runningTrains.count;) {
        const int32_t before = runningTrains.count;
        runningTrains[i]->Update();
        if (runningTrains.count == before) ++i;
    }
    UpdatePassingSound();
}

// Acts only when the wish and the channel disagree, where -1 means no loop is playing. Two passing
// trains therefore share one loop, and a start that returns -1 is tried again on the next tick
// that wants it.
void CTrainManager::UpdatePassingSound() {
    CGameServices* services = FindGameServices(app);
    if (services == nullptr) return;
    if (passingSoundWanted && passingChannel == -1) {
        passingChannel = services->PlayLoopedSoundEffect(kSfxTrainPassing);
    } else if (!passingSoundWanted && passingChannel != -1) {
        services->StopSoundEffect(passingChannel);
        passingChannel = -1;
    }
}

void CTrainManager::DrawTrainsOnRow(CSurface* surface, int32_t runningIndex) {
    if (runningIndex < 0 || runningIndex >= runningTrains.count) return;
    CTrain* train = runningTrains[runningIndex];
    if (!train->waiting && !train->retire) train->Draw(surface);
}

CTrain* CTrainManager::FindTrain(const char* trainName) const {
    if (trainName == nullptr || trainName[0] == '\0') return nullptr;
    for (CTrain* train : trains) {
        if (train->name.Equals(trainName)) return train;
    }
    return nullptr;
}

void CTrainManager::StopRunning(CTrain* train) {
    for (int32_t i = 0; i < runningTrains.count; ++i) {
        if (runningTrains[i] == train) {
            runningTrains.RemoveAt(i);
            return;
        }
    }
}

// Compares pointers, so a train listed twice does not count as another train to itself.
bool CTrainManager::IsHalfCellUnderOtherTrain(const CTrain* train, int32_t halfColumn,
                                              int32_t halfRow) const {
    for (const CTrain* other : runningTrains) {
        if (other != train && other->CoversHalfCell(halfColumn, halfRow)) return true;
    }
    return false;
}

int32_t CTrainManager::IndexOf(const CTrain* train) const {
    for (int32_t i = 0; i < trains.count; ++i) {
        if (trains[i] == train) return i;
    }
    return -1;
}

// The stream holds a count, then an index and the train's state for each running entry, then the
// sound flag. Loading empties the running list first, and a failure part way leaves it partly
// filled, so the caller must not play on after false.
bool CTrainManager::Serialize(CStream* stream, bool writing) {
    Serializer ser{stream, true, writing};
    int32_t count = runningTrains.count;
    ser.Int(&count);
    if (!ser.ok) return false;
    if (writing) {
        for (CTrain* train : runningTrains) {
            int32_t index = IndexOf(train);
            if (index < 0) return false;
            ser.Int(&index);
            if (!ser.ok || !train->Serialize(stream, true)) return false;
        }
    } else {
        runningTrains.RemoveAll();
        if (count < 0 || count > kMaxRunning) return false;
        for (int32_t i = 0; i < count; ++i) {
            int32_t index = -1;
            ser.Int(&index);
            if (!ser.ok || index < 0 || index >= trains.count) return false;
            CTrain* train = trains[index];
            if (!runningTrains.Add(train) || !train->Serialize(stream, false)) return false;
            // This writes into the map's grid, so the grid must be in place before the trains are
            // read.
            train->BlockSpan();
        }
    }
    ser.Bool(&passingSoundWanted);
    return ser.ok;
}

void CTrainManager::ScriptAddStop(const char* trainName, int32_t stopX) {
    if (CTrain* train = FindTrain(trainName)) train->AddStop(stopX, true);
}

// Picks the stop by distance from the head, whether or not the train has reached it. A stop
// released early still halts the train for its dwell, and one that is not removed stays released
// on later runs.
void CTrainManager::ScriptDepart(const char* trainName, bool removeStop) {
    CTrain* train = FindTrain(trainName);
    TrainStop* stop = train != nullptr ? train->NearestStop() : nullptr;
    if (stop == nullptr) return;
    stop->hold = false;
    if (removeStop) stop->removeAfterDeparture = true;
}

void CTrainManager::ScriptSetTrackY(const char* trainName, int32_t y) {
    if (CTrain* train = FindTrain(trainName)) train->SetTrackRow(y);
}

// Rows are counted from 0, so with three track rows n may be 0, 1 or 2.
void CTrainManager::ScriptSetTrack(const char* trainName, int32_t n) {
    if (map == nullptr) return;
    CDynArray<int32_t> rows{1};
    map->CollectTrackRows(rows);
    if (n >= 0 && n < rows.count) ScriptSetTrackY(trainName, rows[n]);
}

CTrain* CTrainManager::ScriptStartTrain(const char* trainName) {
    CTrain* train = FindTrain(trainName);
    // A second entry gets its own Update, so away from stops a train listed twice covers 16 pixels
    // a tick instead of 8 at speed 2048. Whether it enters at once or waits first depends on the
    // train's own waiting flag.
    if (train == nullptr || !runningTrains.Add(train)) return nullptr;
    return train;
}

void CTrainManager::ScriptRetireTrain(const char* trainName) {
    for (CTrain* train : runningTrains) {
        // Only marks the train; EndRun takes it off the list once its tail has left the map.
        // Removing it in mid-run would leave the half-cells under it blocked, as nothing would
        // free them behind its tail.
        if (train->name.Equals(trainName)) train->retire = true;
    }
}
