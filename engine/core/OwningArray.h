#pragma once

#include "engine/core/DynArray.h"

// An array of pointers that deletes its elements when cleared or destroyed.
template <typename T>
class COwningArray : public CDynArray<T*> {
public:
    explicit COwningArray(int32_t step = 1) : CDynArray<T*>(step) {}
    ~COwningArray() override { DeleteAll(); }

    void DeleteAll() {
        for (int32_t i = 0; i < this->count; ++i) {
            delete this->items[i];
            this->items[i] = nullptr;
        }
        this->RemoveAll();
    }
};
