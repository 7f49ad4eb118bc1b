#pragma once

// Keeps a second copy of the program from running: an exclusive lock on a file, which the kernel drops
// when the holding process ends, however it ends.
class CInstanceLock {
public:
    CInstanceLock() = default;
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;
    ~CInstanceLock();

    // False when another process (or another lock object) holds the file, which sets heldElsewhere, or
    // when the file cannot be opened.
    bool Acquire(const char* path);
    void Release();

    bool heldElsewhere = false;

private:
    int descriptor = -1;
};
