#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Crc16.h"
#include "fuzz/core/FuzzFile.h"
#include "fuzz/core/FuzzSaveFolder.h"
#include "game/app/GameOptions.h"

// Loads the input as the game's "global.opt"; what loads must save as a sealed 216-byte file that loads again
// with every field unchanged.
namespace {

bool SameFields(const CGameOptions& a, const CGameOptions& b) {
    return a.version == b.version && a.soundOn == b.soundOn && a.soundVolume == b.soundVolume &&
           a.musicOn == b.musicOn && a.musicVolume == b.musicVolume && a.muteAll == b.muteAll &&
           std::memcmp(a.keyCodes, b.keyCodes, sizeof a.keyCodes) == 0 &&
           std::memcmp(a.keyRemappable, b.keyRemappable, sizeof a.keyRemappable) == 0 &&
           a.orientation == b.orientation && a.reservedShortA == b.reservedShortA &&
           a.reservedShortB == b.reservedShortB && a.reservedWord == b.reservedWord &&
           a.scrollMomentum == b.scrollMomentum && a.instantJump == b.instantJump &&
           a.tipIndex == b.tipIndex && a.funFactIndex == b.funFactIndex &&
           a.secondKeyCode8 == b.secondKeyCode8 && a.secondKeyCode9 == b.secondKeyCode9 &&
           a.reservedTail == b.reservedTail;
}

bool IsSealedFile(const std::string& path) {
    uint8_t bytes[217];
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const size_t size = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    uint16_t stored = 0;
    std::memcpy(&stored, bytes + CGameOptions::kCheckedBytes, sizeof stored);
    return size == 216 && stored == Crc16(bytes, CGameOptions::kCheckedBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CFuzzFile input("global.opt");
    static CFuzzSaveFolder app(input.folder);
    if (!input.Write(data, size)) return 0;
    CGameOptions options;
    options.Reset();
    if (!options.Load(&app)) return 0;
    if (!options.Save(&app) || !IsSealedFile(input.path)) __builtin_trap();
    CGameOptions reloaded;
    reloaded.Reset();
    if (!reloaded.Load(&app) || !SameFields(options, reloaded)) __builtin_trap();
    return 0;
}
