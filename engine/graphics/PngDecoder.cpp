#include "engine/graphics/PngDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdlib>

#include <png.h>

#include "engine/core/Memory.h"

namespace {

// Chunk lengths come from the file, and the library allocates what an ancillary chunk claims before it
// finds the file too short; no block it needs for a picture we accept comes near this.
constexpr png_alloc_size_t kMaxPngBlock = 16u << 20;

png_voidp BoundedMalloc(png_structp, png_alloc_size_t size) {
    return size <= kMaxPngBlock ? std::malloc(size) : nullptr;
}

void BoundedFree(png_structp, png_voidp block) {
    std::free(block);
}

// What must survive an error jump; released by the caller of the frame that calls setjmp.
struct PngDecodeState {
    png_structp png;
    png_infop info;
    uint8_t* row;
    ImageByteSource input;
};

void ReadFromSource(png_structp png, png_bytep data, size_t length) {
    auto* state = static_cast<PngDecodeState*>(png_get_io_ptr(png));
    size_t done = 0;
    while (done < length) {
        const size_t wanted = length - done < 0x40000000u ? length - done : 0x40000000u;
        const int32_t count =
            state->input.read(state->input.context, data + done, static_cast<int32_t>(wanted));
        if (count <= 0) png_error(png, "Read Error");
        done += static_cast<size_t>(count);
    }
}

[[noreturn]] void ExitToLoader(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void DropWarning(png_structp, png_const_charp) {}

void RequestBgra(png_structp png) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
}

// C-style on purpose: libpng's errors jump back here, so no object with a destructor may live in this frame.
bool RunDecode(PngDecodeState* state, CImageRowSink* sink) {
    png_structp png = state->png;
    png_infop info = state->info;
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE) return false;
    if (static_cast<uint64_t>(width) * height > static_cast<uint64_t>(kMaxImagePixels)) return false;
    RequestBgra(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
    if (!sink->Begin(static_cast<int32_t>(width), static_cast<int32_t>(height), 4)) return false;
    state->row = static_cast<uint8_t*>(MemAlloc(static_cast<int32_t>(width) * 4));
    if (state->row == nullptr) return false;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, state->row, nullptr);
        sink->Row(static_cast<int32_t>(y), state->row);
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(const ImageByteSource& source, CImageRowSink& sink) {
    if (source.read == nullptr) return false;
    PngDecodeState state{};
    state.input = source;
    state.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &state, ExitToLoader, DropWarning, nullptr,
                                         BoundedMalloc, BoundedFree);
    if (state.png == nullptr) return false;
    state.info = png_create_info_struct(state.png);
    bool decoded = false;
    if (state.info != nullptr) {
        png_set_read_fn(state.png, &state, ReadFromSource);
        png_set_user_limits(state.png, kMaxImageSide, kMaxImageSide);
        decoded = RunDecode(&state, &sink);
    }
    png_destroy_read_struct(&state.png, &state.info, nullptr);
    MemFree(state.row);
    return decoded;
}
