#include <gtest/gtest.h>

#include "engine/core/GameKey.h"
#include "engine/ui/UiElement.h"
#include "game/play/MiniDialog.h"

namespace {

// An element of the page; `takesKeys` makes it answer the walk's keys itself, as a slider does.
class CPiece : public CUiElement {
public:
    CPiece(CUiNode* dialog, bool canFocus, bool answersKeys = false)
        : CUiElement(dialog, nullptr, nullptr, nullptr), focusable(canFocus), takesKeys(answersKeys) {}
    bool IsFocusable() override { return focusable; }
    bool FocusNext(int /*key*/) override { return takesKeys; }
    bool FocusPrev(int /*key*/) override { return takesKeys; }

    bool focusable;
    bool takesKeys;
};

}  // namespace

// The walk asks the focused element first, then moves to the next shown, focusable element in child order,
// round the end; it is not handled when it comes back to where it began.
TEST(MiniDialogFocus, WalksTheShownFocusableElementsRoundTheEnds) {
    CMiniDialog dialog(nullptr);
    EXPECT_TRUE(dialog.FocusNext(kGameKeyRight)) << "an empty page takes the key";
    EXPECT_EQ(dialog.focus, nullptr);

    auto* a = new CPiece(&dialog, true);
    auto* hidden = new CPiece(&dialog, true);
    auto* label = new CPiece(&dialog, false);
    auto* d = new CPiece(&dialog, true);
    hidden->visible = false;
    dialog.focus = nullptr;
    EXPECT_TRUE(dialog.FocusNext(kGameKeyRight));
    EXPECT_EQ(dialog.focus, a) << "without a focus the first child takes it";

    const struct {
        bool next;
        CUiNode* then;
    } walk[] = {{true, d}, {true, a}, {false, d}, {false, a}};
    for (const auto& step : walk) {
        EXPECT_TRUE(step.next ? dialog.FocusNext(kGameKeyRight) : dialog.FocusPrev(kGameKeyLeft));
        EXPECT_EQ(dialog.focus, step.then);
    }

    auto* slider = new CPiece(&dialog, true, true);
    dialog.SetFocus(slider);
    EXPECT_TRUE(dialog.FocusNext(kGameKeyRight));
    EXPECT_EQ(dialog.focus, slider) << "an element that answers the key keeps the focus";

    d->focusable = false;
    slider->focusable = false;
    dialog.SetFocus(a);
    EXPECT_FALSE(dialog.FocusNext(kGameKeyRight)) << "the walk came back to where it began";
    EXPECT_EQ(dialog.focus, a);
    (void)label;
}
