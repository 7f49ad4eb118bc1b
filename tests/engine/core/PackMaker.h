#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/core/ScratchFolder.h"

// Data packs made by real ZIP writers at test time, from the files of a scratch folder's "src" folder.
struct PackSource {
    std::string name;  // with forward slashes, as the writers store it
    std::vector<uint8_t> bytes;
};

bool WriteSources(const CScratchFolder& folder, const std::vector<PackSource>& sources);
// Python's zipfile; entries whose name ends in ".raw" are stored, the rest deflated. The comment is optional.
bool MakePythonPack(const CScratchFolder& folder, const std::string& packName,
                    const std::vector<PackSource>& sources, const std::string& comment = "");
// Debian's zip command: deflated where that helps, or all stored with storeAll.
bool MakeZipPack(const CScratchFolder& folder, const std::string& packName, bool storeAll);

// Offsets of an entry's headers inside a pack's bytes; npos when absent.
size_t CentralHeaderOf(const std::vector<uint8_t>& pack, const std::string& name);
size_t LocalHeaderOf(const std::vector<uint8_t>& pack, const std::string& name);
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset);
void PutU16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
