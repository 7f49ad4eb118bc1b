#pragma once

#include <cstdint>

#include "engine/ui/ElementDesc.h"
#include "engine/ui/TokenString.h"

// Element types as layout files and runtime elements number them.
enum ElementType : int8_t {
    kElementRoot = 0,
    kElementImage = 1,
    kElementText = 2,
    kElementButton = 3,
    kElementDialog = 4,
    kElementProgressBar = 5,
    kElementTiledBG = 6,
    kElementTuner = 7,
    kElementTextMulti = 8,
    kElementCheckBox = 9,
    kElementTextInfo = 10,
};
constexpr int32_t kElementTypeCount = 11;

// An empty description of the type's class, type 0 and no name until the reader sets them; null for a
// type outside 0..10 or when memory runs out.
CElementDesc* CreateElementDesc(int32_t type);
// The type whose layout keyword ("root" ... "textInfo") the key is; -1 for any other key.
int32_t FindElementKeyword(const CTokenString& key);
// "Root" ... "TextInfo"; null outside 0..10.
const char* GetElementTypeName(int32_t type);
