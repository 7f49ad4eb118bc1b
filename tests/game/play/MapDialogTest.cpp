#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/UiCommand.h"
#include "game/common/HudMetric.h"
#include "game/map/GameMap.h"
#include "game/play/MapDialog.h"
#include "tests/game/play/PlayFixture.h"

namespace {

constexpr int32_t kMaxWidth = 220;
constexpr int32_t kMaxHeight = 175;
constexpr int32_t kTop = 30;

// The mini-map of a hand-made map of grass on the 240 x 320 screen, drawn chunk row by chunk row without
// its page: the test plays the dialog's frames by calling RenderStep.
class MiniMap {
public:
    MiniMap(int32_t columns, int32_t rows) : world(columns, rows) {
        app().hudMetrics[kHudMiniMapMaxWidth] = kMaxWidth;
        app().hudMetrics[kHudMiniMapMaxHeight] = kMaxHeight;
        app().hudMetrics[kHudMiniMapTop] = kTop;
        picture.reset(NewSurfaceOriented(&app(), kMaxWidth, kMaxHeight, false));
        app().miniMapSurface = picture.get();
        app().gameplayScreen = world.screen;
        CGameplayScreen& screen = *world.screen;
        screen.map->CreateTileCache(screen.viewRect.w, screen.viewRect.h);
        screen.cameraMaxX = (columns * 20 - 240) * 256;
        screen.cameraMaxY = (rows * 20 - screen.viewRect.h) * 256;
        dialog = std::make_unique<CMapDialog>(&app());
        dialog->scratch = NewSurfaceOriented(&app(), 60, 60, false);
    }
    ~MiniMap() { app().gameplayScreen = nullptr; }

    CPlayTestApp& app() { return world.app; }
    void RenderAll() {
        while (!dialog->done)
            ASSERT_TRUE(dialog->RenderStep());
    }
    int32_t PictureRight() const { return dialog->pictureX + dialog->usedWidth; }

    PlayWorld world;
    std::unique_ptr<CSurface> picture;
    std::unique_ptr<CMapDialog> dialog;
};

// A map four times as wide as high fills the picture's width and a quarter of it downwards; the picture is
// centred across the screen below the page's top, and once every chunk row is drawn the grass stands where
// the grey was.
TEST(MiniMapDialog, AWideMapFillsThePictureWidthAndKeepsItsProportion) {
    MiniMap miniMap(80, 20);
    ASSERT_TRUE(miniMap.world.ready);
    CMapDialog& dialog = *miniMap.dialog;
    ASSERT_TRUE(dialog.RenderStep());
    EXPECT_FALSE(dialog.done) << "1600 x 400 map pixels take seven rows of 60-pixel chunks";
    EXPECT_EQ(dialog.usedWidth, kMaxWidth);
    EXPECT_EQ(dialog.usedHeight, kMaxWidth / 4);
    EXPECT_EQ(dialog.pictureX, (240 - kMaxWidth) / 2);
    EXPECT_EQ(dialog.pictureY, kTop);
    const uint16_t grey = static_cast<uint16_t>(((128 >> 3) << 11) | ((128 >> 2) << 5) | (128 >> 3));
    const CSurface& picture = *miniMap.picture;
    const int32_t lastRow = dialog.usedHeight - 1;
    EXPECT_EQ(picture.GetPixels16()[lastRow * picture.GetBufferWidth()], grey) << "not drawn yet";
    miniMap.RenderAll();
    EXPECT_NE(picture.GetPixels16()[lastRow * picture.GetBufferWidth()], grey);
    EXPECT_NE(picture.GetPixels16()[lastRow * picture.GetBufferWidth() + kMaxWidth - 1], grey);
    EXPECT_EQ(dialog.scratch, nullptr) << "the scratch surface goes with the last row";
}

// A tap on the picture while it is being drawn leaves the outline alone; once it is drawn a tap moves it,
// and a tap at an edge of the picture keeps the whole outline inside.
TEST(MiniMapDialog, TapsMoveTheOutlineOnlyOnceDrawnAndKeepItInside) {
    MiniMap miniMap(80, 20);
    ASSERT_TRUE(miniMap.world.ready);
    CMapDialog& dialog = *miniMap.dialog;
    ASSERT_TRUE(dialog.RenderStep());
    const Rect before = dialog.view;
    const int32_t midY = dialog.pictureY + dialog.usedHeight / 2;
    EXPECT_TRUE(dialog.OnPointer(miniMap.PictureRight() - 1, midY, 1)) << "a tap on the picture is taken";
    EXPECT_EQ(dialog.view.x, before.x);
    EXPECT_EQ(dialog.view.y, before.y);
    miniMap.RenderAll();

    const struct {
        int32_t x;
        int32_t y;
    } taps[] = {{miniMap.PictureRight() - 1, midY},
                {dialog.pictureX, dialog.pictureY},
                {dialog.pictureX + dialog.usedWidth / 2, dialog.pictureY + dialog.usedHeight - 1}};
    for (const auto& tap : taps) {
        EXPECT_TRUE(dialog.OnPointer(tap.x, tap.y, 1));
        EXPECT_GE(dialog.view.x, 0) << tap.x << "," << tap.y;
        EXPECT_GE(dialog.view.y, 0) << tap.x << "," << tap.y;
        EXPECT_LE(dialog.view.x + dialog.view.w, dialog.usedWidth) << tap.x << "," << tap.y;
        EXPECT_LE(dialog.view.y + dialog.view.h, dialog.usedHeight) << tap.x << "," << tap.y;
    }
    EXPECT_TRUE(dialog.OnPointer(miniMap.PictureRight() - 1, midY, 1));
    EXPECT_GT(dialog.view.x, before.x) << "the outline went right";
}

// Closing without a tap leaves the camera where it stood; after a tap the camera goes where the outline
// shows, held inside its bounds.
TEST(MiniMapDialog, ClosingTakesTheCameraToTheOutline) {
    MiniMap miniMap(80, 20);
    ASSERT_TRUE(miniMap.world.ready);
    CGameplayScreen& screen = *miniMap.world.screen;
    CMapDialog& dialog = *miniMap.dialog;
    screen.cameraX = 200 * 256;
    screen.cameraY = 40 * 256;
    miniMap.RenderAll();
    EXPECT_EQ(dialog.OnCommand(nullptr, kCommandActivated, "btnClose", 0, 0), 1);
    EXPECT_EQ(screen.cameraX, 200 * 256);
    EXPECT_EQ(screen.cameraY, 40 * 256);

    dialog.OnPointer(miniMap.PictureRight() - 1, dialog.pictureY + dialog.usedHeight - 1, 1);
    EXPECT_EQ(dialog.OnCommand(nullptr, kCommandActivated, "btnClose", 0, 0), 1);
    EXPECT_EQ(screen.cameraX, screen.cameraMaxX) << "the far right of the map";
    // The outline stops one picture pixel short of the picture's foot.
    EXPECT_NEAR(screen.cameraY / 256, screen.cameraMaxY / 256, (1 << 16) / dialog.scaleY + 1) << "its bottom";
}

}  // namespace
