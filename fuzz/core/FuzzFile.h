#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The fuzz input as a file of its own, for the loaders that read files, in a folder of this process. It lives
// in memory-backed storage when the system has it, so flushes cost nothing, and is removed (with the second
// file of a replacement, its name + "2") when the fuzzer exits.
class CFuzzFile {
public:
    explicit CFuzzFile(const char* name)
        : folder(std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/dustvale-fuzz-" +
                 std::to_string(getpid())),
          path(folder + "/" + name) {
        mkdir(folder.c_str(), 0700);
    }
    CFuzzFile(const CFuzzFile&) = delete;
    CFuzzFile& operator=(const CFuzzFile&) = delete;
    ~CFuzzFile() {
        unlink(path.c_str());
        unlink((path + "2").c_str());
        rmdir(folder.c_str());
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
