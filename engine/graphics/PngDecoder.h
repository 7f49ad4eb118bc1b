#pragma once

#include "engine/graphics/ImageRowSink.h"

// Decodes one PNG file through libpng into rows of 4 bytes per pixel: B, G, R, A. Palette, greyscale and
// transparency chunks are expanded, 16-bit channels are reduced to 8 bits, and images without alpha get
// 255. Interlaced files and damaged data fail cleanly; nothing is shown.
bool DecodePng(const ImageByteSource& source, CImageRowSink& sink);
