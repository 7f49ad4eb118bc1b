#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/map/TileCacheEntry.h"

class CSurfaceHost;

// The pictures of the cells in view, each composed once and kept until its cell leaves the view or is
// invalidated. Sized for the view with three spare columns and rows, so that the cells cut by both edges
// always fit; nothing is allocated after Create.
class CCellImageCache {
public:
    CCellImageCache() = default;
    CCellImageCache(const CCellImageCache&) = delete;
    CCellImageCache& operator=(const CCellImageCache&) = delete;

    // Replaces the entries with (view / cell + 3) entries across and down, each dirty and of no cell. Entries
    // already held whose pictures are of the cell size are used again rather than made anew; the others go.
    // False at the first surface that cannot be made.
    bool Create(CSurfaceHost* host, int32_t viewWidth, int32_t viewHeight, int32_t cellSize);
    // The other cache's entries, discarded, join this one's and the other is left empty: a map made in
    // place of another draws on the pictures of the old one's cache instead of allocating its own.
    void TakeOver(CCellImageCache& other);
    void Free() { entries.DeleteAll(); }
    void DiscardAll();
    void BeginRefresh();
    // The first dirty entry, else the first one not used in this refresh; null when every entry is in use.
    TileCacheEntry* TakeEntry();
    // Entries no cell of this refresh used are let go.
    void EndRefresh();

    int32_t Count() const { return entries.count; }
    TileCacheEntry* At(int32_t index) const { return entries.items[index]; }

private:
    COwningArray<TileCacheEntry> entries{16};
};
