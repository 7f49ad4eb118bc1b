#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/OggDecoder.h"
#include "engine/core/PakFile.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/ImageListFile.h"
#include "engine/ui/StyleSheet.h"
#include "tests/support/TestApplication.h"

namespace {

// One device class: its pack, its image folder and the UI folders it serves.
struct Device {
    const char* pack;
    const char* imageFolder;
    const char* uiFolder;
};

const Device kDevices[] = {
    {"_game_qvga.pak", "q\\", "ui_qvga"},
    {"_game_qvga.pak", "q\\", "ui_240s"},
    {"_game_qvga.pak", "q\\", "ui_320x240"},
    {"_game_vga.pak", "v\\", "ui_vga"},
};

// The game's view of its folder: the packs beside the executable, the device's image folder and a sprite
// bank of its own.
class CCatalogueApplication : public CTestApplication {
public:
    explicit CCatalogueApplication(const Device& d) : device(d), bank(this, 40) {
        appDirectory = std::string(DV_PACK_DIR) + "\\";
        packsOn = true;
        singlePack = false;
    }

    // The application owns its packs and deletes them with itself.
    bool OpenPacks() {
        commonPack = new CPakFile(this);
        devicePack = new CPakFile(this);
        return commonPack->Open((appDirectory + "_game_common.pak").c_str()) == kPakSuccess &&
               devicePack->Open((appDirectory + device.pack).c_str()) == kPakSuccess;
    }

    void GetImageDirectory(CHeapString& out) override { out = (appDirectory + device.imageFolder).c_str(); }
    CImageResourceList* GetImageList() override { return &bank; }

    std::string Path(const std::string& relative) const {
        std::string path = appDirectory + relative;
        const std::string ui = "{ui}";
        const size_t at = path.find(ui);
        if (at != std::string::npos)
            path.replace(at, ui.size(), std::string("ui\\") + device.uiFolder + "\\");
        return path;
    }

    const Device& device;
    CImageResourceList bank;
};

struct CatalogueLine {
    int number;
    std::string kind;
    std::vector<std::string> words;
};

std::vector<CatalogueLine> ReadCatalogue() {
    std::ifstream in(DV_FRONT_END_FILES);
    std::vector<CatalogueLine> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        CatalogueLine line{number, {}, {}};
        words >> line.kind;
        for (std::string word; words >> word;)
            line.words.push_back(word);
        lines.push_back(line);
    }
    return lines;
}

::testing::AssertionResult OpensAsFile(CCatalogueApplication& app, const std::string& path) {
    CMemoryStream stream;
    if (!stream.Open(&app, path.c_str(), kOpenRead))
        return ::testing::AssertionFailure() << "not in the packs";
    if (stream.GetSize() <= 0) return ::testing::AssertionFailure() << "empty";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DecodesAsOgg(CCatalogueApplication& app, const std::string& path) {
    CMemoryStream stream;
    if (!stream.Open(&app, path.c_str(), kOpenRead))
        return ::testing::AssertionFailure() << "not in the packs";
    int32_t size = 0;
    uint8_t* wave = DecodeOggToWave(stream, &size);
    if (wave == nullptr) return ::testing::AssertionFailure() << "does not decode";
    MemFree(wave);
    return size > 44 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no samples";
}

::testing::AssertionResult LoadsWithFrames(CCatalogueApplication& app, const std::string& name, int frames) {
    CImageResource* entry = app.bank.Find(name.c_str());
    if (entry == nullptr) return ::testing::AssertionFailure() << "not in the sprite bank";
    if (!entry->Acquire()) return ::testing::AssertionFailure() << "does not load";
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (entry->loadedCount != frames)
        result = ::testing::AssertionFailure() << entry->loadedCount << " frames";
    for (int32_t i = 0; result && i < entry->loadedCount; ++i) {
        const CSurface* frame = entry->GetFrame(i);
        if (frame == nullptr || frame->GetWidth() <= 0 || frame->GetHeight() <= 0)
            result = ::testing::AssertionFailure() << "frame " << i << " is empty";
    }
    entry->Release();
    return result;
}

::testing::AssertionResult LoadsFonts(CCatalogueApplication& app, const std::string& path, int fonts) {
    CStyleSheet sheet(&app);
    if (!sheet.Load(CHeapString(path.c_str()))) return ::testing::AssertionFailure() << "does not load";
    if (!sheet.CreateFonts()) return ::testing::AssertionFailure() << "fonts fail";
    if (sheet.fontCount < fonts) return ::testing::AssertionFailure() << sheet.fontCount << " fonts";
    for (int32_t i = 0; i < sheet.fontCount; ++i) {
        if (sheet.fonts[i]->font == nullptr)
            return ::testing::AssertionFailure() << "font " << i << " missing";
    }
    return ::testing::AssertionSuccess();
}

class FrontEndCatalogue : public ::testing::TestWithParam<Device> {};

TEST_P(FrontEndCatalogue, EveryNameResolvesAndLoads) {
    CCatalogueApplication app(GetParam());
    ASSERT_TRUE(app.OpenPacks());
    const std::vector<CatalogueLine> lines = ReadCatalogue();
    ASSERT_FALSE(lines.empty());
    for (const CatalogueLine& line : lines) {
        SCOPED_TRACE("FrontEndFiles.txt line " + std::to_string(line.number));
        ASSERT_FALSE(line.words.empty());
        const std::string& first = line.words[0];
        if (line.kind == "file") {
            EXPECT_TRUE(OpensAsFile(app, app.Path(first))) << first;
        } else if (line.kind == "sound") {
            EXPECT_TRUE(DecodesAsOgg(app, app.Path(first))) << first;
        } else if (line.kind == "imagelist") {
            EXPECT_TRUE(LoadImageListFile(&app, CHeapString(app.Path(first).c_str()))) << first;
        } else if (line.kind == "prop") {
            ASSERT_GE(line.words.size(), 2u);
            const std::string alpha = line.words.size() > 2 ? "props\\" + line.words[2] : "";
            EXPECT_TRUE(
                app.bank.AddSheet(first.c_str(), ("props\\" + line.words[1]).c_str(), alpha.c_str(), 1, 1));
        } else if (line.kind == "sprite") {
            ASSERT_EQ(line.words.size(), 2u);
            EXPECT_TRUE(LoadsWithFrames(app, first, std::stoi(line.words[1]))) << first;
        } else if (line.kind == "styles") {
            ASSERT_EQ(line.words.size(), 2u);
            EXPECT_TRUE(LoadsFonts(app, app.Path(first), std::stoi(line.words[1]))) << first;
        } else {
            ADD_FAILURE() << "unknown kind " << line.kind;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, FrontEndCatalogue, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& param) {
                             return std::string(param.param.uiFolder);
                         });

}  // namespace
