#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/OwningArray.h"
#include "engine/graphics/ImageResource.h"

class CImageHost;
struct PictureRef;

// The sprite bank: image resources in the order they were added, found by name. Names need not be unique;
// lookups find the earliest.
class CImageResourceList {
public:
    CImageResourceList(CImageHost* application, int32_t step) : app(application), items(step) {}
    virtual ~CImageResourceList() = default;
    CImageResourceList(const CImageResourceList&) = delete;
    CImageResourceList& operator=(const CImageResourceList&) = delete;

    // Takes ownership; false for a null entry or when memory runs out.
    bool Add(CImageResource* entry);
    // Describe, name and append a new entry; no file is read.
    bool AddSheet(const char* name, const char* colour, const char* alpha, int32_t count, int32_t perRow);
    bool AddSequence(const char* name, const char* colour, const char* alpha, int32_t count, int32_t first);
    bool AddOptionalSequence(const char* name, const char* colour, const char* alpha, int32_t count,
                             int32_t first);
    // Compares the name's hash first, then the text; null for a null, empty or unknown name.
    CImageResource* Find(const char* name) const;
    // Deletes the first entry of that name and closes the gap.
    void Remove(const char* name);
    void RemoveAt(int32_t index);
    int32_t GetCount() const { return items.count; }

    CImageHost* app;
    COwningArray<CImageResource> items;

private:
    // The entries ordered by name hash, those of one hash in list order; made by the first lookup after the
    // list changed.
    struct HashSlot {
        int32_t hash;
        int32_t index;
    };

    bool AddDescribed(const char* name, int32_t kind, const char* colour, const char* alpha, int32_t count,
                      int32_t number);
    bool IndexByHash() const;

    mutable CDynArray<HashSlot> byHash{64};
    mutable bool indexed = false;
};

// A hold on entries of a bank that are loaded when it is taken (all of them, or the one a picture uses):
// they stay loaded while held even if everyone else lets them go. A screen that replaces another takes the
// hold over the old one's pictures, so that the ones it uses too are not unloaded and decoded again; letting
// go unloads the rest.
class CImageHold {
public:
    CImageHold() = default;
    ~CImageHold() { LetGo(); }
    CImageHold(const CImageHold&) = delete;
    CImageHold& operator=(const CImageHold&) = delete;

    // Every loaded entry of the bank held once more; one that cannot be recorded is not held.
    void HoldLoaded(const CImageResourceList& bank);
    // The bank entry a picture holds, held once more; a picture of its own or none is not held.
    void Hold(const PictureRef& picture);
    // What the other holds becomes this one's to let go.
    void TakeOver(CImageHold& other);
    void LetGo();
    int32_t Count() const { return held.count; }

private:
    CDynArray<CImageResource*> held{64};
};
