#pragma once

#include <cstdint>

#include "engine/core/InlineString.h"

class CScreenLayout;

// A file name as the layout cache keeps it: short names stay inside the record.
using CLayoutPath = CInlineString<248>;

// One slot of the application's cache of layout files that many screens share: the document parsed once
// for the whole run, and the name it was parsed from. The application owns the document.
struct SharedLayout {
    static constexpr int32_t kSlotCount = 3;

    CScreenLayout* layout = nullptr;
    CLayoutPath fileName;
};
