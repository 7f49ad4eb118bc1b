#pragma once

#include <cstdint>

// The engine's one heap allocator. A failed allocation tells the player through the error-message sink
// ("Malloc failed: %d bytes") and answers null; the caller decides what to do.
void* MemAlloc(int32_t size);
void MemFree(void* block);

// Where failures the player must see are shown. The platform installs a message box; until then they go
// to standard error. The sink is called on the main thread only.
using ErrorMessageSink = void (*)(const char* text);
void SetErrorMessageSink(ErrorMessageSink sink);
void ShowErrorMessage(const char* text);

// Diagnostic messages ("CTheGameGame::SaveResume() err") go here and are discarded in every build.
void LogDiagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));
