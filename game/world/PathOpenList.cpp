#include "game/world/PathOpenList.h"

void CPathOpenList::Clear() {
    heap.count = 0;
    counter = 0;
}

bool CPathOpenList::Push(const PathOpenEntry& entry) {
    const Node node{(uint64_t{entry.distance} << 32) | (UINT32_MAX - counter), entry};
    if (!heap.Add(node)) return false;
    ++counter;
    SiftUp(heap.count - 1, node);
    return true;
}

PathOpenEntry CPathOpenList::Pop() {
    const PathOpenEntry top = heap[0].entry;
    --heap.count;
    if (heap.count > 0) SiftDown(heap[heap.count]);
    return top;
}

// Both sifts move a hole rather than swapping, and drop the node into it at the end.
void CPathOpenList::SiftUp(int32_t index, Node node) {
    while (index > 0) {
        const int32_t parent = (index - 1) / 2;
        if (heap[parent].key <= node.key) break;
        heap[index] = heap[parent];
        index = parent;
    }
    heap[index] = node;
}

void CPathOpenList::SiftDown(Node node) {
    int32_t index = 0;
    for (;;) {
        int32_t child = 2 * index + 1;
        if (child >= heap.count) break;
        if (child + 1 < heap.count && heap[child + 1].key < heap[child].key) ++child;
        if (node.key <= heap[child].key) break;
        heap[index] = heap[child];
        index = child;
    }
    heap[index] = node;
}
