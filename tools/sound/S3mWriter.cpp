/*
 * Lays out a ScreamTracker 3 module in memory and saves it. Instruments, patterns and orders are
 * collected first; Build then writes the header, the order list, two pointer tables, the
 * instrument records, the patterns and the sample data. Positions that are not yet known are
 * reserved as zeros and patched once the section is placed. CByteWriter appends little-endian
 * values to the vector that Build also edits directly.
 */
#include "tools/sound/S3mWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Must equal what WriteInstrument emits, as Build reserves this much and later copies the record
// over it.
constexpr size_t kInstrumentSize = 80;

class CByteWriter {
public:
    explicit CByteWriter(std::vector<uint8_t>& target) : bytes(target) {}
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    // Emits exactly width bytes, cutting long text and padding short text with zeros; text that
    // fills the width gets no terminator.
    void Text(const std::string& text, size_t width) {
        for (size_t i = 0; i < width; ++i)
            U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    }
    void Zeros(size_t count) { bytes.insert(bytes.end(), count, 0); }
    // Sections of the file are addressed in 16-byte paragraphs.
    uint16_t AlignToParagraph() {
        // A size of 100 is padded to 112, which is paragraph 7. The 16-bit result requires
        // sections to start below 1 MiB.
        while (bytes.size() % 16 != 0)
            U8(0);
        return static_cast<uint16_t>(bytes.size() / 16);
    }
    void PatchU16(size_t at, uint16_t v) {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    size_t Size() const { return bytes.size(); }

private:
    std::vector<uint8_t>& bytes;
};

// Emits 96 bytes, the last 32 being the channel settings; the order list follows directly.
void WriteHeader(CByteWriter& out, const std::string& title, size_t orders, size_t instruments,
                 size_t patterns, uint8_t speed, uint8_t tempo) {
    out.Text(title, 28);
    out.U8(0x1A);
    out.U8(16);  // ScreamTracker 3 module
    out.Zeros(2);
    out.U16(static_cast<uint16_t>(orders));
    out.U16(static_cast<uint16_t>(instruments));
    out.U16(static_cast<uint16_t>(patterns));
    out.U16(0);       // flags
    out.U16(0x1320);  // made by version 3.20
    out.U16(2);       // unsigned samples
    out.Text("SCRM", 4);
    out.U8(64);  // global volume
    out.U8(speed);
    out.U8(tempo);
    out.U8(0x30);  // master volume, mono
    out.U8(0);
    out.U8(0);  // no panning table
    out.Zeros(8);
    out.U16(0);
    for (int32_t channel = 0; channel < 32; ++channel) {
        // Used channels alternate left (0..7) and right (8..15); the rest are off.
        out.U8(channel < S3mPattern::kChannels ? static_cast<uint8_t>((channel % 2) * 8 + channel / 2) : 255);
    }
}

void WriteInstrument(CByteWriter& out, const S3mInstrument& instrument, uint32_t dataParagraph) {
    out.U8(1);  // a sample
    out.Text(instrument.name.substr(0, 12), 12);
    // The sample's paragraph is a 24-bit number stored with its high byte first and then the low
    // 16 bits in little-endian order.
    out.U8(static_cast<uint8_t>(dataParagraph >> 16));
    out.U16(static_cast<uint16_t>(dataParagraph));
    out.U32(static_cast<uint32_t>(instrument.data.size()));
    out.U32(instrument.loop ? instrument.loopStart : 0);
    out.U32(instrument.loop ? instrument.loopEnd : 0);
    out.U8(instrument.volume);
    out.U8(0);
    out.U8(0);  // not packed
    out.U8(instrument.loop ? 1 : 0);
    out.U32(instrument.c2spd);
    out.Zeros(12);
    out.Text(instrument.name, 28);
    out.Text("SCRS", 4);
}

void WriteCell(CByteWriter& out, const S3mCell& cell, int32_t channel) {
    const bool hasNote = cell.note != S3mCell::kNoNote || cell.instrument != 0;
    const bool hasVolume = cell.volume >= 0;
    const bool hasCommand = cell.command != 0;
    // An empty cell takes no space. A written one has at least one flag set, so even channel 0
    // never yields the zero byte that ends a row.
    if (!hasNote && !hasVolume && !hasCommand) return;
    // The channel shares a byte with flags for the parts that follow: channel 3 with a note and a
    // volume gives 3 + 32 + 64 = 99.
    out.U8(
        static_cast<uint8_t>(channel | (hasNote ? 32 : 0) | (hasVolume ? 64 : 0) | (hasCommand ? 128 : 0)));
    if (hasNote) {
        // An instrument without a note goes out with kNoNote in this place.
        out.U8(cell.note);
        out.U8(cell.instrument);
    }
    if (hasVolume) out.U8(static_cast<uint8_t>(std::min<int16_t>(cell.volume, 64)));
    if (hasCommand) {
        out.U8(cell.command);
        out.U8(cell.info);
    }
}

void WritePattern(CByteWriter& out, const S3mPattern& pattern) {
    const size_t start = out.Size();
    out.U16(0);
    for (const auto& row : pattern.cells) {
        for (int32_t channel = 0; channel < S3mPattern::kChannels; ++channel)
            WriteCell(out, row[channel], channel);
        out.U8(0);
    }
    // The length includes its own two bytes, so a pattern of 64 empty rows has length 66.
    out.PatchU16(start, static_cast<uint16_t>(out.Size() - start));
}

}  // namespace

uint8_t S3mNote(int32_t midiNote) {
    // MIDI 69 gives octave 4 and semitone 9, so 0x49. Notes outside the eight octaves keep their
    // semitone and move to the nearest octave.
    const int32_t octave = std::clamp(midiNote / 12 - 1, 0, 7);
    return static_cast<uint8_t>((octave << 4) | (midiNote % 12));
}

int32_t CS3mWriter::AddInstrument(const S3mInstrument& instrument) {
    instruments.push_back(instrument);
    // The size after adding is the 1-based number, matching cells where 0 means no instrument.
    return static_cast<int32_t>(instruments.size());
}

int32_t CS3mWriter::AddPattern(const S3mPattern& pattern) {
    patterns.push_back(pattern);
    return static_cast<int32_t>(patterns.size()) - 1;
}

std::vector<uint8_t> CS3mWriter::Build() const {
    std::vector<uint8_t> bytes;
    CByteWriter out(bytes);
    std::vector<uint8_t> orderList = orders;
    // 255 is the format's end-of-song mark, so it pads the list without adding a pattern to play.
    if (orderList.size() % 2 != 0) orderList.push_back(255);  // the order count is even
    WriteHeader(out, title, orderList.size(), instruments.size(), patterns.size(), speed, tempo);
    for (uint8_t order : orderList)
        out.U8(order);
    const size_t instrumentPointers = out.Size();
    out.Zeros(2 * instruments.size());
    const size_t patternPointers = out.Size();
    out.Zeros(2 * patterns.size());

    std::vector<size_t> instrumentAt;
    // The records go out blank because the sample data they point to is placed after the patterns.
    for (size_t i = 0; i < instruments.size(); ++i) {
        out.PatchU16(instrumentPointers + 2 * i, out.AlignToParagraph());
        instrumentAt.push_back(out.Size());
        out.Zeros(kInstrumentSize);
    }
    for (size_t i = 0; i < patterns.size(); ++i) {
        out.PatchU16(patternPointers + 2 * i, out.AlignToParagraph());
        WritePattern(out, patterns[i]);
    }
    for (size_t i = 0; i < instruments.size(); ++i) {
        const uint32_t paragraph = out.AlignToParagraph();
        std::vector<uint8_t> record;
        CByteWriter recordOut(record);
        WriteInstrument(recordOut, instruments[i], paragraph);
        // Offsets are kept instead of iterators because bytes may reallocate as it grows. The data
        // is appended right at the paragraph just recorded.
        std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(instrumentAt[i]));
        bytes.insert(bytes.end(), instruments[i].data.begin(), instruments[i].data.end());
    }
    out.AlignToParagraph();
    return bytes;
}

bool CS3mWriter::Write(const std::string& path) const {
    // Built before the file is opened; a short write or a failed close makes the result false.
    const std::vector<uint8_t> bytes = Build();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
