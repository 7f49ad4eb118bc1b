#include <cstdint>
#include <vector>

#include "engine/core/PakFile.h"
#include "fuzz/core/FuzzFile.h"

// Opens the input as a data pack and extracts every entry it lists, looking each up again by its name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CFuzzFile input("pack.zip");
    if (!input.Write(data, size)) return 0;
    CPakFile pack(nullptr);
    int32_t count = 0;
    if (pack.Open(input.path.c_str()) != kPakSuccess || pack.GetEntryCount(&count) != kPakSuccess) return 0;
    for (int32_t i = 0; i < count; ++i) {
        char name[kPakMaxNameLength + 1];
        int32_t entrySize = 0;
        int32_t found = -1;
        if (pack.GetEntryName(i, name) != kPakSuccess || pack.GetEntrySize(i, &entrySize) != kPakSuccess) {
            __builtin_trap();
        }
        pack.FindEntry(name, &found);
        std::vector<uint8_t> buffer(static_cast<size_t>(entrySize) + 1);
        pack.ExtractEntry(i, buffer.data());
    }
    return 0;
}
