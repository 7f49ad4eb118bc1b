#pragma once

#include "tools/sound/S3mWriter.h"

// The game's own music: eight short looping tracks of frontier tunes (melody, chords, bass, a little
// percussion) in one module. Track t starts at order t; its second half lies at order 8 + t, and each half
// jumps to the other, so playing from order t loops that track alone.
class CTitleTune {
public:
    static constexpr int32_t kTracks = 8;

    void Compose(CS3mWriter& writer);
};
