#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PakFile.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/ImageListFile.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiDialog.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTiledBG.h"
#include "tests/support/TestApplication.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const CHeapString& text) {
    return text.CStr() != nullptr ? text.CStr() : "";
}

struct Device {
    const char* uiFolder;
    const char* pack;
    const char* imageFolder;
};

const Device kDevices[] = {
    {"ui_qvga", "_game_qvga.pak", "q\\"},
    {"ui_240s", "_game_qvga.pak", "q\\"},
    {"ui_320x240", "_game_qvga.pak", "q\\"},
    {"ui_vga", "_game_vga.pak", "v\\"},
};

// The game's view of one device's data: the packs beside the executables, the device's image and UI
// folders, its style sheet with the fonts, and the sprite bank of the game-wide list.
class CDeviceApp : public CTestApplication {
public:
    explicit CDeviceApp(const Device& d) : device(d) {
        appDirectory = std::string(DV_PACK_DIR) + "\\";
        packsOn = true;
        singlePack = false;
        backBuffer = NewSurface();
        if (backBuffer != nullptr && backBuffer->Create(240, 320)) backBuffer->FreeAlpha();
    }
    ~CDeviceApp() override {
        ReleaseOwned(commonPack);
        ReleaseOwned(devicePack);
    }

    bool Open() {
        commonPack = new CPakFile(this);
        devicePack = new CPakFile(this);
        if (commonPack->Open((appDirectory + "_game_common.pak").c_str()) != kPakSuccess) return false;
        if (devicePack->Open((appDirectory + device.pack).c_str()) != kPakSuccess) return false;
        CHeapString ui;
        GetUiDirectory(ui);
        CHeapString path;
        CHeapString::Concat(path, ui, CHeapString("dv_styles.txt"));
        if (!styles.Load(path) || !styles.CreateFonts()) return false;
        styles.BindStyles();
        return LoadImageListFile(this, CHeapString((appDirectory + "ui\\dv_sprites.txt").c_str()));
    }

    void GetImageDirectory(CHeapString& out) override { out = (appDirectory + device.imageFolder).c_str(); }
    void GetUiDirectory(CHeapString& out) override {
        out = (appDirectory + "ui\\" + device.uiFolder + "\\").c_str();
    }
    CImageResourceList* GetImageList() override { return &bank; }
    CStyleSheet* GetStyleSheet() override { return &styles; }

    const Device& device;
    CImageResourceList bank{this, 40};
    CStyleSheet styles{this};
};

// The layout files the build wrote for one device's UI folder.
std::vector<std::string> LayoutFileNames(const Device& device) {
    std::vector<std::string> names;
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(DV_LAYOUT_DIR) / device.uiFolder))
        if (file.path().extension() == ".txt") names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsContainer(const CElementDesc& desc) {
    return desc.type == kElementRoot || desc.type == kElementDialog;
}

// Every name a container gives: background, children, bound elements and actions.
void CheckContainerNames(const CScreenLayout& layout, const CDialogDesc& desc, const std::string& where) {
    if (!desc.background.IsEmpty()) {
        EXPECT_NE(layout.FindElement(desc.background), nullptr)
            << where << ": background " << Text(desc.background);
    }
    for (const Placement* child : desc.childPlacements)
        EXPECT_NE(layout.FindElement(child->name), nullptr) << where << ": child " << Text(child->name);
    for (const CommandBinding* binding : desc.commands) {
        EXPECT_NE(layout.FindElement(binding->element), nullptr)
            << where << ": bound " << Text(binding->element);
        EXPECT_TRUE(binding->action.Equals("actionBack") || layout.FindAction(binding->action) != nullptr)
            << where << ": action " << Text(binding->action);
    }
}

// A framed dialog's tiled background spans the dialog, short of at most one centre tile each way.
void CheckFrameCoversDialog(CUiElement& dialog, const std::string& where) {
    auto* frame = dynamic_cast<CUiTiledBG*>(dialog.GetBackground());
    if (frame == nullptr) return;
    const UiSize size = dialog.GetSize();
    const UiSize covered = frame->GetSize();
    ASSERT_GT(frame->columnWidths[1], 0) << where << ": frame without its centre picture";
    EXPECT_GT(covered.w, size.w - frame->columnWidths[1]) << where << ": frame narrower than its dialog";
    EXPECT_GT(covered.h, size.h - frame->rowHeights[1]) << where << ": frame shorter than its dialog";
    EXPECT_LE(covered.w, size.w) << where << ": frame wider than its dialog";
    EXPECT_LE(covered.h, size.h) << where << ": frame taller than its dialog";
}

// Every child a built container lists became an element of it.
void CheckBuiltTree(CUiElement& element, const std::string& where) {
    if (element.description == nullptr || !IsContainer(*element.description)) return;
    CheckFrameCoversDialog(element, where);
    const auto& desc = static_cast<const CDialogDesc&>(*element.description);
    for (const Placement* child : desc.childPlacements)
        EXPECT_NE(element.FindElement(child->name.CStr()), nullptr)
            << where << ": built child " << Text(child->name);
    for (CUiNode* child : element.children)
        if (child->IsElement()) CheckBuiltTree(*static_cast<CUiElement*>(child), where);
}

// Runs every action of the layout on the page, letting each one's fades play out.
void RunEveryAction(CUiRoot& page, const CScreenLayout& layout) {
    for (const LayoutAction* action : layout.actions) {
        page.RunAction(action->name.CStr());
        for (int frame = 0; frame < 40; ++frame)
            page.Update();
        page.Draw();
    }
}

class ShippedLayouts : public testing::TestWithParam<Device> {};

TEST_P(ShippedLayouts, EveryNameResolvesAndEveryPageBuilds) {
    CDeviceApp app(GetParam());
    ASSERT_TRUE(app.Open());
    const std::vector<std::string> files = LayoutFileNames(GetParam());
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        const std::string file = std::string(GetParam().uiFolder) + "/" + name;
        LayoutReader reader;
        std::unique_ptr<CScreenLayout> layout(reader.LoadScreenLayout(&app, name.c_str()));
        ASSERT_NE(layout, nullptr) << file;
        for (const CElementDesc* desc : layout->descriptions) {
            const std::string where = file + " " + Text(desc->name);
            if (IsContainer(*desc))
                CheckContainerNames(*layout, static_cast<const CDialogDesc&>(*desc), where);
            if (desc->type != kElementRoot) continue;
            auto* page = new CUiRoot(&app);
            EXPECT_TRUE(page->LoadLayout(name.c_str(), desc->name.CStr())) << where;
            CheckBuiltTree(*page, where);
            if (page->layout != nullptr) RunEveryAction(*page, *page->layout);
            ReleaseUiElement(page);
        }
        for (const LayoutAction* action : layout->actions)
            for (const CLayoutActionStep* step : action->steps)
                EXPECT_NE(layout->FindElement(step->elementName), nullptr)
                    << file << " action " << Text(action->name) << ": " << Text(step->elementName);
        EXPECT_GT(layout->descriptions.count, 0) << file << " describes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryUiFolder, ShippedLayouts, testing::ValuesIn(kDevices),
                         [](const testing::TestParamInfo<Device>& param) {
                             return std::string(param.param.uiFolder);
                         });

}  // namespace
