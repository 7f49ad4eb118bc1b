#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/ui/TokenString.h"

// What a layout file says about one element; runtime elements are made from it, several from one.
class CElementDesc {
public:
    CElementDesc() = default;
    CElementDesc(const CElementDesc&) = delete;
    CElementDesc& operator=(const CElementDesc&) = delete;
    virtual ~CElementDesc() = default;

    // Applies one line of the element's block; false when no class of the chain takes the key.
    virtual bool ParseKey(const CTokenString& key, const CTokenString& value);

    int8_t type = 0;
    CHeapString name;
    int16_t width = 0;
    int16_t height = 0;
};
