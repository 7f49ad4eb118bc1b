/*
 * Keeps a pool of cell-sized surfaces and lends them out again as the view moves. A refresh clears
 * the used marks with BeginRefresh, gets surfaces from TakeEntry, and ends with EndRefresh, which
 * discards the entries still unmarked. The entries own their surfaces, so deleting an entry
 * deletes its picture.
 */
#include "game/map/CellImageCache.h"

#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

TileCacheEntry::~TileCacheEntry() {
    delete surface;
}

bool CCellImageCache::Create(CSurfaceHost* host, int32_t viewWidth, int32_t viewHeight, int32_t cellSize) {
    if (host == nullptr || cellSize < 1 || viewWidth < 0 || viewHeight < 0) {
        Free();
        return false;
    }
    // An 800 x 600 view with cells of 40 needs (20 + 3) x (15 + 3) = 414 entries.
    const int32_t count = (viewWidth / cellSize + 3) * (viewHeight / cellSize + 3);
    // Every picture is drawn whole before it is shown, so a kept surface needs only the size and the lack of
    // an alpha plane that a new one gets.
    int32_t kept = 0;
    for (int32_t i = 0; i < entries.count; ++i) {
        TileCacheEntry* entry = entries.items[i];
        const CSurface* surface = entry->surface;
        if (kept < count && surface != nullptr && surface->GetWidth() == cellSize &&
            surface->GetHeight() == cellSize && surface->GetAlpha() == nullptr) {
            entry->Discard();
            entry->used = 0;
            // kept never passes i, so survivors move down the list without overwriting an entry
            // not yet looked at.
            entries.items[kept++] = entry;
        } else {
            delete entry;
        }
    }
    // The count drops before AddNew appends, or the stale pointers behind the survivors would stay
    // in the list.
    entries.count = kept;
    for (int32_t i = kept; i < count; ++i) {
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

void CCellImageCache::TakeOver(CCellImageCache& other) {
    // Taking over itself would append to the list being walked and then empty it.
    if (&other == this) return;
    for (TileCacheEntry* entry : other.entries) {
        entry->Discard();
        entry->used = 0;
        if (!entries.Add(entry)) delete entry;
    }
    other.entries.RemoveAll();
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
        // A dirty entry is handed out at once; a clean, unmarked one is given up only when no
        // dirty one is left.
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
