#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/ui/ElementDesc.h"

// A slider: the bar, its filled part and the handle are image-list entries.
class CTunerDesc : public CElementDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    CHeapString tunerId;
    CHeapString fullId;
    CHeapString handleId;
    int16_t offsetLeft = 0;
    int16_t offsetRight = 0;
    int16_t step = 5;
    int16_t max = 100;
    int8_t tunerFrame = 0;
    int8_t fullFrame = 0;
    bool vertical = false;
};
