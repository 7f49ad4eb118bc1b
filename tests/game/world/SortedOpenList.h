#pragma once

#include "engine/core/DynArray.h"
#include "game/world/PathOpenEntry.h"

// The path search's open list in its plain form: kept sorted by distance, largest first, a new entry going in
// before the first one that is nearer than itself, and the last entry taken. Tests and benchmarks hold the
// heap the game uses against it.
class CSortedOpenList {
public:
    void Clear() { list.count = 0; }
    bool IsEmpty() const { return list.count == 0; }
    bool Push(const PathOpenEntry& entry) {
        int32_t at = 0;
        while (at < list.count && list[at].distance >= entry.distance)
            ++at;
        return list.InsertAt(at, entry);
    }
    PathOpenEntry Pop() { return list[--list.count]; }

private:
    CDynArray<PathOpenEntry> list{256};
};
