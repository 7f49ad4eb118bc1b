#pragma once

#include <cstdint>

#include "engine/ui/ImageDesc.h"
#include "engine/ui/TextDescRecord.h"

class CButtonDesc : public CImageDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    TextDesc text;
    // The soft key that presses the button: 0 none, 1 left, 2 right.
    int16_t shoulder = 0;
};
