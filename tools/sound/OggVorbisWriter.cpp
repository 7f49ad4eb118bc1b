/*
 * Encodes interleaved 16-bit samples as Vorbis and writes them to a file in Ogg pages.
 * WriteOggVorbis owns the file and runs the encoder's Start and then Encode, once each. Samples
 * pass through the analysis state into blocks, packets and pages, with Drain moving on whatever is
 * ready after each chunk.
 */
#include "tools/sound/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace {

class COggEncoder {
public:
    COggEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // The library states own memory and point at one another, so a copy would free it twice.
    COggEncoder(const COggEncoder&) = delete;
    COggEncoder& operator=(const COggEncoder&) = delete;
    ~COggEncoder() {
        // If Start fails at the encoder setup, these three were never initialised. They are
        // cleared in the reverse order of their setup.
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    bool Start(std::FILE* target, int32_t channelCount, int32_t rate, float quality) {
        file = target;
        channels = channelCount;
        if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) return false;
        vorbis_comment_add_tag(&comment, "ENCODER", "dustvale");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // A fixed serial number keeps the build's output the same every time.
        ogg_stream_init(&stream, 0x44560001);
        // Set before the first write, so a failed write still gets the full cleanup.
        started = true;
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        ogg_page page;
        // Flushing forces the three headers out even on a part-filled page, because Vorbis audio
        // must begin on a fresh page.
        while (ogg_stream_flush(&stream, &page) != 0) {
            if (!WritePage(page)) return false;
        }
        return true;
    }

    bool Encode(const std::vector<int16_t>& samples) {
        constexpr size_t kChunk = 1024;
        const auto width = static_cast<size_t>(channels);
        // Counts whole frames; 11025 of them go in as ten chunks of 1024 and one of 785.
        const size_t frames = samples.size() / width;
        for (size_t at = 0; at < frames; at += kChunk) {
            const size_t count = frames - at < kChunk ? frames - at : kChunk;
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                for (size_t c = 0; c < width; ++c) {
                    buffer[c][i] = static_cast<float>(samples[(at + i) * width + c]) / 32768.0f;
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            if (!Drain()) return false;
        }
        // A count of zero marks the end of the stream, which lets the last Drain release the
        // remaining packets.
        vorbis_analysis_wrote(&dsp, 0);
        return Drain();
    }

private:
    bool Drain() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                // Yields a page when enough data has gathered; the rest waits in the stream for
                // later packets.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    if (!WritePage(page)) return false;
                }
            }
        }
        return true;
    }

    bool WritePage(const ogg_page& page) {
        return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
                   static_cast<size_t>(page.header_len) &&
               std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
                   static_cast<size_t>(page.body_len);
    }

    // Borrowed: the caller closes it after the encoder is gone.
    std::FILE* file = nullptr;
    int32_t channels = 1;
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool started = false;
};

}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<int16_t>& samples, int32_t channels,
                    int32_t rate, float quality) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = false;
    {
        COggEncoder encoder;
        written = encoder.Start(file, channels, rate, quality) && encoder.Encode(samples);
    }
    // Closing comes first in the condition so that it happens even after a failure; it can itself
    // fail while flushing buffered data.
    return std::fclose(file) == 0 && written;
}
