/*
 * Reads the entries of a ZIP archive by name or index. Open loads the central directory into one
 * block, checks its headers against the file and builds the name index; FindEntry then turns a
 * name into the index that the size, name and extract calls take. The entry table and the indexed
 * names point into the directory block, so they last only until Close frees it. An entryCount of 0
 * marks a pack with nothing to look up. Extraction moves the position of the one shared file, so
 * two extractions must not overlap.
 */
#include "engine/core/PakFile.h"

#include <zlib.h>

#include <cstring>
#include <new>

#include "engine/core/FileStream.h"
#include "engine/core/HashName.h"
#include "engine/core/Memory.h"
#include "engine/core/ReleaseOwned.h"

namespace {

// Signatures as ReadU32 sees them: the bytes 50 4B 05 06 in the file give 0x06054B50.
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kLocalSignature = 0x04034B50;
// Sizes of the fixed parts only. The variable fields, beginning with the name, follow a central or
// local header directly.
constexpr int32_t kEndRecordSize = 22;
constexpr int32_t kCentralHeaderSize = 46;
constexpr int32_t kLocalHeaderSize = 30;
// Field offsets of the end record, the central headers and the local headers.
constexpr int32_t kEndEntryCount = 8;
constexpr int32_t kEndDirectorySize = 12;
constexpr int32_t kCentralCrc = 16;
constexpr int32_t kCentralCompressedSize = 20;
constexpr int32_t kCentralSize = 24;
constexpr int32_t kCentralNameLength = 28;
constexpr int32_t kCentralExtraLength = 30;
constexpr int32_t kCentralCommentLength = 32;
constexpr int32_t kCentralLocalOffset = 42;
constexpr int32_t kLocalMethod = 8;
constexpr int32_t kLocalCompressedSize = 18;
constexpr int32_t kLocalNameLength = 26;
constexpr int32_t kLocalExtraLength = 28;
constexpr int32_t kMethodStored = 0;
constexpr int32_t kMethodDeflated = 8;
// Deflate cannot expand data by more than this; a larger claim is a damaged or hostile directory.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Built byte by byte because headers follow names of any length and may start at odd addresses;
// the result also does not depend on the host's byte order.
uint32_t ReadU16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p) {
    return ReadU16(p) | (ReadU16(p + 2) << 16);
}

// Every offset and size of a central header must lie inside the file, so extraction never asks for more.
bool EntryFitsFile(const uint8_t* header, int32_t fileSize) {
    // Held in 64 bits so that the product and the sum below cannot wrap. Ten compressed bytes may
    // claim at most 10320 unpacked ones, and an entry with no compressed bytes must unpack to
    // none.
    const uint64_t compressed = ReadU32(header + kCentralCompressedSize);
    const uint64_t uncompressed = ReadU32(header + kCentralSize);
    const uint64_t localOffset = ReadU32(header + kCentralLocalOffset);
    return compressed <= static_cast<uint64_t>(fileSize) && uncompressed <= INT32_MAX &&
           uncompressed <= compressed * kMaxDeflateRatio &&
           localOffset + kLocalHeaderSize <= static_cast<uint64_t>(fileSize);
}

// The path up to and including its last backslash; empty without one.
CHeapString FolderOf(const char* path) {
    CHeapString folder(path);
    char* lastBackslash = folder.text != nullptr ? std::strrchr(folder.text, '\\') : nullptr;
    if (lastBackslash == nullptr) return CHeapString();
    lastBackslash[1] = '\0';
    return folder;
}

// The division drops the remainder: with a step of 8, 101 becomes 104 and 104 stays. Meant for
// values that are not negative.
int64_t RoundUp(int64_t value, int64_t step) {
    return (value + step - 1) / step * step;
}

}  // namespace

CPakFile::CPakFile(CFileContext* application) : app(application) {}

CPakFile::~CPakFile() {
    Close();
    ReleaseOwned(file);
}

// Directory names are not terminated; the lengths reaching here are at most kPakMaxNameLength.
int32_t CPakFile::HashName(const char* name, int32_t length) {
    char text[kPakMaxNameLength + 1];
    std::memcpy(text, name, static_cast<size_t>(length));
    text[length] = '\0';
    // FindEntry hashes the searched name with the same global function. Both sides must keep using
    // it, or lookups stop matching; the leading colons are needed because this member hides it.
    return ::HashName(text);
}

int32_t CPakFile::Close() {
    // A pack that failed while reading its directory has no entries but may hold the block.
    MemFree(directory);
    // Cleared so that a second Close, such as the destructor's after Fail, does not free the same
    // block again.
    directory = nullptr;
    entries = nullptr;
    // This is also the answer for a pack that was never opened or whose archive has no entries, so
    // Open and Fail ignore it.
    if (entryCount == 0) return kPakDamaged;
    entryCount = 0;
    return kPakSuccess;
}

// Undoes a partly finished Open and passes the code through. The name index may still hold records
// that point into the freed block; entryCount is 0 by then, which stops FindEntry before it reads
// them, and the next Open empties the index.
int32_t CPakFile::Fail(int32_t code) {
    Close();
    ReleaseOwned(file);
    return code;
}

int32_t CPakFile::Open(const char* path) {
    // The previous pack is dropped before the path is looked at, so even a null path leaves this
    // object without one.
    Close();
    ReleaseOwned(file);
    nameIndex.RemoveAll();
    if (path == nullptr || path[0] == '\0') return kPakCannotOpen;
    folder = FolderOf(path);

    file = new (std::nothrow) CFileStream;
    if (file == nullptr) return kPakOutOfMemory;
    if (!file->Open(app, path, kOpenRead)) return Fail(kPakCannotOpen);

    int32_t count = 0;
    int32_t directorySize = 0;
    const int32_t read = ReadDirectory(&count, &directorySize);
    if (read != kPakSuccess) return Fail(read);
    const int32_t indexed = IndexEntries(count, directorySize);
    // An archive with no entries opens successfully; lookups in it then answer kPakEmpty.
    return indexed == kPakSuccess ? kPakSuccess : Fail(indexed);
}

// The end record must be the file's last 22 bytes, so an archive with a comment does not open.
int32_t CPakFile::ReadDirectory(int32_t* count, int32_t* directorySize) {
    uint8_t end[kEndRecordSize];
    if (!file->Seek(-kEndRecordSize, kSeekEnd) || file->Read(end, kEndRecordSize) != kEndRecordSize ||
        ReadU32(end) != kEndSignature) {
        return kPakCannotOpen;
    }
    *count = static_cast<int32_t>(ReadU16(end + kEndEntryCount));
    const uint32_t size = ReadU32(end + kEndDirectorySize);
    const int32_t directoryEnd = file->GetSize() - kEndRecordSize;
    // Compared unsigned, so a size above INT32_MAX is refused here instead of turning negative in
    // the cast below.
    if (size > static_cast<uint32_t>(directoryEnd)) return kPakDamaged;
    *directorySize = static_cast<int32_t>(size);

    // The table of entry pointers follows the directory in the same block.
    const int64_t tableOffset = RoundUp(*directorySize, static_cast<int64_t>(sizeof(uint8_t*)));
    // Three entries, a directory of 101 bytes and 8-byte pointers put the table at 104 and make
    // the block 128 bytes. The rounding keeps the pointers aligned within the block.
    const int64_t blockSize =
        tableOffset + static_cast<int64_t>(*count) * static_cast<int64_t>(sizeof(uint8_t*));
    if (blockSize > INT32_MAX) return kPakOutOfMemory;
    // The directory is taken to end where the end record begins; the offset stored in that record
    // is not used. In a file of 1000 bytes with a 200-byte directory, it ends at 978 and is read
    // from 778.
    if (!file->Seek(directoryEnd - *directorySize, kSeekBegin)) return kPakDamaged;
    directory = static_cast<uint8_t*>(MemAlloc(static_cast<int32_t>(blockSize)));
    if (directory == nullptr) return kPakOutOfMemory;
    std::memset(directory, 0, static_cast<size_t>(blockSize));
    entries = reinterpret_cast<uint8_t**>(directory + tableOffset);
    return file->Read(directory, *directorySize) == *directorySize ? kPakSuccess : kPakDamaged;
}

// Works in two passes: the first checks each header, rewrites its name and fills the entry table,
// the second hashes the names. Hashing has to come after the rewrite, since FindEntry compares
// against names with backslashes.
int32_t CPakFile::IndexEntries(int32_t count, int32_t directorySize) {
    const int32_t fileSize = file->GetSize();
    int32_t offset = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* header = directory + offset;
        // A whole fixed header must remain before its fields are read. The offset never passes
        // directorySize, because next is checked before it is taken over.
        if (directorySize - offset < kCentralHeaderSize || ReadU32(header) != kCentralSignature)
            return kPakDamaged;
        const int32_t nameLength = static_cast<int32_t>(ReadU16(header + kCentralNameLength));
        const int32_t next = offset + kCentralHeaderSize + nameLength +
                             static_cast<int32_t>(ReadU16(header + kCentralExtraLength)) +
                             static_cast<int32_t>(ReadU16(header + kCentralCommentLength));
        if (next > directorySize || nameLength > kPakMaxNameLength || !EntryFitsFile(header, fileSize)) {
            return kPakDamaged;
        }
        char* name = reinterpret_cast<char*>(header + kCentralHeaderSize);
        // Rewritten inside the directory block itself, so FindEntry and GetEntryName both see the
        // new form: ui/font.bin becomes ui\font.bin.
        for (int32_t c = 0; c < nameLength; ++c) {
            if (name[c] == '/') name[c] = '\\';
        }
        entries[i] = header;
        offset = next;
    }
    nameIndex.growBy = count;
    for (int32_t i = 0; i < count; ++i) {
        const char* name = reinterpret_cast<const char*>(entries[i] + kCentralHeaderSize);
        const auto length = static_cast<int32_t>(ReadU16(entries[i] + kCentralNameLength));
        // The record borrows the name from the directory block. The length fits uint8_t because
        // the first pass refused names longer than 127.
        if (!nameIndex.Add(PakNameRecord{name, HashName(name, length), static_cast<uint8_t>(length)})) {
            return kPakOutOfMemory;
        }
    }
    // Set last, so a failure on the way leaves the pack counting as empty.
    entryCount = count;
    return kPakSuccess;
}

int32_t CPakFile::FindEntry(const char* name, int32_t* index) {
    if (name == nullptr || index == nullptr) return kPakNullPointer;
    if (entryCount == 0) return kPakEmpty;
    const size_t length = std::strlen(name);
    if (length > static_cast<size_t>(kPakMaxNameLength)) return kPakNotFound;
    const int32_t hash = ::HashName(name);
    for (int32_t i = 0; i < nameIndex.count; ++i) {
        const PakNameRecord& record = nameIndex[i];
        // Hash and length rule out most records cheaply, but different names can share both, so
        // the bytes decide. Of two entries with the same name, the first is found.
        if (record.hash == hash && record.length == length && std::memcmp(record.name, name, length) == 0) {
            *index = i;
            return kPakSuccess;
        }
    }
    return kPakNotFound;
}

// The common gate of the calls that take an index. A null pointer is reported first, then an empty
// pack, then an index out of range.
int32_t CPakFile::CheckIndex(const void* pointer, int32_t index) const {
    if (pointer == nullptr) return kPakNullPointer;
    if (entryCount == 0) return kPakEmpty;
    return index >= 0 && index < entryCount ? kPakSuccess : kPakBadIndex;
}

int32_t CPakFile::GetEntrySize(int32_t index, int32_t* entrySize) {
    const int32_t check = CheckIndex(entrySize, index);
    // EntryFitsFile limited this field to INT32_MAX, so the cast keeps its value.
    if (check == kPakSuccess) *entrySize = static_cast<int32_t>(ReadU32(entries[index] + kCentralSize));
    return check;
}

int32_t CPakFile::GetEntryName(int32_t index, char* buffer) {
    const int32_t check = CheckIndex(buffer, index);
    if (check != kPakSuccess) return check;
    // At most 127, as IndexEntries made sure, so the NUL still fits the buffer the header asks
    // for.
    const auto length = static_cast<size_t>(ReadU16(entries[index] + kCentralNameLength));
    std::memcpy(buffer, entries[index] + kCentralHeaderSize, length);
    buffer[length] = '\0';
    return kPakSuccess;
}

int32_t CPakFile::GetEntryCount(int32_t* count) {
    if (count == nullptr) return kPakNullPointer;
    // A different code from the kPakEmpty that the other calls give for the same state; the
    // caller's count is left untouched.
    if (entryCount == 0) return kPakHasNoEntries;
    *count = entryCount;
    return kPakSuccess;
}

int32_t CPakFile::ExtractEntry(int32_t index, void* buffer) {
    const int32_t check = CheckIndex(buffer, index);
    if (check != kPakSuccess) return check;
    const uint8_t* header = entries[index];
    uint8_t local[kLocalHeaderSize];
    // The local header has its own name and extra lengths, which may differ from the central ones,
    // so the data's start is worked out from it. With a local offset of 1000, a 9-byte name and 4
    // extra bytes, reading the header ends at 1030 and the relative seek goes to 1043.
    if (!file->Seek(static_cast<int32_t>(ReadU32(header + kCentralLocalOffset)), kSeekBegin) ||
        file->Read(local, kLocalHeaderSize) != kLocalHeaderSize || ReadU32(local) != kLocalSignature ||
        !file->Seek(
            static_cast<int32_t>(ReadU16(local + kLocalNameLength) + ReadU16(local + kLocalExtraLength)),
            kSeekCurrent)) {
        return kPakDamaged;
    }
    const auto entrySize = static_cast<int32_t>(ReadU32(header + kCentralSize));
    int32_t result = kPakUnknownMethod;
    // The method too is taken from the local header; anything but stored or deflated leaves
    // kPakUnknownMethod.
    switch (ReadU16(local + kLocalMethod)) {
        case kMethodStored:
            result = ExtractStored(local, entrySize, buffer);
            break;
        case kMethodDeflated:
            result = ExtractDeflated(local, entrySize, buffer);
            break;
        default:
            break;
    }
    // The checksum is only worth computing over a complete entry. On a failure the buffer may
    // already hold part of the data, so callers must go by the result.
    return result == kPakSuccess ? CheckCrc(header, entrySize, buffer) : result;
}

// A changed byte can still inflate to the right length; only the entry's CRC-32 tells the data is not what
// the pack was made from.
int32_t CPakFile::CheckCrc(const uint8_t* header, int32_t entrySize, const void* buffer) {
    // The inner call with Z_NULL yields zlib's starting value for the checksum.
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), static_cast<const Bytef*>(buffer), static_cast<uInt>(entrySize));
    return static_cast<uint32_t>(crc) == ReadU32(header + kCentralCrc) ? kPakSuccess : kPakDamaged;
}

// The data's size comes from the local header; it must be the size the directory promised the caller.
int32_t CPakFile::ExtractStored(const uint8_t* local, int32_t entrySize, void* buffer) {
    // A stored entry has equal compressed and uncompressed sizes. An archive that leaves 0 here
    // and puts the sizes after the data is therefore refused, except for empty entries.
    if (ReadU32(local + kLocalCompressedSize) != static_cast<uint32_t>(entrySize)) return kPakDamaged;
    return file->Read(buffer, entrySize) == entrySize ? kPakSuccess : kPakDamaged;
}

// Only a complete stream that fills the entry exactly is a success; zlib's "no progress" answer means the
// data ended early.
int32_t CPakFile::ExtractDeflated(const uint8_t* local, int32_t entrySize, void* buffer) {
    const uint32_t compressedSize = ReadU32(local + kLocalCompressedSize);
    // Extraction has left the position at the entry's data, so this is what the file can still
    // supply. Checking it before the allocation keeps a damaged size from asking for more memory
    // than the file has bytes.
    const int64_t remaining = static_cast<int64_t>(file->GetSize()) - file->Tell();
    if (remaining < 0 || compressedSize > remaining) return kPakDamaged;
    const auto packedSize = static_cast<int32_t>(compressedSize);
    auto* packed = static_cast<uint8_t*>(MemAlloc(packedSize));
    if (packed == nullptr) return kPakOutOfMemory;
    int32_t result = kPakDamaged;
    z_stream stream{};
    // Negative window bits select raw deflate: ZIP entries carry no zlib header or trailer.
    if (file->Read(packed, packedSize) == packedSize && inflateInit2(&stream, -MAX_WBITS) == Z_OK) {
        stream.next_in = packed;
        stream.avail_in = compressedSize;
        stream.next_out = static_cast<Bytef*>(buffer);
        stream.avail_out = static_cast<uInt>(entrySize);
        // All input and the whole output buffer are given at once, so a single call must finish.
        // Data that would unpack past entrySize runs out of room before the stream's end, and
        // shorter data fails the total_out test.
        if (inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == static_cast<uLong>(entrySize)) {
            result = kPakSuccess;
        }
        // Reached only after inflateInit2 succeeded, whatever inflate answered, so zlib's state is
        // released on both outcomes.
        inflateEnd(&stream);
    }
    MemFree(packed);
    return result;
}
