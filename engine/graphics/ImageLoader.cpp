/*
 * Reads JPEG and PNG files into the 16-bit pixels and 8-bit alpha plane of a surface. A loader
 * opens its file through a CDecodeJob, which also settles who deletes the surface, then hands the
 * job's byte source and a row sink to the decoder. The sink packs rows as they arrive, either into
 * new buffers or into pixels the surface already has. New buffers stay with the sink until the
 * whole decode has succeeded and are then attached to the surface. The by-name loaders strip the
 * ending and try JPEG before PNG.
 */
#include "engine/graphics/ImageLoader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/HeapString.h"
#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/core/Stream.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/JpegDecoder.h"
#include "engine/graphics/PngDecoder.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

namespace {

using PixelPacker = uint16_t (*)(uint32_t r, uint32_t g, uint32_t b);

// Keeps the top 5, 6 and 5 bits: 255, 128, 0 gives 31, 32, 0, packed as 0xFC00. Inputs must be 0
// to 255, since a larger green or blue would spill into the bits above it.
uint16_t PackRgb565(uint32_t r, uint32_t g, uint32_t b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

uint16_t PackRgb444(uint32_t r, uint32_t g, uint32_t b) {
    return static_cast<uint16_t>(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
}

// Uses the host unchecked, so the loaders call this after Open has refused a null one. A format
// other than Rgb444 is packed as 565.
PixelPacker PackerFor(CImageHost* app) {
    DisplayDescription description;
    return app->GetSurfaceHost()->GetDefaultDisplayProperties(description) == Rgb444 ? PackRgb444
                                                                                     : PackRgb565;
}

// Where image pixel (x, y) of a w x h picture lies in a buffer laid out for the orientation.
struct BufferLayout {
    int32_t orientation = 0;
    int32_t width = 0;
    int32_t height = 0;

    // Orientations 1 and 2 store picture columns as buffer lines, each height pixels long. In a 4
    // x 3 picture, pixel (1, 0) is at index 1 upright, at (4 - 1 - 1) * 3 + 0 = 6 for orientation
    // 1 and at 1 * 3 + 2 = 5 for orientation 2.
    int32_t IndexOf(int32_t x, int32_t y) const {
        if (orientation == 1) return (width - 1 - x) * height + y;
        if (orientation == 2) return x * height + (height - 1 - y);
        return y * width + x;
    }
};

// New pixels, a new alpha plane or both, filled as rows arrive; freed unless the caller takes them.
class CNewBuffersSink : public CImageRowSink {
public:
    CNewBuffersSink(int32_t surfaceOrientation, bool makePixels, bool makeAlpha, PixelPacker pack)
        : orientation(surfaceOrientation), wantPixels(makePixels), wantAlpha(makeAlpha), packer(pack) {}
    ~CNewBuffersSink() override {
        MemFree(pixels);
        MemFree(alpha);
    }
    CNewBuffersSink(const CNewBuffersSink&) = delete;
    CNewBuffersSink& operator=(const CNewBuffersSink&) = delete;

    // False means a wanted buffer could not be allocated; one that was allocated stays with the
    // sink for the destructor. The layout is set here because Row takes its start and step from
    // it.
    bool Begin(int32_t w, int32_t h, int32_t componentCount) override {
        layout = BufferLayout{orientation, w, h};
        components = componentCount;
        const int32_t count = w * h;
        if (wantPixels) pixels = static_cast<uint16_t*>(MemAlloc(count * 2));
        if (wantAlpha) alpha = static_cast<uint8_t*>(MemAlloc(count));
        return (pixels != nullptr || !wantPixels) && (alpha != nullptr || !wantAlpha);
    }

    // A row lands on a line of the buffer: pixel x at the row's start plus x steps.
    void Row(int32_t y, const uint8_t* samples) override {
        const int32_t start = layout.IndexOf(0, y);
        // One pixel to the right is a whole buffer line when rotated, backwards for orientation 1:
        // in a 4 x 3 picture row 0 then starts at index 9 and steps by -3 through 6 and 3 to 0.
        const int32_t step = layout.orientation == 1   ? -layout.height
                             : layout.orientation == 2 ? layout.height
                                                       : 1;
        if (pixels != nullptr) {
            if (packer == PackRgb565)
                PackRow<PackRgb565>(samples, start, step);
            else if (packer == PackRgb444)
                PackRow<PackRgb444>(samples, start, step);
            else
                PackRowWith(packer, samples, start, step);
        }
        if (alpha != nullptr) StoreAlphaRow(samples, start, step);
    }

    // Leaves null behind, so the buffer is the caller's and the destructor no longer frees it.
    uint16_t* TakePixels() { return std::exchange(pixels, nullptr); }
    uint8_t* TakeAlpha() { return std::exchange(alpha, nullptr); }
    int32_t Width() const { return layout.width; }
    int32_t Height() const { return layout.height; }
    bool HasTransparency() const { return transparent; }

private:
    // JPEG rows are grey or R, G, B; PNG rows are B, G, R, A. The packer is fixed per picture, so the
    // common ones are called directly rather than through the pointer for every pixel.
    template <PixelPacker Pack>
    void PackRow(const uint8_t* samples, int32_t start, int32_t step) {
        const int32_t width = layout.width;
        uint16_t* out = pixels + start;
        if (components == 4) {
            for (int32_t x = 0; x < width; ++x, samples += 4)
                out[x * step] = Pack(samples[2], samples[1], samples[0]);
        } else if (components == 3) {
            for (int32_t x = 0; x < width; ++x, samples += 3)
                out[x * step] = Pack(samples[0], samples[1], samples[2]);
        } else {
            for (int32_t x = 0; x < width; ++x, samples += components)
                out[x * step] = Pack(samples[0], samples[0], samples[0]);
        }
    }

    void PackRowWith(PixelPacker pack, const uint8_t* samples, int32_t start, int32_t step) {
        for (int32_t x = 0; x < layout.width; ++x, samples += components) {
            const uint16_t value = components == 4   ? pack(samples[2], samples[1], samples[0])
                                   : components == 3 ? pack(samples[0], samples[1], samples[2])
                                                     : pack(samples[0], samples[0], samples[0]);
            pixels[start + x * step] = value;
        }
    }

    void StoreAlphaRow(const uint8_t* samples, int32_t start, int32_t step) {
        const int32_t offset = components == 4 ? 3 : 0;
        uint8_t* out = alpha + start;
        // ANDing the samples leaves 255 only if every one was 255, as any other value has a zero
        // bit: 255 & 254 = 254. This finds transparency without a branch per pixel.
        uint8_t opaque = 255;
        for (int32_t x = 0; x < layout.width; ++x) {
            const uint8_t value = samples[x * components + offset];
            out[x * step] = value;
            opaque &= value;
        }
        transparent = transparent || opaque != 255;
    }

    int32_t orientation;
    bool wantPixels;
    bool wantAlpha;
    PixelPacker packer;
    BufferLayout layout;
    int32_t components = 0;
    uint16_t* pixels = nullptr;
    uint8_t* alpha = nullptr;
    bool transparent = false;
};

// Rows written straight into an existing surface's pixels, cropped to it.
class CCropSink : public CImageRowSink {
public:
    CCropSink(CSurface& target, int32_t offsetX, int32_t offsetY, PixelPacker pack)
        : surface(target), dx(offsetX), dy(offsetY), packer(pack) {}

    bool Begin(int32_t w, int32_t, int32_t componentCount) override {
        width = w;
        components = componentCount;
        return true;
    }

    // Writes the part of the row that overlaps the surface. With dx = -10, an image 50 pixels wide
    // and a surface 30 wide, columns 0 to 29 are filled from image pixels 10 to 39. If nothing
    // overlaps, the loop does not run.
    void Row(int32_t y, const uint8_t* samples) override {
        const int32_t row = y + dy;
        if (row < 0 || row >= surface.GetHeight()) return;
        const int32_t end = std::min(surface.GetWidth(), width + dx);
        uint16_t* target = surface.GetPixels16();
        for (int32_t column = std::max(dx, 0); column < end; ++column) {
            const uint8_t* pixel = samples + (column - dx) * components;
            int32_t bx = column;
            int32_t by = row;
            // The clipping works in picture coordinates; they are turned into buffer coordinates
            // here, pixel by pixel, so it need not know the orientation.
            surface.MapPointToBuffer(bx, by);
            target[by * surface.GetBufferWidth() + bx] =
                components == 3 ? packer(pixel[0], pixel[1], pixel[2]) : packer(pixel[0], pixel[0], pixel[0]);
        }
    }

private:
    CSurface& surface;
    int32_t dx;
    int32_t dy;
    PixelPacker packer;
    int32_t width = 0;
    int32_t components = 1;
};

int32_t ReadStream(void* context, uint8_t* buffer, int32_t count) {
    return static_cast<CStream*>(context)->Read(buffer, count);
}

// The file opened whole and a surface to decode into; the surface is deleted again on failure if made here.
class CDecodeJob {
public:
    CDecodeJob(CImageHost* host, CSurface* given) : app(host), surface(given), created(false) {}
    ~CDecodeJob() {
        if (created) ReleaseOwned(surface);
    }
    CDecodeJob(const CDecodeJob&) = delete;
    CDecodeJob& operator=(const CDecodeJob&) = delete;

    bool Open(const char* file) {
        if (app == nullptr || file == nullptr) return false;
        if (surface == nullptr) {
            surface = app->GetSurfaceHost()->NewSurface();
            created = surface != nullptr;
        }
        return surface != nullptr && stream.Open(app->GetFileContext(), file, kOpenRead);
    }

    // The source points at the job's own stream, so it must not be used after the job is gone.
    ImageByteSource Source() { return ImageByteSource{ReadStream, &stream}; }

    // Clearing created keeps the destructor from deleting the surface, so a loader must end with
    // this call on success.
    CSurface* Succeed() {
        created = false;
        return surface;
    }

    CImageHost* app;
    CSurface* surface;

private:
    bool created;
    CMemoryStream stream;
};

// A plane is only kept beside one of the same size; a colour picture drops a stale alpha plane.
void AttachNewPixels(CSurface& surface, CNewBuffersSink& sink) {
    // Compared before attaching, while the surface still has its old size: a 64 x 64 alpha plane
    // is dropped when a 32 x 32 picture comes in.
    if (surface.GetAlpha() != nullptr &&
        (surface.GetWidth() != sink.Width() || surface.GetHeight() != sink.Height()))
        surface.FreeAlpha();
    surface.AttachPixels(sink.TakePixels(), sink.Width(), sink.Height());
}

// An alpha picture that does not fit the pixels already there is refused.
bool AttachNewAlpha(CSurface& surface, CNewBuffersSink& sink) {
    // On refusal the plane stays with the sink, whose destructor frees it.
    if (surface.GetPixels() != nullptr &&
        (surface.GetWidth() != sink.Width() || surface.GetHeight() != sink.Height()))
        return false;
    surface.AttachAlpha(sink.TakeAlpha(), sink.Width(), sink.Height());
    return true;
}

// Needs a length of at least 4 and an ending of exactly four characters. The comparison is
// case-sensitive, so .JPG does not match.
bool EndsWith(const char* text, size_t length, const char* ending) {
    return std::strcmp(text + length - 4, ending) == 0;
}

// "name.jpg" and "name.png" become "name"; shorter names and other endings stay whole.
CHeapString BaseName(const char* name) {
    const size_t length = std::strlen(name);
    CHeapString base(name);
    // Five characters is the shortest name with something before the ending: a.jpg gets 2 bytes
    // and becomes a, while .jpg alone is kept. Without memory the name is returned with its
    // ending.
    if (length >= 5 && (EndsWith(name, length, ".jpg") || EndsWith(name, length, ".png"))) {
        char* text = static_cast<char*>(MemAlloc(static_cast<int32_t>(length - 3)));
        if (text == nullptr) return base;
        std::memcpy(text, name, length - 4);
        text[length - 4] = '\0';
        base.Attach(text);
    }
    return base;
}

CHeapString WithEnding(const CHeapString& base, const char* ending) {
    CHeapString result;
    CHeapString::Concat(result, base, CHeapString(ending));
    return result;
}

using ImageDecoder = bool (*)(const ImageByteSource& source, CImageRowSink& sink);

// Either format's picture read as the surface's new alpha plane only.
CSurface* LoadAlphaPlane(CImageHost* app, const char* file, CSurface* surface, ImageDecoder decode) {
    CDecodeJob job(app, surface);
    if (!job.Open(file)) return nullptr;
    // The old plane goes before decoding, so a failed decode leaves a given surface without alpha.
    job.surface->FreeAlpha();
    CNewBuffersSink sink(job.surface->GetOrientation(), false, true, PackRgb565);
    if (!decode(job.Source(), sink) || !AttachNewAlpha(*job.surface, sink)) return nullptr;
    return job.Succeed();
}

}  // namespace

CSurface* LoadJpegColor(CImageHost* app, const char* file, CSurface* surface) {
    CDecodeJob job(app, surface);
    if (!job.Open(file)) return nullptr;
    // Old and new pixels are not held in memory together. The price is that a surface passed in
    // has no pixels left if decoding then fails.
    job.surface->FreePixels();
    CNewBuffersSink sink(job.surface->GetOrientation(), true, false, PackerFor(app));
    if (!DecodeJpeg(job.Source(), sink)) return nullptr;
    AttachNewPixels(*job.surface, sink);
    return job.Succeed();
}

CSurface* LoadJpegAlpha(CImageHost* app, const char* file, CSurface* surface) {
    return LoadAlphaPlane(app, file, surface, DecodeJpeg);
}

CSurface* LoadPng(CImageHost* app, const char* file, CSurface* surface) {
    CDecodeJob job(app, surface);
    if (!job.Open(file)) return nullptr;
    job.surface->FreePixels();
    CNewBuffersSink sink(job.surface->GetOrientation(), true, true, PackerFor(app));
    if (!DecodePng(job.Source(), sink)) return nullptr;
    // Pixels are attached before alpha so that AttachNewAlpha compares against the new picture's
    // size. If every sample was opaque, the decoded plane stays in the sink and is freed with it.
    AttachNewPixels(*job.surface, sink);
    if (sink.HasTransparency()) AttachNewAlpha(*job.surface, sink);
    return job.Succeed();
}

CSurface* LoadPngAlpha(CImageHost* app, const char* file, CSurface* surface) {
    return LoadAlphaPlane(app, file, surface, DecodePng);
}

CSurface* LoadJpegIntoSurface(CImageHost* app, const char* file, CSurface* surface, int32_t dx, int32_t dy) {
    // The surface must already have pixels and a size, as the crop sink neither allocates nor
    // resizes. Rows go straight into those pixels, so any delivered before a decoding failure stay
    // drawn although the answer is null.
    if (app == nullptr || surface == nullptr || surface->GetWidth() <= 0 || surface->GetHeight() <= 0 ||
        surface->GetPixels() == nullptr)
        return nullptr;
    CDecodeJob job(app, surface);
    if (!job.Open(file)) return nullptr;
    CCropSink sink(*surface, dx, dy, PackerFor(app));
    if (!DecodeJpeg(job.Source(), sink)) return nullptr;
    return job.Succeed();
}

CSurface* LoadPicture(CImageHost* app, const char* name, CSurface* surface) {
    if (app == nullptr || name == nullptr) return nullptr;
    const CHeapString base = BaseName(name);
    CSurface* loaded = LoadJpegColor(app, WithEnding(base, ".jpg").CStr(), surface);
    if (loaded != nullptr) {
        // The result is ignored because the alpha file is optional. The surface is passed in, so a
        // failure here does not delete it.
        LoadJpegAlpha(app, WithEnding(base, "_a.jpg").CStr(), loaded);
        return loaded;
    }
    // A surface the JPEG attempt made itself is already deleted, so the original argument is
    // passed on; if that is null, LoadPng makes a fresh one.
    return LoadPng(app, WithEnding(base, ".png").CStr(), surface);
}

CSurface* LoadAlphaPicture(CImageHost* app, const char* name, CSurface* surface) {
    if (app == nullptr || name == nullptr) return nullptr;
    const CHeapString base = BaseName(name);
    // The ending in the name does not choose the format: x.png also tries x.jpg first.
    CSurface* loaded = LoadJpegAlpha(app, WithEnding(base, ".jpg").CStr(), surface);
    if (loaded != nullptr) return loaded;
    return LoadPngAlpha(app, WithEnding(base, ".png").CStr(), surface);
}
