#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"

namespace {

bool Over(CMemoryStream& stream, const uint8_t* data, size_t size) {
    void* block = MemAlloc(static_cast<int32_t>(size > 0 ? size : 1));
    if (block == nullptr) return false;
    std::memcpy(block, data, size);
    if (stream.AdoptBuffer(block, static_cast<int32_t>(size))) return true;
    MemFree(block);
    return false;
}

// Writes the object's record; a record that was read whole must write and read back to the same bytes.
template <typename T>
std::vector<uint8_t> Write(T& object) {
    CMemoryStream out;
    if (!out.AllocBuffer(1 << 20)) return {};
    if (!object.Serialize(&out, true)) __builtin_trap();
    return {out.buffer, out.buffer + out.Tell()};
}

template <typename T>
void CheckRoundTrip(T& object) {
    const std::vector<uint8_t> first = Write(object);
    if (first.empty()) return;
    T again(nullptr, nullptr);
    CMemoryStream in;
    if (!Over(in, first.data(), first.size()) || !again.Serialize(&in, false)) __builtin_trap();
    if (Write(again) != first) __builtin_trap();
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
    if (!Over(stream, data + 1, size - 1)) return 0;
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
