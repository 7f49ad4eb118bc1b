/*
 * Takes the key shared by the whole chain, "size", and refuses others so that derived classes can
 * try them.
 */
#include "engine/ui/ElementDesc.h"

#include "engine/ui/Tokenizer.h"

bool CElementDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (!key.Equals("size")) return false;
    CTokenString words[2];
    SplitWords(value, 2, words);
    width = static_cast<int16_t>(ParseInt(words[0].CStr()));
    height = static_cast<int16_t>(ParseInt(words[1].CStr()));
    return true;
}
