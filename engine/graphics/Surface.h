#pragma once

#include <cstdint>

#include "engine/graphics/PixelFormat.h"
#include "engine/graphics/SurfaceBase.h"

class CSurfaceHost;

// The software drawing surface: a pixel buffer in one of five formats, an optional 8-bit alpha plane
// (255 opaque), an orientation under which the buffer is stored rotated, and an optional colour key.
// Coordinates of the drawing operations are buffer coordinates unless an operation says it maps them.
// Every draw clips against both the source and the destination buffer.
class CSurface final : public CSurfaceBase {
public:
    using StretchRoutine = void (*)(const CSurface& source, CSurface& destination, int32_t x, int32_t y,
                                    int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                                    int32_t flags, int32_t alphaOffset);
    using AlphaRoutine = void (*)(const CSurface& source, CSurface& destination, int32_t x, int32_t y,
                                  int32_t w, int32_t h, int32_t flags, int32_t alphaOffset);
    using MaskRoutine = void (*)(const CSurface& source, CSurface& destination, int32_t r, int32_t g,
                                 int32_t b, int32_t x, int32_t y, int32_t flags, int32_t alphaOffset);
    using ClearRoutine = void (*)(CSurface& surface, int32_t r, int32_t g, int32_t b);

    // A null host stands for the engine's defaults (see CSurfaceHost).
    explicit CSurface(CSurfaceHost* host);
    ~CSurface() override;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    void SetOrientation(int32_t newOrientation) override;
    int32_t GetOrientation() const override { return orientation; }
    bool Create(int32_t w, int32_t h) override;
    // Both take ownership of a buffer from MemAlloc; the sizes are logical (swapped on a rotated surface).
    bool AttachPixels(void* buffer, int32_t w, int32_t h) override;
    bool AttachAlpha(uint8_t* buffer, int32_t w, int32_t h) override;
    // Draws straight into memory that someone else owns (a display buffer); the sizes are buffer sizes.
    bool AttachPixelsBorrowed(void* buffer, int32_t w, int32_t h);
    void Clear(int32_t r, int32_t g, int32_t b) override;
    bool FreeBuffers() override;
    bool FreeAlpha() override;
    bool FreePixels() override;

    int32_t GetWidth() const override { return orientation != 0 ? bufferHeight : bufferWidth; }
    int32_t GetHeight() const override { return orientation != 0 ? bufferWidth : bufferHeight; }
    int32_t GetBufferWidth() const override { return bufferWidth; }
    int32_t GetBufferHeight() const override { return bufferHeight; }
    uint8_t* GetPixels() const override { return pixels; }
    uint8_t* GetAlpha() const override { return alpha; }
    uint16_t* GetPixels16() const { return reinterpret_cast<uint16_t*>(pixels); }
    int32_t GetBytesPerPixel() const { return bytesPerPixel; }
    int32_t GetPixelFormat() const { return pixelFormat; }
    bool IsColourKeyed() const { return colourKeyed; }
    uint16_t GetKeyColour() const { return keyColour; }
    int32_t PixelCount() const { return bufferWidth * bufferHeight; }

    // Draws of this surface onto a destination; positions are logical and mapped for a rotated source.
    void Draw(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t flags,
              int32_t alphaOffset) override;
    void DrawRegion(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                    int32_t alphaOffset) override;
    void DrawRegionAdditive(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                            int32_t sy, int32_t alphaOffset) override;
    void DrawRegionTinted(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x, int32_t y,
                          int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t alphaOffset) override;
    void DrawAlpha(CSurface* destination, int32_t x, int32_t y) override;
    void DrawFlipped(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t flags);
    void DrawMaskColored(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x, int32_t y,
                         int32_t w, int32_t h, int32_t flags, int32_t alphaOffset) override;
    void DrawMaskColoredFast(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x, int32_t y,
                             int32_t w, int32_t h, int32_t flags, int32_t alphaOffset) override;
    void StretchDraw(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                     int32_t sy, int32_t sw, int32_t sh, int32_t flags, int32_t alphaOffset) override;

    // Plain transfers in buffer coordinates.
    void CopyTo(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h) override;
    void CopyAlphaTo(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h) override;
    void CopySpanTo(CSurface* destination, int32_t sourceIndex, int32_t destinationIndex,
                    int32_t count) override;
    void SetAlphaMask(uint8_t* mask) override;
    void WritePixels(int32_t x, int32_t y, const uint16_t* buffer, int32_t n) override;
    void WriteAlpha(int32_t x, int32_t y, const uint8_t* buffer, int32_t n) override;

    void ReservedOpA() override {}
    void ReservedOpB() {}
    void SetBitsPerPixel(int32_t bits) override;
    int32_t GetBitsPerPixel() const override { return bitsPerPixel; }

    // Lines in buffer coordinates; rectangles in logical ones.
    void DrawVLine(int32_t x, int32_t y1, int32_t y2, int32_t r, int32_t g, int32_t b, int32_t a) override;
    void DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t r, int32_t g, int32_t b, int32_t a) override;
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) override;
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) override;

    void MakeColorKey() override;
    void AdjustHsv(int32_t dh, int32_t ds, int32_t dl) override;
    void AdjustBrightness(int32_t amount) override;

    // Orientation mappings from logical into buffer coordinates.
    void MapPointToBuffer(int32_t& x, int32_t& y) const;
    // The corner rule: both corners mapped as points, then ordered into [x1, x2) x [y1, y2).
    void MapCornersToBuffer(int32_t x, int32_t y, int32_t w, int32_t h, int32_t& x1, int32_t& y1, int32_t& x2,
                            int32_t& y2) const;
    void MapRectToBuffer(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
    // Where this surface lands on the destination; this surface's orientation decides.
    void MapDrawPosition(const CSurface& destination, int32_t& x, int32_t& y) const;
    int32_t SwapMirrorFlags(int32_t flags) const;

private:
    void FillBufferRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r, int32_t g, int32_t b);

    StretchRoutine stretchRoutine = nullptr;
    AlphaRoutine alphaRoutine = nullptr;
    MaskRoutine maskRoutine = nullptr;
    MaskRoutine fastMaskRoutine = nullptr;
    ClearRoutine clearRoutine = nullptr;
    int32_t bufferWidth = 0;
    int32_t bufferHeight = 0;
    uint8_t* pixels = nullptr;
    uint8_t* alpha = nullptr;
    int32_t bitsPerPixel = 16;
    int32_t bytesPerPixel = 2;
    int32_t pixelFormat = Rgb565;
    int32_t orientation = 0;
    CSurfaceHost* application = nullptr;
    bool alphaBorrowed = false;
    bool pixelsBorrowed = false;
    bool colourKeyed = false;
    uint16_t keyColour = 0;
};
