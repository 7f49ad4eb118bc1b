/*
 * Checks how game screens load their layouts, share parsed files and build the game's own panels
 * and background pictures. A started game keeps parsed shared files in its layout cache, from
 * which pages borrow; other layout files belong to the page that loads them. Menu pictures are all
 * decoded into one shared surface, so a later load replaces what an earlier one left. Each test
 * writes the plain files it needs, makes pages, and releases them with ReleaseUiElement.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/graphics/Surface.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/UiImage.h"
#include "game/common/BackgroundImage.h"
#include "game/common/GamePanel.h"
#include "game/common/GameScreen.h"
#include "tests/game/app/GameTestSupport.h"
#include "tests/support/TestSound.h"
#include "tools/art/JpegWriter.h"

namespace {

// Two pages of the shared file: root_B holds a game panel with a menu background and a nested plain
// container whose picture, under another name, stays an ordinary image.
const char* const kSharedLayout = R"(
root = root_A
    child = txtA
    end
end
root = root_B
    child = pnlMenu
        position = 4, 6
    end
end
text = txtA
    caption = A
    style = body
end
dialog = pnlMenu
    child = img_MENU_BG
    end
    child = pnlInner
    end
end
image = img_MENU_BG
    file = ui\bg
end
dialog = pnlInner
    child = imgPlain
    end
    child = imgBg
    end
end
image = imgPlain
    file = ui\bg
end
image = imgBg
    file = ui\bg
end
)";

// Written under a file name that is not cached, so a page that loads it parses its own copy.
const char* const kOwnLayout = R"(
root = root_OWN
    child = txtOwn
    end
end
text = txtOwn
    caption = own
    style = body
end
)";

// The root is empty and pnlBuild stands outside it, so loading the page does not make the panel;
// it has to be asked for by name.
const char* const kBuildPanelLayout = R"(
root = root_BUILD
end
dialog = pnlBuild
    child = txtB
    end
end
text = txtB
    caption = B
    style = body
end
)";

// The game after start-up over a small data set, reading its layouts and pictures as plain files that each
// test writes into the UI and image folders.
class GameScreenTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CStartupDataSet("q", "ui_qvga").Write(scratch, "_game_qvga.pak"));
        game = std::make_unique<CTestGame>(scratch);
        game->soundManager = new CTestSound;
        ASSERT_TRUE(game->LoadGlobalOptions());
        // The data set holds no loader page, so the start ends there with everything else made.
        game->Startup(240, 320);
        // Makes sure that the start stopped at the loader and not earlier, since the tests use
        // what was made before that point.
        ASSERT_EQ(game->errorCode, CTheGameGame::kErrorLoader);
        // Switched off after the start, which reads the pack; from here on layouts and pictures
        // come from the plain files.
        game->packsOn = false;
        std::filesystem::create_directories(scratch.Path("ui/ui_qvga"));
        std::filesystem::create_directories(scratch.Path("q/ui"));
        ASSERT_TRUE(WriteLayout("ui_all_p.txt", kSharedLayout));
        ASSERT_TRUE(WritePicture("ui/bg.jpg", Rgba{200, 40, 40, 255}));
    }

    bool WriteLayout(const std::string& name, const std::string& text) const {
        return WriteWholeFile(scratch.Path("ui/ui_qvga/" + name),
                              std::vector<uint8_t>(text.begin(), text.end()));
    }

    bool WritePicture(const std::string& name, Rgba colour) const {
        CCanvas canvas(240, 320);
        canvas.FillRect(0, 0, 240, 320, colour);
        return WriteJpeg(scratch.Path("q/" + name), canvas, 95);
    }

    // The caller ends each page with ReleaseUiElement.
    CGameScreen* NewPage() { return new CGameScreen(game.get()); }

    // Slot 0 serves the ui_all files, slot 1 hud_ui.txt and slot 2 build_panel_ui.txt.
    SharedLayout& Slot(int32_t index) { return game->layoutCache[index]; }

    CScratchFolder scratch;
    std::unique_ptr<CTestGame> game;
};

// Allows for JPEG loss and for the low bits that RGB565 drops: a blue of 255 comes back as 31 << 3
// = 248.
bool Near(int32_t value, int32_t expected) {
    return value >= expected - 12 && value <= expected + 12;
}

// The colour of an RGB565 pixel, each channel widened to 8 bits.
bool PixelIsNear(uint16_t pixel, Rgba colour) {
    // Red and blue have five bits and are shifted up by 3; green has six and is shifted by 2.
    return Near((pixel >> 11) << 3, colour.r) && Near(((pixel >> 5) & 63) << 2, colour.g) &&
           Near((pixel & 31) << 3, colour.b);
}

TEST_F(GameScreenTest, TheSharedFileIsParsedOnceAndOutlivesThePagesThatBorrowIt) {
    CGameScreen* first = NewPage();
    ASSERT_TRUE(first->LoadLayout("ui_all_p.txt", "root_A"));
    ASSERT_NE(Slot(0).layout, nullptr);
    EXPECT_STREQ(Slot(0).fileName.CStr(), "ui_all_p.txt");
    EXPECT_EQ(first->layout, Slot(0).layout);
    EXPECT_EQ(first->layoutFileName, "ui_all_p.txt");

    // With the file gone, a second load can succeed only from the cached document.
    std::remove(scratch.Path("ui/ui_qvga/ui_all_p.txt").c_str());
    CGameScreen* second = NewPage();
    ASSERT_TRUE(second->LoadLayout("ui_all_p.txt", "root_B")) << "the second page does not read the file";
    EXPECT_EQ(second->layout, Slot(0).layout);
    // The first page filled the slot, yet its release must leave the document alive for the second
    // page.
    ReleaseUiElement(first);
    EXPECT_NE(second->FindElement("pnlMenu"), nullptr);

    // A page that moves on to a file of its own forgets the shared document and leaves it to the others.
    ASSERT_TRUE(WriteLayout("own.txt", kOwnLayout));
    ASSERT_TRUE(second->LoadLayout("own.txt", "root_OWN"));
    EXPECT_NE(second->layout, Slot(0).layout);
    EXPECT_EQ(second->FindElement("pnlMenu"), nullptr);
    // The file is still absent, so this succeeds only if moving to own.txt left the cached
    // document in its slot.
    ASSERT_TRUE(second->LoadLayout("ui_all_p.txt", "root_A")) << "and borrows it again";
    EXPECT_EQ(second->layout, Slot(0).layout);
    ReleaseUiElement(second);
    CGameScreen* third = NewPage();
    EXPECT_TRUE(third->LoadLayout("ui_all_p.txt", "root_B"));
    ReleaseUiElement(third);
}

// The ui_all files compete for slot 0. Once one of them holds it, another is parsed by its page
// and does not push the first out, which would leave a borrowing page with a dead layout.
TEST_F(GameScreenTest, TheFirstOfTheThreeScreenFilesTakesTheSlot) {
    ASSERT_TRUE(WriteLayout("ui_all_480w.txt", kSharedLayout));
    CGameScreen* wide = NewPage();
    ASSERT_TRUE(wide->LoadLayout("ui_all_480w.txt", "root_A"));
    EXPECT_STREQ(Slot(0).fileName.CStr(), "ui_all_480w.txt");
    CGameScreen* portrait = NewPage();
    ASSERT_TRUE(portrait->LoadLayout("ui_all_p.txt", "root_A"));
    EXPECT_NE(portrait->layout, Slot(0).layout) << "the page parses the file itself";
    EXPECT_STREQ(Slot(0).fileName.CStr(), "ui_all_480w.txt");
    EXPECT_TRUE(portrait->CacheSharedLayout("ui_all_p.txt")) << "a filled slot is no work";
    ReleaseUiElement(portrait);
    ReleaseUiElement(wide);
}

TEST_F(GameScreenTest, ASharedFileThatFailsToParseIsTriedAgainAtTheNextRequest) {
    CGameScreen* page = NewPage();
    // The file does not exist yet. The slot must stay null, since a remembered failure would block
    // the later load.
    EXPECT_FALSE(page->LoadLayout("hud_ui.txt", "root_BUILD"));
    EXPECT_EQ(Slot(1).layout, nullptr);
    EXPECT_EQ(page->CreateElementFromFile("hud_ui.txt", "pnlBuild", 0, 0, 0, false, 0, 0, false, 0, 0),
              nullptr);
    // True means that nothing failed, not that the file exists: no menu.txt was written.
    EXPECT_TRUE(page->CacheSharedLayout("menu.txt")) << "other files are not cached";

    ASSERT_TRUE(WriteLayout("hud_ui.txt", kBuildPanelLayout));
    EXPECT_TRUE(page->LoadLayout("hud_ui.txt", "root_BUILD"));
    EXPECT_EQ(page->layout, Slot(1).layout);
    ReleaseUiElement(page);
}

TEST_F(GameScreenTest, ElementsComeFromTheSharedFilesOnly) {
    ASSERT_TRUE(WriteLayout("own.txt", kOwnLayout));
    ASSERT_TRUE(WriteLayout("build_panel_ui.txt", kBuildPanelLayout));
    CGameScreen* page = NewPage();
    ASSERT_TRUE(page->LoadLayout("own.txt", "root_OWN"));
    CScreenLayout* own = page->layout;

    // Made from a different file than the page's own. The panel becomes a child of the page, while
    // the page's layout pointer must not move to the shared document.
    CUiElement* panel =
        page->CreateElementFromFile("build_panel_ui.txt", "pnlBuild", 5, 6, 0, true, 0, 256, false, 0, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<CGamePanel*>(panel), nullptr);
    EXPECT_EQ(panel->parent, page);
    EXPECT_EQ(panel->placement.x, 5);
    EXPECT_TRUE(panel->fadingIn);
    EXPECT_NE(panel->FindElement("txtB"), nullptr) << "the panel's children come from the same file";
    EXPECT_EQ(page->layout, own);
    EXPECT_FALSE(panel->ownsDescription) << "the shared document keeps the description";

    // Although own.txt is the page's current layout and holds txtOwn, it is not a shared file, so
    // no element is made from it.
    EXPECT_EQ(page->CreateElementFromFile("own.txt", "txtOwn", 0, 0, 0, false, 0, 0, false, 0, 0), nullptr);
    EXPECT_EQ(
        page->CreateElementFromFile("build_panel_ui.txt", "pnlAbsent", 0, 0, 0, false, 0, 0, false, 0, 0),
        nullptr);
    ReleaseUiElement(page);
    // The page and its panel are gone, but the description they were built from must still be in
    // the shared document.
    EXPECT_NE(Slot(2).layout->FindElement("pnlBuild"), nullptr);
}

TEST_F(GameScreenTest, PanelsAndMenuPicturesAreTheGamesOwn) {
    CGameScreen* page = NewPage();
    ASSERT_TRUE(page->LoadLayout("ui_all_p.txt", "root_B"));
    CUiElement* menu = page->FindElement("pnlMenu");
    ASSERT_NE(dynamic_cast<CGamePanel*>(menu), nullptr);
    auto* background = dynamic_cast<CBackgroundImage*>(menu->FindElement("img_MENU_BG"));
    ASSERT_NE(background, nullptr);
    // The picture borrows the game's surface and has none of its own, which is why a later menu
    // picture shows through it too.
    EXPECT_EQ(background->image, game->sharedBackground);
    EXPECT_EQ(background->GetSize().w, 240);
    EXPECT_EQ(background->GetSize().h, 320);
    // The picture is a single colour, so one pixel stands for the whole.
    EXPECT_TRUE(PixelIsNear(game->sharedBackground->GetPixels16()[100], Rgba{200, 40, 40, 255}));

    CUiElement* inner = menu->FindElement("pnlInner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(dynamic_cast<CGamePanel*>(inner), nullptr) << "a panel's own containers are the engine's";
    EXPECT_NE(dynamic_cast<CUiImage*>(inner->FindElement("imgBg")), nullptr);
    EXPECT_NE(dynamic_cast<CUiImage*>(inner->FindElement("imgPlain")), nullptr);

    // Drawn where the panel put it; unseen below an alpha of 1.
    game->backBuffer->Clear(0, 0, 255);
    background->Draw();
    const uint16_t* pixels = game->backBuffer->GetPixels16();
    EXPECT_TRUE(PixelIsNear(pixels[10 * 240 + 10], Rgba{200, 40, 40, 255}));
    EXPECT_TRUE(PixelIsNear(pixels[2 * 240 + 2], Rgba{0, 0, 255, 255})) << "the panel sits at 4, 6";
    game->backBuffer->Clear(0, 0, 255);
    // Cleared again beforehand, so red left from the first draw cannot be mistaken for a new one.
    background->effectiveAlpha = 0;
    background->Draw();
    EXPECT_TRUE(PixelIsNear(pixels[10 * 240 + 10], Rgba{0, 0, 255, 255}));
    ReleaseUiElement(page);
}

TEST_F(GameScreenTest, EachMenuPictureIsDecodedIntoTheOneSharedSurface) {
    struct Case {
        const char* key;
        const char* written;
        bool loads;
    };
    // Pairs the layout's key with the one picture on disk. The name ui\green gains .jpg and
    // ui\green.jpg is used as it stands, but green.JPG gains a second ending, so the test for the
    // ending minds case. The name abc is looked up bare, and a set key loads no picture.
    const Case cases[] = {
        {"file = ui\\green", "ui/green.jpg", true},
        {"file = ui\\green.jpg", "ui/green.jpg", true},
        {"file = abc", "abc", true},
        {"file = abc", "abc.jpg", false},
        {"file = ui\\green.JPG", "ui/green.JPG.jpg", true},
        {"set = spr_green", "ui/green.jpg", false},
        {"file = ui\\absent", "ui/green.jpg", false},
    };
    const Rgba green{30, 200, 60, 255};
    for (const Case& c : cases) {
        // Removes the picture of the case before, which could otherwise satisfy a case that must
        // fail.
        std::filesystem::remove_all(scratch.Path("q"));
        std::filesystem::create_directories(scratch.Path("q/ui"));
        ASSERT_TRUE(WritePicture(c.written, green));
        ASSERT_TRUE(WritePicture("ui/bg.jpg", Rgba{200, 40, 40, 255}));
        const std::string layout = std::string("root = root_PIC\n    background = img_LOADER_BG\nend\n") +
                                   "image = img_LOADER_BG\n    " + c.key + "\nend\n";
        // The same name can be written anew for each case because picture.txt is not cached, so
        // each page reads the current text.
        ASSERT_TRUE(WriteLayout("picture.txt", layout));
        // The menu picture first, so that a load that does not happen shows in the surface.
        CGameScreen* menu = NewPage();
        ASSERT_TRUE(menu->LoadLayout("ui_all_p.txt", "root_B"));
        CGameScreen* page = NewPage();
        EXPECT_EQ(page->LoadLayout("picture.txt", "root_PIC"), c.loads) << c.key << " from " << c.written;
        // The surface holds the menu's red until the page's picture is decoded, so a failed load
        // must leave it not green.
        EXPECT_EQ(PixelIsNear(game->sharedBackground->GetPixels16()[100], green), c.loads) << c.key;
        if (c.loads) {
            auto* background = dynamic_cast<CBackgroundImage*>(page->background);
            ASSERT_NE(background, nullptr) << c.key;
            EXPECT_EQ(background->image, game->sharedBackground);
        }
        ReleaseUiElement(page);
        ReleaseUiElement(menu);
    }
}

}  // namespace
