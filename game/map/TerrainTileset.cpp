/*
 * Builds the ground tiles of each terrain type from its sprite set and picks the tiles that make
 * up a map cell. Load fills one tile list per type, and IndexType sorts each list by which corners
 * a tile shows, so that a later pick reads a short range instead of scanning. A cell is answered
 * by one exact tile where there is one, else by layers stacked from the lowest type number up.
 * Type numbers start at 1 and their lists at 0, hence the recurring "- 1". Load must come before
 * any pick, and Free returns everything to the empty state.
 */
#include "game/map/TerrainTileset.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/Application.h"
#include "game/map/GameMap.h"
#include "game/map/TerrainTable.h"
#include "game/map/TerrainTile.h"
#include "game/map/TerrainType.h"

namespace {

// "<type name><number>", as "%s%d" would print it, without a trip through printf: every map made names
// each of its several hundred tiles.
void NameTile(CHeapString& name, const CHeapString& typeName, int32_t number) {
    char buffer[64];
    const size_t length = typeName.IsEmpty() ? 0 : std::strlen(typeName.CStr());
    // The 12 covers the longest int32_t, "-2147483648" with 11 characters, and the terminator.
    // Type names of up to 52 characters therefore take the fast path.
    if (typeName.IsEmpty() || length + 12 > sizeof buffer) {
        name.Format("%s%d", typeName.CStr(), number);
        return;
    }
    std::memcpy(buffer, typeName.CStr(), length);
    // to_chars writes no terminator, so the last byte of the buffer is held back for it.
    const std::to_chars_result end = std::to_chars(buffer + length, buffer + sizeof buffer - 1, number);
    *end.ptr = '\0';
    name = buffer;
}

}  // namespace

bool CTerrainTileset::Load(CApplication* app, CLinkedList<TerrainType*>& types) {
    Free();
    // One slot more than there are types: the last belongs to the extra type appended below and
    // starts with no tiles.
    const int32_t count = types.count + 1;
    tileLists = new (std::nothrow) TerrainTile*[static_cast<size_t>(count)]();
    tileCounts = new (std::nothrow) int32_t[static_cast<size_t>(count)]();
    layerIndex = new (std::nothrow) LayerIndex[static_cast<size_t>(count)]();
    if (tileLists == nullptr || tileCounts == nullptr || layerIndex == nullptr) {
        Free();
        return false;
    }
    // Set only once all three arrays exist, so that the Free above never indexes a missing one.
    listCount = count;
    if (app == nullptr || app->GetImageList() == nullptr) return false;
    int32_t number = 1;
    for (LinkedListIter<TerrainType*> it = CLinkedList<TerrainType*>::Begin(&types); it.IsValid(); ++number) {
        if (!LoadType(app, number, *it.Next())) return false;
    }
    FindSharedNames();
    // Appended after the loop, so no sprite set is looked up for it. Once added, it stays with the
    // list; until then it must be deleted here.
    auto* extra = new (std::nothrow) TerrainType(kExtraTypeName, true, true);
    if (extra == nullptr) return false;
    if (types.AddTail(extra) == nullptr) {
        delete extra;
        return false;
    }
    return true;
}

bool CTerrainTileset::LoadType(CApplication* app, int32_t number, const TerrainType& type) {
    CHeapString setName;
    setName.Format("terrain_%s", type.name.IsEmpty() ? "" : type.name.CStr());
    CImageResource* set = app->GetImageList()->Find(setName.CStr());
    if (set == nullptr || set->frames == nullptr || set->loadedCount <= 0) return false;
    // Comes after the sprite check, so a type past the built-in table still needs its set. Its
    // list stays empty and picks for it give null.
    if (number > kTerrainTypeCount) return true;
    const TerrainRecord& record = kTerrainTable[number - 1];
    TerrainTile* tiles = new (std::nothrow) TerrainTile[static_cast<size_t>(record.tileCount)];
    if (tiles == nullptr) return false;
    // Stored before anything else can fail, so that Free reaches the tiles after a false return.
    tileLists[number - 1] = tiles;
    tileCounts[number - 1] = record.tileCount;
    for (int32_t j = 0; j < record.tileCount; ++j) {
        TerrainTile& tile = tiles[j];
        NameTile(tile.name, type.name, j);
        tile.frame = set->GetFrame(j);
        int8_t bits[4];
        // For grass, number 9, tile 5 has bits 1, 0, 1, 0 and so gets codes 9, 0, 9, 0.
        TileCornerBits(record, j, bits);
        for (int32_t corner = 0; corner < 4; ++corner)
            tile.codes[corner] = static_cast<int8_t>(bits[corner] * number);
        tile.base = j == record.baseTile ? 1 : 0;
    }
    return IndexType(number, type);
}

bool CTerrainTileset::IndexType(int32_t number, const TerrainType& type) {
    const int32_t count = tileCounts[number - 1];
    const TerrainTile* tiles = tileLists[number - 1];
    LayerIndex& index = layerIndex[number - 1];
    index.variantChance = type.variantChance;
    index.order = new (std::nothrow) int16_t[static_cast<size_t>(count)];
    if (index.order == nullptr) return false;
    // A tile with a code of another type on a corner shows no mask and is left out.
    auto maskOf = [number](const TerrainTile& tile) {
        // Top-left is the lowest bit here, the reverse of TileCornerBits: codes 9, 0, 9, 0 give
        // mask 1 + 4 = 5. PickLayerTile must build its mask the same way.
        int32_t mask = 0;
        for (int32_t corner = 0; corner < 4; ++corner) {
            if (tile.codes[corner] == number)
                mask |= 1 << corner;
            else if (tile.codes[corner] != 0)
                return -1;
        }
        return mask;
    };
    int32_t placed = 0;
    for (int32_t mask = 0; mask < 16; ++mask) {
        // The tiles of a mask fill order from start[mask] up to start[mask + 1]. Grass has 18
        // tiles: masks 1 to 14 hold one each, and mask 15 holds tiles 0, 15, 16 and 17 at places
        // 14 to 17.
        index.start[mask] = static_cast<int16_t>(placed);
        index.base[mask] = -1;
        for (int32_t j = 0; j < count; ++j) {
            if (maskOf(tiles[j]) != mask) continue;
            // The last plain full tile among the matches a layer draws from.
            if (tiles[j].base != 0 && placed - index.start[mask] < kMaxMatches)
                index.base[mask] = static_cast<int16_t>(j);
            index.order[placed++] = static_cast<int16_t>(j);
        }
    }
    // Closing entry, so that mask 15 also has an end to read.
    index.start[16] = static_cast<int16_t>(placed);
    return true;
}

void CTerrainTileset::FindSharedNames() {
    // Two types can yield one name: "a1" with tile 2 and "a" with tile 12 both make "a12". Sorting
    // puts equal names side by side, so one pass over neighbours finds them.
    std::vector<std::string_view> names;
    for (int32_t i = 0; i < listCount; ++i) {
        for (int32_t j = 0; j < tileCounts[i]; ++j) {
            // A tile without a name equals no other by name.
            const char* name = tileLists[i][j].name.CStr();
            if (name != nullptr) names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    namesShared = std::adjacent_find(names.begin(), names.end()) != names.end();
}

void CTerrainTileset::Free() {
    // The inner arrays go first, while the outer ones still lead to them. Frames are left alone
    // because the sprite sets own them.
    if (tileLists != nullptr) {
        for (int32_t i = 0; i < listCount; ++i)
            delete[] tileLists[i];
    }
    if (layerIndex != nullptr) {
        for (int32_t i = 0; i < listCount; ++i)
            delete[] layerIndex[i].order;
    }
    delete[] tileLists;
    delete[] tileCounts;
    delete[] layerIndex;
    tileLists = nullptr;
    tileCounts = nullptr;
    layerIndex = nullptr;
    listCount = 0;
    namesShared = false;
}

TerrainTile* CTerrainTileset::GetTile(int32_t typeNumber, int32_t index) const {
    if (typeNumber <= 0 || typeNumber > listCount || index < 0) return nullptr;
    if (index >= tileCounts[typeNumber - 1]) return nullptr;
    return &tileLists[typeNumber - 1][index];
}

inline TerrainTile* CTerrainTileset::PickLayerTile(int32_t layerType, int32_t tl, int32_t tr, int32_t bl,
                                                   int32_t br) const {
    if (layerType <= 0 || layerType > listCount) return nullptr;
    if (tl == 0 && tr == 0 && bl == 0 && br == 0) return nullptr;
    const int32_t tileCount = tileCounts[layerType - 1];
    const LayerIndex& index = layerIndex[layerType - 1];
    if (tileCount <= 0 || index.order == nullptr) return nullptr;
    const int32_t corners[4] = {tl, tr, bl, br};
    // True for the lowest type of a cell, which then counts as present on all corners and gets a
    // full tile to lie under the others.
    const bool covered = tl >= layerType && tr >= layerType && bl >= layerType && br >= layerType;
    int32_t mask = 0;
    for (int32_t corner = 0; corner < 4; ++corner)
        if (covered || corners[corner] == layerType) mask |= 1 << corner;

    // The first matches in the tiles' order, the plain full tile among them if there is one.
    const int32_t first = index.start[mask];
    // Mask 0, or a shape the type lacks, such as a track on the two left corners only, has an
    // empty range and gives null.
    const int32_t matchCount = std::min(index.start[mask + 1] - first, kMaxMatches);
    if (matchCount <= 0) return nullptr;
    TerrainTile* tiles = tileLists[layerType - 1];
    // A draw below variantChance gives the plain tile, so a higher value means fewer variants. The
    // first draw happens even without a plain tile; swapping the two tests would change how many
    // random numbers a map uses.
    if (CApplication::RandomInt(1000) >= index.variantChance || index.base[mask] < 0)
        return &tiles[index.order[first + CApplication::RandomInt(matchCount)]];
    return &tiles[index.base[mask]];
}

TerrainTile* CTerrainTileset::FindTileLayer(int32_t layerType, int32_t tl, int32_t tr, int32_t bl,
                                            int32_t br) const {
    return PickLayerTile(layerType, tl, tr, bl, br);
}

int32_t CTerrainTileset::FindCellLayers(const uint8_t corners[4], TerrainTile* layers[4]) const {
    const int32_t tl = corners[0];
    const int32_t tr = corners[1];
    const int32_t bl = corners[2];
    const int32_t br = corners[3];
    if (TerrainTile* exact = FindTile(tl, tr, bl, br)) {
        layers[0] = exact;
        return 1;
    }
    // The corner types lowest first, by a fixed net of compare-and-swaps: the general sort's calls and
    // branches cost more than the rest of the choice for every cell of a map.
    uint8_t sorted[4] = {corners[0], corners[1], corners[2], corners[3]};
    auto order = [&sorted](int32_t a, int32_t b) {
        const uint8_t low = std::min(sorted[a], sorted[b]);
        sorted[b] = std::max(sorted[a], sorted[b]);
        sorted[a] = low;
    };
    // 9, 1, 12, 3 becomes 1, 9, 3, 12 after the first two steps and 1, 3, 9, 12 after the last.
    order(0, 1);
    order(2, 3);
    order(0, 2);
    order(1, 3);
    order(1, 2);
    // Layer 0 is a full tile of the lowest type; each layer above shows the corners of a higher type.
    for (int32_t k = 0; k < 4; ++k) {
        // A type on several corners is picked once for each: 1, 1, 9, 9 asks for two full tiles of
        // type 1, then twice for type 9 on the bottom corners.
        TerrainTile* tile = PickLayerTile(sorted[k], tl, tr, bl, br);
        // The layers below k are already filled and stay usable. A corner of 0 sorts first and
        // ends the search with no layers.
        if (tile == nullptr) return k;
        layers[k] = tile;
    }
    return 4;
}

TerrainTile* CTerrainTileset::FindTile(int32_t tl, int32_t tr, int32_t bl, int32_t br) const {
    if (tl == 0 && tr == 0 && bl == 0 && br == 0) return nullptr;
    if (listCount <= 0) return nullptr;
    // Only the last list, the extra type's slot, is searched for exact tiles. While it is empty
    // the result is null and FindCellLayers goes on to layering.
    const int32_t last = listCount - 1;
    TerrainTile* matches[kMaxMatches];
    int32_t matchCount = 0;
    for (int32_t j = 0; j < tileCounts[last] && matchCount < kMaxMatches; ++j) {
        TerrainTile& tile = tileLists[last][j];
        if (tile.codes[0] == tl && tile.codes[1] == tr && tile.codes[2] == bl && tile.codes[3] == br)
            matches[matchCount++] = &tile;
    }
    return matchCount > 0 ? matches[CApplication::RandomInt(matchCount)] : nullptr;
}
