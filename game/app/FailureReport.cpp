/*
 * Turns failures into messages for the player. A start-up code is first mapped to a cause, then
 * put into one sentence with its number and shown in a message box, except for the screen error,
 * which goes to standard error alone.
 */
#include "game/app/FailureReport.h"

#include <cstdio>

#include "engine/core/HeapString.h"
#include "engine/ui/Application.h"
#include "game/app/TheGameGame.h"

namespace {

const char kCaption[] = "Dustvale";
const char kDamagedData[] = "a data pack is missing or damaged";
const char kNoMemory[] = "there is not enough memory";

// Returns string constants, so the caller frees nothing. Codes without a case of their own,
// unknown ones included, are reported as lack of memory.
const char* StartupFailureCause(int32_t code) {
    switch (code) {
        case CApplication::kErrorScreen:
            return "the screen size is not supported";
        case CApplication::kErrorSinglePack:
        case CApplication::kErrorCommonPack:
            return "the common data pack is missing or damaged";
        case CApplication::kErrorDevicePack:
            return "the device data pack is missing or damaged";
        case CApplication::kErrorCannotStart:
            return "the game cannot run on this system";
        case CApplication::kErrorStyles:
            return "the style sheet could not be read: a data pack is damaged";
        case CApplication::kErrorFonts:
            return "the fonts could not be read: a data pack is damaged";
        case CTheGameGame::kErrorSpriteLists:
            return "the sprite lists could not be read: a data pack is damaged";
        case CTheGameGame::kErrorLanguage:
            return "the language strings could not be read: a data pack is damaged";
        case CTheGameGame::kErrorLoader:
            return "the loading screen could not be read: a data pack is damaged";
        case CApplication::kErrorQuitButton:
            return kDamagedData;
        default:
            return kNoMemory;
    }
}

void WriteToStandardError(const char* text) {
    std::fprintf(stderr, "%s: %s\n", kCaption, text);
    // Flushed at once, so the line is out even if the program ends right after.
    std::fflush(stderr);
}

}  // namespace

// The host writes every message box to standard error as well, so the line is not written here twice.
void ReportFailure(const char* text) {
    PresentMessageBox(kCaption, text);
}

void ReportStartupFailure(int32_t code) {
    CHeapString text;
    // The number stays in the text because several codes share one cause, such as the single and
    // common pack errors.
    text.Format("Dustvale could not start: %s (error %d).", StartupFailureCause(code), code);
    // An unsupported screen has had its own message box from the device check already.
    if (code == CApplication::kErrorScreen) {
        // No box is shown on this path, so the line has to be written here.
        WriteToStandardError(text.CStr());
        return;
    }
    ReportFailure(text.CStr());
}
