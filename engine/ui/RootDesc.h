/*
 * Describes a root element: a dialog with a background alignment for each axis.
 */
#pragma once

#include <cstdint>

#include "engine/ui/DialogDesc.h"

class CRootDesc : public CDialogDesc {
public:
    /* An inherited member cannot stand in the initializer list, so it is assigned here. */
    CRootDesc() { size_method = 0; }

    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    int8_t alignBg = 0;
    int8_t alignBgV = 0;
};
