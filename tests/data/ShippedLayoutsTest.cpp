#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PakFile.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/ImageDesc.h"
#include "engine/ui/ImageListFile.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiButton.h"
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
    explicit CDeviceApp(const Device& d, int32_t width = 240, int32_t height = 320) : device(d) {
        appDirectory = std::string(DV_PACK_DIR) + "\\";
        packsOn = true;
        singlePack = false;
        backBuffer = NewSurface();
        if (backBuffer != nullptr && backBuffer->Create(width, height)) backBuffer->FreeAlpha();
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

// A framed dialog's tiled background covers the dialog to the pixel. The frame lays whole pictures, its
// sides and corners once and the centre ones as often as the dialog's counts say, so a box that is not the
// sides plus a whole number of centre tiles shows the frame's edge short of where the page was laid out.
void CheckFrameCoversDialog(CUiElement& dialog, const std::string& where) {
    auto* frame = dynamic_cast<CUiTiledBG*>(dialog.GetBackground());
    if (frame == nullptr) return;
    const UiSize size = dialog.GetSize();
    const UiSize covered = frame->GetSize();
    const std::string name = dialog.GetName() != nullptr ? dialog.GetName() : "?";
    ASSERT_GT(frame->columnWidths[1], 0) << where << " " << name << ": frame without its centre picture";
    EXPECT_EQ(covered.w, size.w) << where << " " << name
                                 << ": the frame's tiles and its dialog differ in width";
    EXPECT_EQ(covered.h, size.h) << where << " " << name
                                 << ": the frame's tiles and its dialog differ in height";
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

// ---- Pages that fit their screen ----

// Every screen the game runs on, with the UI folder that serves it.
struct Screen {
    const Device& device;
    int32_t width;
    int32_t height;
};

const Screen kScreens[] = {
    {kDevices[0], 240, 320}, {kDevices[1], 240, 240}, {kDevices[2], 320, 240},
    {kDevices[3], 480, 640}, {kDevices[3], 640, 480},
};

// The full-screen pictures the game draws behind a page; the parchment ones have a leather band along every
// edge, 3 % of the picture's width, that nothing is drawn over.
struct Backdrop {
    const char* name;
    bool parchment;
};
constexpr Backdrop kBackdrops[] = {{"img_MENU_BG", false},
                                   {"img_LOADER_BG", false},
                                   {"img_HELP_BG", true},
                                   {"imgBg", true},
                                   {"img_map_background", true}};

// Elements that the screen's code shows one set at a time, never together: the loader's three credits.
const std::vector<std::vector<std::string>> kShownInTurn = {
    {"txtFrom", "imgLogoBrindle_BIG"},
    {"txtPresentedBy", "imgLogoPelmora_BIG"},
    {"txtDevelopedBy", "img_LogoTorvane_BIG"},
};

bool ShownInTurn(const std::string& a, const std::string& b) {
    int setOfA = -1, setOfB = -1;
    for (size_t set = 0; set < kShownInTurn.size(); ++set)
        for (const std::string& name : kShownInTurn[set]) {
            if (name == a) setOfA = static_cast<int>(set);
            if (name == b) setOfB = static_cast<int>(set);
        }
    return setOfA >= 0 && setOfB >= 0 && setOfA != setOfB;
}

const Backdrop* FindBackdrop(const CUiElement& element) {
    for (const Backdrop& backdrop : kBackdrops)
        if (element.GetName() != nullptr && std::string(element.GetName()) == backdrop.name) return &backdrop;
    return nullptr;
}

std::string Describe(const Rect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d %dx%d)", r.x, r.y, r.w, r.h);
    return text;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Inset(const Rect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Rect{r.x + left, r.y + top, r.w - left - right, r.h - top - bottom};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const int32_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int32_t x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// One drawn element of a page as the player sees it, and the page (the root's child it belongs to) that
// groups it: elements of two pages on the screen at once, while one replaces the other, are not compared.
struct Piece {
    std::string name;
    Rect box;
    bool softKey;
    const CUiNode* page;
};

// Walks a built page: every visible element must lie within the area its container leaves for it (the
// screen, inside a parchment's band, inside a panel's frame pieces), and its leaves are collected.
class CPageWalk {
public:
    CPageWalk(CDeviceApp& deviceApp, const std::string& where) : app(deviceApp), place(where) {}

    void Walk(CUiElement& root) {
        const Rect screen{0, 0, app.backBuffer->GetWidth(), app.backBuffer->GetHeight()};
        WalkChildren(root, AreaInside(root, screen), nullptr);
    }

    std::vector<Piece> pieces;
    std::vector<std::string> faults;

private:
    // A root over a parchment keeps its elements off the band; a framed panel keeps them inside the frame.
    Rect AreaInside(CUiElement& container, const Rect& area) {
        for (CUiNode* child : container.children) {
            auto* element = child->IsElement() ? static_cast<CUiElement*>(child) : nullptr;
            const Backdrop* backdrop = element != nullptr ? FindBackdrop(*element) : nullptr;
            if (backdrop == nullptr || !backdrop->parchment) continue;
            const int32_t band = (area.w * 3 + 99) / 100;
            return Inset(area, band, band, band, band);
        }
        // The frame's leather strip is the outer 3 of every 8 pixels of its edge pieces.
        auto* frame = dynamic_cast<CUiTiledBG*>(container.GetBackground());
        if (frame == nullptr) return area;
        const Rect box = frame->GetBounds();
        return Inset(box, frame->columnWidths[0] * 3 / 8, frame->rowHeights[0] * 3 / 8,
                     frame->columnWidths[2] * 3 / 8, frame->rowHeights[2] * 3 / 8);
    }

    void CheckBackdrop(CUiElement& element) {
        const auto* desc = static_cast<const CImageDesc*>(element.description);
        std::string file = Text(desc->picture.file);
        // A landscape VGA screen shows the picture drawn that way up.
        const int32_t width = app.backBuffer->GetWidth(), height = app.backBuffer->GetHeight();
        if (std::string(app.device.uiFolder) == "ui_vga" && width > height && file.back() == 'x')
            file.back() = 'y';
        CHeapString folder;
        app.GetImageDirectory(folder);
        CSurface* picture = LoadJpegColor(&app, (Text(folder) + file + ".jpg").c_str(), nullptr);
        if (picture == nullptr) {
            faults.push_back(place + ": no picture " + file);
            return;
        }
        if (picture->GetWidth() != width || picture->GetHeight() != height)
            faults.push_back(place + ": " + file + " is " +
                             Describe(Rect{0, 0, picture->GetWidth(), picture->GetHeight()}) +
                             ", cropped or short of the screen");
        ReleaseOwned(picture);
    }

    void WalkChildren(CUiElement& container, const Rect& area, const CUiNode* page) {
        for (CUiNode* child : container.children) {
            if (!child->IsElement() || !child->IsVisible()) continue;
            auto& element = *static_cast<CUiElement*>(child);
            if (&element == container.GetBackground()) continue;
            if (FindBackdrop(element) != nullptr) {
                CheckBackdrop(element);
                continue;
            }
            const Rect box = element.GetBounds();
            const std::string name = element.GetName() != nullptr ? element.GetName() : "?";
            const bool framed = IsContainer(*element.description) && element.GetBackground() != nullptr;
            if ((!IsContainer(*element.description) || framed) && !Contains(area, box))
                faults.push_back(place + ": " + name + " " + Describe(box) + " leaves " +
                                 Text(container.description->name) + "'s area " + Describe(area));
            const CUiNode* group = page != nullptr ? page : &element;
            if (IsContainer(*element.description)) {
                const Rect inner = framed ? AreaInside(element, box) : Intersection(area, box);
                WalkChildren(element, inner, group);
                continue;
            }
            // A soft-key button inside a framed panel is the panel's own, not one of the bar's.
            const bool softKey =
                element.IsButton() && element.GetShoulderSide() != 0 && container.GetBackground() == nullptr;
            pieces.push_back({name, box, softKey, page});
        }
    }

    CDeviceApp& app;
    std::string place;
};

// No two elements of one page overlap or touch (they keep 4 pixels apart at the QVGA scale), and nothing
// but the soft-key buttons lies on the soft-key bar: the strip along the bottom that holds the buttons of
// the soft keys.
void CheckPieces(const CPageWalk& walk, int32_t screenHeight, int32_t gap, const std::string& where,
                 std::vector<std::string>& faults) {
    const auto& pieces = walk.pieces;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& a = pieces[i];
            const Piece& b = pieces[j];
            const bool together =
                (a.page == b.page || a.page == nullptr || b.page == nullptr) && !ShownInTurn(a.name, b.name);
            if (together && Intersects(Inset(a.box, -gap, -gap, -gap, -gap), b.box))
                faults.push_back(where + ": " + a.name + " " + Describe(a.box) + " overlaps " + b.name + " " +
                                 Describe(b.box));
        }
    int32_t barTop = screenHeight;
    for (const Piece& piece : pieces)
        if (piece.softKey && piece.box.y + piece.box.h >= screenHeight - screenHeight / 10)
            barTop = std::min(barTop, piece.box.y);
    for (const Piece& piece : pieces)
        if (!piece.softKey && piece.box.y + piece.box.h > barTop)
            faults.push_back(where + ": " + piece.name + " " + Describe(piece.box) +
                             " lies on the soft-key bar from y " + std::to_string(barTop));
}

std::vector<std::string> CheckPage(CDeviceApp& app, CUiRoot& page, const std::string& where) {
    CPageWalk walk(app, where);
    walk.Walk(page);
    std::vector<std::string> faults = walk.faults;
    const int32_t scale = std::string(app.device.uiFolder) == "ui_vga" ? 2 : 1;
    CheckPieces(walk, app.backBuffer->GetHeight(), 4 * scale, where, faults);
    return faults;
}

std::string ScreenName(const Screen& screen) {
    char size[32];
    std::snprintf(size, sizeof size, "_%dx%d", screen.width, screen.height);
    return std::string(screen.device.uiFolder) + size;
}

class PagesFit : public testing::TestWithParam<Screen> {};

// Actions that screens run from their own code rather than through a button binding: each opens a panel
// over the page as it first shows.
struct CodeActions {
    const char* root;
    std::vector<const char*> actions;
};
const std::vector<CodeActions> kActionsRunByCode = {
    {"root_GAMEPLAY",
     {"SHOW_PAUSE", "CONFIRM_OVERWRITE", "SHOW_MSG_DESTROY", "SHOW_MSG_CANCEL_CONSTR", "SHOW_LOST"}},
};

void CheckActionsRunByCode(CDeviceApp& app, const std::string& file, const std::string& root,
                           std::vector<std::string>& faults) {
    for (const CodeActions& entry : kActionsRunByCode) {
        if (root != entry.root) continue;
        for (const char* action : entry.actions) {
            const std::string where = file + " " + root + " after " + action;
            auto* page = new CUiRoot(&app);
            EXPECT_TRUE(page->LoadLayout(file.c_str(), root.c_str())) << where;
            EXPECT_TRUE(page->RunAction(action)) << where;
            for (int frame = 0; frame < 40; ++frame)
                page->Update();
            for (const std::string& fault : CheckPage(app, *page, where))
                faults.push_back(fault);
            ReleaseUiElement(page);
        }
    }
}

// Every page of every layout, as it first shows and after each action its buttons run: inside the screen and
// its frames, nothing overlapping, nothing over the soft-key bar, and its pictures the screen's own size.
TEST_P(PagesFit, EveryPageFitsItsScreen) {
    const Screen& screen = GetParam();
    CDeviceApp app(screen.device, screen.width, screen.height);
    ASSERT_TRUE(app.Open());
    std::vector<std::string> faults;
    for (const std::string& name : LayoutFileNames(screen.device)) {
        LayoutReader reader;
        std::unique_ptr<CScreenLayout> layout(reader.LoadScreenLayout(&app, name.c_str()));
        ASSERT_NE(layout, nullptr) << name;
        for (const CElementDesc* desc : layout->descriptions) {
            if (desc->type != kElementRoot) continue;
            const std::string where = name + " " + Text(desc->name);
            auto* page = new CUiRoot(&app);
            ASSERT_TRUE(page->LoadLayout(name.c_str(), desc->name.CStr())) << where;
            for (const std::string& fault : CheckPage(app, *page, where))
                faults.push_back(fault);
            for (const CommandBinding* binding : static_cast<const CDialogDesc*>(desc)->commands) {
                const LayoutAction* action = page->layout->FindAction(binding->action);
                if (action == nullptr) continue;
                page->RunAction(action->name.CStr());
                for (int frame = 0; frame < 40; ++frame)
                    page->Update();
                for (const std::string& fault : CheckPage(app, *page, where + " after " + Text(action->name)))
                    faults.push_back(fault);
            }
            ReleaseUiElement(page);
            CheckActionsRunByCode(app, name, Text(desc->name), faults);
        }
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << ScreenName(screen) << " " << fault;
}

// The choose-key dialog opens over the controls page: it covers whole elements of the page or none of
// them, so no row shows cut in half.
TEST_P(PagesFit, TheChooseKeyDialogCutsNoElementOfTheControlsPage) {
    const Screen& screen = GetParam();
    CDeviceApp app(screen.device, screen.width, screen.height);
    ASSERT_TRUE(app.Open());
    auto* menu = new CUiRoot(&app);
    auto* dialog = new CUiRoot(&app);
    ASSERT_TRUE(menu->LoadLayout("ui_all_p.txt", "root_START_MENU"));
    ASSERT_TRUE(dialog->LoadLayout("ui_all_p.txt", "root_ChooseKey"));
    for (const char* action : {"MAIN_2_OPTIONS", "OPTIONS_2_CONTROLS"}) {
        ASSERT_TRUE(menu->RunAction(action)) << action;
        for (int frame = 0; frame < 40; ++frame)
            menu->Update();
    }
    CUiElement* frame = dialog->FindElement("dlg_ChooseKeyFrame");
    ASSERT_NE(frame, nullptr);
    const Rect cover = frame->GetBounds();
    CPageWalk walk(app, "controls");
    walk.Walk(*menu);
    ASSERT_NE(menu->FindElement("btnDefaults"), nullptr);
    for (const Piece& piece : walk.pieces)
        EXPECT_TRUE(!Intersects(cover, piece.box) || Contains(cover, piece.box))
            << ScreenName(screen) << ": the dialog " << Describe(cover) << " cuts " << piece.name << " "
            << Describe(piece.box);
    ReleaseUiElement(dialog);
    ReleaseUiElement(menu);
}

// The panels a level opens from its bottom bar fit the screen over the gameplay page, with every button
// shown that the screen's code may leave visible.
TEST_P(PagesFit, TheLevelsPanelsFitTheirScreen) {
    const Screen& screen = GetParam();
    CDeviceApp app(screen.device, screen.width, screen.height);
    ASSERT_TRUE(app.Open());
    std::vector<std::string> faults;
    for (const char* action : {"SHOW_TOOLS", "SHOW_CHAR", "SHOW_BLDG"}) {
        auto* page = new CUiRoot(&app);
        ASSERT_TRUE(page->LoadLayout("ui_all_p.txt", "root_GAMEPLAY"));
        ASSERT_TRUE(page->RunAction(action)) << action;
        for (int frame = 0; frame < 40; ++frame)
            page->Update();
        for (const std::string& fault : CheckPage(app, *page, std::string("root_GAMEPLAY after ") + action))
            faults.push_back(fault);
        ReleaseUiElement(page);
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << ScreenName(screen) << " " << fault;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, PagesFit, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& param) { return ScreenName(param.param); });

}  // namespace
