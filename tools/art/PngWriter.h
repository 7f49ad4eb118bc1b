#pragma once

#include <string>

#include "tools/art/Canvas.h"

// How a canvas goes to a PNG file: colour with alpha, colour only (alpha dropped), or the alpha alone as a
// grey-and-alpha picture (the game reads only its alpha channel).
enum class PngKind { Rgba, Rgb, AlphaOnly };

bool WritePng(const std::string& path, const CCanvas& canvas, PngKind kind);
