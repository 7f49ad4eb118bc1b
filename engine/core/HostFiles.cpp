/*
 * Turns engine paths into system paths and holds the program's current set of file calls, the
 * POSIX one by default.
 */
#include "engine/core/HostFiles.h"

#include "engine/core/PosixFiles.h"

namespace {

CPosixFiles g_posixFiles;
CHostFiles* g_hostFiles = &g_posixFiles;

}  // namespace

CHeapString CHostFiles::SystemPath(const char* path) {
    CHeapString result(path);
    for (char* c = result.text; c != nullptr && *c != '\0'; ++c) {
        if (*c == '\\') *c = '/';
    }
    return result;
}

CHostFiles& CHostFiles::Get() {
    return *g_hostFiles;
}

void CHostFiles::Set(CHostFiles* files) {
    // The object is not owned: it must outlive its use here.
    g_hostFiles = files != nullptr ? files : &g_posixFiles;
}
