#pragma once

#include <cstdint>

class CImageHost;
class CSurface;

// Picture loading. Every loader reads its file whole through a memory stream (so from the packs or from
// plain files) and decodes it row by row straight into the surface's buffers, laid out for the surface's
// orientation. Given a surface, a loader fills it; given null, it makes one and deletes it again on failure.
// Every failure answers null and shows nothing.

// "name", "name.jpg" and "name.png" all mean: name.jpg with name_a.jpg as its alpha when present, else
// name.png.
CSurface* LoadPicture(CImageHost* app, const char* name, CSurface* surface);
// name.jpg as an alpha plane, else the alpha channel of name.png.
CSurface* LoadAlphaPicture(CImageHost* app, const char* name, CSurface* surface);

// One file each, named in full.
CSurface* LoadJpegColor(CImageHost* app, const char* file, CSurface* surface);
// The first component of each pixel becomes its alpha: red for colour files, the grey for greyscale ones.
CSurface* LoadJpegAlpha(CImageHost* app, const char* file, CSurface* surface);
// Adds an alpha plane only when some pixel is not opaque.
CSurface* LoadPng(CImageHost* app, const char* file, CSurface* surface);
CSurface* LoadPngAlpha(CImageHost* app, const char* file, CSurface* surface);

// Decodes into the existing pixels: image row y lands on surface row y + dy, image column x on column x + dx;
// whatever falls outside the surface is dropped. The surface, or null.
CSurface* LoadJpegIntoSurface(CImageHost* app, const char* file, CSurface* surface, int32_t dx, int32_t dy);
