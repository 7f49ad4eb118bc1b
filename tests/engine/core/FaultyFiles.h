/*
 * Lets a test make chosen file calls fail and see what the caller did about it. Each override
 * counts or records the call where it needs to, then either reports failure or goes on to the real
 * POSIX call. Tests set the public limits and flags and read the counters back. A second class
 * gathers error messages through the message sink in the same scoped way.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/HostFiles.h"
#include "engine/core/Memory.h"
#include "engine/core/PosixFiles.h"

// The real file calls, with chosen ones made to fail, and waits that only count. Installed for the life
// of the object.
class CFaultyFiles : public CPosixFiles {
public:
    CFaultyFiles() { CHostFiles::Set(this); }
    CFaultyFiles(const CFaultyFiles&) = delete;
    CFaultyFiles& operator=(const CFaultyFiles&) = delete;
    // Clears the installed files instead of restoring earlier ones, so these objects must not be
    // nested.
    ~CFaultyFiles() override { CHostFiles::Set(nullptr); }

    intptr_t OpenFile(const char* path, int32_t mode) override {
        ++opens;
        // The call is counted first, so opensAllowed = 2 lets two opens through and fails the
        // third and those after it with a 0 handle.
        if (opens > opensAllowed) return 0;
        return CPosixFiles::OpenFile(path, mode);
    }
    int32_t ReadFile(intptr_t handle, void* buffer, int32_t count) override {
        ++reads;
        // Unlike the open and write limits this runs down: with 2 set, two reads fail and the
        // third is real, which suits testing retries.
        if (failingReads > 0) {
            --failingReads;
            return -1;
        }
        return CPosixFiles::ReadFile(handle, buffer, count);
    }
    int32_t WriteFile(intptr_t handle, const void* buffer, int32_t count) override {
        ++writes;
        if (writes > writesAllowed) return -1;
        return CPosixFiles::WriteFile(handle, buffer, count);
    }
    bool SetFilePosition(intptr_t handle, int32_t position) override {
        ++positionCalls;
        if (failPositions) return false;
        return CPosixFiles::SetFilePosition(handle, position);
    }
    bool FlushFile(intptr_t handle) override { return !failFlush && CPosixFiles::FlushFile(handle); }
    bool ReplaceFile(const char* from, const char* to) override {
        // Recorded before the outcome is decided, so failed attempts are listed too.
        replaced.push_back(std::string(from) + " -> " + to);
        return !failReplace && CPosixFiles::ReplaceFile(from, to);
    }
    int32_t GetLastError() override { return reportedError; }
    // Returns at once, so retry delays cost no test time.
    void Wait(int32_t milliseconds) override { waits.push_back(milliseconds); }

    int opens = 0;
    int opensAllowed = 1 << 30;
    int reads = 0;
    int failingReads = 0;
    int writes = 0;
    int writesAllowed = 1 << 30;
    int positionCalls = 0;
    bool failPositions = false;
    bool failFlush = false;
    bool failReplace = false;
    int32_t reportedError = 5;
    std::vector<int32_t> waits;
    std::vector<std::string> replaced;
};

// Collects what would be shown to the player, for the life of the object.
class CShownMessages {
public:
    CShownMessages() {
        // The list is static and outlives each object, so messages of an earlier one must be
        // dropped here.
        texts().clear();
        SetErrorMessageSink([](const char* text) { texts().push_back(text); });
    }
    CShownMessages(const CShownMessages&) = delete;
    CShownMessages& operator=(const CShownMessages&) = delete;
    ~CShownMessages() { SetErrorMessageSink(nullptr); }

    static std::vector<std::string>& texts() {
        static std::vector<std::string> shown;
        return shown;
    }
};
