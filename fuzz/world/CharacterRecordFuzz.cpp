#include <cstdint>

#include "engine/core/MemoryStream.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/world/Character.h"

namespace {

constexpr int32_t kRecordCapacity = 1 << 16;

}  // namespace

// Reads a character's part of a saved game outside a level (a saved path needs the map and is refused; its
// own target reads paths). Whatever the bytes, reading must not overrun, a record read whole writes and
// reads back to the same bytes, and ticking and hit-testing the loaded character stay defined.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    CCharacter character(nullptr);
    if (!character.Serialize(&stream, false)) return 0;
    CCharacter again(nullptr);
    fuzz::CheckReadsBack(fuzz::Write(character, kRecordCapacity), again, kRecordCapacity);
    for (int32_t tick = 0; tick < 400; ++tick)
        character.Update();
    character.HitTest(0, 0);
    return 0;
}
