#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/platform/ProgramIdentity.h"

// The settings that took the registry's place: a small "key = value" file, settings.ini in the program's
// folder of the user's configuration folder (XDG). It names the logical screen ("screen = 240x320") and the
// save folder ("save_folder = /some/path"); the program's screen variable overrides the screen. Folders are
// operating-system paths ending in '/'.
class CHostSettings {
public:
    static constexpr int32_t DefaultScreenWidth = 240;
    static constexpr int32_t DefaultScreenHeight = 320;
    static constexpr int32_t MaxFileSize = 16 * 1024;

    explicit CHostSettings(const ProgramIdentity& identity = ProgramIdentity{}) : program(identity) {}

    // Finds the folders, reads the file (a missing file or key keeps the default) and creates the save
    // folder when it is missing; the lock file lies in the save folder, since that is what it guards. False,
    // with failure set, when there is no home folder or the save folder cannot be made or used.
    bool Load();
    // Applies the lines of a settings text; unknown keys are ignored, unsupported screens and relative save
    // folders are noted in warnings and leave the setting as it was.
    void Parse(const char* text, int32_t length);

    // Only the screens the game was made for: 240x320, 240x240, 320x240, 480x640 and 640x480.
    static bool ParseScreen(const char* text, int32_t& width, int32_t& height);

    ProgramIdentity program;
    int32_t screenWidth = DefaultScreenWidth;
    int32_t screenHeight = DefaultScreenHeight;
    CHeapString configFolder;
    CHeapString dataFolder;
    CHeapString saveFolder;
    CHeapString lockPath;
    CHeapString failure;
    // What the player should hear about settings that were not used, one line each.
    CHeapString warnings;

private:
    bool FindFolders();
    void ReadFile();
    void ApplySetting(const char* key, const char* value);
    void ApplySaveFolder(const char* value);
    void ApplyScreen(const char* value, const char* source);
    void Warn(const char* text);
    bool UseSaveFolder();
};
