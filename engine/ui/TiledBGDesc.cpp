/*
 * Maps the nine picture keys of a tiled background to their string fields through a table, once
 * the base class has declined the key.
 */
#include "engine/ui/TiledBGDesc.h"

#include "engine/ui/Tokenizer.h"

bool CTiledBGDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (CElementDesc::ParseKey(key, value)) return true;
    struct Tile {
        const char* key;
        CHeapString* name;
        bool side;
    };
    // The flag marks the six left and right pictures; center, top and bottom leave hasSides
    // untouched.
    const Tile tiles[] = {
        {"center", &center, false},
        {"top", &top, false},
        {"bottom", &bottom, false},
        {"left", &left, true},
        {"left_top", &left_top, true},
        {"left_bottom", &left_bottom, true},
        {"right", &right, true},
        {"right_top", &right_top, true},
        {"right_bottom", &right_bottom, true},
    };
    for (const Tile& tile : tiles) {
        if (!key.Equals(tile.key)) continue;
        *tile.name = StripQuotes(value).CStr();
        // Set even when the name is empty, and not cleared by later keys.
        if (tile.side) hasSides = true;
        return true;
    }
    return false;
}
