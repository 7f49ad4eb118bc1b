#pragma once

#include <cstdint>

// The handheld's virtual-key codes, as key events carry them, the options record stores them and the key
// names show them. Digits and letters are their characters ('0'..'9', 'A'..'Z').
enum HandheldKey : int32_t {
    // Backspace; 8 is also the character it types.
    kKeyCodeBackspace = 8,
    kKeyCodeAction = 13,
    // The back key; 27 is also the escape character.
    kKeyCodeBack = 27,
    // The direction pad runs left, up, right, down.
    kKeyCodeLeft = 37,
    kKeyCodeUp = 38,
    kKeyCodeRight = 39,
    kKeyCodeDown = 40,
    kKeyCodeHome = 91,
    kKeyCodeSoftLeft = 112,
    kKeyCodeSoftRight = 113,
    kKeyCodeTalk = 114,
    kKeyCodeEnd = 115,
    kKeyCodeVolumeUp = 117,
    kKeyCodeVolumeDown = 118,
    kKeyCodeStar = 119,
    kKeyCodeHash = 120,
    kKeyCodeRecord = 121,
    kKeyCodePower = 129,
    kKeyCodeForward = 176,
    kKeyCodeRewind = 177,
    kKeyCodePlay = 179,
    kKeyCodeCamera = 233,
};
