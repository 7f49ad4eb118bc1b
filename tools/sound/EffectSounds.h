#pragma once

#include <cstdint>
#include <string>

#include "tools/sound/Synth.h"

// The game's 21 sound effects, synthesised, in the order of the game's effect table.
struct EffectSound {
    const char* fileName;
    Signal (*make)(int32_t rate);
};

constexpr int32_t kEffectCount = 21;
extern const EffectSound kEffectSounds[kEffectCount];
