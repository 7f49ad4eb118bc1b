#pragma once

#include <cstdint>

// What the player is told when the game cannot go on or could not keep their data: a message box over the
// program, which the host also writes to standard error (the error sink when no host shows boxes).
void ReportFailure(const char* text);

// The message for a start-up error code of the engine (1 to 16) or of the game (17 to 24).
void ReportStartupFailure(int32_t code);
