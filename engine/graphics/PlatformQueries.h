#pragma once

#include <cstdint>

// The game always takes its key-and-cursor path: there is no touch screen to design for.
inline bool IsTouchPlatform() {
    return false;
}
// The device family the device recognition expects of this build.
inline int32_t GetPlatformVariant() {
    return 2;
}
