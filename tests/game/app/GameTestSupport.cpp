/*
 * Prepares the disk state the game tests start from: a game object with its folders redirected, a
 * minimal pair of start-up packs, and a save slot's header record. The packs are built in memory
 * and reach the disk when Write is called, so entries have to be removed before that. Failures
 * come back as false, not as test assertions, so the calling test must check them.
 */
#include "tests/game/app/GameTestSupport.h"

#include <algorithm>

#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "tools/pack/ZipWriter.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The archive is finished in memory before the file is written, so a refused entry leaves nothing
// at the path; the error text is dropped.
bool WritePack(const std::string& path, const std::vector<PackEntry>& entries) {
    CZipWriter writer;
    std::string error;
    for (const PackEntry& entry : entries) {
        if (!writer.AddEntry(entry.name, entry.bytes, error)) return false;
    }
    return WriteWholeFile(path, writer.Finish());
}

void RemoveFrom(std::vector<PackEntry>& entries, const std::string& name) {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const PackEntry& e) { return e.name == name; }),
        entries.end());
}

}  // namespace

CTestGame::CTestGame(const CScratchFolder& scratch) : CTestGame(scratch.Folder(), scratch) {}

CTestGame::CTestGame(const std::string& programFolder, const CScratchFolder& saves)
    : folder(programFolder + "\\") {
    // The engine looks the save folder up once and keeps it; this one is kept through destruction too.
    saveFolderPending = false;
    saveFolder = (saves.Folder() + "\\").c_str();
}

// The folder already ends in a backslash, so a file name can follow it directly.
void CTestGame::GetAppDirectory(CHeapString& out) {
    out = folder.c_str();
}

CStartupDataSet::CStartupDataSet(const std::string& imageFolder, const std::string& uiFolder) {
    common = {
        {"ui\\dv_sprites.txt", Bytes("set = cursor\n    file = ui\\cursor.png, 1, 1\nend\n")},
        {"Languages\\LangInfo.def", Bytes("1\nEnglish b s ENG \n")},
        {"Languages\\ResourceENG.loc",
         Bytes("6\n\"0|Hello|\n\"1||\n\"2||\n\"3||\n\"4|Version 9|\n\"5|Built today|\n")},
    };
    const std::string styles =
        "font = main\nfile = font_main.jpg\nend\nfont = small\nfile = font_small.jpg\nend\n"
        "style = body\nfont = main\nend\n";
    device = {{"ui\\" + uiFolder + "\\dv_styles.txt", Bytes(styles)}};
    // The style sheet names just the .jpg of a font; the .fdb beside it has to be packed too.
    for (const char* file : {"font_main.jpg", "font_main.fdb", "font_small.jpg", "font_small.fdb"}) {
        device.push_back({imageFolder + "\\" + file, ReadWholeFile(std::string(DV_FONT_DIR) + "/" + file)});
    }
}

// Takes the name out of both packs; a name found in neither changes nothing.
void CStartupDataSet::Remove(const std::string& name) {
    RemoveFrom(common, name);
    RemoveFrom(device, name);
}

bool CStartupDataSet::Write(const CScratchFolder& folder, const std::string& devicePack) const {
    return WritePack(folder.Path("_game_common.pak"), common) && WritePack(folder.Path(devicePack), device);
}

bool WriteSlotHeader(CTheGameGame& game, int32_t slot, int32_t whatWasOpen,
                     const ScenarioSelection& selection) {
    uint8_t bytes[20] = {};
    // Lowest byte first on any host: 1 is stored as 01 00 00 00.
    for (int32_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(whatWasOpen) >> (8 * i));
    // The encoded selection has to fit the 16 bytes left after the first four.
    selection.Encode(bytes + 4);
    CMemoryStream stream;
    if (!stream.AllocBuffer(sizeof bytes) || stream.Write(bytes, sizeof bytes) != sizeof bytes) return false;
    return game.saveStore != nullptr && game.saveStore->WriteRecord(CTheGameGame::SaveRecordId(slot, 0),
                                                                    &stream, "Level (4\\1\\2008) 3:05pm");
}
