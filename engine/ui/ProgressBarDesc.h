#pragma once

#include <cstdint>

#include "engine/ui/ElementDesc.h"
#include "engine/ui/PictureDesc.h"

class CProgressBarDesc : public CElementDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    PictureDesc emptyPicture;
    PictureDesc fullPicture;
    // Read by the progress bar; no key sets them.
    int16_t fullOffsetX = 0;
    int16_t fullOffsetY = 0;
    int8_t fullOffsetFlag = 0;
};
