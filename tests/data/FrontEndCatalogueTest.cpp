/*
 * Feeds a catalogue of names to the engine's own loaders, once for each UI folder in a table of
 * devices. Each catalogue line becomes a path in the packs or a name in the sprite bank, and must
 * open, decode or resolve there. The lines run in file order over one application object, so what
 * image list and prop lines put in its bank is there for the sprite and layout lines after them. A
 * layout line goes deepest: the parsed layout is walked, and the elements, actions, pictures and
 * bank entries it names are looked up in turn.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/OggDecoder.h"
#include "engine/core/PakFile.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/PictureRef.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/CheckBoxDesc.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/ImageDesc.h"
#include "engine/ui/ImageListFile.h"
#include "engine/ui/LayoutAction.h"
#include "engine/ui/LayoutActionStep.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ProgressBarDesc.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/TiledBGDesc.h"
#include "engine/ui/TunerDesc.h"
#include "tests/support/TestApplication.h"

namespace {

// One UI folder: its device pack, its image folder, and the width and height of the screen it serves (the
// VGA folder's second screen is the same turned on its side).
struct Device {
    const char* pack;
    // Ends with a backslash because file names are appended to it directly.
    const char* imageFolder;
    // A bare folder name: Path() puts "ui\" before it and the backslash after it.
    const char* uiFolder;
    int32_t screenWidth;
    int32_t screenHeight;
};

// The first three rows share a pack and an image folder, so the same pictures are tried against
// three screen shapes.
const Device kDevices[] = {
    {"_game_qvga.pak", "q\\", "ui_qvga", 240, 320},
    {"_game_qvga.pak", "q\\", "ui_240s", 240, 240},
    {"_game_qvga.pak", "q\\", "ui_320x240", 320, 240},
    // 480 x 640, and 640 x 480 with the pictures of that shape.
    {"_game_vga.pak", "v\\", "ui_vga", 480, 640},
};

// The game's view of its folder: the packs beside the executable, the device's image folder and a sprite
// bank of its own.
class CCatalogueApplication : public CTestApplication {
public:
    // The device is kept by reference and must outlive the application; the test parameter it
    // comes from does.
    explicit CCatalogueApplication(const Device& d) : device(d), bank(this, 40) {
        // Packs, pictures and UI files are all addressed with this prefix, so it must be set
        // before any path is built.
        appDirectory = std::string(DV_PACK_DIR) + "\\";
        packsOn = true;
        singlePack = false;
    }

    // The application owns its packs and deletes them with itself.
    bool OpenPacks() {
        // Both packs are handed to the application before either is opened, so a failed open
        // leaves nothing to clean up here. The device pack is not tried when the common one fails.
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

// The first word of a line is its kind, the rest are its arguments, whose meaning depends on the
// kind. The number is the line's place in the file, for the failure trace.
struct CatalogueLine {
    int number;
    std::string kind;
    std::vector<std::string> words;
};

// A catalogue that cannot be opened gives an empty list, which the test refuses, so a missing file
// does not pass as nothing to check.
std::vector<CatalogueLine> ReadCatalogue() {
    std::ifstream in(DV_FRONT_END_FILES);
    std::vector<CatalogueLine> lines;
    std::string text;
    // The number also grows for the lines skipped below, so it is the one a text editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        // Words are split at white space, so a name in the catalogue cannot contain a blank. A
        // line of blanks alone is not skipped above; it comes out with no kind and no words, and
        // the test stops on it.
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
    // An entry can be found and still hold nothing, so opening alone is not enough.
    if (stream.GetSize() <= 0) return ::testing::AssertionFailure() << "empty";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DecodesAsOgg(CCatalogueApplication& app, const std::string& path) {
    CMemoryStream stream;
    if (!stream.Open(&app, path.c_str(), kOpenRead))
        return ::testing::AssertionFailure() << "not in the packs";
    int32_t size = 0;
    // The buffer returned belongs to the caller and goes back through MemFree.
    uint8_t* wave = DecodeOggToWave(stream, &size);
    if (wave == nullptr) return ::testing::AssertionFailure() << "does not decode";
    MemFree(wave);
    // A plain WAV header takes 44 bytes, so a buffer of just that size carries no sound.
    return size > 44 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no samples";
}

::testing::AssertionResult LoadsWithFrames(CCatalogueApplication& app, const std::string& name, int frames) {
    CImageResource* entry = app.bank.Find(name.c_str());
    if (entry == nullptr) return ::testing::AssertionFailure() << "not in the sprite bank";
    if (!entry->Acquire()) return ::testing::AssertionFailure() << "does not load";
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // The entry is acquired from here on, so a failure is kept in result instead of returned at
    // once; an early return would skip the Release below. The count must match exactly, neither
    // fewer nor more.
    if (entry->loadedCount != frames)
        result = ::testing::AssertionFailure() << entry->loadedCount << " frames";
    // The loop also stops once result is a failure, so the message kept is that of the first
    // fault, and a wrong count is not overwritten by a bad frame.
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
    // The catalogue gives the least number of fonts needed. A sheet with more passes, unlike a
    // sprite with extra frames, but the loop below looks at the extra ones too.
    if (sheet.fontCount < fonts) return ::testing::AssertionFailure() << sheet.fontCount << " fonts";
    for (int32_t i = 0; i < sheet.fontCount; ++i) {
        // Each definition must have ended up with a font of its own; the index tells which one did
        // not.
        if (sheet.fonts[i]->font == nullptr)
            return ::testing::AssertionFailure() << "font " << i << " missing";
    }
    return ::testing::AssertionSuccess();
}

// Element types of the layout files.
constexpr int8_t kRoot = 0, kImage = 1, kButton = 3, kDialog = 4, kProgressBar = 5, kTiledBG = 6, kTuner = 7,
                 kCheckBox = 9;

// The Image elements that the game decodes into its full-screen background surface, as JPEG only.
bool IsBackgroundName(const CHeapString& name) {
    // The element's name decides, not its picture: an Image element with a name outside this list
    // gets the ordinary picture check and no size check.
    for (const char* background :
         {"img_HELP_BG", "img_MENU_BG", "img_LOADER_BG", "imgBg", "img_map_background"}) {
        if (name.Equals(background)) return true;
    }
    return false;
}

// Checks one parsed layout against itself and against the packs. It reports through GoogleTest
// expectations and returns nothing. An ASSERT in a helper leaves only that helper, so the walk
// carries on with the next element and one run can show several faults.
class CLayoutChecker {
public:
    CLayoutChecker(CCatalogueApplication& application, const CScreenLayout& document)
        : app(application), layout(document) {}

    void CheckAll() {
        // Goes through the flat list of descriptions, not down from the roots, so an element that
        // no container places is checked as well.
        for (int32_t i = 0; i < layout.descriptions.count; ++i)
            CheckElement(*layout.descriptions.items[i]);
        for (int32_t i = 0; i < layout.actions.count; ++i)
            CheckAction(*layout.actions.items[i]);
    }

private:
    bool HasElement(const CHeapString& name) const { return layout.FindElement(name) != nullptr; }

    void CheckPicture(const CElementDesc& element, const PictureDesc& picture) {
        // An element may have no picture: with no set in use and both file names empty there is
        // nothing to resolve.
        if (!picture.usesSet && picture.file.Length() == 0 && picture.afile.Length() == 0) return;
        PictureRef ref;
        // The picture counts as found only when Set succeeds and leaves an image behind. These
        // expectations do not return, so the Release below is reached on failure too.
        EXPECT_TRUE(ref.Set(&app, picture)) << element.name.CStr();
        EXPECT_NE(ref.image, nullptr) << element.name.CStr() << " names a picture that is not there";
        ref.Release();
    }

    void CheckBankEntry(const CElementDesc& element, const CHeapString& name) {
        // An empty name is a part the layout leaves out, such as a missing tile edge, and is no
        // fault.
        if (name.Length() == 0) return;
        CImageResource* entry = app.bank.Find(name.CStr());
        // Must be an ASSERT, as the entry is dereferenced on the next line.
        ASSERT_NE(entry, nullptr) << element.name.CStr() << ": " << name.CStr();
        EXPECT_TRUE(entry->Acquire()) << element.name.CStr() << ": " << name.CStr();
        entry->Release();
    }

    // A background must cover every screen the folder serves. The VGA folder names the portrait pictures
    // ("..._x"); the landscape screen shows the picture of the same name ending in "_y".
    void CheckBackground(const CElementDesc& element) {
        const auto& image = static_cast<const CImageDesc&>(element);
        const std::string file = image.picture.file.CStr();
        CheckPicture(file, app.device.screenWidth, app.device.screenHeight);
        // The letter and the two sides are swapped together: "a_x" has to cover 480 x 640, and
        // "a_y" then has to cover 640 x 480.
        if (std::string(app.device.uiFolder) == "ui_vga" && file.back() == 'x')
            CheckPicture(file.substr(0, file.size() - 1) + "y", app.device.screenHeight,
                         app.device.screenWidth);
    }

    void CheckPicture(const std::string& file, int32_t width, int32_t height) {
        CHeapString folder;
        app.GetImageDirectory(folder);
        // The extension is fixed, so a picture of the same name in another format does not satisfy
        // this check.
        const std::string path = std::string(folder.CStr()) + file + ".jpg";
        CSurface* picture = LoadJpegColor(&app, path.c_str(), nullptr);
        ASSERT_NE(picture, nullptr) << path;
        // A larger picture still covers the screen, so only a side that is too short fails.
        EXPECT_GE(picture->GetWidth(), width) << path;
        EXPECT_GE(picture->GetHeight(), height) << path;
        // The surface belongs to the caller. The ASSERT above leaves early only when there is none
        // to release.
        ReleaseOwned(picture);
    }

    void CheckContainer(const CDialogDesc& dialog) {
        // A root without a positive width states no size and is let through. One that states a
        // size must match the device exactly, for example 240 x 320 in ui_qvga; a dialog may have
        // any size.
        if (dialog.type == kRoot && dialog.width > 0) {
            EXPECT_EQ(dialog.width, app.device.screenWidth) << dialog.name.CStr();
            EXPECT_EQ(dialog.height, app.device.screenHeight) << dialog.name.CStr();
        }
        // The background is the name of another element of this layout, not of a picture file.
        if (dialog.background.Length() > 0) {
            EXPECT_TRUE(HasElement(dialog.background)) << dialog.name.CStr();
        }
        for (int32_t i = 0; i < dialog.childPlacements.count; ++i) {
            // A placement holds only a name, so the element it places must be described in the
            // same layout.
            const Placement& child = *dialog.childPlacements.items[i];
            EXPECT_TRUE(HasElement(child.name))
                << dialog.name.CStr() << " has no description for " << child.name.CStr();
        }
        for (int32_t i = 0; i < dialog.commands.count; ++i) {
            const CommandBinding& binding = *dialog.commands.items[i];
            EXPECT_TRUE(HasElement(binding.element)) << dialog.name.CStr() << ": " << binding.element.CStr();
            // "actionBack" is the one action a command may name without the layout defining it.
            const bool known =
                binding.action.Equals("actionBack") || layout.FindAction(binding.action) != nullptr;
            EXPECT_TRUE(known) << dialog.name.CStr() << ": no action " << binding.action.CStr();
        }
    }

    // The type number chooses the class to cast to, and the casts are unchecked, so a case must
    // name the class that the reader creates for that type.
    void CheckElement(const CElementDesc& element) {
        switch (element.type) {
            case kRoot:
            case kDialog:
                CheckContainer(static_cast<const CDialogDesc&>(element));
                break;
            case kImage:
                // Backgrounds are sorted out first because they need a JPEG that covers the
                // screen. Other images fall through to the check they share with buttons.
                if (IsBackgroundName(element.name)) {
                    CheckBackground(element);
                    break;
                }
                [[fallthrough]];
            case kButton:
                CheckPicture(element, static_cast<const CImageDesc&>(element).picture);
                break;
            case kCheckBox:
                CheckPicture(element, static_cast<const CImageDesc&>(element).picture);
                // A check box has the picture of an image and a second one for its checked state,
                // and both must resolve.
                CheckPicture(element, static_cast<const CCheckBoxDesc&>(element).checkedPicture);
                break;
            case kProgressBar:
                CheckPicture(element, static_cast<const CProgressBarDesc&>(element).emptyPicture);
                CheckPicture(element, static_cast<const CProgressBarDesc&>(element).fullPicture);
                break;
            case kTiledBG: {
                const auto& tiled = static_cast<const CTiledBGDesc&>(element);
                // Tiles are named by sprite-bank entry, not by picture file, and each of the nine
                // may be left empty.
                for (const CHeapString* tile :
                     {&tiled.left_top, &tiled.top, &tiled.right_top, &tiled.left, &tiled.center, &tiled.right,
                      &tiled.left_bottom, &tiled.bottom, &tiled.right_bottom}) {
                    CheckBankEntry(element, *tile);
                }
                break;
            }
            case kTuner: {
                const auto& tuner = static_cast<const CTunerDesc&>(element);
                CheckBankEntry(element, tuner.tunerId);
                CheckBankEntry(element, tuner.fullId);
                CheckBankEntry(element, tuner.handleId);
                break;
            }
            default:
                break;
        }
    }

    void CheckAction(const LayoutAction& action) {
        for (int32_t i = 0; i < action.steps.count; ++i) {
            // Unlike pictures and tiles, an empty name gets no exemption here.
            const CHeapString& name = action.steps.items[i]->elementName;
            EXPECT_TRUE(HasElement(name)) << action.name.CStr() << " names " << name.CStr();
        }
    }

    CCatalogueApplication& app;
    const CScreenLayout& layout;
};

// Every name the code looks for is in the layout, and everything the layout names exists: descriptions,
// actions, pictures and sprite-bank entries.
void CheckLayout(CCatalogueApplication& app, const CatalogueLine& line) {
    LayoutReader reader;
    CScreenLayout* layout = reader.LoadLayoutFile(&app, CHeapString(app.Path(line.words[0]).c_str()));
    // Leaves this function only, so the test goes on with the next catalogue line.
    ASSERT_NE(layout, nullptr) << line.words[0];
    // The first word is the layout's path; the others are names the code asks for. The catalogue
    // does not say which are elements and which are actions, so either will do.
    for (size_t i = 1; i < line.words.size(); ++i) {
        const CHeapString name(line.words[i].c_str());
        EXPECT_TRUE(layout->FindElement(name) != nullptr || layout->FindAction(name) != nullptr)
            << line.words[0] << " lacks " << line.words[i];
    }
    // The checker holds a reference to the layout, so it has to be finished before the release
    // below.
    CLayoutChecker(app, *layout).CheckAll();
    ReleaseOwned(layout);
}

class FrontEndCatalogue : public ::testing::TestWithParam<Device> {};

TEST_P(FrontEndCatalogue, EveryNameResolvesAndLoads) {
    // Each device gets a new application and so a new bank; entries loaded for one cannot hide a
    // gap in another.
    CCatalogueApplication app(GetParam());
    ASSERT_TRUE(app.OpenPacks());
    const std::vector<CatalogueLine> lines = ReadCatalogue();
    ASSERT_FALSE(lines.empty());
    for (const CatalogueLine& line : lines) {
        SCOPED_TRACE("FrontEndFiles.txt line " + std::to_string(line.number));
        // The word at index 0 is read next, whatever the kind.
        ASSERT_FALSE(line.words.empty());
        const std::string& first = line.words[0];
        if (line.kind == "file") {
            EXPECT_TRUE(OpensAsFile(app, app.Path(first))) << first;
        } else if (line.kind == "sound") {
            EXPECT_TRUE(DecodesAsOgg(app, app.Path(first))) << first;
        } else if (line.kind == "imagelist") {
            EXPECT_TRUE(LoadImageListFile(&app, CHeapString(app.Path(first).c_str()))) << first;
        } else if (line.kind == "prop") {
            // The arguments are the bank name, the picture file and, if wanted, a file for the
            // alpha. Both files are taken from "props\".
            ASSERT_GE(line.words.size(), 2u);
            const std::string alpha = line.words.size() > 2 ? "props\\" + line.words[2] : "";
            EXPECT_TRUE(
                app.bank.AddSheet(first.c_str(), ("props\\" + line.words[1]).c_str(), alpha.c_str(), 1, 1));
        } else if (line.kind == "sprite") {
            ASSERT_EQ(line.words.size(), 2u);
            // A word that is not a number makes stoi throw, which ends the test for this device.
            EXPECT_TRUE(LoadsWithFrames(app, first, std::stoi(line.words[1]))) << first;
        } else if (line.kind == "layout") {
            CheckLayout(app, line);
        } else if (line.kind == "styles") {
            ASSERT_EQ(line.words.size(), 2u);
            EXPECT_TRUE(LoadsFonts(app, app.Path(first), std::stoi(line.words[1]))) << first;
        } else {
            // A misspelt kind is a failure, since skipping it would quietly drop its check.
            ADD_FAILURE() << "unknown kind " << line.kind;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, FrontEndCatalogue, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& param) {
                             // GoogleTest wants instance names that are unique and made of
                             // letters, digits and underscores. The pack name would repeat; the UI
                             // folder does not.
                             return std::string(param.param.uiFolder);
                         });

}  // namespace
