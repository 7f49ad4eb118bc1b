/*
 * Keeps the waiting half-cells in one pool of nodes, linked by index into a stack for each
 * distance. Pop hands its node to a free list threaded through the same link, and Push takes from
 * there before the pool grows.
 */
#include "game/world/PathOpenList.h"

void CPathOpenList::Clear() {
    for (int32_t distance = 0; distance <= farthest; ++distance)
        tops[distance] = kNone;
    nodes.count = 0;
    freeNodes = kNone;
    nearest = 0;
    farthest = kNone;
    size = 0;
}

bool CPathOpenList::Push(const PathOpenEntry& entry) {
    const int32_t distance = entry.distance;
    while (tops.count <= distance) {
        if (!tops.Add(kNone)) return false;
    }
    int32_t index = freeNodes;
    if (index != kNone) {
        freeNodes = nodes[index].below;
    } else {
        if (!nodes.Add(Node{})) return false;
        index = nodes.count - 1;
    }
    nodes[index] = Node{entry, tops[distance]};
    tops[distance] = index;
    // A new entry may lie nearer than the last one taken, so the bound drops again here; Pop scans
    // upward only and would miss it.
    if (size == 0 || distance < nearest) nearest = distance;
    if (distance > farthest) farthest = distance;
    ++size;
    return true;
}

PathOpenEntry CPathOpenList::Pop() {
    while (tops[nearest] == kNone)
        ++nearest;
    const int32_t index = tops[nearest];
    Node& node = nodes[index];
    tops[nearest] = node.below;
    node.below = freeNodes;
    freeNodes = index;
    --size;
    return node.entry;
}
