#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/scenario/JournalEntry.h"

class CBitmapFont;
class CStream;
struct Serializer;

// The player's list of objectives: one entry per title, in the order the entries were made, holding the
// texts the tasks' journal steps added, wrapped for the tasks dialog. Saved with the play state.
class CTaskJournal {
public:
    CTaskJournal(int32_t textWidth, const CBitmapFont* textFont);
    CTaskJournal(const CTaskJournal&) = delete;
    CTaskJournal& operator=(const CTaskJournal&) = delete;
    virtual ~CTaskJournal();

    // Wraps the text under the title's entry, made when it is the first; false without a title or text, or
    // without memory.
    bool AddText(const char* title, const char* text, int32_t removeFlag);
    // The first entry of the title, if any.
    void RemoveEntry(const char* title);
    // Only when its last text asked to go with its task.
    void RemoveFlaggedEntry(const char* title);
    CJournalEntry* FindEntry(const char* title) const;
    // Reading replaces every entry; lines are kept as saved, not wrapped again.
    bool Serialize(CStream* stream, bool writing);

    COwningArray<CJournalEntry> entries{1};
    int32_t wrapWidth;
    const CBitmapFont* font;

private:
    int32_t IndexOf(const char* title) const;
    bool ReadEntries(Serializer& ser);
};
