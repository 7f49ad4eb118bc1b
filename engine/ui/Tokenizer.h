#pragma once

#include <cstdint>

#include "engine/core/Stream.h"
#include "engine/ui/TextCursor.h"
#include "engine/ui/TokenString.h"

// The one tokenizer of the text data files: layouts, style sheets and image lists.

// The next line without comments, blank lines or leading blanks; false at the end of the data, with the
// line unchanged.
bool ReadLogicalLine(TextCursor& cursor, CTokenString& line);
// The same from the stream's position: a memory stream is scanned in place, any other one byte by byte.
bool ReadLogicalLine(CStream& stream, CTokenString& line);

// Trailing blanks and tabs removed; the first character always stays.
CTokenString TrimRight(const CTokenString& token);
bool IsKeyValueLine(const CTokenString& token);
// key = value or key : value; a line without a separator gives an empty key and the line as value.
bool SplitKeyValue(const CTokenString& line, CTokenString& key, CTokenString& value);

// The digits at the end of the text, negative with a leading '-'; "12a34" reads as 34. Overflow wraps.
int32_t ParseInt(const char* text);
// Decimal seconds to 24.8 fixed point, rounded half away from zero; shift scales the digits first.
int32_t ParseFixed(const char* text, int32_t shift);

// Words separated by runs of blanks and commas; quotes mean nothing. Words past the n-th are dropped.
void SplitWords(const CTokenString& text, int32_t n, CTokenString* words);
// Words separated by commas and by blanks outside double quotes, which stay in the words.
// count is the number of words stored, never more than n.
void SplitArgs(const CTokenString& text, int32_t n, CTokenString* words, int32_t& count);

CTokenString StripQuotes(const CTokenString& token);
// A last character equal to close and a first character equal to open are removed, each on its own.
CTokenString StripEnclosing(const CTokenString& token, char open, char close);

// Index of a text effect ("none", "shadow", "border", "glow", "white_border", "border2"); -1 when unknown.
int32_t ParseEffectName(const char* text);

// "r, g, b": three words, each stored as the low 8 bits of its number; false, with nothing changed, for
// fewer.
bool ParseColorWords(const CTokenString& value, uint8_t& r, uint8_t& g, uint8_t& b);
