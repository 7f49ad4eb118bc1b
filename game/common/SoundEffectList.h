#pragma once

#include <cstdint>

// The game's effects by number, in the order of the data set's list of sounds (data/sounds.txt), from which
// the build writes SoundEffects.inc: one DV_SOUND_EFFECT(constant, name, file) a line.
enum SoundEffectIndex : int32_t {
#define DV_SOUND_EFFECT(constant, name, file) constant,
#include "game/common/SoundEffects.inc"
#undef DV_SOUND_EFFECT
    kSfxCount
};

struct SoundEffectFile {
    // The name the sound table gives the effect.
    const char* name;
    // The file in the sound folder.
    const char* fileName;
};

inline constexpr SoundEffectFile kSoundEffectFiles[kSfxCount] = {
#define DV_SOUND_EFFECT(constant, name, file) {name, file},
#include "game/common/SoundEffects.inc"
#undef DV_SOUND_EFFECT
};
