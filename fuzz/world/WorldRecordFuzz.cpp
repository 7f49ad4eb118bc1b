#include <cstdint>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"

namespace {

template <typename T>
void CheckRoundTrip(T& object) {
    const std::vector<uint8_t> first = fuzz::Write(object);
    if (first.empty()) return;
    T again(nullptr, nullptr);
    fuzz::CheckReadsBack(first, again);
}

struct Building : CBuilding {
    Building(CApplication* app, void*) : CBuilding(app) {}
};

}  // namespace

// The first byte chooses the record: a building's part of a saved game or the economy's. Whatever the bytes,
// reading must not overrun, the lists hold no null entries, ticking a loaded building stays defined, and a
// record read whole writes and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 70000) return 0;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data + 1, size - 1)) return 0;
    if ((data[0] & 1) == 0) {
        CEconomy economy(nullptr, nullptr);
        if (!economy.Serialize(&stream, false)) return 0;
        for (const ProductionRate* record : economy.rateOverrides) {
            if (record == nullptr) __builtin_trap();
        }
        CheckRoundTrip(economy);
        economy.RaiseRate(kResourceGold, 1 << 20);
        economy.Add(kResourceGold, 1000);
        return 0;
    }
    Building building(nullptr, nullptr);
    if (!building.Serialize(&stream, false)) return 0;
    for (CMapCharacter* character : building.residents) {
        if (character == nullptr) __builtin_trap();
    }
    CheckRoundTrip(building);
    for (int32_t tick = 0; tick < 200; ++tick)
        building.Update();
    return 0;
}
