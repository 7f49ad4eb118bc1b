/*
 * Keeps a plain list of the expected records beside the store and compares the two after the
 * rewrite. The first store lives in an inner block and is gone before the file is read again, so
 * the second one knows only what is on disk. An input with a record that cannot be fetched, or a
 * store that refuses the new record, ends the run without a verdict; after that, a failed write or
 * any difference traps.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/RecordEntry.h"
#include "engine/core/RecordFile.h"
#include "fuzz/core/FuzzFile.h"

// Reads the input as a save store, fetches every record, adds one and rewrites the store; the rewritten
// store must then hold exactly the records read, less the replaced one, and the new one last, and a damaged
// input must have been copied aside byte for byte.
namespace {

// Owns copies of the name and data, so it outlives the store it was read from.
struct Kept {
    int32_t id;
    std::string name;
    std::vector<uint8_t> data;
};

constexpr int32_t kAddedId = 1000;
const char kAddedName[] = "fuzz";

bool SameFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    // The extra byte exposes a longer file: for a size of 10, a file of 12 bytes gives 11 and
    // fails.
    std::vector<uint8_t> bytes(size + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return got == size && (size == 0 || std::memcmp(bytes.data(), data, size) == 0);
}

// Keeps the store's order. A record that cannot be fetched is left out and clears `*whole`, so the
// caller knows the list has gaps.
std::vector<Kept> ReadAll(CRecordFile& store, bool* whole) {
    std::vector<Kept> records;
    *whole = true;
    for (int32_t i = 0; i < store.count; ++i) {
        const CRecordEntry& entry = *store.entries[i];
        uint8_t* data = store.FetchData(entry);
        if (data == nullptr) {
            *whole = false;
            continue;
        }
        records.push_back({entry.id, entry.name.IsEmpty() ? "" : entry.name.CStr(),
                           std::vector<uint8_t>(data, data + entry.dataSize)});
        MemFree(data);
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CFuzzFile input("saveresume.dat");
    if (!input.Write(data, size)) return 0;
    std::vector<Kept> expected;
    bool written = false;
    bool damaged = false;
    {
        CRecordFile store(nullptr);
        store.Read(input.path.c_str());
        bool whole = false;
        expected = ReadAll(store, &whole);
        if (!whole) return 0;
        const std::vector<uint8_t> added = {1, 2, 3};
        // Passed on to the store and not freed here, unlike the blocks that FetchData returns.
        auto* block = static_cast<uint8_t*>(MemAlloc(3));
        std::memcpy(block, added.data(), 3);
        if (!store.AddRecord(kAddedId, block, 3, kAddedName)) return 0;
        // Only the first record with the added id is replaced: ids 1000, 7, 1000 become 7, 1000
        // and then the new 1000.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it->id == kAddedId) {
                expected.erase(it);
                break;
            }
        }
        expected.push_back({kAddedId, kAddedName, added});
        damaged = store.damaged;
        written = store.Write();
    }
    if (!written) __builtin_trap();
    const std::string copy = input.path + ".damaged";
    if (damaged && !SameFile(copy, data, size)) __builtin_trap();
    // Removed on every run, so that a later one cannot be judged by an old copy; CFuzzFile does
    // not delete this name, and its folder can only be removed when empty.
    unlink(copy.c_str());
    CRecordFile reread(nullptr);
    reread.Read(input.path.c_str());
    if (reread.damaged) __builtin_trap();
    bool whole = false;
    const std::vector<Kept> stored = ReadAll(reread, &whole);
    if (!whole || stored.size() != expected.size()) __builtin_trap();
    // Compared by position, so a changed order traps as well.
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i].id != expected[i].id || stored[i].name != expected[i].name ||
            stored[i].data != expected[i].data) {
            __builtin_trap();
        }
    }
    return 0;
}
