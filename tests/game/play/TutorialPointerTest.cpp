/*
 * Aims the tutorial pointer at HUD elements, draws it into the world's back buffer and checks both
 * its fields and the pixels of its ring of stars. The fixture swaps in a plain yellow star, so a
 * star pixel can be told by its exact colour. A test calls PointAt, takes frames through Drawn,
 * then counts or compares them. Buttons are looked up when PointAt is called, except the make-camp
 * one, which is looked up at each draw. The counter tests build their own world at two screen
 * widths and check the target rectangle without drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/Surface.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiElement.h"
#include "game/common/HudMetric.h"
#include "tests/game/play/AlertFixture.h"

namespace {

// Yellow in RGB565: 31 << 11 for red plus 63 << 5 for green gives 0xF800 + 0x07E0 = 0xFFE0. It
// must match the colour SetUp clears the star to, or Count finds nothing.
constexpr uint16_t kStarColour = 0xFFE0;

class TutorialPointerTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // world without checking it again.
        ASSERT_TRUE(world.ready);
        // A 2 x 2 star: the stars stand every third pixel of the ring.
        auto* star = new CSurface(&world.app);
        ASSERT_TRUE(star->Create(2, 2));
        star->FreeAlpha();
        star->Clear(255, 255, 0);
        world.pointer->star = star;
    }

    // Takes a snapshot and also advances the animation, since each draw of a visible pointer moves
    // the stars on by one pixel. The frame is cleared to black first so that stars of the previous
    // draw don't add to the count. The pixels are returned as a copy because the next call
    // overwrites the back buffer.
    std::vector<uint16_t> Drawn() {
        CSurface& frame = *world.app.backBuffer;
        frame.Clear(0, 0, 0);
        world.pointer->Draw(&frame);
        const uint16_t* pixels = frame.GetPixels16();
        return {pixels, pixels + frame.PixelCount()};
    }

    int32_t Width() const { return world.app.backBuffer->GetWidth(); }

    static int32_t Count(const std::vector<uint16_t>& frame) {
        int32_t count = 0;
        for (uint16_t pixel : frame)
            count += pixel == kStarColour ? 1 : 0;
        return count;
    }

    AlertWorld world;
};

TEST_F(TutorialPointerTest, AButtonTargetShowsOnlyOnceTheButtonExistsAndTheStarsMarchClockwiseAroundIt) {
    CTutorialPointer& pointer = *world.pointer;
    pointer.PointAt(kPointerTargetTask);
    EXPECT_EQ(pointer.visible, 0) << "the HUD buttons are not made yet";
    EXPECT_EQ(Count(Drawn()), 0);

    CUiElement* task = world.AddHudButton("btn_hud_task", 40, 250);
    ASSERT_NE(task, nullptr);
    // Making the button doesn't wake a pointer that was aimed too early; it has to be aimed again.
    pointer.PointAt(kPointerTargetTask);
    ASSERT_EQ(pointer.visible, 1);
    const int32_t w = task->GetSize().w;
    const int32_t h = task->GetSize().h;
    // The target is held in 1/256 pixel units, so x = 40 is stored as 10240.
    EXPECT_EQ(pointer.target.x, 40 * 256);
    EXPECT_EQ(pointer.target.y, 250 * 256);
    EXPECT_EQ(pointer.target.w, w * 256);
    EXPECT_EQ(pointer.target.h, h * 256);

    // Four frames are enough to see three one-pixel steps and the return to the first picture.
    std::vector<std::vector<uint16_t>> frames;
    for (int32_t i = 0; i < 4; ++i)
        frames.push_back(Drawn());
    const int32_t width = Width();
    for (const std::vector<uint16_t>& frame : frames) {
        // Stars every third pixel of the 2 (w + h) ring, each two pixels across on the ring's line.
        EXPECT_GE(Count(frame), 4 * (2 * (w + h)) / 3 - 8);
        for (size_t i = 0; i < frame.size(); ++i) {
            if (frame[i] != kStarColour) continue;
            const int32_t px = static_cast<int32_t>(i) % width;
            const int32_t py = static_cast<int32_t>(i) / width;
            // The lower bound is one pixel outside the button because a star is two pixels across
            // and reaches over the ring's line.
            const bool nearX = px >= 40 - 1 && px <= 40 + w;
            const bool nearY = py >= 250 - 1 && py <= 250 + h;
            const bool onRing = (nearX && (std::abs(py - 250) <= 1 || std::abs(py - 250 - h) <= 1)) ||
                                (nearY && (std::abs(px - 40) <= 1 || std::abs(px - 40 - w) <= 1));
            ASSERT_TRUE(onRing) << "star pixel off the ring at " << px << "," << py;
        }
    }
    // One pixel a frame: along the top the stars move right, along the bottom left, and every third frame
    // is the same.
    for (int32_t k = 0; k + 1 < 4; ++k) {
        EXPECT_NE(frames[k], frames[k + 1]);
        // Two pixels are left out at either end, since near a corner a star arrives from the
        // adjoining side and has no neighbour in the same row to compare with.
        for (int32_t x = 40 + 2; x < 40 + w - 2; ++x) {
            EXPECT_EQ(frames[k + 1][249 * width + x], frames[k][249 * width + x - 1]) << "top, x " << x;
            EXPECT_EQ(frames[k + 1][(250 + h) * width + x], frames[k][(250 + h) * width + x + 1])
                << "bottom, x " << x;
        }
    }
    EXPECT_EQ(frames[0], frames[3]);

    pointer.Hide();
    EXPECT_EQ(Count(Drawn()), 0);
}

TEST_F(TutorialPointerTest, TheMakeCampTargetIsLookedUpAtEachDraw) {
    CTutorialPointer& pointer = *world.pointer;
    pointer.PointAt(kPointerTargetMakeCamp);
    EXPECT_EQ(pointer.visible, 1);
    // The pointer counts as visible although it has nothing to surround, unlike the task button's
    // case, where visible stays 0.
    EXPECT_EQ(Count(Drawn()), 0) << "no covered wagon is selected: no button, no stars";
    CUiElement* camp = world.AddHudButton("btn_makecamp", 100, 260);
    ASSERT_NE(camp, nullptr);
    EXPECT_GT(Count(Drawn()), 0);
    EXPECT_EQ(pointer.target.x, 100 * 256);
    // The button goes away while the pointer is still aimed at it. The next draw has to notice
    // this by itself, as PointAt isn't called again.
    ReleaseUiElement(camp);
    EXPECT_EQ(Count(Drawn()), 0);
}

TEST_F(TutorialPointerTest, UnknownTargetsAndAPointerWithoutAScreenStayHidden) {
    CTutorialPointer& pointer = *world.pointer;
    ASSERT_NE(world.AddHudButton("btn_hud_map", 10, 260), nullptr);
    for (int32_t kind : {0, -1, 12, 100}) {
        // Aiming at a known button first sets visible to 1, so the 0 checked below comes from the
        // unknown kind and isn't left over from the round before.
        pointer.PointAt(kPointerTargetMap);
        ASSERT_EQ(pointer.visible, 1);
        pointer.PointAt(kind);
        EXPECT_EQ(pointer.visible, 0) << kind;
        // The kind is recorded even when it is refused.
        EXPECT_EQ(pointer.kind, kind);
    }
    // The map button was found in the loop above, so the missing screen is what keeps the pointer
    // hidden here.
    world.app.gameplayScreen = nullptr;
    pointer.PointAt(kPointerTargetMap);
    EXPECT_EQ(pointer.visible, 0);
}

class TutorialPointerCounters : public testing::TestWithParam<int32_t> {};

INSTANTIATE_TEST_SUITE_P(SmallAndLarge, TutorialPointerCounters, testing::Values(240, 480),
                         [](const testing::TestParamInfo<int32_t>& param) {
                             // Parameter names may hold only letters, digits and underscores; this
                             // gives "240wide" and "480wide".
                             return std::to_string(param.param) + "wide";
                         });

// Each counter's ring goes round its icon and its number on the top bar.
TEST_P(TutorialPointerCounters, EachCounterTargetEnclosesItsOwnCounter) {
    const int32_t width = GetParam();
    // The height keeps the 3:4 shape: 240 x 320 and 480 x 640.
    AlertWorld world(width, width * 4 / 3);
    ASSERT_TRUE(world.ready);
    const int32_t* metrics = world.app.hudMetrics;
    struct Case {
        int32_t kind;
        // Offset added to the first metric of a group: gold, slot 3, reads kHudCounterX + 3 and
        // kHudCounterRight + 3. The slots follow the order of the metrics, not of the target
        // kinds.
        int32_t slot;  // population, food, water, gold, wood
    };
    const Case cases[] = {{kPointerTargetGold, 3},
                          {kPointerTargetWood, 4},
                          {kPointerTargetFood, 1},
                          {kPointerTargetWater, 2},
                          {kPointerTargetPopulation, 0}};
    for (const Case& c : cases) {
        world.pointer->PointAt(c.kind);
        ASSERT_EQ(world.pointer->visible, 1) << c.kind;
        const Rect& t = world.pointer->target;
        const int32_t left = t.x / 256;
        // The sum is taken before the division, so fractions in x and w aren't cut off separately.
        const int32_t right = (t.x + t.w) / 256;
        EXPECT_LT(left, metrics[kHudCounterX + c.slot]) << c.kind << ": room for the icon";
        EXPECT_EQ(right, metrics[kHudCounterRight + c.slot]) << c.kind;
        // One whole pixel below the top of the screen.
        EXPECT_EQ(t.y, 256);
        EXPECT_GE(t.h / 256, world.app.font.GetLineHeight()) << "as tall as the counter's text";
    }
}

}  // namespace
