#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class CStream;

// One routine per saved class serves both directions: it calls the same operations when saving and when
// loading, and `writing` decides whether each value goes to the stream or comes back into the same variable.
// The caller sets `ok` to true; any transfer that moves fewer bytes than its width clears it for good, and
// the caller tests it once at the end. A null stream fails every operation.
struct Serializer {
    CStream* stream = nullptr;
    bool ok = true;
    bool writing = false;

    void Int(int32_t* value);
    void Long(int32_t* value);
    void UInt(uint32_t* value);
    void Raw4(void* bytes);
    void Short(int16_t* value);
    void Char(int8_t* value);
    void UChar(uint8_t* value);
    // Written as 0 or 1; any byte but 0 reads back as true.
    void Bool(bool* value);
    void Point(Vec2* point);
    void Rect(::Rect* rect);
    // An int32 length, then the bytes without a terminator. A length below 1 reads as the empty string;
    // a length beyond the bytes left in the stream fails without reading.
    void String(CHeapString* text);
    // The same with each character followed by a zero byte; only the old level-file layout uses it.
    void WideString(CHeapString* text);

private:
    // Moves count bytes either way; false (and ok cleared) when fewer moved.
    bool Transfer(void* bytes, int32_t count);
    bool FitsInStream(int64_t count);
    bool ReadLength(int32_t* length);
};
