/*
 * Adds two background alignment keys to those of a dialog; the base is asked first, so a key it
 * takes never reaches the tests here.
 */
#include "engine/ui/RootDesc.h"

#include "engine/ui/Tokenizer.h"

namespace {

// Words other than the two names are read as a number.
int8_t ParseBackgroundAlign(const CTokenString& value, const char* farSide) {
    if (value.Equals("center")) return 1;
    if (value.Equals(farSide)) return 2;
    return static_cast<int8_t>(ParseInt(value.CStr()));
}

}  // namespace

bool CRootDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (CDialogDesc::ParseKey(key, value)) return true;
    if (key.Equals("alignBg")) {
        alignBg = ParseBackgroundAlign(value, "right");
    } else if (key.Equals("alignBgV")) {
        alignBgV = ParseBackgroundAlign(value, "bottom");
    } else {
        return false;
    }
    return true;
}
