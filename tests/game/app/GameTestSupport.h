#pragma once

#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "tests/engine/core/ScratchFolder.h"

// The game with its save folder in a scratch folder, and its program folder, and so its packs, there too or
// in a folder of its own.
class CTestGame : public CTheGameGame {
public:
    explicit CTestGame(const CScratchFolder& scratch);
    CTestGame(const std::string& programFolder, const CScratchFolder& saves);
    void GetAppDirectory(CHeapString& out) override;

    std::string folder;
};

struct PackEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};

// What start-up reads: the common pack with the sprite list and the languages, and a device pack with the
// style sheet in the device's UI folder and the two fonts in its image folder. Entries named in `without` are
// left out.
class CStartupDataSet {
public:
    // imageFolder "q" or "v", uiFolder as "ui_qvga".
    CStartupDataSet(const std::string& imageFolder, const std::string& uiFolder);
    void Remove(const std::string& name);
    bool Write(const CScratchFolder& folder, const std::string& devicePack) const;

    std::vector<PackEntry> common;
    std::vector<PackEntry> device;
};

// Writes a slot header record into the game's save store.
bool WriteSlotHeader(CTheGameGame& game, int32_t slot, int32_t whatWasOpen,
                     const ScenarioSelection& selection);
