#pragma once

#include <cstdint>

// Where the decoders pull a file's bytes from: answers the count read, 0 at the end of the data.
struct ImageByteSource {
    int32_t (*read)(void* context, uint8_t* buffer, int32_t count) = nullptr;
    void* context = nullptr;
};

// Pictures are outside data; a header may claim any size, so the decoders refuse what no screen needs.
constexpr int32_t kMaxImageSide = 8192;
constexpr int32_t kMaxImagePixels = 16 * 1024 * 1024;

// Receives a picture row by row while a decoder runs, so no full-size intermediate image exists.
class CImageRowSink {
public:
    virtual ~CImageRowSink() = default;
    // Called once the size is known, before the first row; false stops decoding as a failure.
    virtual bool Begin(int32_t width, int32_t height, int32_t components) = 0;
    // samples holds width x components bytes.
    virtual void Row(int32_t y, const uint8_t* samples) = 0;
};
