#include <cstdint>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/core/Serializer.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/common/CharacterTypeTable.h"
#include "game/world/CharacterAI.h"
#include "tests/game/world/AiFixture.h"

namespace {

bool Transfer(CCharacterAI& ai, CMemoryStream& stream, bool writing) {
    Serializer serializer{&stream, true, writing};
    return ai.Serialize(serializer);
}

std::vector<uint8_t> Write(CCharacterAI& ai) {
    CMemoryStream out;
    if (!out.AllocBuffer(4096) || !Transfer(ai, out, true)) __builtin_trap();
    return {out.buffer, out.buffer + out.Tell()};
}

}  // namespace

// The first byte picks the character's type, the rest is read as its AI controller's saved state in a small
// level with a few buildings and people to refer to. Whatever the bytes, reading must not overrun or index
// past a table; a record read whole writes and reads back to the same bytes; and the character then runs
// its controller for a while, as a resumed game would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 2048) return 0;
    AiWorld world(12, 12);
    if (!world.Ready()) __builtin_trap();
    world.AddBuilding("farm", 2, 2);
    world.AddBuilding("house", 14, 2, 2);
    world.Spawn("bandit", 4, 16, 2);
    world.Spawn("civilian_female", 8, 16);
    static const char* const kTypeKeys[] = {"bandit",          "banditmale_f", "gunslinger", "civilian_male",
                                            "civilian_female", "settler_male", "sheriff",    "deputy",
                                            "covered_wagon",   "drunk",        "chicken",    "rabbit_evil"};
    CCharacter* character = world.Spawn(kTypeKeys[data[0] % 12], 16, 16);
    if (character == nullptr || character->ai == nullptr) __builtin_trap();
    CMemoryStream stream;
    if (!fuzz::Over(stream, data + 1, size - 1)) return 0;
    if (!Transfer(*character->ai, stream, false)) return 0;
    const std::vector<uint8_t> first = Write(*character->ai);
    CCharacterAI again(character);
    world.Behaviours().AssignBehaviours(character->type, &again);
    CMemoryStream in;
    if (!fuzz::Over(in, first.data(), first.size()) || !Transfer(again, in, false)) __builtin_trap();
    if (Write(again) != first) __builtin_trap();
    world.Tick(300);
    return 0;
}
