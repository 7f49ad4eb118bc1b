/*
 * Pins down how a tree of UI nodes behaves: joining and leaving a parent, and how visibility,
 * focus, stylus input, keys, commands and drawing travel between parents and children. The tests
 * build small trees, call a node directly, then read the public fields or the records a CTestNode
 * keeps of what reached it. Focus ties much of this together: adding a child, hiding one, removing
 * one and tapping one can all change the parent's focus, so tests set it explicitly where it
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/ReleaseUiElement.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestNode.h"

namespace {

// A screen of three 10 x 10 children side by side at x = 0, 20 and 40.
struct Row {
    // Declaration order matters: each node takes the address of one declared above it, and members
    // are destroyed in reverse, children before screen and screen before app. It also fixes the
    // indexes, a 0, b 1 and c 2, with c topmost.
    CTestApplication app;
    CTestNode screen{&app};
    CTestNode a{&screen};
    CTestNode b{&screen};
    CTestNode c{&screen};

    // With both edges counted as inside, the children cover x = 0 to 10, 20 to 30 and 40 to 50, so
    // gaps stay between them. The focus is on c at this point, the last child built.
    Row() {
        screen.SetRect(0, 0, 240, 320);
        a.SetRect(0, 0, 10, 10);
        b.SetRect(20, 0, 10, 10);
        c.SetRect(40, 0, 10, 10);
    }
};

TEST(UiNode, ConstructionRegistersWithTheParentAndTakesItsOwner) {
    CTestApplication app;
    CTestNode screen(&app);
    CTestNode first(&screen);
    CTestNode second(&screen);
    CTestNode orphan(nullptr);

    ASSERT_EQ(screen.children.count, 2);
    EXPECT_EQ(screen.GetChild(0), &first);
    EXPECT_EQ(screen.GetChild(1), &second);
    EXPECT_EQ(screen.GetFocus(), &second) << "the newest child takes the focus";
    EXPECT_EQ(first.parent, &screen);
    EXPECT_EQ(second.owner, &app) << "owner inherited through the chain";
    EXPECT_EQ(orphan.owner, nullptr);
    EXPECT_EQ(orphan.parent, nullptr);
    EXPECT_TRUE(first.visible);
    EXPECT_FALSE(first.modal);
    EXPECT_EQ(first.GetRect().w, 0);
    EXPECT_EQ(first.countdownMode, 0);

    // An owner passed in wins over the inherited one: screen belongs to app, yet this child
    // belongs to other.
    CTestApplication other;
    CTestNode explicitOwner(&screen, &other);
    EXPECT_EQ(explicitOwner.owner, &other);
}

TEST(UiNode, GetChildOutsideTheRangeIsNull) {
    Row row;
    EXPECT_EQ(row.screen.GetChild(-1), nullptr);
    EXPECT_EQ(row.screen.GetChild(3), nullptr);
    EXPECT_EQ(row.screen.GetChild(2), &row.c);
}

TEST(UiNode, RemovingTheFocusedChildClearsTheFocus) {
    Row row;
    // Construction left the focus on c, so it is moved to a child that the next removal does not
    // touch.
    row.screen.SetFocus(&row.b);
    row.screen.RemoveChild(&row.a);
    EXPECT_EQ(row.screen.GetFocus(), &row.b) << "removing another child keeps the focus";
    EXPECT_EQ(row.screen.GetChild(0), &row.b);

    // The children close up after a removal: b slid from index 1 to 0, so this removes the focused
    // child by index, and the next block does the same by pointer.
    row.screen.RemoveChildAt(0);
    EXPECT_EQ(row.screen.GetFocus(), nullptr);
    EXPECT_EQ(row.screen.children.count, 1);

    row.screen.SetFocus(&row.c);
    row.screen.RemoveChild(&row.c);
    EXPECT_EQ(row.screen.GetFocus(), nullptr);
    EXPECT_EQ(row.screen.children.count, 0);

    // a was removed long ago and the list is empty, so a stranger and indexes on either side of
    // the range must all leave the count at 0.
    row.screen.RemoveChild(&row.a);
    row.screen.RemoveChildAt(5);
    row.screen.RemoveChildAt(-1);
    EXPECT_EQ(row.screen.children.count, 0);
}

TEST(UiNode, HideDropsTheParentsFocusAndShowReachesEveryDescendant) {
    Row row;
    CTestNode grandchild(&row.c);
    row.screen.SetFocus(&row.c);
    // The grandchild gets its own hidden flag, so showing its parent's flag alone would not bring
    // it back.
    grandchild.Hide();
    row.c.Hide();
    EXPECT_EQ(row.screen.GetFocus(), nullptr);
    EXPECT_FALSE(row.c.IsVisible());

    row.screen.SetFocus(&row.a);
    row.b.Hide();
    EXPECT_EQ(row.screen.GetFocus(), &row.a) << "hiding an unfocused child leaves the focus";

    // Show does not restore earlier states: b, c and the grandchild were each hidden on their own,
    // and one Show on the screen makes them all visible.
    row.screen.Hide();
    row.screen.Show();
    EXPECT_TRUE(row.b.IsVisible());
    EXPECT_TRUE(row.c.IsVisible());
    EXPECT_TRUE(grandchild.IsVisible());
}

TEST(UiNode, CloseDetachesWithoutDeleting) {
    Row row;
    // b lives on the stack, so Close must not free it; the fields read below are still those of a
    // live object. c moves down from index 2 to 1.
    row.b.Close();
    EXPECT_FALSE(row.b.IsVisible());
    EXPECT_EQ(row.b.parent, nullptr);
    EXPECT_EQ(row.screen.children.count, 2);
    EXPECT_EQ(row.screen.GetChild(1), &row.c);
}

TEST(UiNode, HitTestIncludesTheRightAndBottomEdges) {
    CUiNode node(nullptr, nullptr);
    node.SetRect(0, 0, 10, 10);
    struct Case {
        int32_t x, y;
        bool hit;
    };
    // A width of 10 accepts x = 0 through 10, eleven values; 11 and -1 are the first misses.
    const Case cases[] = {{0, 0, true},   {10, 10, true}, {10, 0, true}, {0, 10, true},
                          {11, 5, false}, {5, 11, false}, {-1, 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(node.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(UiNode, StylusGoesToTheTopmostVisibleChildUnderThePoint) {
    Row row;
    row.b.SetRect(0, 0, 10, 10);  // b now lies over a
    // The focus starts on a child away from the tap, so finding it on b afterwards shows that the
    // tap moved it.
    row.screen.SetFocus(&row.c);
    EXPECT_TRUE(row.screen.OnPointer(5, 5, 1));
    EXPECT_EQ(row.b.pointers.size(), 1u);
    EXPECT_TRUE(row.a.pointers.empty());
    EXPECT_EQ(row.screen.GetFocus(), &row.b) << "the child hit takes the focus";

    row.b.Hide();
    // The same point now falls through to a, and the third argument arrives there unchanged as the
    // kind.
    EXPECT_TRUE(row.screen.OnPointer(5, 5, 2));
    EXPECT_EQ(row.a.pointers.size(), 1u) << "a hidden child is skipped";
    EXPECT_EQ(row.a.pointers[0].kind, 2);

    EXPECT_FALSE(row.screen.OnPointer(100, 100, 1)) << "no child under the point";
    row.screen.Hide();
    EXPECT_FALSE(row.screen.OnPointer(5, 5, 1));
}

TEST(UiNode, AModalChildShieldsTheChildrenBelowEvenWhenHidden) {
    for (const bool modalVisible : {true, false}) {
        Row row;
        // c is topmost but covers only x = 40 to 50, so the tap at (5, 5) misses it and would
        // otherwise reach a. The screen answers true although no child records anything.
        row.c.SetModal(true);
        if (!modalVisible) row.c.Hide();
        row.screen.SetFocus(&row.b);
        EXPECT_TRUE(row.screen.OnPointer(5, 5, 1)) << "the modal child swallows the tap";
        EXPECT_TRUE(row.a.pointers.empty());
        EXPECT_TRUE(row.c.pointers.empty());
        EXPECT_EQ(row.screen.GetFocus(), &row.b);
    }
    Row row;
    row.c.SetModal(true);
    EXPECT_TRUE(row.screen.OnPointer(45, 5, 1));
    EXPECT_EQ(row.c.pointers.size(), 1u) << "a tap inside the modal child reaches it";
    EXPECT_EQ(row.screen.FindModalChild(), &row.c);
    // FindModalChild passes over a hidden modal child, while the stylus path above still lets it
    // block. Code that asks the one cannot predict the other.
    row.c.Hide();
    EXPECT_EQ(row.screen.FindModalChild(), nullptr);
}

TEST(UiNode, KeysFollowTheFocusChain) {
    Row row;
    // inner takes b's focus on construction, which completes the chain app, screen, b, inner
    // without a further SetFocus.
    CTestNode inner(&row.b);
    row.screen.SetFocus(&row.b);
    row.app.SetFocus(&row.screen);
    inner.keyResult = false;

    // The qualified call runs the base class's OnKey even where the test class overrides it. inner
    // is set to answer false, and that answer has to come back through every link.
    EXPECT_FALSE(row.app.CUiNode::OnKey(5, true)) << "the answer of the end of the chain comes back";
    ASSERT_EQ(inner.keys.size(), 1u);
    EXPECT_EQ(inner.keys[0], std::make_pair(5, true));
    EXPECT_TRUE(row.a.keys.empty());

    row.screen.SetFocus(nullptr);
    EXPECT_FALSE(row.screen.CUiNode::OnKey(5, true)) << "no focus";
    row.screen.SetFocus(&row.b);
    row.screen.visible = false;
    EXPECT_FALSE(row.screen.CUiNode::OnKey(5, true)) << "a hidden node takes no keys";
    EXPECT_EQ(inner.keys.size(), 1u);
}

TEST(UiNode, FocusNextAndPrevWithZeroOneAndThreeChildren) {
    CUiNode empty(nullptr, nullptr);
    // Without children both directions answer true, although there is nothing to focus.
    EXPECT_TRUE(empty.FocusNext(0));
    EXPECT_TRUE(empty.FocusPrev(0));

    CUiNode single(nullptr, nullptr);
    CTestNode only(&single);
    single.SetFocus(nullptr);
    // The result does not mean "focus changed": a lone child takes the focus from nothing and the
    // answer is still false.
    EXPECT_FALSE(single.FocusNext(0));
    EXPECT_EQ(single.GetFocus(), &only);

    struct Case {
        bool forward;
        int32_t startFocus;  // -1: none
        int32_t hidden;      // -1: none
        int32_t expected;
    };
    // Starting without a focus counts as standing on child 0, so next gives 1 and prev wraps to 2.
    // With child 1 hidden, next from 0 skips to 2 and prev from 2 skips to 0.
    const Case cases[] = {
        {true, -1, -1, 1}, {false, -1, -1, 2}, {true, 2, -1, 0}, {false, 0, -1, 2},
        {true, 0, 1, 2},   {false, 2, 1, 0},   {true, 1, -1, 2}, {false, 1, -1, 0},
    };
    for (const Case& c : cases) {
        Row row;
        CTestNode* nodes[] = {&row.a, &row.b, &row.c};
        // The field is written directly instead of through SetFocus, so the single focus call
        // counted below must come from the move itself.
        row.screen.focus = c.startFocus < 0 ? nullptr : nodes[c.startFocus];
        if (c.hidden >= 0) nodes[c.hidden]->visible = false;
        const bool moved = c.forward ? row.screen.FocusNext(0) : row.screen.FocusPrev(0);
        EXPECT_TRUE(moved);
        EXPECT_EQ(row.screen.GetFocus(), nodes[c.expected])
            << (c.forward ? "next" : "prev") << " from " << c.startFocus;
        EXPECT_EQ(nodes[c.expected]->focusCalls, 1) << "the new focus hears of it";
    }
}

TEST(UiNode, FocusCyclingWithoutAVisibleChildFails) {
    Row row;
    row.a.visible = row.b.visible = row.c.visible = false;
    row.screen.focus = &row.a;
    EXPECT_FALSE(row.screen.FocusNext(0));
    EXPECT_EQ(row.screen.GetFocus(), &row.a) << "a full cycle ends on the starting child";
    EXPECT_FALSE(row.screen.FocusPrev(0));
}

TEST(UiNode, CommandsClimbTheParentChainWithTheSenderUnchanged) {
    Row row;
    CTestNode button(&row.b);
    // A null target means the parent. The command passes b, screen and app in turn, each seeing
    // button as the sender.
    EXPECT_EQ(button.SendCommand(nullptr, 600, "btnOk", 0), 0) << "unhandled: the application answers 0";
    ASSERT_EQ(row.b.commands.size(), 1u);
    EXPECT_EQ(row.b.commands[0].sender, &button);
    EXPECT_EQ(row.b.commands[0].command, 600);
    EXPECT_EQ(row.b.commands[0].name, "btnOk");
    ASSERT_EQ(row.app.commands.size(), 1u);
    EXPECT_EQ(row.app.commands[0].sender, &button);

    row.screen.handlesCommands = true;
    row.screen.commandResult = 7;
    EXPECT_EQ(button.SendCommand(nullptr, 602, "tuner_volume", 40), 7);
    EXPECT_EQ(row.screen.commands.back().data, 40);
    EXPECT_EQ(row.app.commands.size(), 1u) << "a handled command stops climbing";

    // An explicit target replaces the parent as the starting point: the command goes c, then
    // screen, and b keeps its two records. A null name is recorded as an empty one.
    EXPECT_EQ(button.SendCommand(&row.c, 601, nullptr, 0), 7) << "from the target the command climbs on";
    EXPECT_EQ(row.c.commands.back().sender, &button);
    EXPECT_EQ(row.c.commands.back().name, "");
    EXPECT_EQ(row.b.commands.size(), 2u);

    button.SendCommand(nullptr, 1011, nullptr, 0, 9);
    EXPECT_EQ(row.b.commands.back().extra, 9) << "the extra value climbs with the command";
    EXPECT_EQ(row.screen.commands.back().extra, 9);
    EXPECT_EQ(row.b.commands[0].extra, 0) << "without one it is 0";

    CUiNode lonely(nullptr, nullptr);
    EXPECT_EQ(lonely.SendCommand(nullptr, 600, "x", 0), 0) << "no receiver: nothing happens";
}

TEST(UiNode, Countdowns) {
    CUiNode node(nullptr, nullptr);
    struct Case {
        int32_t mode;
        int ticks;
        int32_t endMode;
        int32_t endCounter;
    };
    // Setting mode 2 loads the counter with 1, even after the previous case left it at 0. In mode
    // 1 a tick ends the mode, in mode 2 the counter stops at 0 and the mode stays, and in mode 3
    // the counter does not move.
    const Case cases[] = {{1, 1, 0, 0}, {2, 3, 2, 0}, {2, 0, 2, 1}, {0, 2, 0, 0}, {3, 2, 3, 1}};
    for (const Case& c : cases) {
        node.SetCountdownMode(c.mode);
        for (int i = 0; i < c.ticks; ++i)
            EXPECT_EQ(node.CountDown(), 0);
        EXPECT_EQ(node.countdownMode, c.endMode) << "mode " << c.mode;
        EXPECT_EQ(node.countdownCounter, c.endCounter) << "mode " << c.mode;
    }
}

TEST(UiNode, DrawSkipsHiddenChildrenAndMarksTheInsideOfModalNodes) {
    Row row;
    CTestNode inner(&row.c);
    row.b.visible = false;
    row.c.SetModal(true);
    row.screen.Draw();
    EXPECT_EQ(row.a.draws, 1);
    EXPECT_EQ(row.b.draws, 0);
    EXPECT_EQ(row.c.draws, 1);
    // The modal mark exists only while the children are being drawn, so drawnModal keeps what each
    // node saw during its own draw.
    EXPECT_FALSE(row.c.drawnModal) << "the modal node itself is drawn normally";
    EXPECT_TRUE(inner.drawnModal) << "children of a modal node are drawn modal";
    EXPECT_FALSE(inner.IsModalDraw()) << "and given their flag back afterwards";

    row.screen.visible = false;
    row.screen.Draw();
    EXPECT_EQ(row.a.draws, 1);
}

TEST(UiNode, ReleaseUiElementDetachesDeletesAndClears) {
    CTestApplication app;
    CTestNode screen(&app);
    auto* dialog = new CTestNode(&screen);
    // Release clears just the variable passed to it. This copy keeps the old address, which must
    // not be dereferenced afterwards.
    CTestNode* keep = dialog;
    app.SetPointerCapture(dialog);
    ReleaseUiElement(dialog);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(screen.children.count, 0);
    EXPECT_EQ(screen.GetFocus(), nullptr);
    EXPECT_EQ(app.GetPointerCapture(), nullptr) << "the capture died with its node";
    EXPECT_NE(keep, nullptr);

    auto* other = new CTestNode(&screen);
    // This node has no parent to leave, but it still knows the application through its owner,
    // where the capture belongs to other.
    auto* parentless = new CTestNode(nullptr, &app);
    app.SetPointerCapture(other);
    ReleaseUiElement(parentless);
    EXPECT_EQ(app.GetPointerCapture(), other) << "another node's death leaves the capture";
    ReleaseUiElement(other);
    CTestNode* none = nullptr;
    ReleaseUiElement(none);
}

}  // namespace
