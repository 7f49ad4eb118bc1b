#pragma once

#include "engine/core/HeapString.h"
#include "engine/ui/ElementDesc.h"

// A background tiled from nine image-list pictures: corners, edges and centre.
class CTiledBGDesc : public CElementDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    CHeapString left_top;  // NOLINT(readability-identifier-naming): the layout files' key
    CHeapString top;
    CHeapString right_top;  // NOLINT(readability-identifier-naming): the layout files' key
    CHeapString left;
    CHeapString center;
    CHeapString right;
    CHeapString left_bottom;  // NOLINT(readability-identifier-naming): the layout files' key
    CHeapString bottom;
    CHeapString right_bottom;  // NOLINT(readability-identifier-naming): the layout files' key
    bool hasSides = false;
};
