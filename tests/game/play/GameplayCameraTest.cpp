/*
 * Checks the camera's scrolling, pans, keypad cursor, border band and opening view frame by frame,
 * on screens of several sizes. CameraWorld lays out the view, computes the camera bounds from it,
 * and leaves the stepping to the test, which compares positions before and after. Camera and
 * cursor positions are in 1/256 pixel, so 1280 is 5 pixels, while view rectangles and screen
 * points are whole pixels. Held game keys are simulated through the app's keyDown table, so a
 * press or release takes effect only when the camera is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameKey.h"
#include "engine/graphics/Surface.h"
#include "game/common/ScreenMetrics.h"
#include "game/map/GameMap.h"
#include "game/map/WorldObject.h"
#include "game/play/GameplayAppLink.h"
#include "game/play/GameplayCamera.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Character.h"
#include "tests/support/TestGameApplication.h"

namespace {

// The game's services with the player's options that steer the camera.
class CCameraTestApp : public CTestGameApplication, public CGameplayAppLink {
public:
    // Read afresh on each call, so a test can switch momentum after the world has been built. The
    // other answers are fixed and neutral.
    bool IsScrollMomentumOn() const override { return momentum; }
    bool IsInstantJumpOn() const override { return false; }
    int32_t SecondKeyCode(int32_t /*gameKey*/) const override { return 0; }
    bool HoldsSavedGame(int32_t /*slot*/) override { return false; }
    CHeapString DescribeSlot(int32_t /*slot*/) override { return CHeapString(); }
    bool SaveLevelToSlot(int32_t /*slot*/) override { return false; }
    void ShowSoundOptions() override {}

    bool momentum = false;
};

// A gameplay screen over an empty map of the given size on a screen of the given size, its view and
// camera bounds laid out as its loading lays them out.
class CameraWorld {
public:
    CameraWorld(int32_t width, int32_t height, int32_t columns, int32_t rows) {
        ScreenMetrics metrics;
        if (!SetupScreenMetrics(metrics, width, height, 0)) return;
        std::memcpy(app.hudMetrics, metrics.hudMetrics, sizeof(metrics.hudMetrics));
        std::memcpy(app.scrollMetrics, metrics.scrollMetrics, sizeof(metrics.scrollMetrics));
        screen = new CGameplayScreen(&app);
        screen->map = new CGameMap(&app, screen);
        if (!screen->map->AllocateCells(columns, rows)) return;
        // The HUD bar's height is taken off the screen's, and the view must be set before the
        // bounds, which are computed from its height.
        screen->viewRect.Set(0, 0, width, height - screen->hudBarHeight);
        const CameraBounds bounds = CameraBounds::Compute(columns, rows, screen->map->cellSize, width,
                                                          screen->viewRect.h, screen->edgeMarginX);
        screen->cameraMinX = bounds.minX;
        screen->cameraMinY = bounds.minY;
        screen->cameraMaxX = bounds.maxX;
        screen->cameraMaxY = bounds.maxY;
        screen->mapNarrowerThanView = bounds.mapNarrowerThanView;
        camera().SetCursorLimit(columns, rows, screen->map->cellSize);
        ready = screen->map->cellSize > 0;
    }
    ~CameraWorld() { delete screen; }

    CGameplayCamera& camera() { return screen->cameraControl; }

    // Steps the camera with the game key held until it stands still; the number of frames it moved.
    int32_t HoldUntilStill(int32_t key) {
        app.keyDown[key] = 1;
        int32_t frames = 0;
        // The limit of 10000 keeps a camera that never settles from hanging the test. The first
        // step that moves neither axis ends the loop uncounted, so a key pressed at an edge gives
        // 0.
        for (int32_t i = 0; i < 10000; ++i) {
            const int32_t x = screen->cameraX;
            const int32_t y = screen->cameraY;
            camera().Step();
            if (x == screen->cameraX && y == screen->cameraY) break;
            ++frames;
        }
        app.keyDown[key] = 0;
        // This step lets the camera notice the release. Without it a following press of the same
        // key would look like one long hold, with the speed already built up.
        camera().Step();
        return frames;
    }

    CCameraTestApp app;
    CGameplayScreen* screen = nullptr;
    bool ready = false;
};

struct ScreenSize {
    int32_t width;
    int32_t height;
};
// Upright, square and wide shapes are all here, as the opening view treats a screen differently
// when its height is below 4/3 of its shorter side.
constexpr ScreenSize kScreens[] = {{240, 320}, {240, 240}, {320, 240}, {480, 640}, {640, 480}};
// Map sizes in cells: the tutorial's, a long strip, the largest there is, one narrower than every screen.
constexpr ScreenSize kMaps[] = {{48, 16}, {90, 12}, {127, 127}, {6, 30}};

}  // namespace

TEST(GameplayCamera, TheKeysScrollToEachEdgeAndStopAMarginBeyondTheMap) {
    for (const ScreenSize& size : kScreens) {
        for (const ScreenSize& cells : kMaps) {
            CameraWorld world(size.width, size.height, cells.width, cells.height);
            ASSERT_TRUE(world.ready) << size.width << "x" << size.height;
            CGameplayScreen& screen = *world.screen;
            const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                      " map " + std::to_string(cells.width) + "x" +
                                      std::to_string(cells.height);
            const int32_t margin = screen.edgeMarginX;
            const int32_t mapW = cells.width * screen.map->cellSize;
            const int32_t mapH = cells.height * screen.map->cellSize;
            // The map is narrow when it and one margin fit across the screen; the camera then has
            // nowhere to go sideways and its right bound equals its left.
            const bool narrow = mapW + margin <= size.width;
            EXPECT_EQ(screen.mapNarrowerThanView, narrow) << where;

            world.HoldUntilStill(kGameKeyLeft);
            EXPECT_EQ(screen.cameraX, -margin * 256) << where << ": left edge";
            world.HoldUntilStill(kGameKeyRight);
            // The last map pixel column stands margin - 1 pixels inside the view's right edge.
            if (narrow) {
                EXPECT_EQ(screen.cameraX, -margin * 256) << where << ": a narrow map keeps its left bound";
            } else {
                // With a margin of 15, a map 960 pixels wide and a view of 240, the camera would
                // stop at 960 - 1 + 15 - 240 = 734. Column 959 is then drawn at 225, 14 pixels
                // short of the view's last column, 239.
                EXPECT_EQ(screen.cameraX / 256 + size.width, mapW - 1 + margin) << where << ": right edge";
            }
            world.HoldUntilStill(kGameKeyUp);
            EXPECT_EQ(screen.cameraY, -margin * 256) << where << ": top edge";
            world.HoldUntilStill(kGameKeyDown);
            EXPECT_EQ(screen.cameraY / 256 + screen.viewRect.h, mapH - 1 + margin)
                << where << ": bottom edge";
            // Pressing on at an edge moves nothing.
            const int32_t y = screen.cameraY;
            EXPECT_EQ(world.HoldUntilStill(kGameKeyDown), 0) << where;
            EXPECT_EQ(screen.cameraY, y) << where;
        }
    }
}

TEST(GameplayCamera, AHeldKeyStartsAtTheStartSpeedAndAcceleratesToTheMaximum) {
    for (const ScreenSize& size : {ScreenSize{240, 320}, ScreenSize{480, 640}}) {
        // The largest map gives the run room: at the expected speeds 60 frames cover about 740
        // pixels on the small screen and twice that on the large one, and an edge would cut the
        // steps short.
        CameraWorld world(size.width, size.height, 127, 127);
        ASSERT_TRUE(world.ready);
        CGameplayScreen& screen = *world.screen;
        CGameplayCamera& camera = world.camera();
        const bool large = size.width == 480;
        world.app.keyDown[kGameKeyRight] = 1;
        std::vector<int32_t> steps;
        for (int32_t frame = 0; frame < 60; ++frame) {
            const int32_t before = screen.cameraX;
            camera.Step();
            steps.push_back(screen.cameraX - before);
        }
        EXPECT_EQ(steps[0], large ? 2560 : 1280) << "the first frame moves 5 pixels on a small screen";
        EXPECT_EQ(steps[1] - steps[0], large ? 166 : 83);
        // From 1280 in steps of 83 the maximum is reached in the 32nd frame, as 1280 + 31 * 83 =
        // 3853 is cut to 3840. The large screen doubles all three numbers, so it takes as many
        // frames.
        EXPECT_EQ(steps.back(), large ? 7680 : 3840) << "at most 15 pixels a frame on a small screen";
        for (size_t i = 1; i < steps.size(); ++i)
            EXPECT_GE(steps[i], steps[i - 1]);
        world.app.keyDown[kGameKeyRight] = 0;
        // The key has to be seen up for one frame, or the second press would count as the same
        // hold and go on at full speed.
        camera.Step();
        world.app.keyDown[kGameKeyRight] = 1;
        const int32_t before = screen.cameraX;
        camera.Step();
        EXPECT_EQ(screen.cameraX - before, large ? 2560 : 1280) << "a new press starts slow again";
    }
}

TEST(GameplayCamera, TransformsBetweenTheScreenAndTheWorldRoundTrip) {
    CameraWorld world(240, 320, 48, 16);
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    screen.viewRect.y = 18;
    // Negative and fractional cameras test the rounding. A shift rounds down, so -1 belongs to
    // pixel -1 where a division by 256 would give 0; 255 belongs to pixel 0, and 1000 * 256 + 200
    // to pixel 1000.
    for (const int32_t camera : {-15 * 256, -1, 0, 255, 256, 1000 * 256 + 200}) {
        screen.cameraX = camera;
        screen.cameraY = camera;
        for (const int32_t p : {-40, 0, 7, 239, 960}) {
            EXPECT_EQ(screen.ScreenToWorldX(screen.WorldToScreenX(p)), p) << camera;
            EXPECT_EQ(screen.ScreenToWorldY(screen.WorldToScreenY(p)), p) << camera;
        }
        // The camera's whole-pixel position is what the view's top-left shows.
        EXPECT_EQ(screen.WorldToScreenX(camera >> 8), screen.viewRect.x) << camera;
        EXPECT_EQ(screen.WorldToScreenY(camera >> 8), screen.viewRect.y) << camera;
    }
}

TEST(GameplayCamera, TheBorderBandPointsTheScrollAndTheInnerAreaDoesNot) {
    CameraWorld world(240, 320, 48, 16);
    ASSERT_TRUE(world.ready);
    CGameplayCamera& camera = world.camera();
    const Rect v = world.screen->viewRect;
    const int32_t m = world.screen->edgeMarginX;
    struct Case {
        int32_t x, y, kind, direction;
    };
    // The band is m pixels deep: a point m - 1 pixels from the left edge is in it, one at m is
    // not. The outer edge is one pixel generous, so x = v.x + v.w and y = v.y + v.h still count,
    // but y one further does not. Kinds 1 and 3 both point the scroll; kind 4 is ignored at a spot
    // where kind 1 counts.
    const Case cases[] = {
        {v.x, v.y, 1, CGameplayCamera::kEdgeUpperLeft},
        {v.x + v.w, v.y + 2, 3, CGameplayCamera::kEdgeUpperRight},
        {v.x + v.w / 2, v.y + 1, 1, CGameplayCamera::kEdgeTop},
        {v.x + 1, v.y + v.h, 1, CGameplayCamera::kEdgeLowerLeft},
        {v.x + v.w - 1, v.y + v.h - 1, 1, CGameplayCamera::kEdgeLowerRight},
        {v.x + v.w / 2, v.y + v.h - 1, 1, CGameplayCamera::kEdgeBottom},
        {v.x + v.w - 1, v.y + v.h / 2, 1, CGameplayCamera::kEdgeRight},
        {v.x + m - 1, v.y + v.h / 2, 1, CGameplayCamera::kEdgeLeft},
        {v.x + m, v.y + v.h / 2, 1, CGameplayCamera::kEdgeNone},
        {v.x + v.w / 2, v.y + v.h / 2, 3, CGameplayCamera::kEdgeNone},
        {v.x + v.w / 2, v.y + v.h + 1, 1, CGameplayCamera::kEdgeNone},
        {v.x + v.w - 1, v.y + v.h / 2, 4, CGameplayCamera::kEdgeNone},
    };
    for (const Case& c : cases) {
        // Cleared for every case, so a miss has to leave kEdgeNone rather than show the direction
        // of the case before.
        camera.edgeScrollDirection = CGameplayCamera::kEdgeNone;
        EXPECT_EQ(camera.EdgeBandHit(c.x, c.y, c.kind), c.direction != CGameplayCamera::kEdgeNone)
            << c.x << "," << c.y;
        EXPECT_EQ(camera.edgeScrollDirection, c.direction) << c.x << "," << c.y;
    }
}

TEST(GameplayCamera, ALiftedStylusCoastsToAStopWithMomentumAndStopsAtOnceWithout) {
    for (const bool momentum : {true, false}) {
        CameraWorld world(240, 320, 127, 127);
        ASSERT_TRUE(world.ready);
        world.app.momentum = momentum;
        CGameplayScreen& screen = *world.screen;
        CGameplayCamera& camera = world.camera();
        const Rect v = screen.viewRect;
        // Held in the right band for ten frames: the camera accelerates from 5 pixels a frame.
        ASSERT_TRUE(camera.EdgeBandHit(v.x + v.w - 2, v.y + v.h / 2, 1));
        // False stands for a stylus still held in the band, true for one that has been lifted; the
        // test sets the flag itself, as no input code runs here.
        camera.edgeScrolling = false;
        int32_t moved = 0;
        for (int32_t frame = 0; frame < 10; ++frame) {
            const int32_t before = screen.cameraX;
            camera.Step();
            moved += screen.cameraX - before;
        }
        // 45 is 0 + 1 + ... + 9, the gains of the ten frames, so the camera covers 12800 + 3735 =
        // 16535 units, about 64.6 pixels.
        EXPECT_EQ(moved, 10 * 1280 + 45 * 83) << "ten frames from 5 pixels, 0.32 more each";
        camera.EdgeBandHit(v.x + v.w - 2, v.y + v.h / 2, 2);
        camera.edgeScrolling = true;
        std::vector<int32_t> coast;
        for (int32_t frame = 0; frame < 40; ++frame) {
            const int32_t before = screen.cameraX;
            camera.Step();
            coast.push_back(screen.cameraX - before);
        }
        if (momentum) {
            EXPECT_GT(coast[0], 0);
            // No step may be larger than the one before and the last is 0, so this also rules out
            // a swing back.
            for (size_t i = 1; i < coast.size(); ++i)
                EXPECT_LE(coast[i], coast[i - 1]) << "it slows down";
            EXPECT_EQ(coast.back(), 0) << "and stops";
        } else {
            // The frame right after the lift is not checked, only that the second one no longer
            // moves.
            EXPECT_EQ(coast[1], 0) << "it stops at once";
        }
        EXPECT_EQ(camera.edgeScrollDirection, CGameplayCamera::kEdgeNone);
    }
}

TEST(GameplayCamera, PansGlideAtTheirSpeedArriveExactlyAndStayInBounds) {
    CameraWorld world(240, 320, 127, 127);
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    CGameplayCamera& camera = world.camera();
    const Rect v = screen.viewRect;
    struct Case {
        int32_t x, y, speed;
    };
    const Case cases[] = {
        {1200, 900, 2560},                 // the centre speed of an object pan: 20.0 x the display scale
        {40, 40, 5000},                    // near the top-left corner: the camera stops at its bounds
        {5000, 5000, 5000},                // past the bottom-right corner
        {v.w / 2 + 3, v.h / 2 + 1, 2560},  // nearer than one step
        {2000, 100, CGameplayCamera::kInstantSpeed},
    };
    for (const Case& c : cases) {
        screen.cameraX = 0;
        screen.cameraY = 0;
        CWorldObject target(&world.app);
        // The empty box makes the target's centre the point itself; bounds are in 1/256 pixel,
        // while PanTo takes whole pixels.
        target.bounds.Set(c.x * 256, c.y * 256, 0, 0);
        if (c.speed == 2560)
            screen.CenterOnObject(&target, c.speed);
        else
            screen.PanTo(c.x, c.y, c.speed);
        ASSERT_TRUE(camera.IsPanning());
        EXPECT_FALSE(screen.CanCenterOn(&target));
        // The target is to stand in the view's middle unless the bounds forbid it. For x = 1200
        // and a view 240 wide the camera goes to 1080; for x = 40 it would need -80 and stops at
        // the left bound instead.
        const int32_t expectX =
            std::min(std::max(c.x - v.w / 2, screen.cameraMinX / 256), screen.cameraMaxX / 256);
        const int32_t expectY =
            std::min(std::max(c.y - v.h / 2, screen.cameraMinY / 256), screen.cameraMaxY / 256);
        int32_t frames = 0;
        while (camera.IsPanning() && frames < 10000) {
            const int32_t bx = screen.cameraX;
            const int32_t by = screen.cameraY;
            camera.Step();
            ++frames;
            const int64_t dx = screen.cameraX - bx;
            const int64_t dy = screen.cameraY - by;
            // An object pan runs at 8 pixels a frame on a small screen; the last step lands on the target.
            if (c.speed == 2560 && camera.panStepsLeft > 0) {
                EXPECT_LE(dx * dx + dy * dy, int64_t{2048} * 2048) << frames;
            }
        }
        EXPECT_EQ(screen.cameraX, expectX * 256) << c.x << "," << c.y;
        EXPECT_EQ(screen.cameraY, expectY * 256) << c.x << "," << c.y;
        if (c.speed == CGameplayCamera::kInstantSpeed) {
            EXPECT_EQ(frames, 2) << "one step and the frame after";
        }
        EXPECT_TRUE(screen.CanCenterOn(&target));
    }
}

TEST(GameplayCamera, TheCursorStopsOnTheLastHalfCellNotBeyondIt) {
    for (const ScreenSize& cells : {ScreenSize{6, 30}, ScreenSize{48, 16}}) {
        CameraWorld world(240, 320, cells.width, cells.height);
        ASSERT_TRUE(world.ready);
        CGameplayScreen& screen = *world.screen;
        CGameplayCamera& camera = world.camera();
        // The view's centre lies beyond the map's last half-cell.
        screen.cameraX = screen.cameraMaxX + 100 * 256;
        screen.cameraY = screen.cameraMaxY + 100 * 256;
        camera.EnableCursorMode();
        EXPECT_EQ(camera.cursorCellX, 2 * cells.width - 1);
        EXPECT_EQ(camera.cursorCellY, 2 * cells.height - 1);
        EXPECT_TRUE(camera.CursorInsideMap());
        camera.OnDirectionKey(kGameKeyRight, 1);
        camera.OnDirectionKey(kGameKeyDown, 1);
        for (int32_t frame = 0; frame < 400; ++frame) {
            camera.CursorStep();
            ASSERT_LE(camera.cursorCellX, 2 * cells.width - 1);
            ASSERT_LE(camera.cursorCellY, 2 * cells.height - 1);
        }
        EXPECT_EQ(camera.cursorPos.x, camera.cursorLimit.x);
        // The limit is where the last half-cell starts, not where the map ends. A map 6 cells wide
        // has half-cells 0 to 11, so the cursor stops at 11 * HalfCellSize; 12 times that would
        // already lie outside.
        EXPECT_EQ(camera.cursorPos.x, (2 * cells.width - 1) * camera.HalfCellSize());
        EXPECT_TRUE(camera.CursorInsideMap());
    }
}

TEST(GameplayCamera, AReleasedCursorAlwaysComesToRestOnAHalfCellBoundaryAhead) {
    CameraWorld world(240, 320, 48, 16);
    ASSERT_TRUE(world.ready);
    CGameplayCamera& camera = world.camera();
    camera.EnableCursorMode();
    const int32_t h = camera.HalfCellSize();
    for (const int32_t key : {kGameKeyRight, kGameKeyLeft, kGameKeyDown}) {
        for (int32_t held = 1; held <= 40; ++held) {
            // Each run starts on a boundary well inside the map of 96 by 32 half-cells, with no
            // speed left over from the run before.
            camera.cursorPos.Set(40 * h, 12 * h);
            camera.cursorVelocity.Clear();
            camera.OnDirectionKey(key, 1);
            for (int32_t frame = 0; frame < held; ++frame)
                camera.CursorStep();
            camera.OnDirectionKey(key, 0);
            const Vec2 released = camera.cursorPos;
            int32_t frames = 0;
            while ((camera.cursorVelocity.x != 0 || camera.cursorVelocity.y != 0) && frames < 200) {
                camera.CursorStep();
                ++frames;
            }
            EXPECT_LT(frames, 200) << "held " << held;
            EXPECT_EQ(camera.cursorPos.x % h, 0) << "held " << held << " key " << key;
            EXPECT_EQ(camera.cursorPos.y % h, 0) << "held " << held << " key " << key;
            // It carries on in the direction it went, never back, and no further than two half-cells.
            const int32_t along = key == kGameKeyRight  ? camera.cursorPos.x - released.x
                                  : key == kGameKeyLeft ? released.x - camera.cursorPos.x
                                                        : camera.cursorPos.y - released.y;
            EXPECT_GE(along, 0) << "held " << held;
            EXPECT_LE(along, 2 * h) << "held " << held;
        }
    }
}

TEST(GameplayCamera, ACursorJustShortOfABoundaryCarriesToTheNextOne) {
    CameraWorld world(240, 320, 48, 16);
    ASSERT_TRUE(world.ready);
    CGameplayCamera& camera = world.camera();
    camera.EnableCursorMode();
    const int32_t h = camera.HalfCellSize();
    // 1/32 pixel short of the boundary at 11 half-cells, moving right at one pixel a frame.
    camera.cursorPos.Set(11 * h - 8, 4 * h);
    // No key is down, so this is the slide after a release. At full speed the first frame carries
    // the cursor from 8 units before the boundary to 248 past it, so the braking has to aim at 12
    // half-cells, not 11.
    camera.cursorVelocity.Set(256, 0);
    for (int32_t frame = 0; frame < 100 && camera.cursorVelocity.x != 0; ++frame)
        camera.CursorStep();
    EXPECT_EQ(camera.cursorPos.x, 12 * h);
}

TEST(GameplayCamera, TheCameraFollowsTheCursorBackToTheViewsCentre) {
    CameraWorld world(240, 320, 127, 127);
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    CGameplayCamera& camera = world.camera();
    screen.cameraX = 500 * 256;
    screen.cameraY = 500 * 256;
    camera.EnableCursorMode();
    camera.OnDirectionKey(kGameKeyRight, 1);
    camera.OnDirectionKey(kGameKeyUp, 1);
    for (int32_t frame = 0; frame < 30; ++frame) {
        // The cursor moves first, so the camera follows its new position in the same frame.
        camera.CursorStep();
        camera.FollowCursor();
    }
    camera.OnDirectionKey(kGameKeyRight, 0);
    camera.OnDirectionKey(kGameKeyUp, 0);
    // 300 frames without a key give the cursor time to stop and the camera time to catch up; the
    // map is big enough that no bound keeps the cursor from the view's middle.
    for (int32_t frame = 0; frame < 300; ++frame) {
        camera.CursorStep();
        camera.FollowCursor();
    }
    const Rect& v = screen.viewRect;
    EXPECT_EQ(screen.WorldToScreenX(camera.cursorPos.x >> 8), v.x + v.w / 2);
    EXPECT_EQ(screen.WorldToScreenY(camera.cursorPos.y >> 8), v.y + v.h / 2);
    EXPECT_GT(screen.cameraX, 500 * 256);
    EXPECT_LT(screen.cameraY, 500 * 256);
}

namespace {

struct Rgb {
    int32_t r, g, b;
};

// Takes a 16-bit pixel apart into 5 bits of red, 6 of green and 5 of blue and scales each back up
// with zero low bits. White therefore reads as 248, 252, 248, which is why the tests ask for 240
// or 248 and not 255, while 96 comes back as exactly 96. Rows are GetBufferWidth pixels apart,
// which need not be the picture's width.
Rgb PixelAt(const CSurface& surface, int32_t x, int32_t y) {
    const uint16_t p = surface.GetPixels16()[y * surface.GetBufferWidth() + x];
    return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}

}  // namespace

// The band shows the stylus where it scrolls: outlined light between dark in stylus mode, the held sector
// brightened until the stylus lifts, and nothing at all in keypad cursor mode.
TEST(GameplayCamera, TheBorderBandIsOutlinedAndItsHeldSectorBrightened) {
    for (const ScreenSize& size : kScreens) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        CameraWorld world(size.width, size.height, 48, 16);
        ASSERT_TRUE(world.ready);
        std::unique_ptr<CSurface> surface(world.app.NewSurface());
        ASSERT_TRUE(surface != nullptr && surface->Create(size.width, size.height));
        CGameplayCamera& camera = world.camera();
        const Rect v = world.screen->viewRect;
        const int32_t mx = world.screen->edgeMarginX;
        const int32_t my = world.screen->edgeMarginY;
        const int32_t midY = v.y + v.h / 2;
        auto draw = [&] {
            // A fresh mid grey each time leaves room to see both brightening and darkening, and
            // removes the band drawn before.
            surface->Clear(96, 96, 96);
            camera.DrawEdgeBand(surface.get());
        };

        camera.EnableCursorMode();
        draw();
        EXPECT_EQ(PixelAt(*surface, v.x + mx, midY).r, 96) << "no band in keypad cursor mode";

        camera.DisableCursorMode();
        ASSERT_TRUE(camera.EdgeBandHit(v.x + v.w - 1, midY, 1));
        camera.edgeScrolling = false;  // held in the band, as the input leaves it
        draw();
        EXPECT_GE(PixelAt(*surface, v.x + mx, midY).r, 240) << "the inner edge is light";
        EXPECT_LE(PixelAt(*surface, v.x + mx - 1, midY).r, 16) << "with dark beside it";
        EXPECT_LE(PixelAt(*surface, v.x + mx + 1, midY).r, 16);
        EXPECT_GE(PixelAt(*surface, v.x + v.w / 2, v.y + my).g, 240) << "the top of the inner edge";
        EXPECT_GE(PixelAt(*surface, v.x + v.w / 4, v.y + my / 2).r, 240) << "a sector bound";
        // The middle of the right-hand band, the sector that the press at the right edge chose;
        // the same depth on the left is the untouched sector to compare it with.
        const Rgb held = PixelAt(*surface, v.x + v.w - mx / 2 - 1, midY);
        EXPECT_GT(held.r, 96 + 80) << "the held sector is brightened";
        EXPECT_GE(held.g, 248) << "green saturates";
        EXPECT_EQ(PixelAt(*surface, v.x + mx / 2 - 1, midY).r, 96) << "the other sectors stay as they were";

        camera.edgeScrolling = true;  // lifted: coasting
        draw();
        EXPECT_EQ(PixelAt(*surface, v.x + v.w - mx / 2 - 1, midY).r, 96)
            << "nothing brightened while coasting";
        EXPECT_GE(PixelAt(*surface, v.x + mx, midY).r, 240);
    }
}

TEST(GameplayCamera, AShorterViewStaysInsideTheLaidOutSpanCentredOnThePeople) {
    struct Case {
        const char* what;
        int32_t viewLength, peopleLow, peopleHigh, start;
    };
    // A span of 227 pixels from 100; a view of 147 may start from 100 to 180.
    const Case cases[] = {
        {"a longer view starts with the span", 300, 150, 200, 100},
        {"so does one as long", 227, 150, 200, 100},
        {"people in the middle are centred", 147, 200, 240, 147},
        {"people near the top keep the span's top", 147, 105, 110, 100},
        {"people near the bottom keep its bottom", 147, 320, 326, 180},
        {"nobody: the span's middle", 147, 0, -1, 140},
        {"people spread wider than the view: their middle", 147, 110, 320, 142},
    };
    // The start is the people's middle less half the view, kept from 100 to 100 + 227 - 147 = 180.
    // For people from 200 to 240 that is 220 - 73 = 147; for 320 to 326 it is 250, cut to 180. A
    // high end below the low one, as in 0 and -1, means nobody.
    for (const Case& c : cases)
        EXPECT_EQ(FitViewInSpan(100, 227, c.viewLength, c.peopleLow, c.peopleHigh), c.start) << c.what;
}

// The level names the camera of an upright screen. On the others the view, shorter by the difference of the
// screens' heights, moves down the laid-out view to the player's people in it: strangers and the player's
// people outside the laid-out view do not pull it. The upright screens keep the named camera to the bit.
TEST(GameplayCamera, AnOpeningViewMovesToThePlayersPeopleOnlyOnShorterScreens) {
    for (const ScreenSize& size : kScreens) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        CameraWorld world(size.width, size.height, 127, 127);
        ASSERT_TRUE(world.ready);
        CGameplayScreen& screen = *world.screen;
        // CameraWorld makes no back buffer, so the app gets one of the screen's size before
        // FitOpeningView is called.
        world.app.backBuffer = world.app.NewSurface();
        ASSERT_TRUE(world.app.backBuffer != nullptr && world.app.backBuffer->Create(size.width, size.height));
        // An upright screen is 4/3 as high as its shorter side: 320 for 240, 640 for 480. A
        // 320x240 screen is thus 80 rows short, and the laid-out view is 80 higher than its own.
        const int32_t upright = std::min(size.width, size.height) * 4 / 3;
        const int32_t laidOut = screen.viewRect.h + upright - size.height;
        // The odd 77 and 33 are fractions of a pixel: they show whether the camera is left alone
        // to the bit or set anew on a whole pixel.
        const int32_t namedX = 400 * 256 + 77;
        const int32_t namedY = 600 * 256 + 33;
        auto add = [&](int32_t owner, int32_t dy) {
            auto* character = new CCharacter(&world.app);
            character->owner = owner;
            character->bounds.Set((namedX >> 8) * 256 + 100 * 256, ((namedY >> 8) + dy) * 256, 0, 0);
            world.screen->map->characters.Add(character);
        };
        const int32_t settler = laidOut - 30;
        add(1, settler);
        // A stranger inside the laid-out view; the next is the player's, but 60 pixels above it.
        // Were either counted, the people's middle would move up.
        add(2, 5);
        add(1, -60);
        screen.cameraX = namedX;
        screen.cameraY = namedY;
        world.camera().FitOpeningView();
        EXPECT_EQ(screen.cameraX, namedX) << "the view is never narrower than the upright one";
        if (size.height == upright) {
            EXPECT_EQ(screen.cameraY, namedY);
            continue;
        }
        // At 240x240 the laid-out view is 80 higher than the screen's own, of height h, so the
        // settler less half the view is h / 2 + 50. For an h above 60 that is capped at 80, and
        // both views end on the same row.
        const int32_t expected = std::clamp(settler - screen.viewRect.h / 2, 0, laidOut - screen.viewRect.h);
        EXPECT_EQ(screen.cameraY, ((namedY >> 8) + expected) * 256);
        const int32_t onScreen = screen.WorldToScreenY((namedY >> 8) + settler);
        EXPECT_GT(onScreen, screen.viewRect.y);
        EXPECT_LT(onScreen, screen.viewRect.y + screen.viewRect.h);
    }
}
