#include "engine/platform/HostSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Memory.h"

namespace {

constexpr int32_t MaxLine = 1024;
constexpr const char* ScreenList = "240x320, 240x240, 320x240, 480x640 and 640x480";

struct ScreenSize {
    int32_t width;
    int32_t height;
};

constexpr ScreenSize SupportedScreens[] = {{240, 320}, {240, 240}, {320, 240}, {480, 640}, {640, 480}};

// XDG folders must be absolute; anything else is ignored as the XDG rules say.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

CHeapString WithSlash(const char* folder) {
    CHeapString result;
    const size_t length = std::strlen(folder);
    result.Format("%s%s", folder, length > 0 && folder[length - 1] == '/' ? "" : "/");
    return result;
}

CHeapString UserFolder(const char* variable, const char* home, const char* fallback, const char* program) {
    CHeapString folder;
    const char* value = AbsoluteEnv(variable);
    if (value != nullptr) {
        folder.Format("%s%s/", WithSlash(value).CStr(), program);
    } else {
        folder.Format("%s%s/%s/", WithSlash(home).CStr(), fallback, program);
    }
    return folder;
}

char* Trim(char* text) {
    while (*text == ' ' || *text == '\t')
        ++text;
    char* end = text + std::strlen(text);
    while (end > text && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r'))
        --end;
    *end = '\0';
    return text;
}

bool MakeFolder(const char* path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

// How much of a text read up to a limit is whole lines: a last line that the limit cut is left out.
int32_t WholeLinesLength(const char* text, int32_t length, bool cut) {
    if (!cut) return length;
    while (length > 0 && text[length - 1] != '\n')
        --length;
    return length;
}

}  // namespace

bool CHostSettings::Load() {
    if (!FindFolders()) return false;
    ReadFile();
    const char* screenOverride =
        program.screenVariable != nullptr ? std::getenv(program.screenVariable) : nullptr;
    if (screenOverride != nullptr) ApplyScreen(screenOverride, program.screenVariable);
    if (saveFolder.IsEmpty()) saveFolder = dataFolder;
    return UseSaveFolder();
}

bool CHostSettings::FindFolders() {
    if (program.folderName == nullptr || program.folderName[0] == '\0') {
        failure = "The program names no folder for its settings";
        return false;
    }
    const char* home = AbsoluteEnv("HOME");
    if (home == nullptr &&
        (AbsoluteEnv("XDG_CONFIG_HOME") == nullptr || AbsoluteEnv("XDG_DATA_HOME") == nullptr)) {
        failure = "No home folder (HOME is not set)";
        return false;
    }
    configFolder = UserFolder("XDG_CONFIG_HOME", home != nullptr ? home : "", ".config", program.folderName);
    dataFolder = UserFolder("XDG_DATA_HOME", home != nullptr ? home : "", ".local/share", program.folderName);
    return true;
}

bool CHostSettings::UseSaveFolder() {
    // Inside the program a backslash separates folders, so a folder named with one could never be written to.
    if (std::strchr(saveFolder.CStr(), '\\') != nullptr) {
        failure.Format("The save folder %s cannot be used: its name holds a backslash", saveFolder.CStr());
        return false;
    }
    if (!MakeFolder(saveFolder.CStr())) {
        failure.Format("Cannot create the save folder %s", saveFolder.CStr());
        return false;
    }
    // Two copies of the program with different runtime folders still share the save folder, so the lock
    // that keeps them apart lives there.
    lockPath.Format("%s%s.lock", saveFolder.CStr(), program.folderName);
    return true;
}

void CHostSettings::ReadFile() {
    CHeapString path;
    path.Format("%ssettings.ini", configFolder.CStr());
    // Opened without blocking, so that a pipe or a device under that name cannot hold up the start; only a
    // regular file is read.
    const int descriptor = open(path.CStr(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        CHeapString text;
        text.Format("The settings file %s is not a regular file; it was not read.", path.CStr());
        Warn(text.CStr());
        return;
    }
    FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        close(descriptor);
        return;
    }
    char* text = static_cast<char*>(MemAlloc(MaxFileSize + 1));
    if (text != nullptr) {
        const size_t length = std::fread(text, 1, MaxFileSize, file);
        const bool cut = length == static_cast<size_t>(MaxFileSize) && std::fgetc(file) != EOF;
        Parse(text, WholeLinesLength(text, static_cast<int32_t>(length), cut));
        MemFree(text);
    }
    std::fclose(file);
}

void CHostSettings::Parse(const char* text, int32_t length) {
    char line[MaxLine + 1];
    int32_t start = 0;
    while (start < length) {
        int32_t end = start;
        while (end < length && text[end] != '\n')
            ++end;
        // Over-long lines are no setting this program writes; they are skipped whole.
        const int32_t size = end - start;
        if (size <= MaxLine) {
            std::memcpy(line, text + start, static_cast<size_t>(size));
            line[size] = '\0';
            char* separator = std::strchr(line, '=');
            if (line[0] != '#' && separator != nullptr) {
                *separator = '\0';
                ApplySetting(Trim(line), Trim(separator + 1));
            }
        }
        start = end + 1;
    }
}

void CHostSettings::ApplySetting(const char* key, const char* value) {
    if (std::strcmp(key, "screen") == 0) {
        ApplyScreen(value, "settings.ini");
    } else if (std::strcmp(key, "save_folder") == 0) {
        ApplySaveFolder(value);
    }
}

// A relative folder would depend on where the program was started from, so only a full path is taken.
void CHostSettings::ApplySaveFolder(const char* value) {
    if (value[0] == '/') {
        saveFolder = WithSlash(value);
        return;
    }
    CHeapString text;
    text.Format("The save folder \"%s\" of settings.ini is not a full path; it was not used.", value);
    Warn(text.CStr());
}

void CHostSettings::ApplyScreen(const char* value, const char* source) {
    if (ParseScreen(value, screenWidth, screenHeight)) return;
    CHeapString text;
    text.Format("The screen \"%s\" of %s is not one of %s; the screen stays %dx%d.", value, source,
                ScreenList, screenWidth, screenHeight);
    Warn(text.CStr());
}

void CHostSettings::Warn(const char* text) {
    warnings.Format("%s%s\n", warnings.IsEmpty() ? "" : warnings.CStr(), text);
}

bool CHostSettings::ParseScreen(const char* text, int32_t& width, int32_t& height) {
    for (const ScreenSize& size : SupportedScreens) {
        char name[16];
        std::snprintf(name, sizeof name, "%dx%d", size.width, size.height);
        if (std::strcmp(text, name) == 0) {
            width = size.width;
            height = size.height;
            return true;
        }
    }
    return false;
}
