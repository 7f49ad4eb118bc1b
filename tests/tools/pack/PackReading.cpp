/*
 * Puts test archives on disk and reads single entries back through CPakFile, stopping at the first
 * lookup step that fails.
 */
#include "tests/tools/pack/PackReading.h"

#include <gtest/gtest.h>

#include <fstream>

std::string EnginePath(const std::string& folder, const std::string& name) {
    std::string path = folder;
    // Trailing slashes go first, so "/tmp/" and "/tmp" both give "/tmp\name".
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path + "\\" + name;
}

std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string folder = ::testing::TempDir();
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The close above flushes the stream, so a write that fails only then still gives the empty
    // path.
    return out.fail() ? std::string() : EnginePath(folder, name);
}

ReadEntry ReadPackEntry(CPakFile& pack, const char* name) {
    int32_t index = -1;
    int32_t result = pack.FindEntry(name, &index);
    if (result != kPakSuccess) return {result, {}};
    int32_t size = 0;
    result = pack.GetEntrySize(index, &size);
    if (result != kPakSuccess) return {result, {}};
    // One spare byte, so an empty entry still has a buffer.
    std::vector<uint8_t> bytes(static_cast<size_t>(size) + 1);
    result = pack.ExtractEntry(index, bytes.data());
    // Cuts the spare byte off again, so the bytes compare equal to the source.
    bytes.resize(static_cast<size_t>(size));
    return {result, bytes};
}
