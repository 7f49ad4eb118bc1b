#pragma once

#include <cstdint>

// The handheld's virtual-key codes, as key events carry them, the options record stores them and the key
// names show them. Digits and letters are their characters ('0'..'9', 'A'..'Z').
enum HandheldKey : int32_t {
    // Backspace; 8 is also the character it types.
    kKeyBackspace = 8,
    kKeyAction = 13,
    // The back key; 27 is also the escape character.
    kKeyBack = 27,
    // The direction pad runs left, up, right, down.
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeyHome = 91,
    kKeySoftLeft = 112,
    kKeySoftRight = 113,
    kKeyTalk = 114,
    kKeyEnd = 115,
    kKeyVolumeUp = 117,
    kKeyVolumeDown = 118,
    kKeyStar = 119,
    kKeyHash = 120,
    kKeyRecord = 121,
    kKeyPower = 129,
    kKeyForward = 176,
    kKeyRewind = 177,
    kKeyPlay = 179,
    kKeyCamera = 233,
};
