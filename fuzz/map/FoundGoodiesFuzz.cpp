#include <cstdint>

#include "engine/core/MemoryStream.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/map/GameMap.h"
#include "game/map/Goodies.h"

// Reads a found-goodie record from the input: every entry kept must be a goodie number, and a record that
// reads whole must write back as the count and the bytes it kept.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    CGameMap map(nullptr, nullptr);
    const bool read = map.SerializeFoundGoodies(&stream, true);
    for (int32_t i = 0; i < map.GetFoundGoodieCount(); ++i) {
        if (map.GetFoundGoodie(i) >= kGoodieCount) __builtin_trap();
    }
    if (!read) return 0;
    CMemoryStream copy;
    if (!copy.AllocBuffer(2 + map.GetFoundGoodieCount())) return 0;
    if (!map.SerializeFoundGoodies(&copy, false) || copy.Tell() != 2 + map.GetFoundGoodieCount())
        __builtin_trap();
    return 0;
}
