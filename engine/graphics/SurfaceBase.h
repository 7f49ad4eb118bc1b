/*
 * Lets callers create, fill, edit and draw a pixel surface without naming the concrete class's
 * storage. A surface needs pixels, from Create or one of the attach calls, before a region draw
 * has any effect. In a draw, the object is the source and the argument the destination, typed as
 * CSurface because the draw code reaches straight into its buffer. Sizes come in logical and
 * buffer form, which differ once the surface is rotated.
 */
#pragma once

#include <cstdint>

// CSurface derives from the class below, so its header cannot be included here; pointer parameters
// need only the name.
class CSurface;

// The abstract drawing surface. CSurface is its only implementation; the optional operations keep their
// fixed answers there.
class CSurfaceBase {
public:
    virtual ~CSurfaceBase() = default;

    virtual void SetOrientation(int32_t orientation) = 0;
    virtual int32_t GetOrientation() const = 0;
    virtual bool Create(int32_t w, int32_t h) = 0;
    virtual bool AttachPixels(void* buffer, int32_t w, int32_t h) = 0;
    virtual bool AttachAlpha(uint8_t* buffer, int32_t w, int32_t h) = 0;
    virtual void Clear(int32_t r, int32_t g, int32_t b) = 0;
    virtual bool FreeBuffers() = 0;
    virtual bool FreeAlpha() = 0;
    virtual bool FreePixels() = 0;
    // Logical sizes: a buffer 240 wide and 320 high answers 320 by 240 once the orientation is
    // non-zero. Index the pixels with the buffer sizes instead.
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual int32_t GetBufferWidth() const = 0;
    virtual int32_t GetBufferHeight() const = 0;
    virtual uint8_t* GetPixels() const = 0;
    // Null means no alpha plane: an unkeyed Rgb565 surface then draws as opaque, while additive
    // draws do nothing.
    virtual uint8_t* GetAlpha() const = 0;
    virtual void Draw(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t flags,
                      int32_t alphaOffset) = 0;
    virtual void DrawAlpha(CSurface* destination, int32_t x, int32_t y) = 0;
    virtual void CopyAlphaTo(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void CopyTo(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void SetAlphaMask(uint8_t* mask) = 0;
    virtual void CopySpanTo(CSurface* destination, int32_t sourceIndex, int32_t destinationIndex,
                            int32_t count) = 0;
    virtual void StretchDraw(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                             int32_t sy, int32_t sw, int32_t sh, int32_t flags, int32_t alphaOffset) = 0;
    virtual void DrawMaskColored(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x, int32_t y,
                                 int32_t w, int32_t h, int32_t flags, int32_t alphaOffset) = 0;
    virtual void ReservedOpA() = 0;
    virtual void SetBitsPerPixel(int32_t bits) = 0;
    virtual int32_t GetBitsPerPixel() const = 0;
    virtual void DrawVLine(int32_t x, int32_t y1, int32_t y2, int32_t r, int32_t g, int32_t b, int32_t a) = 0;
    virtual void DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t r, int32_t g, int32_t b, int32_t a) = 0;
    virtual void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) = 0;
    virtual void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g, int32_t b) = 0;
    virtual void DrawMaskColoredFast(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x,
                                     int32_t y, int32_t w, int32_t h, int32_t flags, int32_t alphaOffset) = 0;
    // A zero w or h takes the full source size and the clip trims it: on an unrotated source 64
    // wide, sx 10 leaves at most 54 columns. The offset shifts each pixel's alpha, so alpha 200
    // with offset -50 blends at weight 150 of 256.
    virtual void DrawRegion(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                            int32_t sy, int32_t alphaOffset) = 0;
    // Needs an alpha plane. Nearly opaque pixels replace the destination instead of adding to it;
    // without an offset that starts at alpha 240.
    virtual void DrawRegionAdditive(CSurface* destination, int32_t x, int32_t y, int32_t w, int32_t h,
                                    int32_t sx, int32_t sy, int32_t alphaOffset) = 0;
    // A tint of 255, 255, 255 is passed on to DrawRegion, so it also works for keyed or alpha-less
    // sources; any other tint draws nothing for those.
    virtual void DrawRegionTinted(CSurface* destination, int32_t r, int32_t g, int32_t b, int32_t x,
                                  int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                                  int32_t alphaOffset) = 0;
    virtual void WritePixels(int32_t x, int32_t y, const uint16_t* buffer, int32_t n) = 0;
    virtual void WriteAlpha(int32_t x, int32_t y, const uint8_t* buffer, int32_t n) = 0;
    virtual void MakeColorKey() = 0;
    virtual void AdjustHsv(int32_t dh, int32_t ds, int32_t dl) = 0;
    virtual void AdjustBrightness(int32_t amount) = 0;

    // Operations no surface of this engine gives a meaning; their answers are fixed.
    virtual void OptionalOp1() {}
    virtual void OptionalOp2() {}
    // The fixed answers differ: this one and OptionalOp10 report true, the other bool operations
    // false.
    virtual bool OptionalOp3() { return true; }
    virtual void OptionalOp4() {}
    virtual bool OptionalOp5() { return false; }
    virtual bool OptionalOp6() { return false; }
    virtual bool OptionalOp7() { return false; }
    virtual bool OptionalOp8() { return false; }
    virtual void OptionalOp9() {}
    virtual bool OptionalOp10() { return true; }
    virtual void OptionalOp11() {}
    virtual bool OptionalOp12() { return false; }
    virtual void OptionalOp13() {}
};
