#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "game/world/PathOpenEntry.h"

// The open list of the best-first path search as a binary heap. The search always expands the entry nearest
// to the goal and, among equally near ones, the one offered last; an insertion counter keeps that second
// rule without keeping the list sorted, so an offer and a take cost log n instead of n.
class CPathOpenList {
public:
    CPathOpenList() = default;
    CPathOpenList(const CPathOpenList&) = delete;
    CPathOpenList& operator=(const CPathOpenList&) = delete;

    // Keeps the storage for the next search.
    void Clear();
    bool IsEmpty() const { return heap.count == 0; }
    // False when the list cannot grow; the list is then unchanged.
    bool Push(const PathOpenEntry& entry);
    // The nearest entry, the newest among equals; the list must not be empty.
    PathOpenEntry Pop();

private:
    // The distance in the high half of the key and the inverted insertion count in the low half, so that
    // the smallest key is the nearest entry and, among equals, the newest.
    struct Node {
        uint64_t key;
        PathOpenEntry entry;
    };
    void SiftUp(int32_t index, Node node);
    void SiftDown(Node node);

    CDynArray<Node> heap{256};
    uint32_t counter = 0;
};
