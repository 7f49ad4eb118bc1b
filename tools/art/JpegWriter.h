#pragma once

#include <string>

#include "tools/art/Canvas.h"

// The colour of a canvas as a baseline JPEG; alpha is dropped. Full-screen backgrounds are decoded by the
// game straight into its background surface, which takes JPEG only.
bool WriteJpeg(const std::string& path, const CCanvas& canvas, int quality);
