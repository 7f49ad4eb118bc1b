#pragma once

#include <cstdint>

#include "engine/core/Rect.h"

class CSurface;
class CSurfaceHost;

// Drawing helpers in logical coordinates: clipped sprite draws, fills and copies that follow the screen
// orientation. The owner of the clipped draws is the caller's context; nothing reads it.

// Moves out's left and top edges in to the clip's and shortens it to the clip's right and bottom edges
// (tested with the moved left and top and the unchanged size); true when anything changed. Sizes may end up 0
// or negative.
bool ClipRect(const Rect& rect, const Rect& clip, Rect& out);

void DrawImageClipped(CSurfaceHost* owner, CSurface* destination, CSurface* source, int32_t x, int32_t y,
                      int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t alphaOffset, const Rect& clip);
void DrawImageTintedClipped(CSurfaceHost* owner, CSurface* destination, CSurface* source, int32_t r,
                            int32_t g, int32_t b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                            int32_t sy, int32_t alphaOffset, const Rect& clip);
void DrawImageWithMaskClipped(CSurfaceHost* owner, CSurface* destination, CSurface* source, int32_t x,
                              int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, const Rect& clip,
                              CSurface* mask, int32_t mx, int32_t my);
// Rgb565 only, buffer positions. The mask picture lies at (mx, my) of the destination; where its alpha is 15
// or less, or where it does not reach, the destination stays.
void DrawImageWithMask(CSurface* destination, CSurface* source, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t sx, int32_t sy, CSurface* mask, int32_t mx, int32_t my);

void CopySurfaceOriented(CSurfaceHost* application, CSurface* source, CSurface* destination, int32_t x,
                         int32_t y, int32_t w, int32_t h);
void CopyAlphaOriented(CSurfaceHost* application, CSurface* source, CSurface* destination, int32_t x,
                       int32_t y, int32_t w, int32_t h);
bool CreateSurfaceBufferOriented(CSurfaceHost* application, CSurface* surface, int32_t w, int32_t h);
// The caller owns the answer; null when it cannot be made.
CSurface* NewSurfaceOriented(CSurfaceHost* application, int32_t w, int32_t h, bool keepAlpha);

// Scales the source rectangle into the destination rectangle; a size of 0 means the source's whole buffer.
void StretchDrawOriented(CSurface* destination, CSurface* source, int32_t x, int32_t y, int32_t w, int32_t h,
                         int32_t sx, int32_t sy, int32_t sw, int32_t sh);
// Opaque at alpha 255, else blended toward the colour with weight alpha (16-bit surfaces).
void FillRectOriented(CSurface* surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g,
                      int32_t b, int32_t a);
// Adds the colour to every pixel, each channel saturating (16-bit surfaces).
void BrightenRectOriented(CSurface* surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t g,
                          int32_t b);

void MapRectByOrientation(const CSurface* surface, int32_t& x, int32_t& y, int32_t& w, int32_t& h);
void MapRectsForOrientation(const CSurface* destination, const CSurface* source, int32_t& x, int32_t& y,
                            int32_t& w, int32_t& h, int32_t& sx, int32_t& sy, int32_t& sw, int32_t& sh);
