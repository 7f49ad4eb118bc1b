#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/common/LanguageManager.h"

namespace {

void CheckText(const CHeapString& text) {
    if (!text.IsEmpty() && std::strlen(text.CStr()) != static_cast<size_t>(text.Length())) __builtin_trap();
}

}  // namespace

// "LangInfo.def" from a data pack: the list holds exactly its counted records, each field a whole text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    CLanguageManager manager(nullptr);
    manager.ParseLanguageList(data, static_cast<int32_t>(size));
    if (manager.Count() != manager.languages.count || manager.Count() > static_cast<int32_t>(size))
        __builtin_trap();
    for (const LanguageInfo* info : manager.languages) {
        CheckText(info->name);
        CheckText(info->bigFont);
        CheckText(info->smallFont);
        CheckText(info->code);
    }
    return 0;
}
