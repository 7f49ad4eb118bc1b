#pragma once

#include <string>

#include "tools/art/Canvas.h"

// How a canvas goes to a file: a PNG with alpha, a PNG of the colour only (alpha dropped), a grey-and-alpha
// PNG of which the game reads only the alpha channel, or a JPEG of the colour.
enum class ArtFormat { Rgba, Rgb, AlphaOnly, Jpeg };

bool WritePng(const std::string& path, const CCanvas& canvas, ArtFormat kind);
