/*
 * Keeps the player's objectives as titled entries of wrapped texts and saves or loads them as
 * counted lists. AddText finds or makes the entry of a title and wraps the new text into it.
 * Serialize walks entries, texts and lines on saving, while ReadEntries rebuilds the same nesting
 * on loading, so both must handle the fields in the same order. The entries belong to the journal,
 * which deletes them.
 */
#include "game/scenario/TaskJournal.h"

#include <limits>
#include <new>

#include "engine/core/Serializer.h"

namespace {

// A count saved in 16 bits; a list too long for it is refused rather than cut.
bool CountInt16(Serializer& ser, int32_t listCount, int16_t& count) {
    // Only writing uses listCount; readers pass 0 and get the saved number in count. A list of
    // 32767 still fits, one of 32768 fails before its count is written.
    if (ser.writing) {
        if (listCount > std::numeric_limits<int16_t>::max()) return false;
        count = static_cast<int16_t>(listCount);
    }
    ser.Short(&count);
    // A negative count from a damaged record fails here, so the reading loops need no check of
    // their own.
    return ser.ok && count >= 0;
}

bool WriteText(Serializer& ser, const CWrappedText* text) {
    if (text == nullptr) return false;
    int16_t lineCount = 0;
    if (!CountInt16(ser, text->GetLineCount(), lineCount)) return false;
    for (int32_t i = 0; i < lineCount; ++i) {
        const CHeapString* line = text->GetLine(i);
        if (line == nullptr) return false;
        // The serializer reads or writes through the same pointer, so the const line goes through
        // a copy.
        CHeapString copy(*line);
        ser.String(&copy);
    }
    return ser.ok;
}

bool ReadText(Serializer& ser, CWrappedText& text) {
    int16_t lineCount = 0;
    if (!CountInt16(ser, 0, lineCount)) return false;
    for (int32_t i = 0; i < lineCount; ++i) {
        CHeapString line;
        ser.String(&line);
        // Checked at every line, so a record cut short ends the loop there instead of adding lines
        // up to the claimed count.
        if (!ser.ok || !text.AddLine(line)) return false;
    }
    return true;
}

}  // namespace

// The font is borrowed, not owned: each AddText wraps with it, so it must outlive those calls.
CTaskJournal::CTaskJournal(int32_t textWidth, const CBitmapFont* textFont)
    : wrapWidth(textWidth), font(textFont) {}

CTaskJournal::~CTaskJournal() {
    entries.DeleteAll();
}

// Returns -1 for a null or empty title as well as for one not found, so callers need only test the
// sign.
int32_t CTaskJournal::IndexOf(const char* title) const {
    if (title == nullptr || *title == '\0') return -1;
    for (int32_t i = 0; i < entries.count; ++i) {
        if (entries[i] != nullptr && entries[i]->title.Equals(title)) return i;
    }
    return -1;
}

CJournalEntry* CTaskJournal::FindEntry(const char* title) const {
    const int32_t index = IndexOf(title);
    return index >= 0 ? entries[index] : nullptr;
}

bool CTaskJournal::AddText(const char* title, const char* text, int32_t removeFlag) {
    if (title == nullptr || text == nullptr || *title == '\0') return false;
    CJournalEntry* entry = FindEntry(title);
    if (entry == nullptr) {
        entry = new (std::nothrow) CJournalEntry;
        if (entry == nullptr) return false;
        entry->title = title;
        if (!entries.Add(entry)) {
            delete entry;
            return false;
        }
    }
    auto* wrapped = new (std::nothrow) CWrappedText;
    if (wrapped == nullptr) return false;
    if (!wrapped->Wrap(wrapWidth, font, text)) {
        delete wrapped;
        return false;
    }
    if (!entry->texts.Add(wrapped)) {
        delete wrapped;
        return false;
    }
    // The flag belongs to the whole entry and the latest text decides: after adding one text with
    // 1 and another with 0, RemoveFlaggedEntry leaves the entry in place.
    entry->removeOnComplete = removeFlag;
    return true;
}

void CTaskJournal::RemoveEntry(const char* title) {
    const int32_t index = IndexOf(title);
    if (index < 0) return;
    delete entries[index];
    entries.RemoveAt(index);
}

void CTaskJournal::RemoveFlaggedEntry(const char* title) {
    const int32_t index = IndexOf(title);
    if (index < 0 || entries[index]->removeOnComplete != 1) return;
    delete entries[index];
    entries.RemoveAt(index);
}

bool CTaskJournal::Serialize(CStream* stream, bool writing) {
    Serializer ser{stream, true, writing};
    if (!writing) return ReadEntries(ser);
    int16_t entryCount = 0;
    if (!CountInt16(ser, entries.count, entryCount)) return false;
    for (CJournalEntry* entry : entries) {
        if (entry == nullptr) return false;
        ser.String(&entry->title);
        int16_t textCount = 0;
        if (!CountInt16(ser, entry->texts.count, textCount)) return false;
        for (const CWrappedText* text : entry->texts)
            if (!WriteText(ser, text)) return false;
    }
    return ser.ok;
}

// Each entry and text is listed before it is filled, so a cut record keeps what was read before the cut.
bool CTaskJournal::ReadEntries(Serializer& ser) {
    // The old entries go before anything is read, so a failed load never brings them back.
    entries.DeleteAll();
    int16_t entryCount = 0;
    if (!CountInt16(ser, 0, entryCount)) return false;
    for (int32_t i = 0; i < entryCount; ++i) {
        auto* entry = new (std::nothrow) CJournalEntry;
        if (entry == nullptr) return false;
        if (!entries.Add(entry)) {
            delete entry;
            return false;
        }
        ser.String(&entry->title);
        int16_t textCount = 0;
        if (!CountInt16(ser, 0, textCount)) return false;
        for (int32_t t = 0; t < textCount; ++t) {
            auto* text = new (std::nothrow) CWrappedText;
            if (text == nullptr) return false;
            if (!entry->texts.Add(text)) {
                delete text;
                return false;
            }
            if (!ReadText(ser, *text)) return false;
        }
    }
    return true;
}
