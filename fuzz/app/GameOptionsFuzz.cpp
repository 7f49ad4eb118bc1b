/*
 * Each run writes a copy of the input into the folder that `app` gives as the save folder, and
 * loads it into freshly reset options. A refused load ends the run quietly. After an accepted one,
 * a value out of range, a failed save, a badly sealed file or a changed field traps, which the
 * fuzzer sees as a crash. The input file and the folder are static, so all runs of a process share
 * them and each run overwrites what the one before left.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Crc16.h"
#include "fuzz/core/FuzzFile.h"
#include "fuzz/core/FuzzSaveFolder.h"
#include "game/app/GameOptions.h"

// Loads the input as the game's "global.opt"; what loads must have every field in its range and save as a
// sealed 216-byte file that loads again with every field unchanged. An input of the file's length is sealed
// with its check first, so the fields themselves are fuzzed; other lengths test the refusal.
namespace {

constexpr size_t kFileSize = 216;

bool InRange(const CGameOptions& o) {
    bool keys = true;
    for (int k = 0; k < CGlobalOptions::kKeyCount; ++k) {
        const bool gameKey = k >= 1 && k <= CGameOptions::kLastGameKey;
        // Keys outside 1..kLastGameKey must be 0, while keys 1 to 5 must not be: code 7 fails at
        // key 0, and code 0 fails at key 5 but passes at key 6.
        keys = keys && o.keyCodes[k] >= 0 && o.keyCodes[k] <= 255 && (gameKey || o.keyCodes[k] == 0) &&
               (k < 1 || k > 5 || o.keyCodes[k] != 0) && o.keyRemappable[k] <= 1;
    }
    return keys && o.soundVolume >= 0 && o.soundVolume <= 100 && o.musicVolume >= 0 && o.musicVolume <= 100 &&
           (o.orientation == 0 || o.orientation == -2 || o.orientation == 1 || o.orientation == 2) &&
           o.scrollMomentum <= 1 && o.instantJump <= 1 && o.tipIndex <= 72 && o.funFactIndex <= 23 &&
           o.secondKeyCode8 >= 0 && o.secondKeyCode8 <= 255 && o.secondKeyCode9 >= 0 &&
           o.secondKeyCode9 <= 255;
}

// Goes field by field, so a field added to the options must be added here too, or its loss in
// saving goes unnoticed.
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
    // One byte more than a good file has: a longer file then reads as 217 bytes and fails the size
    // test instead of passing as 216.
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
    std::vector<uint8_t> bytes(data, data + size);
    if (size == kFileSize) {
        // The check covers the first kCheckedBytes bytes and is stored right behind them in the
        // machine's byte order, just as IsSealedFile reads it back.
        const uint16_t check = Crc16(bytes.data(), CGameOptions::kCheckedBytes);
        std::memcpy(bytes.data() + CGameOptions::kCheckedBytes, &check, sizeof check);
    }
    if (!input.Write(bytes.data(), size)) return 0;
    CGameOptions options;
    options.Reset();
    if (!options.Load(&app)) return 0;
    if (!InRange(options)) __builtin_trap();
    // The file is looked at after Save and before the second load, so a wrong length or check is
    // caught even if Load would accept it.
    if (!options.Save(&app) || !IsSealedFile(input.path)) __builtin_trap();
    CGameOptions reloaded;
    reloaded.Reset();
    if (!reloaded.Load(&app) || !SameFields(options, reloaded)) __builtin_trap();
    return 0;
}
