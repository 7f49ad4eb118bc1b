#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "game/world/Character.h"

namespace {

bool Over(CMemoryStream& stream, const uint8_t* data, size_t size) {
    void* block = MemAlloc(static_cast<int32_t>(size > 0 ? size : 1));
    if (block == nullptr) return false;
    std::memcpy(block, data, size);
    if (stream.AdoptBuffer(block, static_cast<int32_t>(size))) return true;
    MemFree(block);
    return false;
}

std::vector<uint8_t> Write(CCharacter& character) {
    CMemoryStream out;
    if (!out.AllocBuffer(1 << 16)) return {};
    if (!character.Serialize(&out, true)) __builtin_trap();
    return {out.buffer, out.buffer + out.Tell()};
}

}  // namespace

// Reads a character's part of a saved game outside a level (a saved path needs the map and is refused; its
// own target reads paths). Whatever the bytes, reading must not overrun, a record read whole writes and
// reads back to the same bytes, and ticking and hit-testing the loaded character stay defined.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    CMemoryStream stream;
    if (!Over(stream, data, size)) return 0;
    CCharacter character(nullptr);
    if (!character.Serialize(&stream, false)) return 0;
    const std::vector<uint8_t> first = Write(character);
    CCharacter again(nullptr);
    CMemoryStream in;
    if (!Over(in, first.data(), first.size()) || !again.Serialize(&in, false)) __builtin_trap();
    if (Write(again) != first) __builtin_trap();
    for (int32_t tick = 0; tick < 400; ++tick)
        character.Update();
    character.HitTest(0, 0);
    return 0;
}
