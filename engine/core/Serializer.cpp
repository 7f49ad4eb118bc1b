/*
 * Moves single values, points, rectangles and strings between memory and a stream, using the same
 * calls to save and to load. The operations all come down to Transfer, which picks the direction
 * from `writing` and clears `ok` when too few bytes move. A failed call does not stop later ones
 * from trying the stream. Loaded string lengths are checked against the bytes left before memory
 * is allocated for them.
 */
#include "engine/core/Serializer.h"

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/RememberedCast.h"
#include "engine/core/Stream.h"

bool Serializer::Transfer(void* bytes, int32_t count) {
    bool moved = false;
    if (stream != nullptr && !writing) {
        // A record is read as thousands of single values, nearly always from a memory stream, whose Read no
        // subclass changes.
        CMemoryStream* memory = RememberedCast<CMemoryStream>(stream);
        moved = (memory != nullptr ? memory->ReadBlock(bytes, count) : stream->Read(bytes, count)) == count;
    } else {
        // A null stream lands here in both directions and counts as a failed move.
        moved = stream != nullptr && stream->Write(bytes, count) == count;
    }
    if (!moved) ok = false;
    return moved;
}

// The transfer works on a copy, so a short read that delivered only some of the bytes leaves the
// caller's value as it was.
void Serializer::Int(int32_t* value) {
    int32_t copy = *value;
    if (Transfer(&copy, 4)) *value = copy;
}

void Serializer::Long(int32_t* value) {
    Int(value);
}

void Serializer::UInt(uint32_t* value) {
    uint32_t copy = *value;
    if (Transfer(&copy, 4)) *value = copy;
}

// Saving reads the caller's bytes in place; loading goes through a local copy so that a short read
// changes none of them.
void Serializer::Raw4(void* bytes) {
    uint8_t copy[4];
    if (writing) {
        Transfer(bytes, 4);
    } else if (Transfer(copy, 4)) {
        auto* out = static_cast<uint8_t*>(bytes);
        for (int i = 0; i < 4; ++i)
            out[i] = copy[i];
    }
}

void Serializer::Short(int16_t* value) {
    int16_t copy = *value;
    if (Transfer(&copy, 2)) *value = copy;
}

void Serializer::Char(int8_t* value) {
    int8_t copy = *value;
    if (Transfer(&copy, 1)) *value = copy;
}

void Serializer::UChar(uint8_t* value) {
    uint8_t copy = *value;
    if (Transfer(&copy, 1)) *value = copy;
}

void Serializer::Bool(bool* value) {
    uint8_t byte = *value ? 1 : 0;
    if (Transfer(&byte, 1)) *value = byte != 0;
}

void Serializer::Point(Vec2* point) {
    Int(&point->x);
    Int(&point->y);
}

void Serializer::Rect(::Rect* rect) {
    Int(&rect->x);
    Int(&rect->y);
    Int(&rect->w);
    Int(&rect->h);
}

// A length read from the stream is trusted only as far as the stream has bytes to back it.
bool Serializer::FitsInStream(int64_t count) {
    // ReadLength has already succeeded when this runs, so the stream is not null. With size 100
    // and position 90, a count of 10 fits and 11 does not.
    const int32_t size = stream->GetSize();
    const int32_t position = stream->Tell();
    const bool fits = size >= 0 && position >= 0 && count <= static_cast<int64_t>(size) - position;
    if (!fits) ok = false;
    return fits;
}

bool Serializer::ReadLength(int32_t* length) {
    *length = 0;
    return Transfer(length, 4);
}

void Serializer::String(CHeapString* text) {
    if (writing) {
        int32_t length = text->Length();
        if (Transfer(&length, 4) && length > 0) Transfer(text->text, length);
        return;
    }
    int32_t length = 0;
    if (!ReadLength(&length)) return;
    if (length < 1) {
        *text = "";
        return;
    }
    if (!FitsInStream(length)) return;
    auto* block = static_cast<char*>(MemAlloc(length + 1));
    // Until Attach the block belongs to this function, so a failure frees it here and the text
    // keeps its old contents.
    if (block == nullptr || !Transfer(block, length)) {
        ok = false;
        MemFree(block);
        return;
    }
    block[length] = '\0';
    text->Attach(block);
}

void Serializer::WideString(CHeapString* text) {
    if (writing) {
        int32_t length = text->Length();
        if (!Transfer(&length, 4)) return;
        for (int32_t i = 0; i < length; ++i) {
            char pair[2] = {text->text[i], 0};
            Transfer(pair, 2);
        }
        return;
    }
    int32_t length = 0;
    if (!ReadLength(&length)) return;
    if (length < 1) {
        *text = "";
        return;
    }
    if (!FitsInStream(2 * static_cast<int64_t>(length))) return;
    // Two bytes per character leave room for the terminator too, since 2 * length is at least
    // length + 1 for any length from 1 up.
    auto* block = static_cast<char*>(MemAlloc(2 * length));
    if (block == nullptr || !Transfer(block, 2 * length)) {
        ok = false;
        MemFree(block);
        return;
    }
    // Packs the first byte of each pair to the front of the same block: character 3 moves from
    // byte 6 to byte 3. The read position is not behind the write position, so no unread character
    // is overwritten.
    for (int32_t i = 0; i < length; ++i)
        block[i] = block[2 * i];
    block[length] = '\0';
    text->Attach(block);
}
