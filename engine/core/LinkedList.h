#pragma once

#include <cstdint>
#include <new>

template <typename T>
struct LinkedListNode {
    T value;
    LinkedListNode* next;
    LinkedListNode* prev;
};

// Walks a list: while IsValid, Next gives the current value and moves on.
template <typename T>
class LinkedListIter {
public:
    explicit LinkedListIter(LinkedListNode<T>* start) : node(start) {}
    bool IsValid() const { return node != nullptr; }
    T Next() {
        T value = node->value;
        node = node->next;
        return value;
    }
    void Clear() { node = nullptr; }

    LinkedListNode<T>* node;
};

// A doubly linked list of values (pointers or 32-bit values) that it does not own.
template <typename T>
class CLinkedList {
public:
    CLinkedList() = default;
    CLinkedList(const CLinkedList&) = delete;
    CLinkedList& operator=(const CLinkedList&) = delete;
    ~CLinkedList() { RemoveAll(); }

    // The new node, or null when no node could be had (the list is then unchanged).
    LinkedListNode<T>* AddTail(T value) {
        auto* node = new (std::nothrow) LinkedListNode<T>{value, nullptr, last};
        if (node == nullptr) return nullptr;
        if (last != nullptr) {
            last->next = node;
        } else {
            first = node;
        }
        last = node;
        ++count;
        return node;
    }

    void RemoveAll() {
        for (LinkedListNode<T>* node = first; node != nullptr;) {
            LinkedListNode<T>* next = node->next;
            delete node;
            node = next;
        }
        first = last = nullptr;
        count = 0;
    }

    // The value at a 0-based index; a value-initialised T (null) past the end.
    T GetAt(int32_t index) const {
        LinkedListNode<T>* node = first;
        for (int32_t i = 0; node != nullptr && i < index; ++i)
            node = node->next;
        return node != nullptr && index >= 0 ? node->value : T{};
    }

    bool Contains(T value) const {
        for (LinkedListNode<T>* node = first; node != nullptr; node = node->next) {
            if (node->value == value) return true;
        }
        return false;
    }

    static LinkedListIter<T> Begin(const CLinkedList* list) {
        return LinkedListIter<T>(list != nullptr ? list->first : nullptr);
    }

    int32_t count = 0;
    LinkedListNode<T>* first = nullptr;
    LinkedListNode<T>* last = nullptr;
};
