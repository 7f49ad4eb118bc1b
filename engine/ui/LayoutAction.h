#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "engine/ui/LayoutActionStep.h"

// A named script of create and destroy steps. "actionBack" is the name of the recorded inverse actions.
struct LayoutAction {
    LayoutAction() = default;
    LayoutAction(const LayoutAction&) = delete;
    LayoutAction& operator=(const LayoutAction&) = delete;

    // False when memory runs out.
    bool AddStep(int32_t kind);

    CHeapString name;
    COwningArray<CLayoutActionStep> steps{1};
};
