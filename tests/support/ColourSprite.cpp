#include "tests/support/ColourSprite.h"

#include "engine/core/Memory.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"

bool AddColourSprite(CApplication& app, CImageResourceList& bank, const char* name,
                     std::initializer_list<ColourFrame> frames) {
    auto* entry = new CImageResource();
    const auto count = static_cast<int32_t>(frames.size());
    entry->SetSheet(&app, name, name, count, count);
    entry->SetName(name);
    entry->frames = static_cast<CSurface**>(MemAlloc(static_cast<int32_t>(sizeof(CSurface*)) * count));
    entry->loadedCount = count;
    // The bank's own hold keeps the frames loaded while widgets take and release theirs.
    entry->refCount = 1;
    int32_t i = 0;
    for (const ColourFrame& frame : frames) {
        CSurface* surface = app.NewSurface();
        surface->Create(frame.w, frame.h);
        surface->Clear(frame.r, frame.g, frame.b);
        entry->frames[i++] = surface;
    }
    return bank.Add(entry);
}
