#pragma once

#include <new>
#include <utility>

#include "engine/core/DynArray.h"

// An array of pointers that deletes its elements when cleared or destroyed.
template <typename T>
class COwningArray : public CDynArray<T*> {
public:
    explicit COwningArray(int32_t step = 1) : CDynArray<T*>(step) {}
    ~COwningArray() override { DeleteAll(); }

    // The new element, or null when it cannot be made or stored; the array is then unchanged.
    template <typename... Args>
    T* AddNew(Args&&... args) {
        T* item = new (std::nothrow) T(std::forward<Args>(args)...);
        if (item == nullptr || this->Add(item)) return item;
        delete item;
        return nullptr;
    }

    void DeleteAll() {
        for (int32_t i = 0; i < this->count; ++i) {
            delete this->items[i];
            this->items[i] = nullptr;
        }
        this->RemoveAll();
    }
};
