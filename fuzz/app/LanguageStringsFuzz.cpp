#include <cstddef>
#include <cstdint>

#include "game/common/LanguageManager.h"

// A string table ("Resource" + code + ".loc") from a data pack: every index answers, inside the table or not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    CLanguageManager manager(nullptr);
    manager.ParseStrings(data, static_cast<int32_t>(size));
    if (manager.stringCount > static_cast<int32_t>(size)) __builtin_trap();
    for (int32_t i = -1; i <= manager.stringCount; ++i) {
        const CHeapString text = manager.String(i);
        const bool outside = i < 0 || i >= manager.stringCount;
        if (outside && !text.Equals(" ")) __builtin_trap();
        if (!outside && manager.strings[i].id != -1 && manager.strings[i].id != i) __builtin_trap();
    }
    return 0;
}
