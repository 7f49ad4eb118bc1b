#pragma once

#include <cstdint>

// What the player is told when the game cannot go on or could not keep their data: a message box over the
// program, which the host also writes to standard error (the error sink when no host shows boxes).
void ReportFailure(const char* text);

// The message for a start-up error code of the engine (CApplication::StartupError) or of the game
// (CTheGameGame::GameStartupError).
void ReportStartupFailure(int32_t code);
