/*
 * Parses the four text keys of a layout element into a record and notes in flags whether a colour
 * or effect was given, so an explicit zero can be told from an absent key.
 */
#include "engine/ui/TextDescRecord.h"

#include "engine/ui/Tokenizer.h"

namespace {

void ParseEffect(TextDesc& text, const CTokenString& value) {
    if (value.Length() == 1) {
        text.effect = static_cast<uint8_t>(ParseInt(value.CStr()));
        text.flags |= TextDesc::kEffectGiven;
        return;
    }
    text.effect = 0;
    const int32_t named = ParseEffectName(StripQuotes(value).CStr());
    // An unknown name has reset effect to 0 but leaves kEffectGiven as it was; "shadow" stores 1
    // and sets it.
    if (named < 0) return;
    text.effect = static_cast<uint8_t>(named);
    text.flags |= TextDesc::kEffectGiven;
}

}  // namespace

bool TextDesc::ParseKey(TextDesc& text, const CTokenString& key, const CTokenString& value) {
    if (key.Equals("caption")) {
        text.caption = StripQuotes(value).CStr();
    } else if (key.Equals("style")) {
        text.style = StripQuotes(value).CStr();
    } else if (key.Equals("color")) {
        if (ParseColorWords(value, text.r, text.g, text.b)) text.flags |= kColorGiven;
    } else if (key.Equals("effect")) {
        ParseEffect(text, value);
    } else {
        return false;
    }
    return true;
}
