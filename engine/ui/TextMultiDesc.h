#pragma once

#include <cstdint>

#include "engine/ui/TextDesc.h"

class CTextMultiDesc : public CTextDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    // 0 left, 1 centre, 2 right.
    int32_t mt_align = 1;    // NOLINT(readability-identifier-naming): the layout files' key
    int32_t row_add_dy = 0;  // NOLINT(readability-identifier-naming): the layout files' key
};
