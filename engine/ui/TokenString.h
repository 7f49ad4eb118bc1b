#pragma once

#include <cstdint>

#include "engine/core/InlineString.h"

// The token of the text-file parsers: lines, keys, values and words of up to 50 characters stay inline.
class CTokenString : public CInlineString<51> {
public:
    using CInlineString<51>::CInlineString;

    // Case-sensitive, length and bytes; an empty token equals "", nothing equals null.
    bool Equals(const char* text) const;
    // Takes count bytes of a wider text; the token ends early at a NUL byte among them.
    void AssignBytes(const char* bytes, int32_t count);
};
