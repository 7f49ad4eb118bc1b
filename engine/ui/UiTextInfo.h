#pragma once

#include <cstdint>

#include "engine/ui/UiText.h"

// A text that shows one of the application's own texts: 0 the version, 1 the build date, 3 the shop link.
class CUiTextInfo : public CUiText {
public:
    using CUiText::CUiText;

    // False for any other kind of text.
    bool InitFromLayout() override;

    int8_t infoType = 0;
};
