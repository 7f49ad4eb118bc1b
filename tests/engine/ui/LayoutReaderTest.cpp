/*
 * Feeds layout text to the reader from memory and checks the descriptions, placements, bindings
 * and actions that come out. Whole layouts go through Read, which collects every block, while the
 * later tests fetch one named element or action from a stream. The cases pin down how blocks open
 * and close, which malformed lines are dropped, and how words and seconds turn into stored
 * numbers. Times are held in 256ths of a second, so 0.5 becomes 128 and 0.3 becomes 77.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TextFixture.h"
#include "engine/ui/ButtonDesc.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/ImageDesc.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/RootDesc.h"
#include "engine/ui/TunerDesc.h"

namespace {

// The caller owns the layout. The stream and the reader are gone when this returns, so the layout
// must not depend on either of them.
std::unique_ptr<CScreenLayout> Read(const std::string& file) {
    auto stream = StreamOver(file);
    LayoutReader reader;
    return std::unique_ptr<CScreenLayout>(reader.ReadLayout(*stream));
}

// Serves dialogs and roots alike. A description of another type makes the reference cast throw,
// which fails the test.
const CDialogDesc& Container(const CScreenLayout& layout, const char* name) {
    const CElementDesc* description = layout.FindElement(name);
    EXPECT_NE(description, nullptr) << name;
    return dynamic_cast<const CDialogDesc&>(*description);
}

// The menu page of a small front end: a root with two placed buttons and their bindings, the buttons,
// and the action one of them runs.
const char* const kMenuLayout = R"(// main menu
root = root_MENU
    size = 240, 320
    background = imgMenuBg
    child = btnPlay
        position = centered, 120
        alignX = center
        in = 0, 0.5
    end
    child = btnHelp
        position = -10, -10
        alignX = right
        alignY = bottom
        alignXInParent = right
        alignYInParent = bottom
    end
    actions
        onCommand = btnHelp, showHelp
        onCommand = btnPlay, actionBack
    end
end

button = btnPlay
    size = 120, 32
    file = btn_big.png, 2, 2
    caption = "Play"
    style = menu
    shoulder = right
end

image = imgMenuBg
    file = menu/bg.jpg   // a single slash is eaten with the byte after it
end

action = showHelp
    destroy = pnlMenu, 1, 0.3
    create = pnlHelp, centered, 40, center, 1, 0.3, 0.3
end
)";

TEST(LayoutReader, ReadsAWholeMenuPage) {
    auto layout = Read(kMenuLayout);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->descriptions.count, 3);
    ASSERT_EQ(layout->actions.count, 1);

    const auto& root = dynamic_cast<const CRootDesc&>(Container(*layout, "root_MENU"));
    EXPECT_EQ(root.type, kElementRoot);
    EXPECT_EQ(root.width, 240);
    EXPECT_EQ(root.height, 320);
    EXPECT_EQ(Text(root.background), "imgMenuBg");
    EXPECT_EQ(layout->GetFirstRoot(), &root);

    ASSERT_EQ(root.childPlacements.count, 2);
    const Placement& play = *root.childPlacements[0];
    EXPECT_EQ(Text(play.name), "btnPlay");
    // "centered" in place of a number sets the alignment in the parent to 1 and leaves x at 0.
    EXPECT_EQ(play.x, 0);
    EXPECT_EQ(play.y, 120);
    EXPECT_EQ(play.alignXInParent, 1);
    EXPECT_EQ(play.alignX, 1);
    EXPECT_TRUE(play.fadeIn);
    EXPECT_EQ(play.inDelay, 0);
    EXPECT_EQ(play.inDuration, 128);
    EXPECT_FALSE(play.fadeOut);
    const Placement& help = *root.childPlacements[1];
    EXPECT_EQ(Text(help.name), "btnHelp");
    EXPECT_EQ(help.x, -10);
    EXPECT_EQ(help.y, -10);
    // Both "right" and "bottom" are stored as 2, and "center" as 1; 0 stands for left or top.
    EXPECT_EQ(help.alignX, 2);
    EXPECT_EQ(help.alignY, 2);
    EXPECT_EQ(help.alignXInParent, 2);
    EXPECT_EQ(help.alignYInParent, 2);
    EXPECT_FALSE(help.fadeIn);

    ASSERT_EQ(root.commands.count, 2);
    EXPECT_EQ(Text(root.commands[0]->element), "btnHelp");
    EXPECT_EQ(Text(root.commands[0]->action), "showHelp");
    // The binding line names no command number, so it gets 600, the one a button sends when
    // activated.
    EXPECT_EQ(root.commands[0]->command, 600);
    EXPECT_EQ(Text(root.commands[1]->action), "actionBack");

    const auto* button = dynamic_cast<const CButtonDesc*>(layout->FindElement("btnPlay"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->type, kElementButton);
    EXPECT_EQ(Text(button->text.caption), "Play");
    EXPECT_EQ(button->shoulder, 2);
    EXPECT_EQ(button->picture.framesPerRow, 2);

    const auto* image = dynamic_cast<const CImageDesc*>(layout->FindElement("imgMenuBg"));
    ASSERT_NE(image, nullptr);
    // The slash and the b after it are gone, and the double slash further on starts a comment that
    // is not part of the name.
    EXPECT_EQ(Text(image->picture.file), "menug.jpg");

    const LayoutAction* action = layout->FindAction("showHelp");
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->steps.count, 2);
    EXPECT_EQ(action->steps[0]->kind, CLayoutActionStep::kDestroy);
    EXPECT_EQ(Text(action->steps[0]->elementName), "pnlMenu");
    EXPECT_TRUE(action->steps[0]->placement.fadeOut);
    // The 1 after the element name turns the fade on, and 0.3 x 256 = 76.8 is rounded to 77.
    EXPECT_EQ(action->steps[0]->placement.outDuration, 77);
    // The values after the name are x, y, horizontal alignment, fade-in flag, delay and duration.
    const Placement& create = action->steps[1]->placement;
    EXPECT_EQ(action->steps[1]->kind, CLayoutActionStep::kCreate);
    EXPECT_EQ(Text(action->steps[1]->elementName), "pnlHelp");
    EXPECT_EQ(create.alignXInParent, 1);
    EXPECT_EQ(create.y, 40);
    EXPECT_EQ(create.alignX, 1);
    EXPECT_TRUE(create.fadeIn);
    EXPECT_EQ(create.inDelay, 77);
    EXPECT_EQ(create.inDuration, 77);
    // A step keeps the name in elementName, whereas a child of a dialog has it in its placement.
    EXPECT_TRUE(create.name.IsEmpty());

    EXPECT_EQ(layout->FindElement("missing"), nullptr);
    EXPECT_EQ(layout->FindElement(CHeapString()), nullptr);
    EXPECT_EQ(layout->FindAction("missing"), nullptr);
    EXPECT_EQ(layout->GetLastElement(), image);
    EXPECT_EQ(layout->GetLastAction(), action);
}

TEST(LayoutReader, BlockStructure) {
    // Comments only: an empty layout, not a failure.
    auto empty = Read("// nothing here\n\n   // at all\n");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->descriptions.count, 0);
    EXPECT_EQ(empty->GetFirstRoot(), nullptr);
    EXPECT_EQ(empty->GetLastElement(), nullptr);
    EXPECT_EQ(empty->GetLastAction(), nullptr);

    // An element block never closed swallows the rest: the action line is a key of the image.
    auto open = Read("image = a\nfile = a.png\naction = later\ndestroy = a\n");
    EXPECT_EQ(open->descriptions.count, 1);
    EXPECT_EQ(open->actions.count, 0);

    // A key that is no keyword opens a Root block that its "end" closes.
    auto misspelt = Read("label = txtTitle\nsize = 10, 10\nend\ntext = next\nend\n");
    ASSERT_EQ(misspelt->descriptions.count, 2);
    EXPECT_EQ(misspelt->descriptions[0]->type, kElementRoot);
    EXPECT_NE(dynamic_cast<CRootDesc*>(misspelt->descriptions[0]), nullptr);
    EXPECT_EQ(Text(misspelt->descriptions[0]->name), "txtTitle");
    EXPECT_EQ(misspelt->descriptions[1]->type, kElementText);

    // A child line in an image opens a sub-block whose lines are dropped; the next end closes the image.
    auto image = Read("image = i\nchild = x\nsize = 5, 5\nend\nsize = 7, 7\nend\ntext = t\nend\n");
    ASSERT_EQ(image->descriptions.count, 2);
    // The 5 belongs to the dropped sub-block, so the width comes from the line after its end.
    EXPECT_EQ(image->descriptions[0]->width, 7);

    // Sub-blocks do not nest: actions inside a child switches to actions; one end closes either.
    auto mixed = Read(
        "dialog = d\nchild = a\nposition = 1, 2\nactions\nonCommand = a, go\nchild = b\nposition = 3, "
        "4\nend\n"
        "size = 9, 9\nend\nimage = after\nend\n");
    // One end closes child b, although a child and an actions block were opened before it. The
    // size line therefore belongs to the dialog, and the next end closes the dialog.
    ASSERT_EQ(mixed->descriptions.count, 2);
    const CDialogDesc& dialog = Container(*mixed, "d");
    ASSERT_EQ(dialog.childPlacements.count, 2);
    EXPECT_EQ(dialog.childPlacements[0]->y, 2);
    EXPECT_EQ(dialog.childPlacements[1]->x, 3);
    EXPECT_EQ(dialog.commands.count, 1);
    EXPECT_EQ(dialog.width, 9);

    // "end" outside any block does nothing; a root after a dialog is the first root.
    auto roots = Read("end\nend\ndialog = d\nend\nroot = r\nend\nroot = r2\nend\n");
    ASSERT_EQ(roots->descriptions.count, 3);
    EXPECT_EQ(Text(roots->GetFirstRoot()->name), "r");

    // An action block that only ends has no steps; names lose their quotes.
    auto actions = Read("action = \"quiet\"\nend\naction = swap\nmove = pnlB\ncreate = pnlB\nend\n");
    ASSERT_EQ(actions->actions.count, 2);
    EXPECT_EQ(Text(actions->actions[0]->name), "quiet");
    EXPECT_EQ(actions->actions[0]->steps.count, 0);
    // "move" is not a step the reader knows, so that line adds nothing and only the create
    // remains.
    EXPECT_EQ(actions->actions[1]->steps.count, 1);
}

TEST(LayoutReader, PlacementKeys) {
    struct Case {
        const char* lines;
        int16_t x;
        int16_t y;
        int8_t alignXInParent;
    };
    // A position needs two values, so a single one changes nothing, and a third is ignored. A
    // later line overrides an earlier one: a bare "centered" resets x to 0 but keeps y. Values are
    // cut to 16 bits: 70000 - 65536 = 4464.
    const Case cases[] = {
        {"position = 10", 0, 0, 0},
        {"position = centered, 40", 0, 40, 1},
        {"position = 5, 6, 7", 5, 6, 0},
        {"position = 30, 1\ncentered", 0, 1, 1},
        {"position = 70000, -70000", 4464, -4464, 0},
        {"alignXInParent = center\nalignXInParent = left", 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto layout = Read(std::string("dialog = d\nchild = a\n") + c.lines + "\nend\nend\n");
        const Placement& placement = *Container(*layout, "d").childPlacements[0];
        EXPECT_EQ(placement.x, c.x) << c.lines;
        EXPECT_EQ(placement.y, c.y) << c.lines;
        EXPECT_EQ(placement.alignXInParent, c.alignXInParent) << c.lines;
    }
    auto layout = Read(
        "root = r\nchild = a\nalign = center\nalignY = center\nalignYInParent = center\nin = 0.25\nout = 1, "
        "2\nend\n"
        "child = b\nalignX = middle\nalignY = right\nin\nout = \nend\nend\n");
    const CDialogDesc& root = Container(*layout, "r");
    const Placement& a = *root.childPlacements[0];
    // "align" is another spelling of alignX.
    EXPECT_EQ(a.alignX, 1);
    EXPECT_EQ(a.alignY, 1);
    EXPECT_EQ(a.alignYInParent, 1);
    EXPECT_TRUE(a.fadeIn);
    // A single value is the delay, 0.25 x 256 = 64, and the duration stays 0. With two, the first
    // is the delay and the second the duration.
    EXPECT_EQ(a.inDelay, 64);
    EXPECT_EQ(a.inDuration, 0);
    EXPECT_TRUE(a.fadeOut);
    EXPECT_EQ(a.outDelay, 256);
    EXPECT_EQ(a.outDuration, 512);
    const Placement& b = *root.childPlacements[1];
    // Unknown words leave the alignment at 0, and so does a horizontal word such as "right" on the
    // vertical axis. A fade key without a value does not turn the fade on.
    EXPECT_EQ(b.alignX, 0);
    EXPECT_EQ(b.alignY, 0);
    EXPECT_FALSE(b.fadeIn);
    EXPECT_FALSE(b.fadeOut);
}

TEST(LayoutReader, CommandBindings) {
    auto layout = Read(
        "dialog = d\nactions\nonCommand = btnOk\nonCommand = btnOk, doIt, extra\nonCommand = \"btn a\", "
        "\"act b\"\n"
        "other = x, y\nend\nend\nimage = i\nactions\nonCommand = i, never\nend\nend\n");
    const CDialogDesc& dialog = Container(*layout, "d");
    // Of the three onCommand lines, the one without an action is dropped, and the unknown key
    // after them adds nothing. A third value is ignored, and quotes are stripped from both names.
    ASSERT_EQ(dialog.commands.count, 2);
    EXPECT_EQ(Text(dialog.commands[0]->element), "btnOk");
    EXPECT_EQ(Text(dialog.commands[0]->action), "doIt");
    EXPECT_EQ(Text(dialog.commands[1]->element), "btn a");
    EXPECT_EQ(Text(dialog.commands[1]->action), "act b");
    EXPECT_EQ(layout->descriptions.count, 2);
}

TEST(LayoutReader, TunerBareWordAndDescriptionKeysInsideTheReader) {
    auto layout = Read("tuner = t\nvertical\nstep = 20\nend\n");
    const auto* tuner = dynamic_cast<const CTunerDesc*>(layout->FindElement("t"));
    ASSERT_NE(tuner, nullptr);
    // A word on a line of its own works as a key without a value, here switching the flag on.
    EXPECT_TRUE(tuner->vertical);
    EXPECT_EQ(tuner->step, 20);
}

// btnX appears twice, first without quotes and then with them, to show which one a lookup picks.
// The dialog has a size line after its child's end, and the last image has no end at all.
const char* const kElementFile = R"(// elements fetched one at a time
button = btnX
    caption = Unquoted
end
dialog = "dlgPick"
    size = 100, 60
    child = btnX
        position = 4, 5
    end
    size = 1, 1
end
button = "btnX"
    caption = Quoted
end
image = "imgOpen"
    file = never_closed.png
)";

// A lookup compares the name as written in the file, quotes included, and ends the element at the
// first end line it meets, even one that closes a child.
TEST(LayoutReader, ElementFilesStopAtTheirFirstEnd) {
    auto stream = StreamOver(kElementFile);
    LayoutReader reader;

    std::unique_ptr<CElementDesc> button(reader.ReadElementFromStream(*stream, "\"btnX\""));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->type, kElementButton);
    EXPECT_EQ(Text(button->name), "btnX");
    EXPECT_EQ(Text(dynamic_cast<CButtonDesc&>(*button).text.caption), "Quoted");

    // The dialog stands before the quoted btnX in the file, so this call succeeds only if the
    // search covers the stream from the top again and does not carry on from the last stop.
    std::unique_ptr<CElementDesc> dialog(reader.ReadElementFromStream(*stream, "\"dlgPick\""));
    ASSERT_NE(dialog, nullptr);
    const auto& picked = dynamic_cast<const CDialogDesc&>(*dialog);
    // The child's end already finished the reading, so the later "size = 1, 1" has no effect.
    EXPECT_EQ(picked.width, 100);
    ASSERT_EQ(picked.childPlacements.count, 1);
    EXPECT_EQ(picked.childPlacements[0]->x, 4);
    EXPECT_EQ(picked.childPlacements[0]->y, 5);

    // An element still open at the end of the stream is not returned, unlike in ReadLayout, which
    // keeps such a block.
    EXPECT_EQ(reader.ReadElementFromStream(*stream, "\"imgOpen\""), nullptr);
    EXPECT_EQ(reader.ReadElementFromStream(*stream, "\"absent\""), nullptr);
    auto unquoted = StreamOver("button = btnY\nend\n");
    EXPECT_EQ(reader.ReadElementFromStream(*unquoted, "\"btnY\""), nullptr);
    EXPECT_EQ(reader.ReadElementFromStream(*stream, nullptr), nullptr);
}

// The steps of showB grow from too few values to one too many, so that each optional value and its
// place in the line is covered. They are checked below by index, so a new line in the middle
// shifts the ones after it.
const char* const kActionFile = R"(action = showA
    create = a
end
action = "showB"
    destroy = pnlA
    destroy = pnlA, 0, 2
    create = pnlB, 10
    create = pnlB, 10, 20
    create = pnlB, centered, 20, center
    createV2 = pnlB, centered, 20
    createV2 = pnlHelp, 0, 40, center, center, 0, 0, 1, 0.3, 0.3
    create = pnlC, 1, 2, right, 1, 0.5, 1.5, 1, 2, extra
    createV2 = pnlD, 3, 4, right, right, bottom, bottom, 2, 1, 2, 1, 3, extra
    createV2 =
end
action = "open"
    create = x
)";

TEST(LayoutReader, ActionSteps) {
    auto stream = StreamOver(kActionFile);
    LayoutReader reader;
    std::unique_ptr<LayoutAction> action(reader.ReadActionFromStream(*stream, "\"showB\""));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(Text(action->name), "showB");
    ASSERT_EQ(action->steps.count, 10);
    auto step = [&](int32_t i) -> const CLayoutActionStep& { return *action->steps[i]; };

    EXPECT_EQ(step(0).kind, CLayoutActionStep::kDestroy);
    EXPECT_FALSE(step(0).placement.fadeOut);
    // The flag is 0, so there is no fade, but the duration after it is still stored: 2 x 256 =
    // 512.
    EXPECT_FALSE(step(1).placement.fadeOut);
    EXPECT_EQ(step(1).placement.outDuration, 512);

    // As with a child's position, x without y is ignored altogether.
    EXPECT_EQ(step(2).placement.x, 0);
    EXPECT_EQ(step(2).placement.y, 0);
    EXPECT_EQ(step(3).placement.x, 10);
    EXPECT_EQ(step(3).placement.y, 20);
    EXPECT_EQ(step(4).placement.alignXInParent, 1);
    EXPECT_EQ(step(4).placement.x, 0);
    EXPECT_EQ(step(4).placement.y, 20);
    EXPECT_EQ(step(4).placement.alignX, 1);
    // createV2 has separate values for the alignment in the parent, and does not take "centered"
    // as an x: it becomes plain 0 with no alignment.
    EXPECT_EQ(step(5).placement.alignXInParent, 0);
    EXPECT_EQ(step(5).placement.x, 0);
    EXPECT_EQ(step(5).placement.y, 20);

    // After x and y, createV2 lists alignX, alignXInParent, alignY and alignYInParent, then the
    // fade-in flag, delay and duration. The line stops there, so the fade-out stays off.
    const Placement& v2 = step(6).placement;
    EXPECT_EQ(step(6).kind, CLayoutActionStep::kCreate);
    EXPECT_EQ(v2.y, 40);
    EXPECT_EQ(v2.alignX, 1);
    EXPECT_EQ(v2.alignXInParent, 1);
    EXPECT_EQ(v2.alignY, 0);
    EXPECT_EQ(v2.alignYInParent, 0);
    EXPECT_TRUE(v2.fadeIn);
    EXPECT_EQ(v2.inDelay, 77);
    EXPECT_EQ(v2.inDuration, 77);
    EXPECT_FALSE(v2.fadeOut);

    const Placement& full = step(7).placement;
    EXPECT_EQ(full.x, 1);
    EXPECT_EQ(full.alignX, 2);
    EXPECT_TRUE(full.fadeIn);
    EXPECT_EQ(full.inDelay, 128);
    EXPECT_EQ(full.inDuration, 384);
    EXPECT_TRUE(full.fadeOut);
    // The fade-out part holds a flag and a duration; it has no value for the delay, which remains
    // 0. The surplus word at the end is ignored.
    EXPECT_EQ(full.outDuration, 512);
    EXPECT_EQ(full.outDelay, 0);

    const Placement& fullV2 = step(8).placement;
    EXPECT_EQ(fullV2.alignX, 2);
    EXPECT_EQ(fullV2.alignXInParent, 2);
    EXPECT_EQ(fullV2.alignY, 2);
    EXPECT_EQ(fullV2.alignYInParent, 2);
    // The flag is written as 2 in this line, and still counts as on.
    EXPECT_TRUE(fullV2.fadeIn);
    EXPECT_EQ(fullV2.inDelay, 256);
    EXPECT_EQ(fullV2.inDuration, 512);
    EXPECT_TRUE(fullV2.fadeOut);
    EXPECT_EQ(fullV2.outDuration, 768);

    // A step line with no values is kept as a step without a name, which is why the count above is
    // ten.
    EXPECT_TRUE(step(9).elementName.IsEmpty());

    // An action without its end gives null just as an element does, and showA is not found because
    // the file writes it without quotes.
    EXPECT_EQ(reader.ReadActionFromStream(*stream, "\"open\""), nullptr);
    EXPECT_EQ(reader.ReadActionFromStream(*stream, "\"showA\""), nullptr);
    EXPECT_EQ(reader.ReadActionFromStream(*stream, "\"missing\""), nullptr);
    EXPECT_EQ(reader.ReadActionFromStream(*stream, nullptr), nullptr);
}

}  // namespace
