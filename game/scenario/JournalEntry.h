#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/common/WrappedText.h"

// One objective of the journal: the texts its tasks added under one title, each already wrapped into lines.
class CJournalEntry {
public:
    CJournalEntry() = default;
    CJournalEntry(const CJournalEntry&) = delete;
    CJournalEntry& operator=(const CJournalEntry&) = delete;
    virtual ~CJournalEntry();

    // The lines of every text together.
    int32_t LineCount() const;

    // The last text added decides; an entry read from a save has 1.
    int32_t removeOnComplete = 1;
    CHeapString title;
    COwningArray<CWrappedText> texts{1};
};
