#pragma once

#include "engine/core/HeapString.h"
#include "engine/ui/ElementDesc.h"

// A background tiled from nine image-list pictures: corners, edges and centre.
class CTiledBGDesc : public CElementDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    CHeapString left_top;
    CHeapString top;
    CHeapString right_top;
    CHeapString left;
    CHeapString center;
    CHeapString right;
    CHeapString left_bottom;
    CHeapString bottom;
    CHeapString right_bottom;
    bool hasSides = false;
};
