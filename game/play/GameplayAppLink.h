#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CApplication;

// What the gameplay screen asks of the game's application beyond CGameServices: the player's options that
// steer input, and the saved-game slots the pause menu writes into. The application implements it.
class CGameplayAppLink {
public:
    virtual bool IsScrollMomentumOn() const = 0;
    virtual bool IsInstantJumpOn() const = 0;
    // The second key code the options bind to a game key (the HUD focus and cancel keys have two); 0 for
    // none.
    virtual int32_t SecondKeyCode(int32_t gameKey) const = 0;
    // Slots 1..8 of the player.
    virtual bool HoldsSavedGame(int32_t slot) = 0;
    virtual CHeapString DescribeSlot(int32_t slot) = 0;
    // The slot's header and the running level's record; false when either could not be written.
    virtual bool SaveLevelToSlot(int32_t slot) = 0;
    // The mute boxes and volume sliders of the open page follow the options.
    virtual void ShowSoundOptions() = 0;

protected:
    ~CGameplayAppLink() = default;
};

// Null for an application that is not the game's (as in tests of the screen alone).
CGameplayAppLink* FindGameplayAppLink(CApplication* app);
