#pragma once

#include <cstdint>

// The game's keys, as the options' key table numbers them and every key handler receives them: the
// application translates each handheld key code into one of these before a screen sees it.
enum GameKey : int32_t {
    kGameKeyLeft = 1,
    kGameKeyRight = 2,
    kGameKeyUp = 3,
    kGameKeyDown = 4,
    kGameKeyAction = 5,
    // The first key a player may remap; the back key reaches play as this key too.
    kGameKeyActivityMenu = 6,
    kGameKeySelectAction = 7,
    kGameKeyControlPanel = 8,
    kGameKeyCancelSelection = 9,
};
