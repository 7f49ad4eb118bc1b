#pragma once

#include "engine/graphics/ImageRowSink.h"

// Decodes one JPEG file through libjpeg. The sink gets 1 component per pixel for greyscale files and 3
// (R, G, B) for colour ones; files with any other component count fail before Begin. Damaged data fails
// cleanly; nothing is shown. A truncated file decodes to its end, as libjpeg pads it.
bool DecodeJpeg(const ImageByteSource& source, CImageRowSink& sink);
