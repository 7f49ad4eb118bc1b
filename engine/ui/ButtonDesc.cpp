/*
 * Offers each line to the image keys, then the text keys, and only then to "shoulder".
 */
#include "engine/ui/ButtonDesc.h"

bool CButtonDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (CImageDesc::ParseKey(key, value) || TextDesc::ParseKey(text, key, value)) return true;
    if (!key.Equals("shoulder")) return false;
    // Any other word clears the soft key.
    shoulder = value.Equals("left") ? 1 : (value.Equals("right") ? 2 : 0);
    return true;
}
