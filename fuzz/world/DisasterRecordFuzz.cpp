#include <cstdint>

#include "engine/core/MemoryStream.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/common/LevelInfo.h"
#include "game/world/DisasterManager.h"

namespace {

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
    if (!fuzz::Over(stream, data, size)) return 0;
    LevelInfo level;
    FillLevel(level);
    CDisasterManager manager(nullptr);
    manager.StartLevel(0, &level);
    if (!manager.Serialize(&stream, false)) return 0;
    for (const CDisaster* disaster : manager.active) {
        if (disaster == nullptr || disaster->definition == nullptr) __builtin_trap();
    }
    CDisasterManager again(nullptr);
    again.StartLevel(0, &level);
    fuzz::CheckReadsBack(fuzz::Write(manager), again);
    if (again.CountActive(kDisasterTornado) + again.CountActive(kDisasterFire) > 0 !=
        again.IsTornadoOrFireActive())
        __builtin_trap();
    return 0;
}
