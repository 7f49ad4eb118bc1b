#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/ProgramIdentity.h"

// The desktop program: the settings, the SDL host and the platform layer around the application that
// the factory makes, for the program the identity names. Answers the process's exit status.
int RunDesktopProgram(const ProgramIdentity& identity, ApplicationFactory factory);
