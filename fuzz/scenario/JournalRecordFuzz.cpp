#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "game/scenario/TaskJournal.h"

namespace {

bool Over(CMemoryStream& stream, const uint8_t* data, size_t size) {
    void* block = MemAlloc(static_cast<int32_t>(size > 0 ? size : 1));
    if (block == nullptr) return false;
    std::memcpy(block, data, size);
    if (stream.AdoptBuffer(block, static_cast<int32_t>(size))) return true;
    MemFree(block);
    return false;
}

std::vector<uint8_t> Write(CTaskJournal& journal) {
    CMemoryStream out;
    if (!out.AllocBuffer(1 << 20)) return {};
    if (!journal.Serialize(&out, true)) __builtin_trap();
    return {out.buffer, out.buffer + out.Tell()};
}

}  // namespace

// The journal's part of a saved game. Whatever the bytes, reading must not overrun or grow past what the
// bytes hold; a journal read whole has every entry it counted, each asking to go with its task, and it writes
// and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    CMemoryStream stream;
    if (!Over(stream, data, size)) return 0;
    CTaskJournal journal(100, nullptr);
    if (!journal.Serialize(&stream, false)) return 0;
    for (const CJournalEntry* entry : journal.entries)
        if (entry == nullptr || entry->removeOnComplete != 1) __builtin_trap();
    const std::vector<uint8_t> first = Write(journal);
    CTaskJournal again(100, nullptr);
    CMemoryStream in;
    if (!Over(in, first.data(), first.size()) || !again.Serialize(&in, false)) __builtin_trap();
    if (Write(again) != first) __builtin_trap();
    return 0;
}
