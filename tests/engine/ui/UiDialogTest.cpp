/*
 * Builds dialogs from short layout texts and checks how they create and place children, route taps
 * and keys, run actions and drop children that have faded out. Most tests go through DialogScreen,
 * which parses the text, builds the dialog under a recording parent node and leaves the dialog
 * pointer null when that fails, so a test checks the pointer before it uses it. Commands that
 * climb out of the dialog end up in the parent's list, where the tests read them back. Fades
 * advance by calls of Update, so the number of updates stands for time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/core/HandheldKey.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiDialog.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInfo.h"
#include "engine/ui/UiTextMulti.h"
#include "engine/ui/UiTiledBG.h"
#include "engine/ui/UiTuner.h"
#include "tests/engine/ui/WidgetTestApp.h"
#include "tests/support/TestNode.h"

namespace {

// Right and down move the focus forward through the children, left and up move it back.
constexpr int kLeftKey = 1;
constexpr int kRightKey = 2;
constexpr int kUpKey = 3;
constexpr int kDownKey = 4;

// A panel of three buttons in a row on a 200 x 100 picture, with a slider below them. Button A opens a
// panel, B runs the back action, C is bound to an action the layout lacks.
const char* const kPanelLayout = R"(
dialog = dlgPanel
    background = imgBack
    size_method = 1
    modal = position
    child = btnA
        position = 10, 10
    end
    child = btnB
        position = 60, 10
    end
    child = btnC
        position = 110, 10
    end
    actions
        onCommand = btnA, openInfo
        onCommand = btnB, actionBack
        onCommand = btnC, noSuchAction
    end
end
image = imgBack
    set = spr_back
end
image = imgInfo
    set = spr_info
end
button = btnA
    set = spr_btn
    shoulder = left
end
button = btnB
    set = spr_btn
    shoulder = right
end
button = btnC
    set = spr_btn
end
tuner = tuner_level
    tunerId = spr_btn
    orientation = vertical
end
action = openInfo
    create = imgInfo, 5, 50, left, 1, 0, 0.5, 1, 0.5
end
action = closeInfo
    destroy = imgInfo, 1, 0.5
end
action = dropBack
    destroy = imgBack
end
)";

// The stream and the reader live only for this call, while the caller owns the layout. A null
// result passes through as an empty pointer, which DialogScreen checks for.
std::unique_ptr<CScreenLayout> ReadLayout(const std::string& text) {
    auto stream = StreamOver(text);
    LayoutReader reader;
    return std::unique_ptr<CScreenLayout>(reader.ReadLayout(*stream));
}

// A screen node that records commands, holding a dialog made from a layout.
struct DialogScreen {
    // Sprites and the screen rectangle come before the dialog because it takes its size from them:
    // 200 x 100 from spr_back, or 240 x 320 from the screen when it has neither a size nor a
    // background.
    explicit DialogScreen(const std::string& text, const char* dialogName = "dlgPanel") {
        app.AddSprite("spr_back", {{200, 100, 0, 0, 128}});
        app.AddSprite("spr_info", {{50, 30, 0, 255, 0}});
        // Three frames of 40 x 20. A button at 10, 10 therefore covers x 10 to 49 and y 10 to 29,
        // which is why a tap at 15, 15 lands on btnA.
        app.AddSprite("spr_btn", {{40, 20, 128, 128, 128}, {40, 20, 255, 255, 0}, {40, 20, 255, 0, 0}});
        screen.SetRect(0, 0, 240, 320);
        screen.handlesCommands = true;
        layout = ReadLayout(text);
        // Leaves dialog null, so the test's first assertion stops it instead of a crash here.
        if (layout == nullptr) return;
        dialog = new CUiDialog(&screen, layout.get(), layout->FindElement(dialogName), nullptr);
        // ReleaseUiElement also sets the pointer it is given to null, so a failed InitFromLayout
        // shows up as a null dialog.
        if (!dialog->InitFromLayout()) ReleaseUiElement(dialog);
    }
    // The body runs before the members are destroyed, so the layout, the screen and the
    // application still exist while the dialog is taken down. After a failed build the pointer
    // passed here is null.
    ~DialogScreen() { ReleaseUiElement(dialog); }

    CUiElement* Find(const char* name) { return dialog->FindElement(name); }

    // Gives the names in order of arrival. In these tests 601 comes from a pressed button, 605
    // carries the name of an action that ran and 606 the name of a child that was removed.
    std::vector<std::string> Commands(int number) const {
        std::vector<std::string> names;
        for (const CTestNode::Command& c : screen.commands)
            if (c.command == number) names.push_back(c.name);
        return names;
    }

    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            dialog->Update();
    }

    // The order of these members matters: screen is built with the address of app, and destruction
    // runs in reverse, so the layout and the screen go before the application.
    CWidgetTestApp app;
    CTestNode screen{&app};
    std::unique_ptr<CScreenLayout> layout;
    // Null when the layout could not be read or the dialog refused to build.
    CUiDialog* dialog = nullptr;
};

// A plain function, so that a case table can hold Is<CUiImage> as a function pointer. A subclass
// of T also passes, and a null element gives false.
template <typename T>
bool Is(CUiElement* element) {
    return dynamic_cast<T*>(element) != nullptr;
}

// Creates the elements one after another in the same dialog. A new child must go to the end of the
// child list and take the focus, even one such as an image that the arrow keys pass over.
TEST(UiDialog, TheFactoryMakesTheClassOfEachType) {
    const std::string text = R"(
dialog = dlgPanel
end
image = img
end
text = txt
end
button = btn
end
dialog = dlg
end
progress = prg
end
tiledBG = bg
end
tuner = tuner_x
tunerId = spr_btn
end
text_multi = txtMulti
end
checkBox = chk
end
textInfo = txtInfo
end
root = root_X
end
)";
    struct Case {
        const char* name;
        bool (*isClass)(CUiElement*);
    };
    const Case cases[] = {
        {"img", Is<CUiImage>},        {"txt", Is<CUiText>},           {"btn", Is<CUiButton>},
        {"dlg", Is<CUiDialog>},       {"prg", Is<CUiProgressBar>},    {"bg", Is<CUiTiledBG>},
        {"tuner_x", Is<CUiTuner>},    {"txtMulti", Is<CUiTextMulti>}, {"chk", Is<CUiCheckBox>},
        {"txtInfo", Is<CUiTextInfo>},
    };
    DialogScreen s(text);
    ASSERT_NE(s.dialog, nullptr);
    s.app.AddStyle("plain", 0, 0, 0, 0);
    for (const Case& c : cases) {
        CUiElement* element = s.dialog->CreateElement(s.layout->FindElement(c.name), nullptr);
        ASSERT_NE(element, nullptr) << c.name;
        EXPECT_TRUE(c.isClass(element)) << c.name;
        EXPECT_EQ(element->owner, &s.app) << c.name;
        EXPECT_EQ(s.dialog->children[s.dialog->children.count - 1], element)
            << c.name << " is the topmost child";
        EXPECT_EQ(s.dialog->GetFocus(), element) << c.name;
    }
    EXPECT_EQ(s.dialog->CreateElement(s.layout->FindElement("root_X"), nullptr), nullptr)
        << "a Root is no child";
    EXPECT_EQ(s.dialog->CreateElement(nullptr, nullptr), nullptr);
    // The ten cases made ten children; the Root and the null description added nothing.
    EXPECT_EQ(s.dialog->children.count, 10);
}

TEST(UiDialog, BuildsTheBackgroundFirstAndPlacesChildrenInsideIt) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    // The background counts as a child, so imgBack and the three buttons make 4.
    ASSERT_EQ(s.dialog->children.count, 4);
    EXPECT_EQ(s.dialog->background, s.Find("imgBack"));
    EXPECT_EQ(s.dialog->children[0], s.dialog->background) << "the background is drawn first";
    const UiSize size = s.dialog->GetSize();
    EXPECT_EQ(size.w, 200) << "size method 1 takes the background's size";
    EXPECT_EQ(size.h, 100);

    // The layout puts btnB at 60, 10, so a move by 20, 30 must bring it to 80, 40. The background
    // goes from 0 to 20 in the same move.
    s.dialog->MoveBy(20, 30);
    const Rect b = s.Find("btnB")->GetBounds();
    EXPECT_EQ(b.x, 80) << "children move with their container";
    EXPECT_EQ(b.y, 40);
    EXPECT_EQ(s.dialog->background->x, 20);
}

TEST(UiDialog, AContainerWithoutSizeOrBackgroundFillsTheScreen) {
    DialogScreen s("dialog = dlgPanel\nsize_method = 0\ncolor = 0, 255, 0\nend\n");
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_EQ(s.dialog->w, 240);
    EXPECT_EQ(s.dialog->h, 320);
    // Clearing to black first means that green in the two opposite corners can only come from
    // Draw.
    s.app.ClearScreen(0, 0, 0);
    s.dialog->Draw();
    EXPECT_EQ(s.app.PixelAt(0, 0), Colour565(0, 255, 0));
    EXPECT_EQ(s.app.PixelAt(239, 319), Colour565(0, 255, 0));
}

TEST(UiDialog, FillsItsOwnRectangleWhenSmallerThanTheScreen) {
    DialogScreen s("dialog = dlgPanel\nsize = 20, 10\ncolor = 255, 0, 0\nend\n");
    ASSERT_NE(s.dialog, nullptr);
    // 20 x 10 pixels from 5, 5 cover x 5 to 24 and y 5 to 14. The pixels at x 25 and x 4 lie just
    // outside and must stay black.
    s.dialog->MoveBy(5, 5);
    s.app.ClearScreen(0, 0, 0);
    s.dialog->Draw();
    EXPECT_EQ(s.app.PixelAt(5, 5), Colour565(255, 0, 0));
    EXPECT_EQ(s.app.PixelAt(24, 14), Colour565(255, 0, 0));
    EXPECT_EQ(s.app.PixelAt(25, 14), 0);
    EXPECT_EQ(s.app.PixelAt(4, 5), 0);
}

// Without a modal line the dialog claims every tested point. With "position" it claims its own
// rectangle and its children, with "children" just the children.
TEST(UiDialog, StylusAreaFollowsModal) {
    // The last three fields are the expected hits at 10, 10 inside the dialog's empty area, at
    // 100, 10 one pixel past its right edge, and at 60, 70 on the button.
    struct Case {
        const char* modal;
        bool isModal;
        bool emptyArea;
        bool farEdge;
        bool onChild;
    };
    // The dialog is 100 x 50 at (0, 0) with one 40 x 20 button at (50, 60), outside it.
    const Case cases[] = {
        {"", true, true, true, true},
        {"modal = position\n", false, true, false, true},
        {"modal = children\n", false, false, false, true},
    };
    for (const Case& c : cases) {
        DialogScreen s(std::string("dialog = dlgPanel\nsize = 100, 50\n") + c.modal +
                       "child = btnC\nposition = 50, 60\nend\nend\nbutton = btnC\nset = spr_btn\nend\n");
        ASSERT_NE(s.dialog, nullptr) << c.modal;
        EXPECT_EQ(s.dialog->IsModal(), c.isModal) << c.modal;
        EXPECT_EQ(s.dialog->HitTest(10, 10), c.emptyArea) << c.modal;
        EXPECT_EQ(s.dialog->HitTest(100, 10), c.farEdge) << c.modal << ": the right edge is outside";
        // The button covers x 50 to 89 and y 60 to 79, below the 50-pixel-high dialog, yet it is
        // hit in all three modes: a child widens the area beyond the dialog's own rectangle.
        EXPECT_EQ(s.dialog->HitTest(60, 70), c.onChild) << c.modal;
        EXPECT_EQ(s.dialog->OnPointer(200, 300, 1), c.isModal)
            << c.modal << ": a modal dialog takes every tap";
    }
}

TEST(UiDialog, TapsGoToTheTopmostChildThatIsNotFading) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    CUiElement* a = s.Find("btnA");
    EXPECT_TRUE(s.dialog->OnPointer(15, 15, 1));
    EXPECT_EQ(s.dialog->GetFocus(), a);
    EXPECT_EQ(s.Commands(601), std::vector<std::string>{"btnA"});
    s.dialog->OnPointer(15, 15, 2);

    // 256 is one second in 24.8 fixed point. No update runs before the next tap, so the button is
    // at the very start of its fade.
    a->StartFadeIn(0, 256);
    // Read afresh instead of assuming btnA, so the comparison holds whichever child has the focus
    // by now.
    CUiNode* focus = s.dialog->GetFocus();
    EXPECT_TRUE(s.dialog->OnPointer(15, 15, 1)) << "the dialog's own area takes it";
    EXPECT_EQ(s.dialog->GetFocus(), focus) << "a fading button is passed over";
    // The one entry is from the first tap; the tap on the fading button added none.
    EXPECT_EQ(s.Commands(601).size(), 1u);
}

// The child order is imgBack, btnA, btnB, btnC. The image cannot take the focus, so the cycle has
// three stops.
TEST(UiDialog, ArrowKeysCycleTheFocusOverFocusableChildren) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    CUiElement* a = s.Find("btnA");
    CUiElement* b = s.Find("btnB");
    CUiElement* c = s.Find("btnC");
    EXPECT_EQ(s.dialog->GetFocus(), a) << "the first focusable child takes the first focus";
    EXPECT_TRUE(s.dialog->OnKey(kRightKey, true));
    EXPECT_EQ(s.dialog->GetFocus(), b);
    s.dialog->OnKey(kDownKey, true);
    EXPECT_EQ(s.dialog->GetFocus(), c);
    s.dialog->OnKey(kRightKey, true);
    EXPECT_EQ(s.dialog->GetFocus(), a) << "after the last comes the first, over the background";
    s.dialog->OnKey(kLeftKey, true);
    EXPECT_EQ(s.dialog->GetFocus(), c);
    s.dialog->OnKey(kUpKey, true);
    EXPECT_EQ(s.dialog->GetFocus(), b);

    // From btnB the search now passes btnC, wraps round, passes the background and stops at btnA.
    c->Hide();
    s.dialog->OnKey(kRightKey, true);
    EXPECT_EQ(s.dialog->GetFocus(), a) << "a hidden child is passed over";
    b->Hide();
    EXPECT_EQ(s.dialog->GetFocus(), a);
    // The key still counts as handled although the focus stays where it is.
    EXPECT_TRUE(s.dialog->OnKey(kRightKey, true)) << "one focusable child: nothing to move to";
    EXPECT_EQ(s.dialog->GetFocus(), a);
}

// Hide itself moves the focus on; no key or update is needed.
TEST(UiDialog, AHiddenFocusMovesToTheNextFocusableChild) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    s.Find("btnA")->Hide();
    EXPECT_EQ(s.dialog->GetFocus(), s.Find("btnB"));
}

// After a removal the focus is on a child that can take it: the removed focus passes from the last child
// forward to the first visible focusable one; another child's removal leaves the focus alone; and a
// container left without a focus takes one too.
TEST(UiDialog, ARemovalLeavesTheFocusOnAChildThatCanTakeIt) {
    struct Case {
        const char* name;
        const char* focused;
        const char* removed;
        const char* hidden;
        const char* expected;
    };
    // In the first case the list after the removal is imgBack, btnA, btnC. The search starts at
    // the last child, wraps to imgBack, which takes no focus, and stops at btnA. With btnA hidden
    // it goes on to btnC.
    const Case cases[] = {
        {"removed focus passes on", "btnB", "btnB", nullptr, "btnA"},
        {"a hidden button is passed over", "btnB", "btnB", "btnA", "btnC"},
        {"another child's removal keeps it", "btnB", "btnA", nullptr, "btnB"},
        {"no focus takes one", nullptr, "btnA", nullptr, "btnB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScreen s(kPanelLayout);
        ASSERT_NE(s.dialog, nullptr);
        // Sets the flag directly, because Hide would also move the focus. The wanted focus is set
        // right after this.
        if (c.hidden != nullptr) s.Find(c.hidden)->visible = false;
        // A null focus sets up the last case, where the dialog has none before the removal.
        s.dialog->SetFocus(c.focused != nullptr ? s.Find(c.focused) : nullptr);
        // Kept in a local variable because ReleaseUiElement sets its argument to null.
        CUiElement* removed = s.Find(c.removed);
        ReleaseUiElement(removed);
        EXPECT_EQ(s.dialog->GetFocus(), s.Find(c.expected));
    }
}

// The key is reported as handled but has no effect. Without the fade the same key would move the
// focus from btnA to btnB.
TEST(UiDialog, ArrowsAreSwallowedWhileTheDialogFades) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    s.dialog->StartFadeIn(0, 256);
    s.Updates(1);
    EXPECT_TRUE(s.dialog->OnKey(kRightKey, true));
    EXPECT_EQ(s.dialog->GetFocus(), s.Find("btnA"));
}

// A slider that is the last child must keep its value while the container picks its first focus.
TEST(UiDialog, TheFirstFocusHandsNoKeyToTheLastChild) {
    DialogScreen s(
        "dialog = dlgPanel\nchild = btnC\nend\nchild = tuner_level\nend\nend\n"
        "button = btnC\nset = spr_btn\nend\ntuner = tuner_level\ntunerId = spr_btn\norientation = "
        "vertical\nend\n");
    ASSERT_NE(s.dialog, nullptr);
    auto* tuner = dynamic_cast<CUiTuner*>(s.Find("tuner_level"));
    ASSERT_NE(tuner, nullptr);
    // The slider holds 50 when nothing has touched it. A key handed to it while the dialog looks
    // for its first focus would show here or as a recorded 602.
    EXPECT_EQ(tuner->value, 50);
    EXPECT_EQ(s.dialog->GetFocus(), s.Find("btnC"));
    EXPECT_TRUE(s.Commands(602).empty());
}

// The dialog tells the soft keys apart by the application's lastKey, not by the number passed to
// OnKey: the same 6 reaches btnA or btnB. So lastKey has to be set before the call.
TEST(UiDialog, SoftKeysPressTheirBoundButtons) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    s.app.lastKey = kKeyCodeSoftLeft;
    EXPECT_TRUE(s.dialog->OnKey(6, true));
    EXPECT_TRUE(s.dialog->OnKey(6, false));
    // Press and release together give one 601, and btnA's 600 leads to one 605.
    EXPECT_EQ(s.Commands(601), std::vector<std::string>{"btnA"});
    EXPECT_EQ(s.Commands(605), std::vector<std::string>{"openInfo"}) << "btnA's 600 ran its action";

    s.app.lastKey = kKeyCodeSoftRight;
    s.dialog->OnKey(6, true);
    EXPECT_EQ(s.dialog->GetFocus(), s.Find("btnB"));
    // The block is on key 5 while OnKey gets 6, and the release is swallowed all the same. The
    // action bound to btnB does not run, so the count of 605 stays at 1.
    s.app.BlockKey(5);
    EXPECT_TRUE(s.dialog->OnKey(6, false)) << "a blocked action key is swallowed";
    EXPECT_FALSE(s.app.IsKeyBlocked(5)) << "and its release clears the blocks";
    EXPECT_EQ(s.Commands(605).size(), 1u);
}

TEST(UiDialog, ASoftKeyGoesToTheFocusWhileItsButtonFades) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    // With the focus on btnC, a 601 from btnC shows that the key took the way through the focus
    // and not through btnA's shoulder binding.
    s.dialog->SetFocus(s.Find("btnC"));
    s.Find("btnA")->StartFadeIn(0, 256);
    s.app.lastKey = kKeyCodeSoftLeft;
    s.dialog->OnKey(5, true);
    EXPECT_EQ(s.Commands(601), std::vector<std::string>{"btnC"});
}

TEST(UiDialog, ActivationRunsTheBoundActionOrClimbs) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_EQ(s.dialog->SendCommand(s.dialog, 600, "btnOther", 0), 1);
    ASSERT_EQ(s.screen.commands.size(), 1u);
    EXPECT_EQ(s.screen.commands[0].command, 600) << "an unbound name climbs";
    EXPECT_EQ(s.screen.commands[0].sender, s.dialog);

    // Sent from the button, the 600 climbs to the dialog, which finds btnA among its bindings. The
    // screen then gets a 605 with the action's name in place of the 600.
    s.Find("btnA")->SendCommand(nullptr, 600, "btnA", 0);
    ASSERT_EQ(s.screen.commands.size(), 2u);
    EXPECT_EQ(s.screen.commands[1].command, 605);
    EXPECT_EQ(s.screen.commands[1].name, "openInfo");
    EXPECT_NE(s.Find("imgInfo"), nullptr) << "the action ran";

    // The layout defines no action called actionBack, and yet it is reported with a 605, unlike
    // noSuchAction below: the dialog handles this name itself.
    s.Find("btnB")->SendCommand(nullptr, 600, "btnB", 0);
    EXPECT_EQ(s.screen.commands.back().name, "actionBack");
    EXPECT_EQ(s.screen.commands.back().command, 605);

    s.Find("btnC")->SendCommand(nullptr, 600, "btnC", 0);
    // The three are the 600 of btnOther and the 605s of openInfo and actionBack.
    EXPECT_EQ(s.screen.commands.size(), 3u) << "a binding to a missing action swallows the 600";

    s.dialog->SendCommand(s.dialog, 602, "tuner_level", 7, 3);
    EXPECT_EQ(s.screen.commands.back().command, 602);
    EXPECT_EQ(s.screen.commands.back().sender, s.dialog)
        << "other commands climb with the container as sender";
    EXPECT_EQ(s.screen.commands.back().extra, 3);
}

TEST(UiDialog, ActionsCreateWithAFadeInAndDestroyWithAFadeOut) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_TRUE(s.dialog->RunAction("openInfo"));
    EXPECT_EQ(s.Commands(605), std::vector<std::string>{"openInfo"});
    CUiElement* info = s.Find("imgInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->x, 5);
    EXPECT_EQ(info->y, 50);
    EXPECT_EQ(info->GetAlpha(), 0);
    EXPECT_LT(info->fadeOutStart, 0) << "an element an action made never fades out by itself";
    // Half a second gives a step of 3956 per update. Sixteen steps reach 63296 and the 17th passes
    // 0xFF00 (65280), where the alpha is capped.
    s.Updates(17);
    EXPECT_EQ(info->GetAlpha(), 0xFF00);

    EXPECT_TRUE(s.dialog->RunAction("closeInfo"));
    s.Updates(17);
    // An assertion that ends the test, because the next line reads through info and must not do so
    // if the element is already gone.
    ASSERT_EQ(s.Find("imgInfo"), info) << "0.5 s of fading";
    EXPECT_EQ(info->GetAlpha(), 0);
    // The 18th update finds the alpha at 0, marks the child as finished, and the dialog removes it
    // and sends the 606 in that same update.
    s.Updates(1);
    EXPECT_EQ(s.Find("imgInfo"), nullptr) << "removed one update after reaching 0";
    EXPECT_EQ(s.Commands(606), std::vector<std::string>{"imgInfo"});
    // An unknown name returns false and sends no 605, so the count stays at 2, from openInfo and
    // closeInfo.
    EXPECT_FALSE(s.dialog->RunAction("noSuchAction"));
    EXPECT_EQ(s.Commands(605).size(), 2u);
}

TEST(UiDialog, DestroyingTheBackgroundClearsItsPointer) {
    DialogScreen s(kPanelLayout);
    ASSERT_NE(s.dialog, nullptr);
    // dropBack gives no fade time, so a single update is enough to remove the image.
    s.dialog->RunAction("dropBack");
    s.Updates(1);
    EXPECT_EQ(s.Find("imgBack"), nullptr);
    // background points to an element that is also in the child list. If the removal left it set,
    // later calls would follow a dead pointer.
    EXPECT_EQ(s.dialog->background, nullptr);
    s.dialog->SetAlpha(0x8000);
    // With its own width at 1, a result of 240 can only come from the screen.
    s.dialog->w = 1;
    EXPECT_EQ(s.dialog->GetSize().w, 240) << "without a background the screen gives the width";
}

// A receiver of 606 that removes other children while the container is still removing finished ones.
struct PruningScreen : CTestNode {
    using CTestNode::CTestNode;
    // Records the command first, then deletes children from the front until one is left. This
    // happens inside the dialog's own removal loop, which must cope with a list that shrinks under
    // it.
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override {
        CTestNode::OnCommand(sender, command, name, data, extra);
        if (command == 606 && dialog != nullptr) {
            while (dialog->children.count > 1) {
                CUiNode* child = dialog->children[0];
                // RemoveChildAt takes the child out of the list without freeing it, so the loop
                // deletes it afterwards.
                dialog->RemoveChildAt(0);
                delete child;
            }
        }
        return 1;
    }
    // Not owned. It is set only between the build and the release of the dialog, so commands sent
    // outside that span delete nothing.
    CUiDialog* dialog = nullptr;
};

TEST(UiDialog, TheChildListMayChangeWhileFinishedChildrenAreRemoved) {
    CWidgetTestApp app;
    PruningScreen screen(&app);
    auto layout = ReadLayout(
        "dialog = dlgPanel\nchild = btnA\nend\nchild = btnB\nend\nchild = btnC\nend\nend\n"
        "button = btnA\nend\nbutton = btnB\nend\nbutton = btnC\nend\n");
    auto* dialog = new CUiDialog(&screen, layout.get(), layout->FindElement("dlgPanel"), nullptr);
    ASSERT_TRUE(dialog->InitFromLayout());
    screen.dialog = dialog;
    CUiElement* c = dialog->FindElement("btnC");
    // Zero delay and zero duration mark both buttons as finished at once, so the next update
    // removes them.
    dialog->FindElement("btnB")->StartFadeOut(0, 0);
    c->StartFadeOut(0, 0);
    dialog->Update();
    // The walk goes from the last child to the first. btnC is already off the list when its 606
    // arrives, so the receiver deletes btnA and leaves btnB, which has slid from index 1 to 0. The
    // walk must still find btnB there, remove it and report it, which leaves the list empty.
    EXPECT_EQ(dialog->children.count, 0);
    ASSERT_EQ(screen.commands.size(), 2u);
    EXPECT_EQ(screen.commands[0].name, "btnC");
    EXPECT_EQ(screen.commands[1].name, "btnB");
    // Cleared before the release, so that a command sent during it cannot start the deleting loop.
    screen.dialog = nullptr;
    ReleaseUiElement(dialog);
}

// The search follows the child order, passes over the button and hidden dialogs, and answers null
// when no visible dialog is left. It never answers the dialog it was asked on.
TEST(UiDialog, FindOpenDialogAnswersTheFirstVisibleNestedDialog) {
    DialogScreen s(
        "dialog = dlgPanel\nchild = btnC\nend\nchild = dlgA\nend\nchild = dlgB\nend\nend\n"
        "button = btnC\nend\ndialog = dlgA\nend\ndialog = dlgB\nend\n");
    ASSERT_NE(s.dialog, nullptr);
    EXPECT_EQ(s.dialog->FindOpenDialog(), s.Find("dlgA"));
    s.Find("dlgA")->Hide();
    EXPECT_EQ(s.dialog->FindOpenDialog(), s.Find("dlgB"));
    s.Find("dlgB")->Hide();
    EXPECT_EQ(s.dialog->FindOpenDialog(), nullptr);
}

// Building such a dialog would create itself as a child without end, so InitFromLayout has to
// fail. The dialog joins the screen's children when constructed, so the release must also take it
// out of that list.
TEST(UiDialog, AContainerThatHoldsItselfIsRefused) {
    DialogScreen s("dialog = dlgPanel\nchild = dlgPanel\nend\nend\n");
    EXPECT_EQ(s.dialog, nullptr);
    EXPECT_EQ(s.screen.children.count, 0) << "the failed dialog was taken out again";
}

// Two kinds of failure are kept apart. A name without a description is passed over and the dialog
// still opens, while a description that is found but yields no element makes InitFromLayout fail.
TEST(UiDialog, MissingChildrenAreSkippedAndFailedOnesFailTheDialog) {
    DialogScreen skipped("dialog = dlgPanel\nbackground = imgNone\nchild = btnNone\nend\nend\n");
    ASSERT_NE(skipped.dialog, nullptr);
    EXPECT_EQ(skipped.dialog->children.count, 0);
    EXPECT_EQ(skipped.dialog->background, nullptr);

    DialogScreen failed("dialog = dlgPanel\nchild = dlgInner\nend\nend\nroot = dlgInner\nend\n");
    EXPECT_EQ(failed.dialog, nullptr) << "a child whose type makes no element fails its container";
}

}  // namespace
