/*
 * The input becomes the options file as it is, with no check computed for it, so the loader meets
 * whatever length and content the fuzzer made. Loading may refuse it, which ends the run; from
 * then on any failure traps. The second object loads the file that Save left in place of the
 * input.
 */
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/GlobalOptions.h"
#include "fuzz/core/FuzzFile.h"
#include "fuzz/core/FuzzSaveFolder.h"

// Loads the input as the options file; what loads must have its fields in range and save and load again
// unchanged.
namespace {

bool InRange(const CGlobalOptions& o) {
    bool keys = true;
    for (int k = 0; k < CGlobalOptions::kKeyCount; ++k) {
        // Only keys 1 to 5 must have a code; the others may be 0 or anything up to 255.
        keys = keys && o.keyCodes[k] >= 0 && o.keyCodes[k] <= 255 && (k < 1 || k > 5 || o.keyCodes[k] != 0) &&
               o.keyRemappable[k] <= 1;
    }
    return keys && o.soundVolume >= 0 && o.soundVolume <= 100 && o.musicVolume >= 0 && o.musicVolume <= 100 &&
           (o.orientation == 0 || o.orientation == -2 || o.orientation == 1 || o.orientation == 2);
}

bool SameFields(const CGlobalOptions& a, const CGlobalOptions& b) {
    return a.version == b.version && a.soundOn == b.soundOn && a.soundVolume == b.soundVolume &&
           a.musicOn == b.musicOn && a.musicVolume == b.musicVolume && a.muteAll == b.muteAll &&
           std::memcmp(a.keyCodes, b.keyCodes, sizeof a.keyCodes) == 0 &&
           std::memcmp(a.keyRemappable, b.keyRemappable, sizeof a.keyRemappable) == 0 &&
           a.orientation == b.orientation;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CFuzzFile input("global.opt");
    static CFuzzSaveFolder app(input.folder);
    if (!input.Write(data, size)) return 0;
    CGlobalOptions options;
    options.Reset();
    if (!options.Load(&app)) return 0;
    if (!InRange(options) || !options.Save(&app)) __builtin_trap();
    // Not Reset like the first object, so the compared fields must come from the constructor and
    // the load alone.
    CGlobalOptions reloaded;
    if (!reloaded.Load(&app) || !SameFields(options, reloaded)) __builtin_trap();
    return 0;
}
