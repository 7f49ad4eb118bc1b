/*
 * Moves an arrow up and down and draws it at a place on the map; Update advances the bob and Draw
 * only reads it.
 */
#include "game/map/ObjectiveMarker.h"

#include <cstdlib>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/map/LevelHost.h"

void CObjectiveMarker::Update() {
    bobOffset += bobSpeed;
    // However far a step overshoots, the marker turns exactly on the limit.
    if (bobOffset > bobMax) {
        bobOffset = bobMax;
        // The sign is set outright, not flipped, so a speed that already points back keeps its
        // direction.
        bobSpeed = -std::abs(bobSpeed);
    } else if (bobOffset < bobMin) {
        bobOffset = bobMin;
        bobSpeed = std::abs(bobSpeed);
    }
}

void CObjectiveMarker::Draw(CSurface* surface, int32_t cameraX, int32_t cameraY, const Rect& clip) {
    CLevelHost* host = FindLevelHost(app);
    if (surface == nullptr || host == nullptr) return;
    CImageResource* arrows = host->GetLevelSprites("MoveArrow");
    CSurface* arrow = arrows != nullptr ? arrows->GetFrame(0) : nullptr;
    if (arrow == nullptr) return;
    const int32_t w = arrow->GetWidth();
    const int32_t h = arrow->GetHeight();
    const int32_t x = clip.x + (bounds.x >> 8) - cameraX;
    // Half the height in 8.8 pixels, an odd height rounded down first: 33 becomes 32, and 32 * 128
    // = 4096 is 16 pixels.
    const int32_t y = clip.y + (bobOffset >> 8) + ((bounds.y - (h & ~1) * 128) >> 8) - cameraY;
    DrawImageClipped(app, surface, arrow, x, y, w, h, 0, 0, 0, clip);
}
