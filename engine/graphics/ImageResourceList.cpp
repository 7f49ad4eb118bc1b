/*
 * Keeps the sprite bank's entries in the order they were added and finds them by name through an
 * index sorted by hash. Add and RemoveAt mark the index stale, and the next Find rebuilds it.
 * CImageHold takes extra references on entries that are already loaded and gives them back in
 * LetGo; each of its records stands for one Acquire and is owed one Release.
 */
#include "engine/graphics/ImageResourceList.h"

#include <algorithm>
#include <new>

#include "engine/core/HashName.h"
#include "engine/graphics/PictureRef.h"

// On failure the entry still belongs to the caller, which is why AddDescribed deletes it.
bool CImageResourceList::Add(CImageResource* entry) {
    if (entry == nullptr || !items.Add(entry)) return false;
    indexed = false;
    return true;
}

bool CImageResourceList::AddDescribed(const char* name, int32_t kind, const char* colour, const char* alpha,
                                      int32_t count, int32_t number) {
    auto* entry = new (std::nothrow) CImageResource();
    if (entry == nullptr) return false;
    if (kind == CImageResource::kSheet) entry->SetSheet(app, colour, alpha, count, number);
    if (kind == CImageResource::kSequence) entry->SetSequence(app, colour, alpha, count, number);
    if (kind == CImageResource::kOptionalSequence)
        entry->SetOptionalSequence(app, colour, alpha, count, number);
    entry->SetName(name);
    if (Add(entry)) return true;
    delete entry;
    return false;
}

bool CImageResourceList::AddSheet(const char* name, const char* colour, const char* alpha, int32_t count,
                                  int32_t perRow) {
    return AddDescribed(name, CImageResource::kSheet, colour, alpha, count, perRow);
}

bool CImageResourceList::AddSequence(const char* name, const char* colour, const char* alpha, int32_t count,
                                     int32_t first) {
    return AddDescribed(name, CImageResource::kSequence, colour, alpha, count, first);
}

bool CImageResourceList::AddOptionalSequence(const char* name, const char* colour, const char* alpha,
                                             int32_t count, int32_t first) {
    return AddDescribed(name, CImageResource::kOptionalSequence, colour, alpha, count, first);
}

bool CImageResourceList::IndexByHash() const {
    // The count is compared as well because items is public and can change without the flag being
    // cleared.
    if (indexed && byHash.count == items.count) return true;
    byHash.RemoveAll();
    byHash.growBy = items.count > 0 ? items.count : 1;
    for (int32_t i = 0; i < items.count; ++i) {
        if (!byHash.Add(HashSlot{items.items[i]->nameHash, i})) {
            byHash.RemoveAll();
            return false;
        }
    }
    // Ties are ordered by list position so that the first match in a run of equal hashes is the
    // earliest entry.
    std::sort(byHash.begin(), byHash.end(), [](const HashSlot& a, const HashSlot& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
    });
    indexed = true;
    return true;
}

CImageResource* CImageResourceList::Find(const char* name) const {
    if (name == nullptr) return nullptr;
    const int32_t hash = HashName(name);
    // If the index cannot be built, searching the list in order gives the same result.
    if (!IndexByHash()) {
        for (CImageResource* entry : items)
            if (entry->nameHash == hash && entry->name.Equals(name)) return entry;
        return nullptr;
    }
    // Finds the first slot with the hash: for 7 in 3, 7, 7, 9 that is the second. Different names
    // may share a hash, so the text decides along the run.
    const HashSlot* slot =
        std::lower_bound(byHash.begin(), byHash.end(), hash,
                         [](const HashSlot& a, int32_t wanted) { return a.hash < wanted; });
    for (; slot != byHash.end() && slot->hash == hash; ++slot) {
        CImageResource* entry = items.items[slot->index];
        if (entry->name.Equals(name)) return entry;
    }
    return nullptr;
}

void CImageResourceList::Remove(const char* name) {
    for (int32_t i = 0; i < items.count; ++i) {
        if (items.items[i]->name.Equals(name)) {
            RemoveAt(i);
            return;
        }
    }
}

// CImageHold keeps plain pointers, so an entry must not be removed while a hold records it.
void CImageResourceList::RemoveAt(int32_t index) {
    if (index < 0 || index >= items.count) return;
    delete items.items[index];
    items.RemoveAt(index);
    // Later entries have moved down one place, so the positions stored in the index no longer fit.
    indexed = false;
}

void CImageHold::HoldLoaded(const CImageResourceList& bank) {
    for (CImageResource* entry : bank.items) {
        // With the count checked first, Acquire just raises it and reads no file.
        if (entry == nullptr || entry->refCount <= 0 || !entry->Acquire()) continue;
        // LetGo could not give back an unrecorded reference, so it is returned at once.
        if (!held.Add(entry)) entry->Release();
    }
}

void CImageHold::Hold(const PictureRef& picture) {
    CImageResource* entry = picture.image;
    if (!picture.acquired || picture.ownsImage || entry == nullptr || entry->refCount <= 0 ||
        !entry->Acquire())
        return;
    if (!held.Add(entry)) entry->Release();
}

// The references change hands without being counted again, so recorded entries stay loaded
// throughout. The other hold must not be this one, as its array is walked while this one grows.
void CImageHold::TakeOver(CImageHold& other) {
    for (CImageResource* entry : other.held)
        if (!held.Add(entry)) entry->Release();
    other.held.RemoveAll();
}

void CImageHold::LetGo() {
    for (CImageResource* entry : held)
        entry->Release();
    // Emptied so that a second call, such as the destructor's, does not release the same entries
    // again.
    held.RemoveAll();
}
