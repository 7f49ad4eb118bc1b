/*
 * Stops the old track before the new number is checked, so currentTrack stays -1 when that number
 * is out of range.
 */
#include "game/app/MusicTrack.h"

#include "engine/core/SoundInterface.h"

void PlayMusicTrack(CSoundInterface* soundManager, bool musicLoaded, int32_t& currentTrack, int32_t track) {
    if (!musicLoaded || track == currentTrack || soundManager == nullptr) return;
    soundManager->StopMusic();
    currentTrack = -1;
    if (track < 0 || track >= kMusicTrackCount) return;
    soundManager->PlayMusic(track, 1);
    currentTrack = track;
}
