/*
 * Guards with an exclusive flock that lasts as long as the descriptor stays open, so Release gives
 * it up simply by closing.
 */
#include "engine/platform/InstanceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CInstanceLock::~CInstanceLock() {
    Release();
}

bool CInstanceLock::Acquire(const char* path) {
    Release();
    heldElsewhere = false;
    descriptor = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Tested before Release, whose close may overwrite errno.
        heldElsewhere = errno == EWOULDBLOCK;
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
