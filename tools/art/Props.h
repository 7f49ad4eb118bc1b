#pragma once

#include <string>
#include <vector>

#include "tools/art/Canvas.h"

// One picture of the props folder: its file, the file of its alpha picture (empty when the prop has none and
// is drawn opaque), and how it is painted.
struct PropPicture {
    std::string file;
    std::string alphaFile;
};

// Every picture the prop table names, each once.
const std::vector<PropPicture>& PropPictures();

// Paints a prop at a scale of 1 (QVGA) or 2 (VGA); opaque props come with their ground filled in.
CCanvas DrawProp(const PropPicture& prop, int scale);
