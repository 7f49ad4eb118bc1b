/*
 * Describes a check box as a button with a second picture and a text placement.
 */
#pragma once

#include <cstdint>

#include "engine/ui/ButtonDesc.h"
#include "engine/ui/PictureDesc.h"

class CCheckBoxDesc : public CButtonDesc {
public:
    /* Marks an offset that was not given; a layout that writes -10000 reads the same. */
    static constexpr int16_t kNoTextOffset = -10000;

    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    PictureDesc checkedPicture;
    int16_t textAlign = 1;
    int16_t textOffset = kNoTextOffset;
};
