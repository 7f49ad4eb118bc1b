#pragma once

#include <signal.h>

#include <string>
#include <vector>

#include "engine/core/HostFiles.h"
#include "engine/core/PosixFiles.h"

// The real file calls, counting every step that changes the disk: writes, flushes, renames and the folder's
// flush. With a step chosen, that step is cut: the process kills itself just before it, or the call fails
// as a disk would. Installed for the life of the object.
class CCutFiles : public CPosixFiles {
public:
    enum Cut { kKill, kFail };

    // Step 0 cuts nothing: the steps are only counted.
    explicit CCutFiles(int stepToCut = 0, Cut how = kKill) : cutAt(stepToCut), cut(how) {
        CHostFiles::Set(this);
    }
    CCutFiles(const CCutFiles&) = delete;
    CCutFiles& operator=(const CCutFiles&) = delete;
    ~CCutFiles() override { CHostFiles::Set(nullptr); }

    int32_t WriteFile(intptr_t handle, const void* buffer, int32_t count) override {
        return Step("write") ? CPosixFiles::WriteFile(handle, buffer, count) : -1;
    }
    bool FlushFile(intptr_t handle) override { return Step("flush") && CPosixFiles::FlushFile(handle); }
    bool ReplaceFile(const char* from, const char* to) override {
        return Step("rename") && CPosixFiles::ReplaceFile(from, to);
    }
    bool FlushFolderOf(const char* path) override {
        return Step("folder flush") && CPosixFiles::FlushFolderOf(path);
    }

    std::vector<std::string> steps;

private:
    // False for the step that fails.
    bool Step(const char* what) {
        steps.emplace_back(what);
        if (static_cast<int>(steps.size()) != cutAt) return true;
        if (cut == kKill) raise(SIGKILL);
        return false;
    }

    int cutAt;
    Cut cut;
};
