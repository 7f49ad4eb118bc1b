#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "game/common/LevelInfo.h"
#include "game/world/DisasterManager.h"

namespace {

bool Over(CMemoryStream& stream, const uint8_t* data, size_t size) {
    void* block = MemAlloc(static_cast<int32_t>(size > 0 ? size : 1));
    if (block == nullptr) return false;
    std::memcpy(block, data, size);
    if (stream.AdoptBuffer(block, static_cast<int32_t>(size))) return true;
    MemFree(block);
    return false;
}

std::vector<uint8_t> Write(CDisasterManager& manager) {
    CMemoryStream out;
    if (!out.AllocBuffer(1 << 20)) return {};
    if (!manager.Serialize(&out, true)) __builtin_trap();
    return {out.buffer, out.buffer + out.Tell()};
}

// A level with one definition of every kind, in kind order, as the seeds were saved with.
void FillLevel(LevelInfo& level) {
    level.maxDisasters = 6;
    level.rollInterval = 33;
    for (int32_t kind = 0; kind < kDisasterKindCount; ++kind)
        level.AddDisaster(kind);
}

}  // namespace

// The disasters' part of a saved game. Whatever the bytes, reading must not overrun, every running disaster
// has a definition of the level, and a record read whole writes and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    CMemoryStream stream;
    if (!Over(stream, data, size)) return 0;
    LevelInfo level;
    FillLevel(level);
    CDisasterManager manager(nullptr);
    manager.StartLevel(0, &level);
    if (!manager.Serialize(&stream, false)) return 0;
    for (const CDisaster* disaster : manager.active) {
        if (disaster == nullptr || disaster->definition == nullptr) __builtin_trap();
    }
    const std::vector<uint8_t> first = Write(manager);
    CDisasterManager again(nullptr);
    again.StartLevel(0, &level);
    CMemoryStream in;
    if (!Over(in, first.data(), first.size()) || !again.Serialize(&in, false)) __builtin_trap();
    if (Write(again) != first) __builtin_trap();
    if (again.CountActive(kDisasterTornado) + again.CountActive(kDisasterFire) > 0 !=
        again.IsTornadoOrFireActive())
        __builtin_trap();
    return 0;
}
