#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "TextFixture.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/LayoutReader.h"

// The layout code allocates its records with nothrow new; this suite makes the n-th such allocation fail.
namespace {
int g_nothrowAllocationsUntilFailure = -1;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_nothrowAllocationsUntilFailure >= 0 && g_nothrowAllocationsUntilFailure-- == 0) return nullptr;
    return ::operator new(size);
}

namespace {

std::unique_ptr<CScreenLayout> ReadFailingAllocation(const std::string& file, int failing) {
    auto stream = StreamOver(file);
    LayoutReader reader;
    g_nothrowAllocationsUntilFailure = failing;
    CScreenLayout* layout = reader.ReadLayout(*stream);
    g_nothrowAllocationsUntilFailure = -1;
    return std::unique_ptr<CScreenLayout>(layout);
}

TEST(LayoutAllocation, LinesOfABlockThatCouldNotBeAddedAreDropped) {
    // Allocations: the layout, then each description in turn.
    auto layout = ReadFailingAllocation("image = a\nsize = 1, 1\nend\nimage = b\nsize = 50, 50\nend\n", 2);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->descriptions.count, 1);
    EXPECT_EQ(layout->descriptions[0]->width, 1);

    // The lost block keeps its sub-blocks: the child's end does not end it early.
    layout = ReadFailingAllocation(
        "image = a\nend\ndialog = b\nchild = c\nend\nsize = 9, 9\nend\ntext = t\nend\n", 2);
    ASSERT_EQ(layout->descriptions.count, 2);
    EXPECT_EQ(Text(layout->descriptions[1]->name), "t");
    EXPECT_EQ(layout->descriptions[0]->width, 0);
}

TEST(LayoutAllocation, StepsOfAnActionThatCouldNotBeAddedAreDropped) {
    // Allocations: the layout, action one, its step, action two.
    auto layout = ReadFailingAllocation("action = one\ncreate = x\nend\naction = two\ncreate = y\nend\n", 3);
    ASSERT_EQ(layout->actions.count, 1);
    EXPECT_EQ(layout->actions[0]->steps.count, 1);
    EXPECT_EQ(Text(layout->actions[0]->steps[0]->elementName), "x");

    // A step that could not be added is just missing.
    layout = ReadFailingAllocation("action = one\ncreate = x\ndestroy = y\nend\n", 2);
    ASSERT_EQ(layout->actions[0]->steps.count, 1);
    EXPECT_EQ(Text(layout->actions[0]->steps[0]->elementName), "y");
}

TEST(LayoutAllocation, KeysOfAChildThatCouldNotBeAddedAreDropped) {
    // Allocations: the layout, the dialog, child a, child b.
    auto layout = ReadFailingAllocation(
        "dialog = d\nchild = a\nposition = 1, 2\nend\nchild = b\nposition = 30, 40\nend\nend\n", 3);
    const auto& dialog = dynamic_cast<const CDialogDesc&>(*layout->descriptions[0]);
    ASSERT_EQ(dialog.childPlacements.count, 1);
    EXPECT_EQ(dialog.childPlacements[0]->x, 1);
    EXPECT_EQ(dialog.childPlacements[0]->y, 2);
}

TEST(LayoutAllocation, NoLayoutWithoutMemoryForIt) {
    EXPECT_EQ(ReadFailingAllocation("image = a\nend\n", 0), nullptr);
}

}  // namespace
