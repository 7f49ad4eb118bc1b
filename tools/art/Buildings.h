#pragma once

#include <vector>

#include "tools/art/Catalogue.h"
#include "tools/art/Lettering.h"

// The buildings' sprite sets: each type's intact and damaged frames, sized to its footprint (ten pixels a
// half-cell at the QVGA scale), the scaffolds and rubble heaps shared between types, and the pictures drawn
// over buildings: flames, the bucket splash, the hammer, the mine's headframe, status icons, health bars and
// bubbles.
void AddBuildingArt(std::vector<ArtFile>& files, CLettering& lettering);
// The overlay pictures alone.
void AddBuildingOverlays(std::vector<ArtFile>& files);
