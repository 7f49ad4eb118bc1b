#pragma once

// Who the program is. The engine runs any game, so the executable names itself here: the platform shows the
// name, keeps the settings, saves and lock under the folder name and hands the address to the application.
struct ProgramIdentity {
    // The window's title and the caption of the program's own messages.
    const char* name = "";
    // One folder name under the user's configuration and data folders; also the lock file's name.
    const char* folderName = "";
    // The environment variable that overrides the screen setting; null for none.
    const char* screenVariable = nullptr;
    // The address the application shows for its shop; null for none.
    const char* shopLink = nullptr;
};
