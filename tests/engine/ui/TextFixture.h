#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/MemoryStream.h"
#include "engine/ui/ElementDesc.h"
#include "engine/ui/TextCursor.h"
#include "engine/ui/Tokenizer.h"

// A cursor over a test's text; the text must outlive it.
inline TextCursor CursorOver(const std::string& text) {
    return TextCursor{reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()), 0};
}

// A data file as the readers get it: whole, in a memory stream.
inline std::unique_ptr<CMemoryStream> StreamOver(const std::string& text) {
    auto stream = std::make_unique<CMemoryStream>();
    if (stream->AllocBuffer(static_cast<int32_t>(text.size()))) {
        if (!text.empty()) std::memcpy(stream->buffer, text.data(), text.size());
    }
    return stream;
}

inline std::string Text(const CTokenString& token) {
    return token.CStr() != nullptr ? token.CStr() : "";
}
inline std::string Text(const CHeapString& text) {
    return text.CStr() != nullptr ? text.CStr() : "";
}

// Feeds every line of a block body to the description, as the layout reader does outside sub-blocks.
inline void ApplyLines(CElementDesc& description, const std::string& lines) {
    TextCursor cursor = CursorOver(lines);
    CTokenString line;
    CTokenString key;
    CTokenString value;
    while (ReadLogicalLine(cursor, line)) {
        if (SplitKeyValue(line, key, value)) description.ParseKey(key, value);
    }
}
