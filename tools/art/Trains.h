#pragma once

#include <vector>

#include "tools/art/Catalogue.h"

// The railway's pictures: the locomotive, the wood car and the passenger car, facing east, each with the
// room for its wheels left under the frame, and the turning wheels drawn over them: the locomotive's
// drivers with their rod, and the cars' two-wheel trucks.
void AddTrainArt(std::vector<ArtFile>& files);
