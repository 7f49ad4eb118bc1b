#pragma once

#include <cstdint>

#include "engine/ui/TextDesc.h"

class CTextInfoDesc : public CTextDesc {
public:
    bool ParseKey(const CTokenString& key, const CTokenString& value) override;

    // 0 the caption, 1 the build date, 3 the shop link.
    int8_t infoType = 0;
};
