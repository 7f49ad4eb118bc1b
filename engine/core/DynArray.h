#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/Memory.h"

// A growable array of plain values. A full array grows by growBy elements, a step its owner chooses.
// Elements are read directly at items[0..count-1].
template <typename T>
class CDynArray {
    static_assert(std::is_trivially_copyable_v<T>, "CDynArray holds plain values and pointers");

public:
    explicit CDynArray(int32_t step = 1) : growBy(step) {}
    CDynArray(const CDynArray&) = delete;
    CDynArray& operator=(const CDynArray&) = delete;
    virtual ~CDynArray() { RemoveAll(); }

    // False when storage cannot be had; the array is then unchanged.
    bool Add(T value) {
        if (items == nullptr && count > 0) return false;
        if (count >= capacity) {
            const int32_t newCapacity = capacity + (growBy > 0 ? growBy : 1);
            // NOLINTNEXTLINE(bugprone-sizeof-expression): T is often a pointer, and the array holds those.
            auto* block = static_cast<T*>(MemAlloc(static_cast<int32_t>(sizeof(T)) * newCapacity));
            if (block == nullptr) return false;
            if (count > 0)
                std::memcpy(static_cast<void*>(block), items,
                            sizeof(T) * static_cast<size_t>(count));  // NOLINT(bugprone-sizeof-expression)
            MemFree(items);
            items = block;
            capacity = newCapacity;
        }
        items[count++] = value;
        return true;
    }

    // index must lie in 0..count.
    bool InsertAt(int32_t index, T value) {
        if (!Add(value)) return false;
        for (int32_t i = count - 1; i > index; --i)
            items[i] = items[i - 1];
        items[index] = value;
        return true;
    }

    // index must lie in 0..count-1.
    void RemoveAt(int32_t index) {
        for (int32_t i = index; i + 1 < count; ++i)
            items[i] = items[i + 1];
        if (count > 0) --count;
    }

    void RemoveAll() {
        MemFree(items);
        items = nullptr;
        count = 0;
        capacity = 0;
    }

    T& operator[](int32_t index) { return items[index]; }
    const T& operator[](int32_t index) const { return items[index]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

    T* items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    int32_t growBy;
};
