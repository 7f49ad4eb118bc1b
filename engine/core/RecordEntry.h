#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// One record of the save store in memory. A record read from the store file keeps only where its data lies;
// one added since the store was opened holds its bytes.
class CRecordEntry {
public:
    CRecordEntry() = default;
    CRecordEntry(const CRecordEntry&) = delete;
    CRecordEntry& operator=(const CRecordEntry&) = delete;
    virtual ~CRecordEntry();

    int32_t id = 0;
    CHeapString name;
    // -1 for a record that is not on disk yet.
    int32_t headerOffset = -1;
    // -1 when the data is held in memory.
    int32_t dataOffset = -1;
    // A MemAlloc block, owned.
    uint8_t* data = nullptr;
    int32_t dataSize = 0;
};
