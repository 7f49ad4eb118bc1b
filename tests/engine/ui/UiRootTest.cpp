/*
 * Drives a page through its whole life: reading a layout file into elements, running named actions
 * that create and destroy panels, and undoing them from a back stack. A test loads a layout first,
 * since buttons can be found only in a loaded tree, then sends a button's command and lets it
 * climb to the page, which looks up the matching action. Fades advance only through Update, so
 * panels are checked after enough updates have run. The application records the commands that
 * climb to it, which shows what the page reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiRoot.h"
#include "tests/engine/ui/LayoutTestApp.h"

namespace {

// A menu panel whose help button switches to a help panel; the help panel's options button switches on to
// an options panel. Both later panels carry a back button, the plain panel none.
const char* const kPagesLayout = R"(
root = root_MAIN
    background = imgBg
    alignBg = center
    alignBgV = bottom
    child = pnlMenu
        position = 10, 20
    end
    actions
        onCommand = btnHelp, showHelp
        onCommand = btnOptions, showOptions
        onCommand = btnBack, actionBack
        onCommand = btnBack2, actionBack
        onCommand = btnPlain, showPlain
    end
end
root = root_OTHER
    child = btnPlain
    end
end
image = imgBg
    set = spr_bg
end
dialog = pnlMenu
    modal = children
    child = btnHelp
        position = 10, 10
    end
    child = btnPlain
        position = 60, 10
    end
end
dialog = pnlHelp
    modal = children
    child = btnOptions
        position = 10, 40
    end
    child = btnBack
        position = 10, 80
    end
end
dialog = pnlOptions
    modal = children
    child = btnBack2
        position = 10, 120
    end
end
dialog = pnlPlain
    modal = children
end
button = btnHelp
    set = spr_btn
end
button = btnPlain
    set = spr_btn
end
button = btnOptions
    set = spr_btn
end
button = btnBack
    set = spr_btn
end
button = btnBack2
    set = spr_btn
end
action = showHelp
    destroy = pnlMenu, 1, 0.5
    create = pnlHelp, 0, 0, left, 1, 0, 0.5, 1, 0.5
end
action = showOptions
    destroy = pnlHelp, 1, 0.5
    create = pnlOptions, 0, 0, left, 1, 0, 0.5, 1, 0.25
end
action = showPlain
    create = pnlPlain, 0, 0
end
action = closeOptions
    create = pnlOptions, 0, 0, left, 0, 0, 0, 1, 0.5
end
)";

struct PageFixture : testing::Test {
    void SetUp() override {
        // The first two numbers are the width and height that the alignment checks below rely on:
        // 100 x 50 for the background.
        app.AddSprite("spr_bg", {{100, 50, 0, 0, 128}});
        app.AddSprite("spr_btn", {{40, 20, 128, 128, 128}});
        ASSERT_TRUE(app.Write("pages.txt", kPagesLayout));
        page = new CUiRoot(&app);
    }
    // The page is deleted here, while app is still alive, because the fixture's members are
    // destroyed only after TearDown. If SetUp stops early the page is still null, which
    // ReleaseUiElement accepts.
    void TearDown() override { ReleaseUiElement(page); }

    // Sends 600 as the button itself, so it climbs from the button's parent to the page. The name
    // has to travel along, because the layout's onCommand lines pair button names with actions. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Activate(const char* name) {
        CUiElement* button = page->FindElement(name);
        ASSERT_NE(button, nullptr) << name;
        button->SendCommand(nullptr, 600, name, 0);
    }

    // A fade of 0.5 s ends on the 18th update here, so the tests that wait for a panel switch use
    // 20.
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            page->Update();
    }

    // Looks at direct children only, in child order, and keeps names starting with p, which leaves
    // out the background image. The cast requires every direct child of the page to be a
    // CUiElement.
    std::vector<std::string> Panels() {
        std::vector<std::string> names;
        for (CUiNode* child : page->children) {
            const char* name = static_cast<CUiElement*>(child)->GetName();
            if (name != nullptr && name[0] == 'p') names.emplace_back(name);
        }
        return names;
    }

    CLayoutTestApp app;
    CUiRoot* page = nullptr;
};

TEST_F(PageFixture, APageIsTheApplicationsFocusedScreenAndAlignsItsBackground) {
    // Both hold before any layout is loaded: constructing the page is enough to make it the
    // application's focus.
    EXPECT_EQ(app.GetFocus(), page);
    EXPECT_EQ(page->owner, &app);
    // With no root name given, the page takes root_MAIN, the file's first Root and the one with a
    // background.
    ASSERT_TRUE(page->LoadLayout("pages.txt", nullptr));
    EXPECT_EQ(page->x, 0);
    EXPECT_EQ(page->GetSize().w, 240) << "a Root without a size takes the screen's";
    ASSERT_NE(page->background, nullptr);
    // (240 - 100) / 2 = 70 across, and 320 - 50 = 270 down.
    EXPECT_EQ(page->background->x, 70) << "centred";
    EXPECT_EQ(page->background->y, 270) << "at the bottom";
    const Rect help = page->FindElement("btnHelp")->GetBounds();
    // The panel at (10, 20) plus the button at (10, 10) inside it gives (20, 30).
    EXPECT_EQ(help.x, 20) << "nested placements add up";
    EXPECT_EQ(help.y, 30);
    EXPECT_TRUE(page->IsModal());
}

TEST_F(PageFixture, TheSameFileIsReadOnce) {
    ASSERT_TRUE(page->LoadLayout("pages.txt", nullptr));
    CScreenLayout* first = page->layout;
    // The file is replaced on disk between the loads. root_OTHER exists only in the old text and
    // root_CHANGED only in the new, so the two results show which text was used.
    ASSERT_TRUE(app.Write("pages.txt", "root = root_CHANGED\nend\n"));
    ASSERT_TRUE(page->LoadLayout("pages.txt", "root_OTHER"));
    EXPECT_EQ(page->layout, first);
    EXPECT_STREQ(page->GetName(), "root_OTHER") << "the root comes from the layout already loaded";
    EXPECT_FALSE(page->LoadLayout("pages.txt", "root_CHANGED")) << "the rewritten file was not read";
}

TEST_F(PageFixture, ADifferentFileFirstRemovesTheOldChildren) {
    // This root has a single child and no background, so anything more found after the second load
    // would be left from pages.txt, and the background pointer has to be cleared along with the
    // element.
    ASSERT_TRUE(app.Write("other.txt", "root = root_NEW\nchild = imgNew\nend\nend\nimage = imgNew\nend\n"));
    ASSERT_TRUE(page->LoadLayout("pages.txt", nullptr));
    ASSERT_TRUE(page->LoadLayout("other.txt", nullptr));
    EXPECT_EQ(page->children.count, 1);
    EXPECT_EQ(page->FindElement("btnHelp"), nullptr);
    EXPECT_NE(page->FindElement("imgNew"), nullptr);
    EXPECT_EQ(page->background, nullptr);
    EXPECT_EQ(page->layoutFileName, "other.txt");
}

TEST_F(PageFixture, LoadsFailWithoutAFileOrARoot) {
    EXPECT_FALSE(page->LoadLayout("absent.txt", nullptr));
    EXPECT_FALSE(page->LoadLayout(nullptr, nullptr));
    EXPECT_FALSE(page->LoadLayout("pages.txt", "root_ABSENT"));
    EXPECT_EQ(page->layout, nullptr) << "a freshly read layout without the root is dropped";
    // pnlMenu is in the file, but as a dialog, so finding a description by name is not enough.
    EXPECT_FALSE(page->LoadLayout("pages.txt", "pnlMenu")) << "a page is built only from a Root";
    EXPECT_EQ(page->children.count, 0);
    // This page is on the stack and cannot go through ReleaseUiElement, which deletes; Close takes
    // it out of the tree without freeing it.
    CUiRoot bare(&app);
    EXPECT_FALSE(bare.InitFromLayout());
    bare.Close();
}

TEST_F(PageFixture, PanelSwitchesAreUndoneInReverseOrder) {
    ASSERT_TRUE(page->LoadLayout("pages.txt", nullptr));
    Activate("btnHelp");
    EXPECT_EQ(app.Names(605), std::vector<std::string>{"showHelp"}) << "605 climbs to the application";
    // The inverse is recorded when the action starts, before either fade has run.
    EXPECT_EQ(page->backStack.count, 1);
    Updates(20);
    EXPECT_EQ(Panels(), std::vector<std::string>{"pnlHelp"});
    EXPECT_EQ(app.Names(606), std::vector<std::string>{"pnlMenu"});

    Activate("btnOptions");
    Updates(20);
    EXPECT_EQ(Panels(), std::vector<std::string>{"pnlOptions"});
    ASSERT_EQ(page->backStack.count, 2);

    // The layout defines no action called actionBack. The page acts on that name itself: it takes
    // the newest inverse, here the one for showOptions, and the stack drops from 2 to 1 at once.
    Activate("btnBack2");
    EXPECT_EQ(app.Names(605).back(), "actionBack");
    EXPECT_EQ(page->backStack.count, 1) << "undoing records nothing";
    Updates(20);
    EXPECT_EQ(Panels(), std::vector<std::string>{"pnlHelp"});
    EXPECT_EQ(page->FindElement("pnlHelp")->GetAlpha(), 0xFF00);

    Activate("btnBack");
    Updates(20);
    EXPECT_EQ(Panels(), std::vector<std::string>{"pnlMenu"});
    const Rect help = page->FindElement("btnHelp")->GetBounds();
    // The destroy line of showHelp gives the menu no position, so the inverse has to bring (10,
    // 20) back by other means for the button to land on (20, 30) again.
    EXPECT_EQ(help.x, 20) << "the menu is back where it was";
    EXPECT_EQ(help.y, 30);
    EXPECT_EQ(page->backStack.count, 0);

    Activate("btnHelp");
    EXPECT_EQ(page->backStack.count, 1);
    ASSERT_TRUE(page->LoadLayout("pages.txt", nullptr));
    EXPECT_EQ(page->backStack.count, 0) << "a load empties the stack";
}

TEST_F(PageFixture, AnInverseIsKeptOnlyForAPanelWithABackButton) {
    ASSERT_TRUE(page->LoadLayout("pages.txt", nullptr));
    // showPlain only creates, so the menu stays beside the new panel.
    Activate("btnPlain");
    EXPECT_EQ(Panels(), (std::vector<std::string>{"pnlMenu", "pnlPlain"}));
    EXPECT_EQ(page->backStack.count, 0);

    // Despite its name this action creates pnlOptions, which holds btnBack2 and so earns an
    // inverse. With nothing destroyed there is nothing to bring back, hence the single step.
    EXPECT_TRUE(page->RunAction("closeOptions"));
    ASSERT_EQ(page->backStack.count, 1) << "a panel that only appears gets an inverse that only removes it";
    EXPECT_EQ(page->backStack[0]->steps.count, 1);
    page->RunBackAction();
    Updates(17);
    EXPECT_NE(page->FindElement("pnlOptions"), nullptr) << "it fades out over its own 0.5 s";
    Updates(1);
    EXPECT_EQ(page->FindElement("pnlOptions"), nullptr);
    EXPECT_EQ(app.Names(606), std::vector<std::string>{"pnlOptions"});
    page->RunBackAction();
    EXPECT_EQ(Panels(), (std::vector<std::string>{"pnlMenu", "pnlPlain"})) << "an empty stack does nothing";
}

TEST_F(PageFixture, ElementsAndActionsComeFromOtherFilesAtRunTime) {
    // Names may be quoted in a layout; they are looked up below without the quotes.
    ASSERT_TRUE(app.Write("extra.txt",
                          "image = \"imgExtra\"\nset = spr_bg\nend\n"
                          "action = \"dropMenu\"\ndestroy = pnlMenu\nend\n"));
    ASSERT_TRUE(page->LoadLayout("pages.txt", nullptr));
    CUiElement* extra =
        page->CreateElementFromFile("extra.txt", "imgExtra", 30, 40, 1, true, 0, 256, false, 0, 0);
    ASSERT_NE(extra, nullptr);
    // The description was read from a file outside the page's own layout, so the element is marked
    // as its owner.
    EXPECT_TRUE(extra->ownsDescription);
    // 30 - 100 / 2 = -20; y is taken as given.
    EXPECT_EQ(extra->x, -20) << "centred on x = 30";
    EXPECT_EQ(extra->y, 40);
    EXPECT_EQ(extra->GetAlpha(), 0) << "fading in";
    EXPECT_EQ(page->CreateElementFromFile("extra.txt", "imgAbsent", 0, 0, 0, false, 0, 0, false, 0, 0),
              nullptr);
    EXPECT_EQ(page->CreateElementFromFile(nullptr, "imgExtra", 0, 0, 0, false, 0, 0, false, 0, 0), nullptr);

    CUiElement* button = page->CreateElementByName("btnPlain", 5, 6, 0, false, 0, 0, true, 0, 0);
    ASSERT_NE(button, nullptr);
    // Creation only marks the element; it stays in the tree until an update takes it out.
    EXPECT_TRUE(button->finished) << "a fade-out without delay or length removes it at the next update";
    EXPECT_EQ(page->CreateElementByName("btnAbsent", 0, 0, 0, false, 0, 0, false, 0, 0), nullptr);

    EXPECT_TRUE(page->RunActionFile("extra.txt", "dropMenu"));
    EXPECT_FALSE(page->RunActionFile("extra.txt", "absent"));
    EXPECT_FALSE(page->RunActionFile("", "dropMenu"));
    // dropMenu's destroy line names no fade, so one update is enough.
    Updates(1);
    EXPECT_EQ(page->FindElement("pnlMenu"), nullptr);
    EXPECT_TRUE(app.Names(605).empty()) << "actions from files report nothing";
}

}  // namespace
