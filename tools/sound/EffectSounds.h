#pragma once

#include <cstdint>
#include <string>

#include "game/common/SoundEffectList.h"
#include "tools/sound/Synth.h"

// How each of the game's sound effects is synthesised, in the order of the game's effect table; the file
// names are the table's (kSoundEffectFiles).
struct EffectSound {
    SoundEffectIndex effect;
    Signal (*make)(int32_t rate);
};

extern const EffectSound kEffectSounds[kSfxCount];
