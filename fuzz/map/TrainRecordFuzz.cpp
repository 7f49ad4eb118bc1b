#include <cstdint>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/map/GameMap.h"
#include "game/map/Train.h"
#include "game/map/TrainManager.h"
#include "game/map/TrainVehicleKind.h"

namespace {

// A map of eight by four cells of 20 pixels with its grid, and a manager holding the three trains, whose
// vehicles have no pictures.
struct Railway {
    Railway() {
        map.coordShifts[0] = 17;
        map.coordShifts[1] = 16;
        map.coordShifts[2] = 18;
        map.coordShifts[3] = 17;
        map.cellSize = 20;
        ready = map.AllocateCells(8, 4) && map.grid.Create(16, 8);
        trains.map = &map;
        for (int32_t number = 1; ready && number <= 3; ++number) {
            auto* kind = new TrainVehicleKind;
            kind->kind = number;
            ready = trains.vehicleKinds.Add(kind);
            if (!ready) delete kind;
        }
        for (int32_t i = 0; ready && i < CTrainManager::kTemplateCount; ++i) {
            CTrain* train = trains.CreateTrain(i);
            ready = train != nullptr && trains.trains.Add(train);
            if (!ready) delete train;
        }
    }

    CGameMap map{nullptr, nullptr};
    CTrainManager trains{nullptr};
    bool ready = false;
};

std::vector<uint8_t> Write(CTrainManager& trains) {
    int32_t size = 4 + 1;
    for (const CTrain* train : trains.runningTrains)
        size += 4 + 12 * 4 + 6 + 4 + 6 * train->stops.count;
    CMemoryStream stream;
    if (!stream.AllocBuffer(size)) return {};
    if (!trains.Serialize(&stream, true) || stream.Tell() != size) __builtin_trap();
    return std::vector<uint8_t>(stream.buffer, stream.buffer + size);
}

}  // namespace

// Reads the trains' record from the input and runs the trains for a while: a record that reads must never
// overflow while ticking (the sanitizers watch), and written again it must read back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    Railway railway;
    if (!railway.ready || !railway.trains.Serialize(&stream, false)) return 0;
    for (int32_t tick = 0; tick < 3000; ++tick)
        railway.trains.Update();
    const std::vector<uint8_t> written = Write(railway.trains);
    if (written.empty()) return 0;
    CMemoryStream again;
    if (!fuzz::Over(again, written.data(), written.size())) return 0;
    Railway resumed;
    if (!resumed.ready || !resumed.trains.Serialize(&again, false)) __builtin_trap();
    if (Write(resumed.trains) != written) __builtin_trap();
    return 0;
}
