#pragma once

#include "engine/platform/Platform.h"

// The desktop program: the settings, the SDL host and the platform layer around the application that
// the factory makes. Answers the exit code.
int RunDesktopProgram(ApplicationFactory factory);
