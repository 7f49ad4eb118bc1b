#pragma once

#include <cstdint>

class CSoundInterface;

// The music module holds tracks 0..7; track 2 is the menu music.
constexpr int32_t kMusicTrackCount = 8;
constexpr int32_t kMenuMusicTrack = 2;

// Switches the looping music to a track of the module. Nothing happens before the module is loaded, without a
// sound manager, or when the track already plays; any other value than 0..7 only stops the music.
// currentTrack is -1 while nothing plays.
void PlayMusicTrack(CSoundInterface* soundManager, bool musicLoaded, int32_t& currentTrack, int32_t track);
