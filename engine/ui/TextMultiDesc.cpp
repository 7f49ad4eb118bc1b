/*
 * Adds row alignment and row spacing to a text element, after the base class has declined the key.
 */
#include "engine/ui/TextMultiDesc.h"

#include "engine/ui/Tokenizer.h"

namespace {

int32_t ParseRowAlign(const CTokenString& value) {
    if (value.Equals("center")) return 1;
    if (value.Equals("right")) return 2;
    if (value.Equals("left")) return 0;
    // Here "2" means right, and an unknown word without digits at its end gives 0, left.
    return static_cast<int8_t>(ParseInt(value.CStr()));
}

}  // namespace

bool CTextMultiDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (CTextDesc::ParseKey(key, value)) return true;
    if (key.Equals("mt_align")) {
        mt_align = ParseRowAlign(value);
    } else if (key.Equals("row_add_dy")) {
        row_add_dy = ParseInt(value.CStr());
    } else {
        return false;
    }
    return true;
}
