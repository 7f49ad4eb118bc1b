/*
 * Describes an element that shows one picture, adding picture keys to the size.
 */
#pragma once

#include "engine/ui/ElementDesc.h"
#include "engine/ui/PictureDesc.h"

class CImageDesc : public CElementDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    PictureDesc picture;
};
