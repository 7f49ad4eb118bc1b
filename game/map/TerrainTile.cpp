/*
 * Draws a ground tile's frame onto a surface, refusing null pointers.
 */
#include "game/map/TerrainTile.h"

#include "engine/graphics/Surface.h"

bool TerrainTile::Draw(CSurface* surface) const {
    if (surface == nullptr || frame == nullptr) return false;
    frame->Draw(surface, 0, 0, 0, 0, 0, 0);
    return true;
}
