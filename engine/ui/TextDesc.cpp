/*
 * Tries the element's own keys first, then the caption keys.
 */
#include "engine/ui/TextDesc.h"

bool CTextDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    return CElementDesc::ParseKey(key, value) || TextDesc::ParseKey(text, key, value);
}
