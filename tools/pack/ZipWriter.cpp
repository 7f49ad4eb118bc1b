/*
 * Packs named byte blocks into a ZIP archive held in memory. AddEntry checks the name and the
 * limits, compresses through RawDeflate where that pays, and appends a local header and the data
 * to body, noting in entries what it wrote and where. Finish copies body and derives the central
 * directory and the end record from entries. The two vectors must stay in step, since the
 * directory's offsets point into body.
 */
#include "tools/pack/ZipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint16_t kVersion = 20;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// 1 January 1980, 00:00, the earliest stamp the format has: packs must not depend on when they were built.
constexpr uint16_t kDosTime = 0;
// Day in bits 0 to 4, month in bits 5 to 8; the year bits above count from 1980 and stay 0.
constexpr uint16_t kDosDate = (1 << 5) | 1;
constexpr size_t kMaxEntries = std::numeric_limits<uint16_t>::max();
constexpr uint64_t kMaxOffset = std::numeric_limits<uint32_t>::max();

// Low byte first, as ZIP wants. Higher bits are dropped, so the value must fit in 16 bits.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutBytes(std::vector<uint8_t>& out, const uint8_t* bytes, size_t count) {
    out.insert(out.end(), bytes, bytes + count);
}

// The fields that the local and the central header share, from "version needed" to the name's length.
template <typename E>
void PutCommonFields(std::vector<uint8_t>& out, const E& entry) {
    // The entry type is deduced because CZipWriter::Entry is private and cannot be named here.
    // These fields take 24 bytes.
    Put16(out, kVersion);
    Put16(out, 0);
    Put16(out, entry.method);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, entry.crc);
    Put32(out, entry.compressedSize);
    Put32(out, entry.size);
    Put16(out, static_cast<uint32_t>(entry.name.size()));
}

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    return static_cast<uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace

std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& bytes) {
    z_stream stream{};
    // Negative window bits ask zlib for a bare stream without header or checksum, which is what a
    // ZIP entry holds.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // With room for the worst case, one deflate call with Z_FINISH can complete the stream, so no
    // loop is needed.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

bool CZipWriter::AddEntry(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error) {
    if (name.empty() || name.size() > kMaxNameLength) {
        error = "entry name must have 1 to 127 characters: \"" + name + "\"";
        return false;
    }
    const bool repeated =
        std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (repeated) {
        error = "entry name given twice: \"" + name + "\"";
        return false;
    }
    std::vector<uint8_t> deflated = bytes.empty() ? std::vector<uint8_t>{} : RawDeflate(bytes);
    // Empty input, a zlib failure and a result that saves nothing all end up stored: 10 bytes that
    // deflate to 10 stay as they are.
    const bool deflate = !deflated.empty() && deflated.size() < bytes.size();
    const std::vector<uint8_t>& data = deflate ? deflated : bytes;
    // A local header is 30 bytes: signature 4, common fields 24, extra length 2. The check
    // precedes any write, so a refused entry leaves the archive unchanged.
    const uint64_t end = body.size() + 30 + name.size() + data.size();
    if (entries.size() == kMaxEntries || end > kMaxOffset) {
        error = "archive too large at entry \"" + name + "\"";
        return false;
    }
    // The checksum covers the uncompressed bytes, and body.size() is the header's offset only
    // until the next line appends to it.
    const Entry entry{name,
                      deflate ? kDeflated : kStored,
                      Crc32(bytes),
                      static_cast<uint32_t>(data.size()),
                      static_cast<uint32_t>(bytes.size()),
                      static_cast<uint32_t>(body.size())};
    Put32(body, kLocalSignature);
    PutCommonFields(body, entry);
    Put16(body, 0);
    PutBytes(body, reinterpret_cast<const uint8_t*>(name.data()), name.size());
    PutBytes(body, data.data(), data.size());
    entries.push_back(entry);
    return true;
}

// Works on a copy, so entries can still be added and Finish called again. One stored 3-byte entry
// named "a" gives 34 bytes of body, a 47-byte directory and a 22-byte end record.
std::vector<uint8_t> CZipWriter::Finish() const {
    std::vector<uint8_t> out = body;
    const size_t directoryStart = out.size();
    for (const Entry& entry : entries) {
        Put32(out, kCentralSignature);
        Put16(out, kVersion);
        PutCommonFields(out, entry);
        Put16(out, 0);  // extra field
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, entry.localOffset);
        PutBytes(out, reinterpret_cast<const uint8_t*>(entry.name.data()), entry.name.size());
    }
    const size_t directorySize = out.size() - directoryStart;
    Put32(out, kEndSignature);
    Put16(out, 0);
    Put16(out, 0);
    // The count on this disk and the overall count, equal because the archive is a single part.
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(directorySize));
    Put32(out, static_cast<uint32_t>(directoryStart));
    Put16(out, 0);
    return out;
}
