#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it when the object goes.
class CScratchFolder {
public:
    CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;
    ~CScratchFolder();

    // The system path of a file in the folder.
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // The same file as the engine names it: the folder, a backslash, the name.
    std::string EnginePath(const std::string& name) const { return folder + "\\" + name; }
    const std::string& Folder() const { return folder; }

private:
    std::string folder;
};

std::vector<uint8_t> ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);
// Bytes that do not repeat within the length, so a misplaced copy shows.
std::vector<uint8_t> PatternBytes(size_t length, uint32_t seed);
