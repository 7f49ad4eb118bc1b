#include "engine/core/Memory.h"

#include <cstdio>
#include <cstdlib>

namespace {

void WriteToStandardError(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}

ErrorMessageSink g_errorSink = WriteToStandardError;

}  // namespace

void* MemAlloc(int32_t size) {
    // Sizes come from callers that compute them in 32 bits; a negative size is a failed allocation.
    void* block = size >= 0 ? std::malloc(size == 0 ? 1 : static_cast<size_t>(size)) : nullptr;
    if (block == nullptr) {
        char message[64];
        std::snprintf(message, sizeof message, "Malloc failed: %d bytes", size);
        ShowErrorMessage(message);
    }
    return block;
}

void MemFree(void* block) {
    std::free(block);
}

void SetErrorMessageSink(ErrorMessageSink sink) {
    g_errorSink = sink != nullptr ? sink : WriteToStandardError;
}

void ShowErrorMessage(const char* text) {
    g_errorSink(text != nullptr ? text : "");
}

void LogDiagnostic(const char* /*format*/, ...) {}
