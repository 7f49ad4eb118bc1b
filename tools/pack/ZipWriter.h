#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds a ZIP archive in memory, in the form the game's pack reader takes: every entry's sizes in its local
// header (no data descriptors), no archive comment, no extra fields. Entries keep the order they were added
// in and carry one fixed time stamp, so the same entries always give the same bytes.
class CZipWriter {
public:
    // Longest entry name the game's pack reader accepts.
    static constexpr size_t kMaxNameLength = 127;

    // Deflates the bytes when that makes them smaller, else stores them. False, with a reason in error, for
    // an empty, overlong or repeated name, or when the archive would outgrow the format.
    bool AddEntry(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error);
    // The whole archive: local headers with their data, the central directory, the end record.
    std::vector<uint8_t> Finish() const;

private:
    struct Entry {
        std::string name;
        uint16_t method;
        uint32_t crc;
        uint32_t compressedSize;
        uint32_t size;
        uint32_t localOffset;
    };

    std::vector<Entry> entries;
    std::vector<uint8_t> body;
};

// Raw deflate (no zlib header) at the best compression; empty when zlib fails.
std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& bytes);
