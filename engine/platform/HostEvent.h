#pragma once

#include <cstdint>

// What the host hands the platform layer, already in the handheld's terms.
enum class HostEventType : int32_t {
    None,
    KeyDown,     // code: the handheld's virtual-key code
    KeyUp,       // code: the handheld's virtual-key code
    Char,        // code: the character
    StylusDown,  // x, y in logical-screen pixels
    StylusMove,
    StylusUp,
    FocusGained,  // code: 1 when the action key was already down as the window came to the front
    FocusLost,
    Suspend,  // the device is going to sleep
    Resume,   // the device is on again
    Slept,    // the sleep detector saw a wait that took far too long
    Paint,    // the window must show the last frame again
    Quit,     // the window was closed
};

struct HostEvent {
    HostEventType type = HostEventType::None;
    int32_t code = 0;
    int32_t x = 0;
    int32_t y = 0;
};
