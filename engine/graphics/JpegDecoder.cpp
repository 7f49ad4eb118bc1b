/*
 * Feeds a JPEG byte stream through libjpeg and hands the pixels to a row sink one scanline at a
 * time. DecodeJpeg owns the input buffer and the decoder state, RunDecode drives the library, and
 * the source callbacks refill the buffer from the caller's read function. A fatal libjpeg error
 * leaves by longjmp to the setjmp in RunDecode, so the cleanup sits in DecodeJpeg, which reaches
 * it after success and failure alike.
 */
#include "engine/graphics/JpegDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>

#include "engine/core/Memory.h"

namespace {

constexpr int32_t kChunkSize = 4096;

struct JpegErrorManager {
    // Must stay the first member: info->err points here and is cast back to the whole struct.
    jpeg_error_mgr base;
    jmp_buf jump;
    // libjpeg's last message, formatted so that it could be looked at in a debugger; nothing shows it.
    char message[JMSG_LENGTH_MAX];
};

struct JpegSource {
    // First for the same reason: SourceOf casts info->src back to JpegSource.
    jpeg_source_mgr base;
    ImageByteSource input;
    JOCTET* buffer;
    bool startOfFile;
};

// Everything that must survive an error jump lives here, outside the frame that calls setjmp, and is
// released by the caller of that frame.
struct JpegDecodeState {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    JpegSource source;
};

JpegSource& SourceOf(j_decompress_ptr info) {
    return *reinterpret_cast<JpegSource*>(info->src);
}

// libjpeg does not expect error_exit to return, so this jumps back to RunDecode.
[[noreturn]] void ExitToLoader(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void KeepMessage(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
}

void InitSource(j_decompress_ptr info) {
    SourceOf(info).startOfFile = true;
}

boolean FillInputBuffer(j_decompress_ptr info) {
    JpegSource& source = SourceOf(info);
    int32_t count = source.input.read(source.input.context, source.buffer, kChunkSize);
    if (count <= 0) {
        // ERREXIT does not return, so a file without a single byte fails instead of passing for a
        // cut-off one.
        if (source.startOfFile) ERREXIT(info, JERR_INPUT_EMPTY);
        // A cut-off file ends in an end-of-image marker, so what arrived still decodes.
        WARNMS(info, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        count = 2;
    }
    source.base.next_input_byte = source.buffer;
    source.base.bytes_in_buffer = static_cast<size_t>(count);
    source.startOfFile = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    JpegSource& source = SourceOf(info);
    // With 1000 bytes buffered, a skip of 5000 drops them and refills; if 4096 arrive, the pointer
    // moves on by the remaining 4000 and 96 stay. Past the end each refill still supplies 2 bytes,
    // so the loop ends.
    while (count > static_cast<long>(source.base.bytes_in_buffer)) {
        count -= static_cast<long>(source.base.bytes_in_buffer);
        FillInputBuffer(info);
    }
    source.base.next_input_byte += count;
    source.base.bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

// The product is taken in 64 bits. 8192 x 2048 is exactly the pixel limit and passes; 8192 x 8192
// passes both side tests but fails on the pixel count.
bool SizeAccepted(const jpeg_decompress_struct& info) {
    const auto w = static_cast<int64_t>(info.output_width);
    const auto h = static_cast<int64_t>(info.output_height);
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

// C-style on purpose: libjpeg's errors jump back here, so no object with a destructor may live in this frame.
bool RunDecode(JpegDecodeState* state, CImageRowSink* sink) {
    // Armed before jpeg_create_decompress, since that call can already raise an error.
    if (setjmp(state->errors.jump) != 0) return false;
    jpeg_decompress_struct* info = &state->info;
    jpeg_create_decompress(info);
    info->src = &state->source.base;
    jpeg_read_header(info, TRUE);
    // Gives the output size before jpeg_start_decompress, so an oversized picture is refused
    // before the decoder sets up its working memory.
    jpeg_calc_output_dimensions(info);
    const int components = info->output_components;
    if ((components != 1 && components != 3) || !SizeAccepted(*info)) return false;
    jpeg_start_decompress(info);
    const auto width = static_cast<int32_t>(info->output_width);
    if (!sink->Begin(width, static_cast<int32_t>(info->output_height), components)) return false;
    JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                static_cast<JDIMENSION>(width * components), 1);
    while (info->output_scanline < info->output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const auto y = static_cast<int32_t>(info->output_scanline);
        if (jpeg_read_scanlines(info, row, 1) != 1) return false;
        sink->Row(y, row[0]);
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

bool DecodeJpeg(const ImageByteSource& source, CImageRowSink& sink) {
    if (source.read == nullptr) return false;
    auto* buffer = static_cast<JOCTET*>(MemAlloc(kChunkSize));
    if (buffer == nullptr) return false;
    JpegDecodeState state{};
    // Fills in every default handler, so the two replacements below must follow it.
    state.info.err = jpeg_std_error(&state.errors.base);
    state.errors.base.error_exit = ExitToLoader;
    state.errors.base.output_message = KeepMessage;
    state.source.base.init_source = InitSource;
    state.source.base.fill_input_buffer = FillInputBuffer;
    state.source.base.skip_input_data = SkipInputData;
    state.source.base.resync_to_restart = jpeg_resync_to_restart;
    state.source.base.term_source = TermSource;
    state.source.input = source;
    state.source.buffer = buffer;
    const bool decoded = RunDecode(&state, &sink);
    jpeg_destroy_decompress(&state.info);
    MemFree(buffer);
    return decoded;
}
