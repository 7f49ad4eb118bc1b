/*
 * Checks a scrolling list together with the slider and buttons that steer it. The fixture reads a
 * layout, builds the dialog with those controls, then adds the list and binds it to them by name.
 * Keys, taps, slider commands (602) and button commands (601) all change the same selection, and
 * the list reports the new index as command 1011, which climbs through the dialog to the recording
 * screen. Key moves are animated and settle only after several updates, while taps and slider
 * commands select at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDialog.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiTuner.h"
#include "tests/engine/ui/LayoutTestApp.h"
#include "tests/support/TestNode.h"

namespace {

// The list itself moves with these two. Codes 3 and 4, written as plain numbers further down, are
// left to the dialog, which moves its focus with them.
constexpr int kLeftKey = 1;
constexpr int kRightKey = 2;

// Ten items of 100 x 20, four in view, at (20, 40): with the margin of 2 a pitch of 24 and the list's
// rectangle at (18, 38), 104 x 96.
const char* const kListLayout = R"(
dialog = dlgList
    child = btnPrev
        position = 0, 200
    end
    child = tuner_list
        position = 50, 200
    end
    child = btnNext
        position = 150, 200
    end
end
button = btnPrev
    set = spr_btn
end
button = btnNext
    set = spr_btn
end
tuner = tuner_list
    tunerId = spr_track
    handleId = spr_btn
end
)";

// Fills each item it is asked to draw in blue and remembers which.
class CRecordingList : public CUiScrollList {
public:
    using CUiScrollList::CUiScrollList;
    void DrawItem(CSurface* surface, int32_t index, const Rect& item, const Rect& /*clip*/) override {
        drawn.push_back(index);
        surface->FillRect(item.x, item.y, item.w, item.h, 0, 0, 255);
    }
    // Grows with every draw, so a test that draws twice clears it in between.
    std::vector<int32_t> drawn;
};

// A container that hands its list the commands of the list's controls first, as the game's dialogs do.
class CListDialog : public CUiDialog {
public:
    using CUiDialog::CUiDialog;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override {
        // A nonzero answer ends the command here; otherwise it takes the dialog's normal way up.
        // The list's own 1011 also comes through here and must be answered with 0, or the screen
        // would never record it. list is null until SetUp sets it and again during TearDown.
        if (list != nullptr && list->OnCommand(sender, command, name, data, extra) != 0) return 1;
        return CUiDialog::OnCommand(sender, command, name, data, extra);
    }
    CUiScrollList* list = nullptr;
};

struct ListFixture : testing::Test {
    void SetUp() override {
        app.AddSprite("spr_btn", {{20, 20, 128, 128, 128}});
        app.AddSprite("spr_track", {{100, 10, 64, 64, 64}});
        screen.SetRect(0, 0, 240, 320);
        screen.handlesCommands = true;
        auto stream = StreamOver(kListLayout);
        LayoutReader reader;
        // The dialog is built from descriptions inside this layout. As a member it outlives the
        // dialog, which TearDown deletes.
        layout.reset(reader.ReadLayout(*stream));
        dialog = new CListDialog(&screen, layout.get(), layout->FindElement("dlgList"), nullptr);
        ASSERT_TRUE(dialog->InitFromLayout());
        list = new CRecordingList(dialog, UiSize{100, 20}, 10, 4, 20, 40);
        dialog->list = list;
        // The names can be resolved because InitFromLayout has already created the controls in the
        // dialog.
        list->BindControls("btnPrev", "tuner_list", "btnNext");
        ASSERT_TRUE(list->Init());
    }
    void TearDown() override {
        // Cleared first, so that no command sent during the release is handed to a deleted list.
        // The list then goes before the dialog that is its parent.
        dialog->list = nullptr;
        ReleaseUiElement(list);
        ReleaseUiElement(dialog);
    }

    // The indexes that 1011 reported, in order.
    std::vector<int32_t> Selections() const {
        std::vector<int32_t> indexes;
        for (const CTestNode::Command& c : screen.commands)
            if (c.command == 1011) indexes.push_back(c.extra);
        return indexes;
    }

    // Sets the selection behind the list's back: index 3 gives position 3 * 24 = 72, but no 1011
    // is sent, and the slider and the view stay where they were.
    void Select(int32_t index) {
        list->selectedIndex = index;
        list->selectionPosition = index * list->pitch;
    }

    int UpdatesUntilStill() {
        int updates = 0;
        // The limit of 100 keeps a list that never comes to rest from hanging the test.
        while (list->mode != 0 && updates < 100) {
            list->Update();
            ++updates;
        }
        return updates;
    }

    CLayoutTestApp app;
    CTestNode screen{&app};
    std::unique_ptr<CScreenLayout> layout;
    CListDialog* dialog = nullptr;
    CRecordingList* list = nullptr;
};

TEST_F(ListFixture, InitReportsTheFirstItemAndBindsTheControls) {
    EXPECT_EQ(list->GetRect().x, 18);
    EXPECT_EQ(list->GetRect().h, 96);
    EXPECT_EQ(list->pitch, 24);
    ASSERT_EQ(screen.commands.size(), 1u);
    EXPECT_EQ(screen.commands[0].command, 1011);
    EXPECT_EQ(screen.commands[0].name, "") << "the index has its own field";
    EXPECT_EQ(screen.commands[0].extra, 0);
    ASSERT_NE(list->slider, nullptr);
    // Ten items give the slider the range 0 to 9.
    EXPECT_EQ(list->slider->maximum, 9);
    EXPECT_EQ(list->slider->value, 0);
    ASSERT_NE(list->nextButton, nullptr);
    EXPECT_TRUE(list->nextButton->pressShift);

    // Without a parent there is nowhere to find the controls or send the report, and Init answers
    // false.
    CRecordingList orphan(nullptr, UiSize{10, 10}, 3, 2, 0, 0);
    EXPECT_FALSE(orphan.Init());
}

TEST_F(ListFixture, AMoveScrollsTheViewOnlyWhenTheNextItemIsBelowIt) {
    // Items 0 to 3 are in view, so item 4 lies just below: the view itself scrolls by one pitch,
    // mode 1, and then shows 1 to 4.
    Select(3);
    EXPECT_TRUE(list->OnKey(kRightKey, true));
    EXPECT_EQ(list->mode, 1);
    EXPECT_EQ(UpdatesUntilStill(), 3) << "24 pixels at 8 a frame";
    EXPECT_EQ(list->selectedIndex, 4);
    EXPECT_EQ(list->firstVisibleIndex, 1);
    EXPECT_EQ(list->scrollOffset, 24);
    EXPECT_EQ(list->slider->value, 4);
    EXPECT_EQ(Selections().back(), 4);

    // The view still starts at 1. Moving from 2 to 3 stays inside it, so only the frame travels,
    // mode 2, and the offset remains 24.
    Select(2);
    list->ScrollDown();
    EXPECT_EQ(list->mode, 2) << "item 3 is in view";
    UpdatesUntilStill();
    EXPECT_EQ(list->firstVisibleIndex, 1);
    EXPECT_EQ(list->scrollOffset, 24);

    // Item 1 is now the top row, so going up to 0 scrolls the view back, from offset 24 to 0.
    Select(1);
    list->OnKey(kLeftKey, true);
    EXPECT_EQ(list->mode, 1) << "the selection is the first visible item";
    UpdatesUntilStill();
    EXPECT_EQ(list->firstVisibleIndex, 0);
    EXPECT_EQ(list->scrollOffset, 0);
    EXPECT_EQ(Selections().back(), 0);
}

TEST_F(ListFixture, NoMovePastEitherEnd) {
    list->ScrollUp();
    EXPECT_EQ(list->mode, 0);
    Select(9);
    list->ScrollDown();
    EXPECT_EQ(list->mode, 0);
    EXPECT_FALSE(list->OnKey(3, true));
    // A key release is not taken, even for a key that moves the list.
    EXPECT_FALSE(list->OnKey(kRightKey, false));
}

TEST_F(ListFixture, AHeldKeyKeepsMoving) {
    app.keyDown[kRightKey] = 1;
    list->ScrollDown();
    for (int i = 0; i < 6; ++i)
        list->Update();
    // Each move takes three updates, so six finish two of them; the leading 0 is the report from
    // Init. While the key is down, the end of a move starts the next.
    EXPECT_EQ(Selections(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_NE(list->mode, 0) << "the third move has begun";
    app.keyDown[kRightKey] = 0;
    // Releasing the key does not cut a move short: the third one runs on to item 3 and no fourth
    // follows.
    UpdatesUntilStill();
    EXPECT_EQ(list->selectedIndex, 3);
}

TEST_F(ListFixture, TapsSelectTheItemUnderTheStylusUnlessTheFrameMoves) {
    // y = 38 + 48 + 5 = 91 lies 53 pixels below the list's top, and 53 / 24 rounds down to row 2.
    EXPECT_TRUE(list->OnPointer(50, 38 + 2 * 24 + 5, 1));
    EXPECT_EQ(list->selectedIndex, 2);
    EXPECT_EQ(list->slider->value, 2);
    EXPECT_EQ(Selections().back(), 2);
    EXPECT_FALSE(list->OnPointer(50, 38 + 5, 2)) << "only down and move select";
    EXPECT_FALSE(list->OnPointer(200, 50, 1)) << "outside the list";
    list->ScrollDown();
    // This point is on item 0, but a move is under way, so the tap is refused and the selection
    // stays at 2.
    EXPECT_FALSE(list->OnPointer(50, 38 + 5, 1));
    EXPECT_EQ(list->selectedIndex, 2);
}

TEST_F(ListFixture, TheSliderSelectsWithinTheItems) {
    struct Case {
        int32_t value;
        int32_t selected;
        int32_t firstVisible;
    };
    // Values beyond the ends are clamped: 25 becomes 9 and -3 becomes 0. The list is shared
    // between the cases, so order counts: after 0 the view shows 0 to 3, and 5 enters as its last
    // row, making 5 - 3 = 2 the first.
    const Case cases[] = {{9, 9, 6}, {25, 9, 6}, {-3, 0, 0}, {5, 5, 2}};
    for (const Case& c : cases) {
        // Naming the dialog as target sends the command into CListDialog::OnCommand, where the
        // list gets it first.
        dialog->SendCommand(dialog, 602, "tuner_list", c.value);
        EXPECT_EQ(list->selectedIndex, c.selected) << c.value;
        EXPECT_EQ(list->firstVisibleIndex, c.firstVisible) << c.value;
        EXPECT_EQ(list->scrollOffset, c.firstVisible * 24) << c.value;
        EXPECT_EQ(Selections().back(), c.selected) << c.value;
    }
    // An answer of 0 leaves the command for the container to handle.
    EXPECT_EQ(list->OnCommand(nullptr, 602, "tuner_other", 1, 0), 0) << "another slider is not the list's";
}

TEST_F(ListFixture, AMoveAfterASliderSelectionKeepsTheView) {
    dialog->SendCommand(dialog, 602, "tuner_list", 9);
    // The view shows 6 to 9, so going from 9 to 8 moves only the frame and the offset must remain
    // 144 throughout.
    list->ScrollUp();
    EXPECT_EQ(list->mode, 2);
    UpdatesUntilStill();
    EXPECT_EQ(list->selectedIndex, 8);
    EXPECT_EQ(list->firstVisibleIndex, 6);
    EXPECT_EQ(list->scrollOffset, 6 * 24) << "no jump back to where an earlier scroll had aimed";
}

TEST_F(ListFixture, TheNextButtonStepsTheSlider) {
    // The button changes the slider and the selection follows without any update. The list of
    // reports below shows exactly one 1011 for each press.
    dialog->SendCommand(dialog, 601, "btnNext", 0);
    EXPECT_EQ(list->slider->value, 1);
    EXPECT_EQ(list->selectedIndex, 1);
    dialog->SendCommand(dialog, 601, "btnPrev", 0);
    EXPECT_EQ(list->selectedIndex, 0);
    EXPECT_EQ(Selections(), (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(ListFixture, DrawsTheItemsInViewAndTheFrameAroundTheSelection) {
    // On a black screen a pixel of 0 means that nothing was drawn there.
    app.ClearScreen(0, 0, 0);
    list->Draw();
    EXPECT_EQ(list->drawn, (std::vector<int32_t>{0, 1, 2, 3}));
    // The first item starts at (20, 40), so the rings lie one and two pixels outside it, within
    // the margin.
    EXPECT_EQ(app.PixelAt(19, 39), Colour565(214, 178, 66)) << "the frame's inner ring";
    EXPECT_EQ(app.PixelAt(18, 38), Colour565(231, 195, 107)) << "the second ring for a margin of 2";
    // Item 1 starts one pitch lower, at 40 + 24 = 64.
    EXPECT_EQ(app.PixelAt(20, 64), Colour565(0, 0, 255)) << "item 1";
    EXPECT_EQ(app.PixelAt(19, 63), 0) << "has no frame";

    dialog->SendCommand(dialog, 602, "tuner_list", 9);
    list->drawn.clear();
    list->Draw();
    // The view starts at 6, yet drawing begins four rows earlier, at 2; items 0 and 1 are skipped.
    EXPECT_EQ(list->drawn.front(), 2) << "items far above the view are left out";
    EXPECT_EQ(list->drawn.back(), 9);
    EXPECT_EQ(app.PixelAt(19, 39 + 3 * 24), Colour565(214, 178, 66)) << "item 9 is the fourth in view";
}

TEST_F(ListFixture, AContainerKeepsItsFocusOnTheList) {
    // The list was added to the dialog after the controls, so it holds the focus. It uses the
    // right key itself, which keeps the dialog from moving the focus on.
    EXPECT_EQ(dialog->GetFocus(), list);
    EXPECT_TRUE(dialog->OnKey(kRightKey, true));
    EXPECT_EQ(dialog->GetFocus(), list);
    dialog->OnKey(4, true);
    EXPECT_NE(dialog->GetFocus(), list) << "down moves on";
    dialog->OnKey(3, true);
    EXPECT_EQ(dialog->GetFocus(), list) << "a list can take the focus";
}

TEST(UiScrollList, SelectionFrameRingsByThickness) {
    CLayoutTestApp app;
    // The thickness grows from pass to pass, so the screen is cleared each time and a ring that
    // should be absent reads as 0.
    for (int32_t thickness = 1; thickness <= 4; ++thickness) {
        app.ClearScreen(0, 0, 0);
        // The first ring runs on the given rectangle itself, from x = 50 to 50 + 20 = 70, and each
        // further ring lies one pixel outside the last. The fourth is therefore at 50 - 3 = 47 on
        // the left and 70 + 3 = 73 on the right, with a different colour on each side.
        CUiScrollList::DrawSelectionFrame(app.backBuffer, 50, 50, 20, 10, thickness);
        EXPECT_EQ(app.PixelAt(50, 50), Colour565(214, 178, 66)) << thickness;
        EXPECT_EQ(app.PixelAt(49, 49), thickness >= 2 ? Colour565(231, 195, 107) : 0) << thickness;
        EXPECT_EQ(app.PixelAt(48, 48), thickness >= 3 ? Colour565(222, 199, 99) : 0) << thickness;
        EXPECT_EQ(app.PixelAt(47, 55), thickness >= 4 ? Colour565(255, 255, 255) : 0) << thickness;
        EXPECT_EQ(app.PixelAt(73, 55), thickness >= 4 ? Colour565(181, 130, 57) : 0) << thickness;
        EXPECT_EQ(app.PixelAt(55, 55), 0) << thickness << ": the inside stays";
    }
}

}  // namespace
