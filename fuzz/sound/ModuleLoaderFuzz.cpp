#include <cstdint>

#include "engine/core/ModulePlayer.h"
#include "engine/core/SoundMixer.h"

// Loads the input as a music module from memory and plays a little of its first orders through the mixer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    CModulePlayer player;
    if (!player.Init() || !player.LoadFromMemory(data, static_cast<int32_t>(size))) return 0;
    CSoundMixer mixer;
    int16_t out[1024];
    for (int32_t order = 0; order < player.OrderCount() && order < 3; ++order) {
        if (!mixer.PlayModule(&player, order, false)) continue;
        for (int i = 0; i < 8; ++i)
            mixer.Mix(out, 1024);
    }
    mixer.DetachModule();
    return 0;
}
