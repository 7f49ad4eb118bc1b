/*
 * Gives a UI element its picture, either as a counted hold on a shared bank entry or as a private
 * image built from file names. The setters record which kind it is in ownsImage and acquired, and
 * Release reads those flags to choose between deleting and giving back the hold. Neither setter
 * drops a picture already held, so Release must come before setting a new one.
 */
#include "engine/graphics/PictureRef.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/HeapString.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"

namespace {

// A ".jpg" or ".png" ending is dropped from names longer than 3 characters; the loader adds its own.
CHeapString WithoutEnding(const char* name) {
    CHeapString result(name);
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    // The length test also keeps length - 4 from wrapping below zero. The match is case-sensitive,
    // so ".JPG" stays.
    if (length > 3 &&
        (std::strcmp(name + length - 4, ".jpg") == 0 || std::strcmp(name + length - 4, ".png") == 0))
        result.text[length - 4] = '\0';
    return result;
}

bool IsGiven(const char* name) {
    return name != nullptr && name[0] != '\0';
}

}  // namespace

bool PictureRef::SetFromBank(CImageHost* app, const char* setName) {
    CImageResourceList* bank = app != nullptr ? app->GetImageList() : nullptr;
    if (bank == nullptr) return false;
    CImageResource* entry = bank->Find(setName);
    if (entry == nullptr) return true;
    // The fields change only after Acquire succeeds, so a failure leaves no hold for Release to
    // give back.
    if (!entry->Acquire()) return false;
    image = entry;
    acquired = true;
    ownsImage = false;
    return true;
}

bool PictureRef::SetFromFiles(CImageHost* app, const char* file, const char* afile, int32_t frameCount,
                              int32_t framesPerRow) {
    if (!IsGiven(file) && !IsGiven(afile)) return true;
    // When only one name is given, it serves for both colour and alpha.
    const CHeapString colour = WithoutEnding(IsGiven(file) ? file : afile);
    const CHeapString alpha = WithoutEnding(IsGiven(afile) ? afile : file);
    auto* own = new (std::nothrow) CImageResource();
    if (own == nullptr) return false;
    // Counts of 0 or less become 1, which selects the single-frame path below.
    const int32_t count = std::max(frameCount, 1);
    const int32_t perRow = std::max(framesPerRow, 1);
    if (count > 1)
        own->SetSheet(app, colour.CStr(), alpha.CStr(), count, perRow);
    else
        own->SetSequence(app, colour.CStr(), alpha.CStr(), 1, perRow);
    if (!own->Acquire()) {
        delete own;
        return false;
    }
    image = own;
    ownsImage = true;
    // Stays false although Acquire succeeded, because the flag marks a hold on a bank entry; a
    // private image is deleted instead.
    acquired = false;
    return true;
}

void PictureRef::Release() {
    if (ownsImage)
        delete image;
    else if (acquired && image != nullptr)
        image->Release();
    // Clearing everything makes a second Release do nothing.
    image = nullptr;
    ownsImage = false;
    acquired = false;
}

CSurface* PictureRef::GetFrame() const {
    return image != nullptr ? image->GetFrame(frame) : nullptr;
}

void PictureRef::GetFrameSize(int32_t frameNumber, int32_t& width, int32_t& height) const {
    // Zeroed first, so every early return reports 0 x 0.
    width = 0;
    height = 0;
    if (image == nullptr) return;
    const CSurface* surface = image->GetFrame(frameNumber);
    if (surface == nullptr) surface = image->GetFrame(0);
    if (surface == nullptr) return;
    width = surface->GetWidth();
    height = surface->GetHeight();
}
