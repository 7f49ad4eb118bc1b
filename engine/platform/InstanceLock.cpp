#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CInstanceLock::~CInstanceLock() { Release(); }

bool CInstanceLock::Acquire(const char* path) {
    Release();
    descriptor = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        Release();
        return false;
    }
    return true;
}

void CInstanceLock::Release() {
    if (descriptor < 0) return;
    close(descriptor);
    descriptor = -1;
}
