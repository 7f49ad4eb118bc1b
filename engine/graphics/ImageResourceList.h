#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "engine/graphics/ImageResource.h"

class CImageHost;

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
    bool AddDescribed(const char* name, int32_t kind, const char* colour, const char* alpha, int32_t count,
                      int32_t number);
};
