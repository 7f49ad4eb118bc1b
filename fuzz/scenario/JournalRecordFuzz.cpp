#include <cstdint>

#include "engine/core/MemoryStream.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/scenario/TaskJournal.h"

// The journal's part of a saved game. Whatever the bytes, reading must not overrun or grow past what the
// bytes hold; a journal read whole has every entry it counted, each asking to go with its task, and it writes
// and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    CTaskJournal journal(100, nullptr);
    if (!journal.Serialize(&stream, false)) return 0;
    for (const CJournalEntry* entry : journal.entries)
        if (entry == nullptr || entry->removeOnComplete != 1) __builtin_trap();
    CTaskJournal again(100, nullptr);
    fuzz::CheckReadsBack(fuzz::Write(journal), again);
    return 0;
}
