/*
 * Settings load first: warnings go to stderr, a failed load ends in a message box and ExitFailure,
 * and otherwise the platform runs on references to the host and settings.
 */
#include "engine/platform/Program.h"

#include <cstdio>

#include "engine/platform/host/sdl/SdlHost.h"

int RunDesktopProgram(const ProgramIdentity& identity, ApplicationFactory factory) {
    CSdlHost host;
    CHostSettings settings(identity);
    const bool loaded = settings.Load();
    if (!settings.warnings.IsEmpty()) std::fputs(settings.warnings.CStr(), stderr);
    if (!loaded) {
        host.ShowMessageBox(identity.name, settings.failure.CStr());
        return CPlatform::ExitFailure;
    }
    CPlatform platform(host, settings);
    return platform.Run(factory);
}
