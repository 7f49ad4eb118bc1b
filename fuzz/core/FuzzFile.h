#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The fuzz input as a file of its own, for the loaders that read files. It lives in memory-backed storage
// when the system has it, so flushes cost nothing, and is removed when the fuzzer exits.
class CFuzzFile {
public:
    explicit CFuzzFile(const char* name)
        : folder(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"),
          path(folder + "/dustvale-fuzz-" + std::to_string(getpid()) + "-" + name) {}
    CFuzzFile(const CFuzzFile&) = delete;
    CFuzzFile& operator=(const CFuzzFile&) = delete;
    ~CFuzzFile() {
        unlink(path.c_str());
        unlink((path + "2").c_str());
    }

    bool Write(const uint8_t* data, size_t size) const {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return false;
        const bool written = std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && written;
    }

    const std::string folder;
    const std::string path;
};
