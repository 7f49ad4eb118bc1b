#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/MemoryStream.h"
#include "engine/ui/StyleSheet.h"

// A style sheet from a data pack: its fonts and styles, bound without loading any font.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    CMemoryStream stream;
    if (!stream.AllocBuffer(static_cast<int32_t>(size))) return 0;
    if (size > 0) std::memcpy(stream.buffer, data, size);
    CStyleSheet sheet(nullptr);
    sheet.Parse(stream);
    sheet.BindStyles();
    sheet.FindStyle("title");
    sheet.FindFont("main");
    return 0;
}
