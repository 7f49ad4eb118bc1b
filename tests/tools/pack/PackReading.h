#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/PakFile.h"

// Writes bytes to a file in the test's temporary folder; answers the file's engine path (backslash before
// the name), or an empty text when the write failed.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);

// The engine path of a file in a folder of this machine.
std::string EnginePath(const std::string& folder, const std::string& name);

// One entry read through the pack reader; result is the reader's code of the last step.
struct ReadEntry {
    int32_t result;
    std::vector<uint8_t> bytes;
};
ReadEntry ReadPackEntry(CPakFile& pack, const char* name);
