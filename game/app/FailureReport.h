#pragma once

#include <cstdint>

// What the player is told when the game cannot go on or could not keep their data: a message box over the
// program (the error sink when no host shows boxes) and the same line on standard error, for a start from a
// terminal.
void ReportFailure(const char* text);

// The message for a start-up error code of the engine (1 to 16) or of the game (17 to 24).
void ReportStartupFailure(int32_t code);
