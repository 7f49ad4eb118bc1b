/*
 * Ties an element's type number to its layout keyword, its display name and its description class.
 * A keyword's position in the table is the type number, which the factory then turns into an
 * object: "progress" is found at 5, 5 creates a CProgressBarDesc, and its name is "ProgressBar".
 */
#include "engine/ui/ElementDescFactory.h"

#include <new>

#include "engine/ui/ButtonDesc.h"
#include "engine/ui/CheckBoxDesc.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/ImageDesc.h"
#include "engine/ui/ProgressBarDesc.h"
#include "engine/ui/RootDesc.h"
#include "engine/ui/TextDesc.h"
#include "engine/ui/TextInfoDesc.h"
#include "engine/ui/TextMultiDesc.h"
#include "engine/ui/TiledBGDesc.h"
#include "engine/ui/TunerDesc.h"

namespace {

// Indexed by ElementType, so the order must follow the enum. A type added to the count without a
// keyword here would still compile and leave a null entry for FindElementKeyword to compare with.
const char* const kKeywords[kElementTypeCount] = {
    "root",    "image", "text",       "button",   "dialog",   "progress",
    "tiledBG", "tuner", "text_multi", "checkBox", "textInfo",
};

const char* const kTypeNames[kElementTypeCount] = {
    "Root",    "Image", "Text",      "Button",   "Dialog",   "ProgressBar",
    "TiledBG", "Tuner", "TextMulti", "CheckBox", "TextInfo",
};

}  // namespace

// The object comes from new and belongs to the caller, who may delete it through the base pointer
// because CElementDesc has a virtual destructor.
CElementDesc* CreateElementDesc(int32_t type) {
    switch (type) {
        case kElementRoot:
            // The nothrow form turns exhausted memory into the null result callers test for,
            // instead of an exception.
            return new (std::nothrow) CRootDesc;
        case kElementImage:
            return new (std::nothrow) CImageDesc;
        case kElementText:
            return new (std::nothrow) CTextDesc;
        case kElementButton:
            return new (std::nothrow) CButtonDesc;
        case kElementDialog:
            return new (std::nothrow) CDialogDesc;
        case kElementProgressBar:
            return new (std::nothrow) CProgressBarDesc;
        case kElementTiledBG:
            return new (std::nothrow) CTiledBGDesc;
        case kElementTuner:
            return new (std::nothrow) CTunerDesc;
        case kElementTextMulti:
            return new (std::nothrow) CTextMultiDesc;
        case kElementCheckBox:
            return new (std::nothrow) CCheckBoxDesc;
        case kElementTextInfo:
            return new (std::nothrow) CTextInfoDesc;
        default:
            return nullptr;
    }
}

int32_t FindElementKeyword(const CTokenString& key) {
    for (int32_t type = 0; type < kElementTypeCount; ++type) {
        if (key.Equals(kKeywords[type])) return type;
    }
    return -1;
}

const char* GetElementTypeName(int32_t type) {
    // The range test comes first, so the -1 of a failed keyword search can be passed straight in
    // and gives null.
    return type >= 0 && type < kElementTypeCount ? kTypeNames[type] : nullptr;
}
