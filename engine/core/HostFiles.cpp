#include "engine/core/HostFiles.h"

#include "engine/core/PosixFiles.h"

namespace {

CPosixFiles g_posixFiles;
CHostFiles* g_hostFiles = &g_posixFiles;

}  // namespace

CHostFiles& CHostFiles::Get() { return *g_hostFiles; }

void CHostFiles::Set(CHostFiles* files) { g_hostFiles = files != nullptr ? files : &g_posixFiles; }
