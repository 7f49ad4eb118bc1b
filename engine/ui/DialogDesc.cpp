/*
 * Reads a container's layout lines: the element keys first, then its background, tile counts,
 * colour, size method and modality. The element's type has to be set before its lines are read,
 * because "modal" is dropped for type 0.
 */
#include "engine/ui/DialogDesc.h"

#include "engine/ui/Tokenizer.h"

namespace {

int8_t ParseModal(const CTokenString& value) {
    if (value.Equals("children")) return 2;
    return value.Equals("position") ? 1 : 0;
}

}  // namespace

bool CDialogDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (CElementDesc::ParseKey(key, value)) return true;
    if (key.Equals("bgCenterTilesX")) {
        // The cast keeps only the low eight bits, so 256 becomes 0.
        bgCenterTilesX = static_cast<uint8_t>(ParseInt(value.CStr()));
    } else if (key.Equals("bgCenterTilesY")) {
        bgCenterTilesY = static_cast<uint8_t>(ParseInt(value.CStr()));
    } else if (key.Equals("background")) {
        background = StripQuotes(value).CStr();
    } else if (key.Equals("color")) {
        // A rejected colour leaves hasColor as it was, yet the key still counts as taken.
        if (ParseColorWords(value, r, g, b)) hasColor = true;
    } else if (key.Equals("size_method")) {
        size_method = static_cast<int8_t>(ParseInt(value.CStr()));
    } else if (key.Equals("modal")) {
        // A page is never modal to its own screen.
        if (type != 0) modal = ParseModal(value);
    } else {
        return false;
    }
    return true;
}
