#pragma once

#include <cstdint>

// A key of the desktop keyboard: digits, lower-case letters and the space bar by their character, the
// other keys the game uses by name.
enum class DesktopKey : int32_t {
    None = 0,
    Space = ' ',
    Left = 256,
    Right,
    Up,
    Down,
    Enter,
    F1,
    F2,
    Backspace,
    Escape,
};

// The key of a digit or a letter (either case); None for any other character.
DesktopKey DesktopKeyOfChar(char c);
