#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"

class CFileContext;
class CFileStream;

// Result codes of the pack reader.
constexpr int32_t kPakSuccess = 1;
constexpr int32_t kPakNotFound = 0;
constexpr int32_t kPakHasNoEntries = -3;
constexpr int32_t kPakCannotOpen = -4;
constexpr int32_t kPakDamaged = -5;
constexpr int32_t kPakEmpty = -6;
constexpr int32_t kPakUnknownMethod = -7;
constexpr int32_t kPakNullPointer = static_cast<int32_t>(0x80004003u);
constexpr int32_t kPakBadIndex = static_cast<int32_t>(0x80070057u);
constexpr int32_t kPakOutOfMemory = static_cast<int32_t>(0x8007000Eu);

// Longest entry name a pack may hold; GetEntryName's buffer takes this many characters and a NUL.
constexpr int32_t kPakMaxNameLength = 127;

// One lookup record per entry, in entry order.
struct PakNameRecord {
    const char* name;
    int32_t hash;
    uint8_t length;
};

// Reads a data pack: a ZIP archive of stored and deflated entries, indexed by name. Names are compared
// exactly, with the archive's forward slashes turned into backslashes. The central directory is read once
// and kept; the archive stays open for the object's lifetime.
class CPakFile {
public:
    explicit CPakFile(CFileContext* application);
    CPakFile(const CPakFile&) = delete;
    CPakFile& operator=(const CPakFile&) = delete;
    virtual ~CPakFile();

    virtual int32_t FindEntry(const char* name, int32_t* index);
    // The buffer must hold the entry's uncompressed size. Data that does not match the entry's CRC-32 is
    // damaged.
    virtual int32_t ExtractEntry(int32_t index, void* buffer);
    virtual int32_t GetEntrySize(int32_t index, int32_t* entrySize);
    // The buffer must hold kPakMaxNameLength + 1 characters.
    virtual int32_t GetEntryName(int32_t index, char* buffer);
    virtual int32_t GetEntryCount(int32_t* count);
    // Frees the directory only: the archive stays open and the pack is not opened again.
    virtual int32_t Close();
    virtual int32_t Open(const char* path);
    virtual CHeapString GetPath() { return folder; }

    // The shared name hash of a name that is not NUL-terminated; length is at most kPakMaxNameLength.
    static int32_t HashName(const char* name, int32_t length);

    CFileContext* app;
    uint8_t* directory = nullptr;
    int32_t entryCount = 0;
    uint8_t** entries = nullptr;
    CDynArray<PakNameRecord> nameIndex{500};
    CFileStream* file = nullptr;
    CHeapString folder;

private:
    int32_t Fail(int32_t code);
    int32_t CheckIndex(const void* pointer, int32_t index) const;
    int32_t ReadDirectory(int32_t* count, int32_t* directorySize);
    int32_t IndexEntries(int32_t count, int32_t directorySize);
    int32_t ExtractStored(const uint8_t* local, int32_t entrySize, void* buffer);
    int32_t ExtractDeflated(const uint8_t* local, int32_t entrySize, void* buffer);
    static int32_t CheckCrc(const uint8_t* header, int32_t entrySize, const void* buffer);
};
