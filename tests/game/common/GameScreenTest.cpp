/*
 * Checks where a screen gets its parsed layout. When the application offers the game services,
 * pages borrow one document from the shared table, and it outlives the page that first asked for
 * it. A plain application has no services, yet its pages still load a layout. One template builds
 * both kinds of application over a scratch folder and differs only in its base class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ReleaseUiElement.h"
#include "game/common/GameScreen.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/support/TestGameApplication.h"

namespace {

const char* const kPages = R"(
root = root_A
end
root = root_B
end
)";

// Reads its layouts from a scratch folder; with or without the game services.
template <typename Base>
class CLayoutFolderApp : public Base {
public:
    CLayoutFolderApp() {
        const std::string text(kPages);
        // The member folder is ready before this body runs. The result is kept in a flag because a
        // constructor cannot use a fatal assertion.
        written = WriteWholeFile(folder.Path("ui_all_p.txt"), std::vector<uint8_t>(text.begin(), text.end()));
    }
    void GetUiDirectory(CHeapString& out) override { out = (folder.Folder() + "/").c_str(); }

    CScratchFolder folder;
    bool written = false;
};

TEST(GameScreenServices, PagesBorrowTheServicesCopyOfASharedFileAndReadTheirOwnWithout) {
    CLayoutFolderApp<CTestGameApplication> game;
    ASSERT_TRUE(game.written);
    CGameScreen* first = new CGameScreen(&game);
    ASSERT_TRUE(first->LoadLayout("ui_all_p.txt", "root_A"));
    CScreenLayout* shared = game.sharedLayouts[0].layout;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(first->layout, shared);
    // Released before the second page loads, so the second can only match the pointer if the
    // services kept the document.
    ReleaseUiElement(first);
    CGameScreen* second = new CGameScreen(&game);
    ASSERT_TRUE(second->LoadLayout("ui_all_p.txt", "root_B"));
    EXPECT_EQ(second->layout, shared) << "the document outlived the first page and was not parsed again";
    ReleaseUiElement(second);

    CLayoutFolderApp<CTestApplication> plain;
    ASSERT_TRUE(plain.written);
    EXPECT_EQ(FindGameServices(&plain), nullptr);
    for (const char* root : {"root_A", "root_B"}) {
        CGameScreen* page = new CGameScreen(&plain);
        ASSERT_TRUE(page->LoadLayout("ui_all_p.txt", root)) << root;
        EXPECT_NE(page->layout, nullptr) << root;
        ReleaseUiElement(page);
    }
    // The same file and root loaded as a page just above, so the null comes from the absent
    // services, not from the file.
    CGameScreen* page = new CGameScreen(&plain);
    EXPECT_EQ(page->CreateElementFromFile("ui_all_p.txt", "root_A", 0, 0, 0, false, 0, 0, false, 0, 0),
              nullptr)
        << "only the services' shared files give elements";
    ReleaseUiElement(page);
}

}  // namespace
