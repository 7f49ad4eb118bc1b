#pragma once

#include <vector>

#include "tools/art/Catalogue.h"

// The people and animals of the town: every sprite set the character-type table names, as one sheet per set
// with a row per facing (West, East, North, South, NW, NE, SW, SE) and a column per frame, each frame placed
// so that the anchor table's point falls where the figure stands; and every type's portrait.
void AddCharacterArt(std::vector<ArtFile>& files);
