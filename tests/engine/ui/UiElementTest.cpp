/*
 * Checks the behaviour shared by UI elements: placing themselves in a parent, combining alpha,
 * fading frame by frame and giving up the focus when hidden. Most tests build a Scene, add an
 * element to its container, call InitFromLayout and then count updates by hand. Numbers are fixed
 * point: alpha runs from 0 to 0xFF00 and products are shifted right by 16, while times are seconds
 * in 24.8 that turn into frames at 33 per second. The parameterised tests take their inputs and
 * expected results from the tables below them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/ElementDesc.h"
#include "engine/ui/Placement.h"
#include "engine/ui/UiElement.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestNode.h"

namespace {

// 65280 as a decimal number. Since products are shifted by 16, 0x8000 is one half.
constexpr int32_t kOpaque = 0xFF00;
// Seconds in 24.8.
constexpr int32_t kOneSecond = 0x100;
// 16.5 frames at 33 frames per second, so a fade of this length takes 17 updates.
constexpr int32_t kHalfSecond = 0x80;

// The caller owns the description and keeps it alive for as long as the element built from it. A
// width or height of 0 or less is stored as given; the element turns it into 1.
std::unique_ptr<CElementDesc> Desc(const char* name, int16_t width, int16_t height) {
    auto desc = std::make_unique<CElementDesc>();
    desc->name = name;
    desc->width = width;
    desc->height = height;
    return desc;
}

// Behaves like a Root: it ignores its placement, its layout fades and its parent's alpha.
class CTopLevelElement : public CUiElement {
public:
    using CUiElement::CUiElement;
    bool IsTopLevel() override { return true; }
};

// Behaves like a Dialog, whose alpha is not multiplied by its parent's.
class CIndependentElement : public CUiElement {
public:
    using CUiElement::CUiElement;
    bool IsAlphaIndependent() override { return true; }
};

// One update is one frame, so 33 of them make a second.
void RunUpdates(CUiElement& element, int count) {
    for (int i = 0; i < count; ++i)
        element.Update();
}

// A 240 x 320 container placed at (100, 50) on a screen at the origin.
struct Scene {
    // The order matters: the container is built from the addresses of the members above it and, as
    // the last member, is destroyed before them.
    CTestApplication app;
    CTestNode screen{&app};
    std::unique_ptr<CElementDesc> containerDesc = Desc("dlgContainer", 240, 320);
    Placement containerPlacement;
    std::unique_ptr<CUiElement> container;

    Scene() {
        containerPlacement.x = 100;
        containerPlacement.y = 50;
        // In spite of its name the container is a plain CUiElement, so its alpha does pass on to
        // its children.
        container = std::make_unique<CUiElement>(&screen, nullptr, containerDesc.get(), &containerPlacement);
        container->InitFromLayout();
    }
};

// The codes are 0 for left or top, 1 for the centre and 2 for right or bottom. alignX and alignY
// choose the point of the element, the InParent pair chooses the point of the parent from which
// the position is measured.
struct AlignCase {
    int16_t px, py;
    int8_t alignX, alignY, alignXInParent, alignYInParent;
    int16_t width, height;
    int32_t expectX, expectY;
};

class ElementAlignment : public testing::TestWithParam<AlignCase> {};

// Expected position: the parent's corner, plus the placement, minus the offset of the element's
// chosen point, plus the offset of the parent's chosen point.
TEST_P(ElementAlignment, PlacesTheChosenPointOnThePlacementInsideTheParent) {
    const AlignCase& c = GetParam();
    Scene scene;
    auto desc = Desc("imgChild", c.width, c.height);
    Placement placement;
    placement.x = c.px;
    placement.y = c.py;
    placement.alignX = c.alignX;
    placement.alignY = c.alignY;
    placement.alignXInParent = c.alignXInParent;
    placement.alignYInParent = c.alignYInParent;
    CUiElement child(scene.container.get(), nullptr, desc.get(), &placement);
    ASSERT_TRUE(child.InitFromLayout());
    child.Align();
    EXPECT_EQ(child.x, c.expectX);
    EXPECT_EQ(child.y, c.expectY);
}

// With the container at 100, 50, the first case gives 100 + 10 = 110 and 50 + 20 = 70. The
// right-edge case gives 100 - 8 - 40 + 240 = 292. Halves are rounded down: a height of 31 gives 15
// and a width of 41 gives 20. In the last case the size becomes 1 x 1, so 100 + 5 - 1 = 104.
INSTANTIATE_TEST_SUITE_P(Cases, ElementAlignment,
                         testing::Values(AlignCase{10, 20, 0, 0, 0, 0, 40, 10, 110, 70},
                                         // The centre of a 40-wide element on the position.
                                         AlignCase{10, 20, 1, 0, 0, 0, 40, 10, 90, 70},
                                         // Right edge on a position measured from the parent's right edge.
                                         AlignCase{-8, 0, 2, 0, 2, 0, 40, 10, 100 - 8 - 40 + 240, 50},
                                         // Vertical centre on the parent's vertical centre.
                                         AlignCase{0, 0, 0, 1, 0, 1, 10, 31, 100, 50 - 15 + 160},
                                         // Bottom on the bottom; odd halves shift.
                                         AlignCase{0, -4, 1, 2, 1, 2, 41, 12, 100 - 20 + 120,
                                                   50 - 4 - 12 + 320},
                                         // A code above 2 counts as right or bottom.
                                         AlignCase{0, 0, 7, 7, 0, 0, 40, 10, 60, 40},
                                         // A description without a size is 1 x 1.
                                         AlignCase{5, 5, 2, 2, 0, 0, 0, -3, 104, 54}));

// The placement asks for a position, an alignment and a fade, and none may take effect. The result
// is 0, 0 on the screen, not even the container's 100, 50.
TEST(UiElement, TopLevelElementIgnoresItsPlacementAndAlignment) {
    Scene scene;
    auto desc = Desc("root_PAGE", 240, 320);
    Placement placement;
    placement.x = 30;
    placement.y = 40;
    placement.alignX = 2;
    placement.fadeIn = true;
    placement.inDuration = kOneSecond;
    CTopLevelElement root(scene.container.get(), nullptr, desc.get(), &placement);
    ASSERT_TRUE(root.InitFromLayout());
    root.Align();
    EXPECT_EQ(root.x, 0);
    EXPECT_EQ(root.y, 0);
    EXPECT_FALSE(root.fadingIn) << "no fades on a top-level element";
    EXPECT_EQ(root.GetAlpha(), kOpaque);
}

TEST(UiElement, PlacementDefaultsToTheDescriptionsName) {
    Scene scene;
    auto desc = Desc("txtTitle", 10, 10);
    // The constructor alone adds the element to the container's children, so FindElement sees it
    // without InitFromLayout. Being declared after the scene, it is destroyed before its parent.
    CUiElement element(scene.container.get(), nullptr, desc.get(), nullptr);
    EXPECT_TRUE(element.placement.name.Equals("txtTitle"));
    EXPECT_STREQ(element.GetName(), "txtTitle");
    EXPECT_EQ(scene.container->FindElement("txtTitle"), &element);
    EXPECT_EQ(scene.container->FindElement("txtOther"), nullptr);
    EXPECT_EQ(scene.container->FindElement(nullptr), nullptr);
    // With neither a description nor a placement there is no name to take, and GetName answers
    // null.
    CUiElement bare(scene.container.get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(bare.GetName(), nullptr);
}

struct AlphaCase {
    int32_t parentAlpha;
    int32_t ownAlpha;
    int32_t expect;
};

class ElementAlpha : public testing::TestWithParam<AlphaCase> {};

// SetAlpha sets an element's own alpha; GetAlpha answers the effective one, which for an ordinary
// child includes its parent's. The two subclasses show the exceptions, which keep their own value
// whatever the container has.
TEST_P(ElementAlpha, CombinesWithTheParentsEffectiveAlpha) {
    const AlphaCase& c = GetParam();
    Scene scene;
    auto desc = Desc("imgChild", 10, 10);
    CUiElement child(scene.container.get(), nullptr, desc.get(), nullptr);
    scene.container->SetAlpha(c.parentAlpha);
    child.SetAlpha(c.ownAlpha);
    EXPECT_EQ(child.GetAlpha(), c.expect);

    CIndependentElement dialog(scene.container.get(), nullptr, desc.get(), nullptr);
    dialog.SetAlpha(c.ownAlpha);
    EXPECT_EQ(dialog.GetAlpha(), c.ownAlpha) << "a Dialog's alpha stands alone";
    CTopLevelElement root(scene.container.get(), nullptr, desc.get(), nullptr);
    root.SetAlpha(c.ownAlpha);
    EXPECT_EQ(root.GetAlpha(), c.ownAlpha) << "so does a Root's";
}

// 0x8000 * 0x8000 >> 16 is 0x4000. Two opaque values are a case apart: the plain product would
// give 0xFE01, so opaque in opaque must stay exactly 0xFF00. An opaque child in a half-transparent
// parent does take the product, 0x7F80.
INSTANTIATE_TEST_SUITE_P(Cases, ElementAlpha,
                         testing::Values(AlphaCase{0x8000, 0x8000, 0x4000},
                                         AlphaCase{kOpaque, kOpaque, kOpaque},
                                         AlphaCase{0x8000, kOpaque, (kOpaque * 0x8000) >> 16},
                                         AlphaCase{kOpaque, 0x8000, (0x8000 * kOpaque) >> 16},
                                         AlphaCase{0, kOpaque, 0}));

TEST(UiElement, SetAlphaRecomputesOnlyTheDirectChildrenAndSetAlphaAllTheWholeTree) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    CUiElement child(scene.container.get(), nullptr, desc.get(), nullptr);
    CUiElement grandchild(&child, nullptr, desc.get(), nullptr);
    // The effective alpha is stored, not worked out on each read. SetAlpha refreshes the container
    // and its direct children, so the child drops to 0x7F80 while the grandchild still holds its
    // old value.
    scene.container->SetAlpha(0x8000);
    EXPECT_EQ(child.GetAlpha(), (kOpaque * 0x8000) >> 16);
    EXPECT_EQ(grandchild.GetAlpha(), kOpaque) << "grandchildren keep their old value";

    // Here each level gets 0x8000 as its own alpha, and the effective values halve on the way
    // down: 0x8000, 0x4000, 0x2000. Parents must be done before their children, since a child
    // multiplies by its parent's finished value.
    scene.container->SetAlphaAll(0x8000);
    EXPECT_EQ(child.ownAlpha, 0x8000);
    EXPECT_EQ(grandchild.ownAlpha, 0x8000);
    EXPECT_EQ(child.GetAlpha(), 0x4000);
    EXPECT_EQ(grandchild.GetAlpha(), 0x2000);
}

// The own alpha after each number of updates.
struct FadeCase {
    // Delay and duration are seconds in 24.8. updates counts the calls after StartFadeIn, so 0
    // reads the alpha that StartFadeIn itself leaves.
    int32_t delay;
    int32_t duration;
    int updates;
    int32_t expectAlpha;
};

class ElementFadeIn : public testing::TestWithParam<FadeCase> {};

// StartFadeIn sets the own alpha to 0 at once, and without a delay the first update already adds a
// full step.
TEST_P(ElementFadeIn, RaisesTheAlphaByTheStepFromItsStartFrame) {
    const FadeCase& c = GetParam();
    Scene scene;
    auto desc = Desc("x", 10, 10);
    CUiElement element(scene.container.get(), nullptr, desc.get(), nullptr);
    ASSERT_TRUE(element.InitFromLayout());
    element.StartFadeIn(c.delay, c.duration);
    RunUpdates(element, c.updates);
    EXPECT_EQ(element.ownAlpha, c.expectAlpha);
}

// 33 steps of 1978 reach 65274, six short of opaque, and the 34th is capped at 65280. With a
// one-second delay the 33rd update both starts the fade and adds the first step.
INSTANTIATE_TEST_SUITE_P(Cases, ElementFadeIn,
                         testing::Values(
                             // One second: 0xFF000 / (0x2100 >> 4) = 1978 per frame, opaque at the 34th step.
                             FadeCase{0, kOneSecond, 0, 0}, FadeCase{0, kOneSecond, 1, 1978},
                             FadeCase{0, kOneSecond, 33, 33 * 1978}, FadeCase{0, kOneSecond, 34, kOpaque},
                             FadeCase{0, kOneSecond, 50, kOpaque},
                             // Half a second: 0xFF000 / 264 = 3956.
                             FadeCase{0, kHalfSecond, 2, 2 * 3956},
                             // A one-second delay: the fade begins when the counter reaches 33.
                             FadeCase{kOneSecond, kOneSecond, 32, 0},
                             FadeCase{kOneSecond, kOneSecond, 33, 1978},
                             // Without a duration the element is opaque at once.
                             FadeCase{kOneSecond, 0, 0, kOpaque}));

// Only zero for both values leaves the element alone. A delay with a zero duration makes it
// opaque, as the last case above shows.
TEST(UiElement, StartFadeInOfNothingChangesNothing) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    CUiElement element(scene.container.get(), nullptr, desc.get(), nullptr);
    ASSERT_TRUE(element.InitFromLayout());
    element.SetAlpha(0x1234);
    element.StartFadeIn(0, 0);
    EXPECT_FALSE(element.fadingIn);
    EXPECT_EQ(element.ownAlpha, 0x1234);
}

// 16 steps of 3956 take 63296 off 65280 and leave 1984. The 17th step is larger than that, so the
// alpha stops at 0 instead of going negative. The flag comes one update later, the 18th.
TEST(UiElement, FadeOutRaisesTheFinishedFlagOneFrameAfterTheAlphaReachesZero) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    CUiElement element(scene.container.get(), nullptr, desc.get(), nullptr);
    ASSERT_TRUE(element.InitFromLayout());
    element.StartFadeOut(0, kHalfSecond);
    EXPECT_EQ(element.fadeOutStep, 3956);
    RunUpdates(element, 16);
    EXPECT_EQ(element.ownAlpha, kOpaque - 16 * 3956);
    element.Update();
    EXPECT_EQ(element.ownAlpha, 0) << "17 frames of fading";
    EXPECT_FALSE(element.finished);
    element.Update();
    EXPECT_TRUE(element.finished);
}

// No update is needed for the flag here. The dialog tests use this call to mark children for
// removal on the next update.
TEST(UiElement, FadeOutOfNothingFinishesAtOnceAndKeepsTheAlpha) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    CUiElement element(scene.container.get(), nullptr, desc.get(), nullptr);
    ASSERT_TRUE(element.InitFromLayout());
    element.SetAlpha(0x4000);
    element.StartFadeOut(0, 0);
    EXPECT_TRUE(element.finished);
    EXPECT_FALSE(element.fadingOut);
    EXPECT_EQ(element.ownAlpha, 0x4000);
}

// Ten steps up give 19780 and the first step down gives 17802. If both fades ran together, the
// steps would cancel out and the alpha would stay at 19780.
TEST(UiElement, FadeOutWinsOverAFadeIn) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    CUiElement element(scene.container.get(), nullptr, desc.get(), nullptr);
    ASSERT_TRUE(element.InitFromLayout());
    element.StartFadeIn(0, kOneSecond);
    RunUpdates(element, 10);
    element.StartFadeOut(0, kOneSecond);
    element.Update();
    EXPECT_EQ(element.ownAlpha, 10 * 1978 - 1978);
    EXPECT_FALSE(element.IsFadingIn());
}

TEST(UiElement, FadesStartedLateInAScreensLifeStillRun) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    CUiElement element(scene.container.get(), nullptr, desc.get(), nullptr);
    ASSERT_TRUE(element.InitFromLayout());
    // Past 32767 frames (16.5 minutes), where a 16-bit start frame turns negative.
    element.frameCounter = 40000;
    element.StartFadeIn(kOneSecond, kOneSecond);
    EXPECT_EQ(element.fadeInStart, 40033);
    // Brings the counter to 40032, one frame before the start. The element counts as blocked even
    // though its alpha has not begun to move.
    RunUpdates(element, 32);
    EXPECT_EQ(element.ownAlpha, 0) << "still waiting for its delay";
    EXPECT_TRUE(element.IsFadeBlocked());
    // Frames 40033 to 40066 give the 34 steps that a one-second fade needs to become opaque.
    RunUpdates(element, 34);
    EXPECT_EQ(element.ownAlpha, kOpaque);

    element.StartFadeOut(0, kHalfSecond);
    // 17 updates bring the alpha to 0 and one more raises the flag.
    RunUpdates(element, 18);
    EXPECT_TRUE(element.finished) << "a negative start would mean never";
}

// Delays and durations are in 24.8 seconds, the expected starts in frames. expectOutStart is
// compared only when fadeOut is set.
struct LayoutFadeCase {
    int32_t inDelay;
    int32_t inDuration;
    bool fadeOut;
    int32_t outDelay;
    int32_t expectInStart;
    int32_t expectInStep;
    int32_t expectOutStart;
};

class ElementLayoutFades : public testing::TestWithParam<LayoutFadeCase> {};

// InitFromLayout sets up the fades that the placement asks for, without a call of StartFadeIn or
// StartFadeOut.
TEST_P(ElementLayoutFades, TakeStartsAndStepsFromThePlacement) {
    const LayoutFadeCase& c = GetParam();
    Scene scene;
    auto desc = Desc("x", 10, 10);
    Placement placement;
    placement.fadeIn = true;
    placement.inDelay = c.inDelay;
    placement.inDuration = c.inDuration;
    placement.fadeOut = c.fadeOut;
    placement.outDelay = c.outDelay;
    placement.outDuration = kOneSecond;
    CUiElement element(scene.container.get(), nullptr, desc.get(), &placement);
    ASSERT_TRUE(element.InitFromLayout());
    EXPECT_TRUE(element.fadingIn);
    // The alpha must be 0 before the first update, otherwise the element would be visible during
    // its delay.
    EXPECT_EQ(element.ownAlpha, 0);
    EXPECT_EQ(element.GetAlpha(), 0);
    EXPECT_EQ(element.fadeInStart, c.expectInStart);
    EXPECT_EQ(element.fadeInStep, c.expectInStep);
    EXPECT_EQ(element.fadingOut, c.fadeOut);
    if (c.fadeOut) {
        EXPECT_EQ(element.fadeOutStart, c.expectOutStart);
        EXPECT_EQ(element.fadeOutStep, 1978);
    }
}

// Two seconds become 66 frames and three become 99. In the third case the fade-out would start at
// 33, before the fade-in at 66, so it is moved to 66. In the last case 99 already lies after the
// fade-in's start at 33 and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementLayoutFades,
    testing::Values(LayoutFadeCase{0, kOneSecond, false, 0, 0, 1978, 0},
                    LayoutFadeCase{2 * kOneSecond, kHalfSecond, false, 0, 66, 3956, 0},
                    // A fade-out due before the fade-in waits for the fade-in's start.
                    LayoutFadeCase{2 * kOneSecond, kOneSecond, true, kOneSecond, 66, 1978, 66},
                    // A fade-out start of 0 stays: it begins at once.
                    LayoutFadeCase{2 * kOneSecond, kOneSecond, true, 0, 66, 1978, 0},
                    LayoutFadeCase{kOneSecond, kOneSecond, true, 3 * kOneSecond, 33, 1978, 99}));

// Differs from StartFadeIn with a zero duration, which is opaque at once: a fade from the layout
// keeps to its delay, so the element stays at 0 for 32 updates and turns opaque on the 33rd.
TEST(UiElement, LayoutFadeInWithoutDurationShowsOpaqueAtItsStartFrame) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    Placement placement;
    placement.fadeIn = true;
    placement.inDelay = kOneSecond;
    CUiElement element(scene.container.get(), nullptr, desc.get(), &placement);
    ASSERT_TRUE(element.InitFromLayout());
    RunUpdates(element, 32);
    EXPECT_EQ(element.GetAlpha(), 0);
    element.Update();
    EXPECT_EQ(element.GetAlpha(), kOpaque);
}

// The alpha drops to 0 in one step when the delay ends at update 33, and the flag follows at
// update 34. StartFadeOut with two zeros, by contrast, finishes at once and leaves the alpha as it
// was.
TEST(UiElement, LayoutFadeOutWithoutDurationEnds) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    Placement placement;
    placement.fadeOut = true;
    placement.outDelay = kOneSecond;
    CUiElement element(scene.container.get(), nullptr, desc.get(), &placement);
    ASSERT_TRUE(element.InitFromLayout());
    RunUpdates(element, 33);
    EXPECT_EQ(element.ownAlpha, 0);
    element.Update();
    EXPECT_TRUE(element.finished);
}

// The check climbs from the child through its parents, so a fade of the container blocks the child
// although the child has no fade of its own.
TEST(UiElement, FadeBlockedCoversTheElementAndItsElementAncestors) {
    Scene scene;
    auto desc = Desc("x", 10, 10);
    CUiElement child(scene.container.get(), nullptr, desc.get(), nullptr);
    ASSERT_TRUE(child.InitFromLayout());
    EXPECT_FALSE(child.IsFadeBlocked());
    scene.container->StartFadeIn(kOneSecond, kOneSecond);
    EXPECT_TRUE(child.IsFadeBlocked()) << "the container waits for its fade-in";
    // The container's fade starts at update 33, so after 40 updates it has made 8 of its 34 steps.
    RunUpdates(*scene.container, 40);
    EXPECT_TRUE(child.IsFadeBlocked()) << "and then fades in";
    // The fade ended at update 66, so by the 80th the block is gone.
    RunUpdates(*scene.container, 40);
    EXPECT_FALSE(child.IsFadeBlocked());
    // A waiting fade-out differs from a waiting fade-in: the element is still fully shown until
    // the fade begins, so it does not count as blocked.
    child.StartFadeOut(kOneSecond, kOneSecond);
    EXPECT_FALSE(child.IsFadeBlocked()) << "a fade-out not yet begun does not block";
    RunUpdates(child, 33);
    EXPECT_TRUE(child.IsFadeBlocked());
}

// The two elements sit directly on a plain node, so passing on the focus does not depend on the
// parent being a dialog.
TEST(UiElement, HidingTheFocusedElementMovesTheParentsFocusOn) {
    CTestApplication app;
    CTestNode screen(&app);
    auto desc = Desc("x", 10, 10);
    CUiElement first(&screen, nullptr, desc.get(), nullptr);
    CUiElement second(&screen, nullptr, desc.get(), nullptr);
    screen.SetFocus(&first);
    first.Hide();
    EXPECT_FALSE(first.visible);
    EXPECT_EQ(screen.GetFocus(), &second);
    // No visible element is left. The check only rules out the hidden first one and leaves open
    // what the focus becomes.
    second.Hide();
    EXPECT_NE(screen.GetFocus(), &first) << "a hidden element is never the new focus";
}

}  // namespace
