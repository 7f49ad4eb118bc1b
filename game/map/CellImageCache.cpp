#include "game/map/CellImageCache.h"

#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

TileCacheEntry::~TileCacheEntry() {
    delete surface;
}

bool CCellImageCache::Create(CSurfaceHost* host, int32_t viewWidth, int32_t viewHeight, int32_t cellSize) {
    Free();
    if (host == nullptr || cellSize < 1 || viewWidth < 0 || viewHeight < 0) return false;
    const int32_t count = (viewWidth / cellSize + 3) * (viewHeight / cellSize + 3);
    for (int32_t i = 0; i < count; ++i) {
        TileCacheEntry* entry = entries.AddNew();
        if (entry == nullptr) return false;
        entry->surface = host->NewSurface();
        if (entry->surface == nullptr ||
            !CreateSurfaceBufferOriented(host, entry->surface, cellSize, cellSize))
            return false;
        entry->surface->FreeAlpha();
    }
    return true;
}

void CCellImageCache::DiscardAll() {
    for (TileCacheEntry* entry : entries)
        entry->Discard();
}

void CCellImageCache::BeginRefresh() {
    for (TileCacheEntry* entry : entries)
        entry->used = 0;
}

TileCacheEntry* CCellImageCache::TakeEntry() {
    TileCacheEntry* unused = nullptr;
    for (TileCacheEntry* entry : entries) {
        if (entry->dirty != 0) return entry;
        if (unused == nullptr && entry->used == 0) unused = entry;
    }
    return unused;
}

void CCellImageCache::EndRefresh() {
    for (TileCacheEntry* entry : entries) {
        if (entry->used == 0) entry->Discard();
    }
}
