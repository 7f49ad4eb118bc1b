#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "engine/ui/CommandBinding.h"
#include "engine/ui/ElementDesc.h"
#include "engine/ui/Placement.h"

class CDialogDesc : public CElementDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    COwningArray<Placement> childPlacements{1};
    COwningArray<CommandBinding> commands{1};
    // Name of another description of the layout, created as the container's background.
    CHeapString background;
    // 0 not modal, 1 by position, 2 over its children.
    int8_t modal = 0;
    uint8_t bgCenterTilesX = 1;
    uint8_t bgCenterTilesY = 1;
    int8_t size_method = 1;  // NOLINT(readability-identifier-naming): the layout files' key
    bool hasColor = false;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};
