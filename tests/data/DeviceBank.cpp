/*
 * Gives the data tests an application that reads the packs and a sprite bank filled from a
 * catalogue file. OpenWithFrontEndBank has to succeed before entries are looked up, since it opens
 * the packs and adds the prop sheets. A CHeldEntry then acquires one bank entry for its own
 * lifetime, and its queries answer for a missing or unloaded entry too.
 */
#include "tests/data/DeviceBank.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/PakFile.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/ImageListFile.h"

// Splits each line into words at white space. A file that cannot be opened yields an empty list,
// so callers have to check for that themselves.
std::vector<std::vector<std::string>> ReadCatalogueLines(const char* path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> lines;
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream stream(text);
        std::vector<std::string> words;
        for (std::string word; stream >> word;)
            words.push_back(word);
        // Lines of blanks alone are dropped, so callers may read the first word of each line
        // unchecked.
        if (!words.empty()) lines.push_back(words);
    }
    return lines;
}

CDeviceBankApp::CDeviceBankApp(const char* pack, const char* deviceImageFolder)
    : devicePackName(pack), imageFolder(deviceImageFolder), bank(this, 40) {
    // The trailing separator is needed because file and folder names are appended directly.
    appDirectory = std::string(DV_PACK_DIR) + "\\";
    packsOn = true;
    singlePack = false;
}

bool CDeviceBankApp::OpenPacks() {
    commonPack = new CPakFile(this);
    devicePack = new CPakFile(this);
    return commonPack->Open((appDirectory + "_game_common.pak").c_str()) == kPakSuccess &&
           devicePack->Open((appDirectory + devicePackName).c_str()) == kPakSuccess;
}

bool CDeviceBankApp::OpenWithFrontEndBank() {
    if (!OpenPacks()) return false;
    for (const std::vector<std::string>& line : ReadCatalogueLines(DV_FRONT_END_FILES)) {
        // Lines of other kinds or with too few words are passed over; a listed file that fails to
        // load or add ends the whole setup.
        if (line[0] == "imagelist" && line.size() == 2 &&
            !LoadImageListFile(this, CHeapString((appDirectory + line[1]).c_str())))
            return false;
        // The words are the sheet's name, its colour file and optionally its alpha file: "prop a b
        // c" adds sheet a from props\b with alpha props\c.
        if (line[0] == "prop" && line.size() >= 3) {
            const std::string alpha = line.size() > 3 ? "props\\" + line[3] : "";
            if (!bank.AddSheet(line[1].c_str(), ("props\\" + line[2]).c_str(), alpha.c_str(), 1, 1))
                return false;
        }
    }
    return true;
}

void CDeviceBankApp::GetImageDirectory(CHeapString& out) {
    out = (appDirectory + imageFolder).c_str();
}

CHeldEntry::CHeldEntry(CImageResourceList& bank, const char* name) : entry(bank.Find(name)) {
    // Remembers whether the acquire succeeded, so that the destructor releases only what was
    // acquired.
    loaded = entry != nullptr && entry->Acquire();
}

CHeldEntry::~CHeldEntry() {
    if (loaded) entry->Release();
}

::testing::AssertionResult CHeldEntry::Loads() const {
    if (entry == nullptr) return ::testing::AssertionFailure() << "not in the sprite bank";
    if (!loaded) return ::testing::AssertionFailure() << "does not load";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CHeldEntry::HasFrame(int32_t index) const {
    ::testing::AssertionResult loads = Loads();
    // Returning here keeps a null entry from being dereferenced below and passes on why it did not
    // load.
    if (!loads) return loads;
    const CSurface* frame = entry->GetFrame(index);
    if (frame == nullptr) return ::testing::AssertionFailure() << "has " << entry->loadedCount << " frames";
    if (frame->GetWidth() <= 0 || frame->GetHeight() <= 0)
        return ::testing::AssertionFailure() << "frame " << index << " is empty";
    return ::testing::AssertionSuccess();
}

bool CHeldEntry::FromFolder(const char* folder) const {
    // Compares only the beginning of the path, so the folder needs its trailing separator: "props"
    // alone would also match "props2\x". It needs the entry to exist, not to be loaded.
    return entry != nullptr && std::strncmp(entry->colorFile.CStr(), folder, std::strlen(folder)) == 0;
}

const CSurface* CHeldEntry::Frame(int32_t index) const {
    return loaded ? entry->GetFrame(index) : nullptr;
}

int32_t CHeldEntry::Count() const {
    // Zero for an entry that did not load, so asking Frame for Count() - 1 then still gives null.
    return loaded ? entry->loadedCount : 0;
}
