#pragma once

#include <cstdint>

// A finished RGB565 frame as the back buffer holds it; pitch is in bytes.
struct HostFrame {
    const uint16_t* pixels = nullptr;
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
};
