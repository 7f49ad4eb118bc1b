/*
 * Makes sprite-bank entries out of plain-colour surfaces. Both public forms end in one template,
 * the second after repeating its frame into a vector. An entry gets its frame array, surfaces and
 * reference before it joins the bank, so a lookup by name finds it complete.
 */
#include "tests/support/ColourSprite.h"

#include <vector>

#include "engine/core/Memory.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"

namespace {

// Works for an initializer list and a vector alike. The count must equal the number of frames,
// since it sizes the array that the loop fills.
template <typename Frames>
bool AddFrames(CApplication& app, CImageResourceList& bank, const char* name, int32_t count,
               const Frames& frames) {
    auto* entry = new CImageResource();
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

}  // namespace

bool AddColourSprite(CApplication& app, CImageResourceList& bank, const char* name,
                     std::initializer_list<ColourFrame> frames) {
    return AddFrames(app, bank, name, static_cast<int32_t>(frames.size()), frames);
}

bool AddColourSprite(CApplication& app, CImageResourceList& bank, const char* name, int32_t frameCount,
                     ColourFrame frame) {
    // The count must not be negative, as the cast would turn it into a huge size.
    std::vector<ColourFrame> frames(static_cast<size_t>(frameCount), frame);
    return AddFrames(app, bank, name, frameCount, frames);
}
