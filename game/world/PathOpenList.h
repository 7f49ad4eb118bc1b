#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "game/world/PathOpenEntry.h"

// The open list of the best-first path search as a bucket queue: one stack of entries per distance to the
// goal. The search always expands the entry nearest to the goal and, among equally near ones, the one offered
// last: the top of the nearest stack that is not empty. Distances are Manhattan distances over the half-cell
// grid, a few hundred at most, and a half-cell's neighbours lie within two of it, so the search for the
// nearest stack moves a step or two at a time: an offer and a take cost a constant.
class CPathOpenList {
public:
    CPathOpenList() = default;
    CPathOpenList(const CPathOpenList&) = delete;
    CPathOpenList& operator=(const CPathOpenList&) = delete;

    // Keeps the storage for the next search.
    void Clear();
    bool IsEmpty() const { return size == 0; }
    // False when the list cannot grow; the list is then unchanged.
    bool Push(const PathOpenEntry& entry);
    // The nearest entry, the newest among equals; the list must not be empty.
    PathOpenEntry Pop();

private:
    static constexpr int32_t kNone = -1;
    // An entry and the one below it on its distance's stack (or on the list of free nodes).
    struct Node {
        PathOpenEntry entry;
        int32_t below;
    };

    CDynArray<Node> nodes{1024};
    // The top node of each distance's stack, kNone when it is empty.
    CDynArray<int32_t> tops{512};
    int32_t freeNodes = kNone;
    // No stack below this distance holds an entry.
    int32_t nearest = 0;
    // Stacks above this distance have not been touched since the last Clear.
    int32_t farthest = kNone;
    int32_t size = 0;
};
