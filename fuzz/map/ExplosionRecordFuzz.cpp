#include <cstdint>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/ImageResource.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/map/Explosion.h"

// Loads a saved explosion (and a plain object record after it) from the input, then ticks the explosion to
// its end over a sprite set of three frames: a loaded record must never overflow or run forever.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    CImageResource frames;
    frames.frameCount = 3;
    CExplosion explosion(nullptr);
    if (explosion.Serialize(&stream, false)) {
        explosion.explosionSprites = &frames;
        int ticks = 0;
        while (!explosion.finished && ++ticks < 1000)
            explosion.Update();
        if (!explosion.finished) __builtin_trap();
        (void)explosion.CentreX();
        (void)explosion.CentreY();
        explosion.explosionSprites = nullptr;
    }
    CWorldObject object(nullptr);
    (void)object.Serialize(&stream, false);
    (void)object.DistanceSq(explosion);
    return 0;
}
