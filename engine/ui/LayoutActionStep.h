#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/ui/Placement.h"

// One step of a layout action: create an element from the layout, or remove one.
class CLayoutActionStep {
public:
    static constexpr int32_t kCreate = 0;
    static constexpr int32_t kDestroy = 1;

    CLayoutActionStep() = default;
    CLayoutActionStep(const CLayoutActionStep&) = delete;
    CLayoutActionStep& operator=(const CLayoutActionStep&) = delete;
    virtual ~CLayoutActionStep() = default;

    int32_t kind = kCreate;
    CHeapString elementName;
    // A destroy step uses only fadeOut and outDuration.
    Placement placement;
};
