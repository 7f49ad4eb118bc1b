/*
 * Adds the infoType key to a text element, accepting a number or its name.
 */
#include "engine/ui/TextInfoDesc.h"

#include "engine/ui/Tokenizer.h"

bool CTextInfoDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (CTextDesc::ParseKey(key, value)) return true;
    if (!key.Equals("infoType")) return false;
    const CTokenString info = StripQuotes(value);
    if (info.Equals("1") || info.Equals("buildDate")) {
        infoType = 1;
    } else if (info.Equals("3") || info.Equals("shopLink")) {
        infoType = 3;
    } else {
        // Any other value, "2" included, falls back to the caption.
        infoType = 0;
    }
    return true;
}
