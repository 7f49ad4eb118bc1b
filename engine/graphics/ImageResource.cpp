/*
 * Loads the frames of a named sprite when it is first acquired and frees them at the last release.
 * A Set call stores the description; Acquire then either raises the count or fills an array of
 * surfaces, by cutting up a sheet or reading numbered files, and GetFrame serves them. BeginLoad
 * makes that array with null slots and sets the count to 1, so a load that fails part way is
 * undone by the same Unload that Release and the destructor use.
 */
#include "engine/graphics/ImageResource.h"

#include <cstdio>
#include <cstring>

#include "engine/core/HashName.h"
#include "engine/core/Memory.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/FramePattern.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

namespace {

constexpr int32_t kMaxFrameName = 256;

// Builds one frame's file name: hero%02d with number 7 gives hero07. On failure out is left as it
// was.
bool FormatFrameName(const CHeapString& pattern, int32_t number, CHeapString& out) {
    if (pattern.IsEmpty() || !IsFramePattern(pattern.CStr())) return false;
    char buffer[kMaxFrameName];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = std::snprintf(buffer, sizeof buffer, pattern.CStr(), number);
#pragma GCC diagnostic pop
    // snprintf returns the length without the terminator, so 256 or more means the name was cut
    // off; 255 characters is the longest accepted.
    if (written < 0 || written >= kMaxFrameName) return false;
    out = buffer;
    return true;
}

// Where a sheet's buffer lands in a frame's buffer so that the frame's rectangle of the sheet fills it.
void FrameOffset(int32_t orientation, int32_t col, int32_t row, int32_t fw, int32_t fh, const CSurface& sheet,
                 int32_t& x, int32_t& y) {
    // The offsets are in buffer coordinates. For 32 x 32 frames in a 96 x 64 sheet, column 0 of
    // row 1 needs (0, -32) upright. Under orientation 1 picture columns run up a buffer 96 lines
    // high, so it needs x = -32 and y = 32 - 96 = -64.
    if (orientation == 1) {
        x = -row * fh;
        y = (col + 1) * fw - sheet.GetBufferHeight();
    } else if (orientation == 2) {
        x = (row + 1) * fh - sheet.GetBufferWidth();
        y = -col * fw;
    } else {
        x = -col * fw;
        y = -row * fh;
    }
}

}  // namespace

CImageResource::~CImageResource() {
    Unload();
}

void CImageResource::Describe(CImageHost* application, int32_t newKind, const char* colour, const char* alpha,
                              int32_t count, int32_t number) {
    if (application == nullptr) return;
    // Frames already loaded are left alone; the new description applies from the next load. Unload
    // goes by loadedCount rather than frameCount, so it still matches the old array.
    app = application;
    kind = newKind;
    colorFile = colour;
    alphaFile = alpha;
    frameCount = count;
    param = number;
}

void CImageResource::SetSheet(CImageHost* application, const char* colour, const char* alpha, int32_t count,
                              int32_t perRow) {
    Describe(application, kSheet, colour, alpha, count, perRow);
}

void CImageResource::SetSequence(CImageHost* application, const char* colour, const char* alpha,
                                 int32_t count, int32_t first) {
    Describe(application, kSequence, colour, alpha, count, first);
}

void CImageResource::SetOptionalSequence(CImageHost* application, const char* colour, const char* alpha,
                                         int32_t count, int32_t first) {
    Describe(application, kOptionalSequence, colour, alpha, count, first);
}

void CImageResource::SetName(const char* newName) {
    name = newName;
    nameHash = HashName(name.CStr());
}

bool CImageResource::Acquire() {
    if (kind == kNotDescribed) return false;
    if (refCount > 0) {
        ++refCount;
        return true;
    }
    bool loaded = false;
    if (kind == kSheet) loaded = LoadSheet();
    if (kind == kSequence || kind == kOptionalSequence) loaded = LoadSequence(kind == kOptionalSequence);
    // Frees the frames made before the failure and returns the count to 0, so a later Acquire
    // starts over.
    if (!loaded) Unload();
    return loaded;
}

void CImageResource::Release() {
    // Call once for each successful Acquire. Pointers from GetFrame must not be used once the
    // count reaches 0.
    if (--refCount <= 0) Unload();
}

CSurface* CImageResource::GetFrame(int32_t index) const {
    if (frames == nullptr || index < 0 || index >= loadedCount) return nullptr;
    return frames[index];
}

void CImageResource::Unload() {
    for (int32_t i = 0; i < loadedCount; ++i) {
        // Slots are null for skipped optional frames and for frames a failed load did not reach.
        if (frames[i] == nullptr) continue;
        frames[i]->FreeBuffers();
        ReleaseOwned(frames[i]);
    }
    MemFree(frames);
    frames = nullptr;
    loadedCount = 0;
    refCount = 0;
}

bool CImageResource::BeginLoad() {
    if (app == nullptr || frameCount < 1 || frameCount > kMaxFrames) return false;
    // An array of frame pointers.
    const auto size =
        static_cast<int32_t>(sizeof(CSurface*)) * frameCount;  // NOLINT(bugprone-sizeof-expression)
    frames = static_cast<CSurface**>(MemAlloc(size));
    if (frames == nullptr) return false;
    std::memset(frames, 0, static_cast<size_t>(size));
    loadedCount = frameCount;
    refCount = 1;
    return true;
}

CHeapString CImageResource::ImagePath(const CHeapString& file) const {
    CHeapString folder;
    app->GetImageDirectory(folder);
    CHeapString path;
    CHeapString::Concat(path, folder, file);
    return path;
}

CSurface* CImageResource::NewFrame(int32_t w, int32_t h, bool keepPixels, bool keepAlpha) {
    CSurface* frame = app->GetSurfaceHost()->NewSurface();
    if (frame == nullptr) return nullptr;
    // w and h are the frame as seen; a rotated surface is created with its sides swapped, so a 32
    // x 48 frame asks for 48 x 32. A plane the caller does not want is freed afterwards.
    const bool rotated = frame->GetOrientation() != 0;
    if (!frame->Create(rotated ? h : w, rotated ? w : h)) {
        ReleaseOwned(frame);
        return nullptr;
    }
    if (!keepPixels) frame->FreePixels();
    if (!keepAlpha) frame->FreeAlpha();
    return frame;
}

bool CImageResource::LoadSheet() {
    // param divides the sheet into columns and rows, hence the lower limit of 1. BeginLoad comes
    // last so that a bad description allocates nothing.
    if (param < 1 || (colorFile.IsEmpty() && alphaFile.IsEmpty()) || !BeginLoad()) return false;
    if (!colorFile.IsEmpty()) {
        CSurface* sheetSurface = LoadPicture(app, ImagePath(colorFile).CStr(), nullptr);
        if (sheetSurface == nullptr) return false;
        const bool cut = CutColourFrames(*sheetSurface);
        ReleaseOwned(sheetSurface);
        if (!cut) return false;
    }
    // With equal names CutColourFrames has already copied the alpha from the colour sheet, so no
    // second file is read.
    if (alphaFile.IsEmpty() || alphaFile == colorFile) return true;
    CSurface* alphaSheet = LoadAlphaPicture(app, ImagePath(alphaFile).CStr(), nullptr);
    if (alphaSheet == nullptr) return false;
    const bool cut = CutAlphaFrames(*alphaSheet);
    ReleaseOwned(alphaSheet);
    return cut;
}

bool CImageResource::CutColourFrames(CSurface& sheetSurface) {
    // Rounded up so that a part-filled last row counts: 10 frames at 4 per row give 13 / 4 = 3
    // rows. A 128 x 96 sheet then has 32 x 32 frames, and frame 6 is column 2 of row 1.
    const int32_t rows = (frameCount + param - 1) / param;
    const int32_t fw = sheetSurface.GetWidth() / param;
    const int32_t fh = sheetSurface.GetHeight() / rows;
    if (fw < 1 || fh < 1) return false;
    const bool ownAlpha = !alphaFile.IsEmpty() && alphaFile == colorFile;
    for (int32_t i = 0; i < frameCount; ++i) {
        CSurface* frame = NewFrame(fw, fh, true, !alphaFile.IsEmpty());
        if (frame == nullptr) return false;
        frames[i] = frame;
        int32_t x = 0;
        int32_t y = 0;
        FrameOffset(frame->GetOrientation(), i % param, i / param, fw, fh, sheetSurface, x, y);
        sheetSurface.CopyTo(frame, x, y, 0, 0);
        if (ownAlpha) sheetSurface.CopyAlphaTo(frame, x, y, 0, 0);
    }
    return true;
}

bool CImageResource::CutAlphaFrames(CSurface& alphaSheet) {
    const int32_t rows = (frameCount + param - 1) / param;
    const int32_t fw = alphaSheet.GetWidth() / param;
    const int32_t fh = alphaSheet.GetHeight() / rows;
    if (fw < 1 || fh < 1) return false;
    for (int32_t i = 0; i < frameCount; ++i) {
        // Frames exist already if a colour sheet was cut; otherwise they are made here with alpha
        // alone.
        if (frames[i] == nullptr) frames[i] = NewFrame(fw, fh, false, true);
        if (frames[i] == nullptr) return false;
        int32_t x = 0;
        int32_t y = 0;
        FrameOffset(frames[i]->GetOrientation(), i % param, i / param, fw, fh, alphaSheet, x, y);
        alphaSheet.CopyAlphaTo(frames[i], x, y, 0, 0);
    }
    return true;
}

bool CImageResource::LoadSequence(bool optional) {
    if (param < 0 || (colorFile.IsEmpty() && alphaFile.IsEmpty()) || !BeginLoad()) return false;
    for (int32_t i = 0; i < frameCount; ++i)
        if (!LoadSequenceFrame(i, optional)) return false;
    return true;
}

bool CImageResource::LoadSequenceFrame(int32_t index, bool optional) {
    CSurface* frame = app->GetSurfaceHost()->NewSurface();
    if (frame == nullptr) return false;
    const int32_t number = param + index;
    CHeapString file;
    bool ok = true;
    if (!colorFile.IsEmpty())
        ok = FormatFrameName(colorFile, number, file) &&
             LoadPicture(app, ImagePath(file).CStr(), frame) != nullptr;
    // A picture that brought its own alpha keeps it, and the alpha file is not read.
    if (ok && frame->GetAlpha() == nullptr && !alphaFile.IsEmpty() && !(alphaFile == colorFile))
        ok = FormatFrameName(alphaFile, number, file) &&
             LoadAlphaPicture(app, ImagePath(file).CStr(), frame) != nullptr;
    ok = ok && (frame->GetPixels() != nullptr || frame->GetAlpha() != nullptr);
    // The frame is not in the array yet, so Unload would not find it and it is released here. For
    // an optional sequence this counts as success with the slot left null, also when the colour
    // was read and the alpha file failed.
    if (!ok) {
        ReleaseOwned(frame);
        return optional;
    }
    frames[index] = frame;
    return true;
}
