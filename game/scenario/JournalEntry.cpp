/*
 * Counts an entry's wrapped lines, skipping null texts, and deletes its texts on destruction.
 */
#include "game/scenario/JournalEntry.h"

CJournalEntry::~CJournalEntry() {
    texts.DeleteAll();
}

int32_t CJournalEntry::LineCount() const {
    int32_t count = 0;
    for (const CWrappedText* text : texts)
        if (text != nullptr) count += text->GetLineCount();
    return count;
}
