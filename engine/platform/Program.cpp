#include "engine/platform/Program.h"

#include "engine/platform/host/sdl/SdlHost.h"

int RunDesktopProgram(ApplicationFactory factory) {
    CSdlHost host;
    CHostSettings settings;
    if (!settings.Load()) {
        host.ShowMessageBox("Dustvale", settings.failure.CStr());
        return 1;
    }
    CPlatform platform(host, settings);
    return platform.Run(factory);
}
