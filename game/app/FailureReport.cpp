#include "game/app/FailureReport.h"

#include <cstdio>

#include "engine/core/HeapString.h"
#include "engine/ui/Application.h"

namespace {

const char kCaption[] = "Dustvale";
const char kDamagedData[] = "a data pack is missing or damaged";
const char kNoMemory[] = "there is not enough memory";
constexpr int32_t kUnsupportedScreen = 1;

const char* StartupFailureCause(int32_t code) {
    switch (code) {
        case kUnsupportedScreen:
            return "the screen size is not supported";
        case 8:
        case 10:
            return "the common data pack is missing or damaged";
        case 12:
            return "the device data pack is missing or damaged";
        case 13:
            return "the game cannot run on this system";
        case 14:
            return "the style sheet could not be read: a data pack is damaged";
        case 15:
            return "the fonts could not be read: a data pack is damaged";
        case 20:
            return "the sprite lists could not be read: a data pack is damaged";
        case 21:
            return "the language strings could not be read: a data pack is damaged";
        case 24:
            return "the loading screen could not be read: a data pack is damaged";
        case 16:
            return kDamagedData;
        default:
            return kNoMemory;
    }
}

void WriteToStandardError(const char* text) {
    std::fprintf(stderr, "%s: %s\n", kCaption, text);
    std::fflush(stderr);
}

}  // namespace

// The host writes every message box to standard error as well, so the line is not written here twice.
void ReportFailure(const char* text) {
    PresentMessageBox(kCaption, text);
}

void ReportStartupFailure(int32_t code) {
    CHeapString text;
    text.Format("Dustvale could not start: %s (error %d).", StartupFailureCause(code), code);
    // An unsupported screen has had its own message box from the device check already.
    if (code == kUnsupportedScreen) {
        WriteToStandardError(text.CStr());
        return;
    }
    ReportFailure(text.CStr());
}
