/*
 * Reads the keys of a slider: image names as text, step, range and offsets as 16-bit numbers,
 * frames as 8-bit ones. The base class is asked first, and the first match ends the search.
 */
#include "engine/ui/TunerDesc.h"

#include <initializer_list>

#include "engine/ui/Tokenizer.h"

bool CTunerDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (CElementDesc::ParseKey(key, value)) return true;
    // The bare word is tried before the keys, whatever key stands before it.
    if (value.Equals("vertical")) {
        // A bare word arrives with an empty key and the word as value, hence the test on value;
        // "tunerId = vertical" also ends here and leaves tunerId alone.
        vertical = true;
        return true;
    }
    struct Name {
        const char* key;
        CHeapString* field;
    };
    for (const Name& entry :
         {Name{"tunerId", &tunerId}, Name{"fullId", &fullId}, Name{"handleId", &handleId}}) {
        if (!key.Equals(entry.key)) continue;
        *entry.field = StripQuotes(value).CStr();
        return true;
    }
    struct Number {
        const char* key;
        int16_t* field;
    };
    // The low 16 bits are kept, so 40000 is stored as -25536.
    for (const Number& number : {Number{"step", &step}, Number{"max", &max},
                                 Number{"offsetLeft", &offsetLeft}, Number{"offsetRight", &offsetRight}}) {
        if (!key.Equals(number.key)) continue;
        *number.field = static_cast<int16_t>(ParseInt(value.CStr()));
        return true;
    }
    if (key.Equals("tunerFrame")) {
        tunerFrame = static_cast<int8_t>(ParseInt(value.CStr()));
    } else if (key.Equals("fullFrame")) {
        fullFrame = static_cast<int8_t>(ParseInt(value.CStr()));
    } else {
        return false;
    }
    return true;
}
