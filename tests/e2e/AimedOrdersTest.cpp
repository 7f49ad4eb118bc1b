#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/HudMetric.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/HoverAction.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

constexpr int32_t kWood = 1;
constexpr int32_t kHomelessAlert = 5;

std::vector<Move> IntoTheFirstTutorial() {
    return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
            WaitFor([](CTheGameGame& game) { return game.gameplay->taskTextDialog == nullptr; })};
}

// The scene of a drag: a homeless settler of the player near the view's middle, and a pile of wood a few
// cells to its right on open ground, or the town's house.
struct Scene {
    CCharacter* settler = nullptr;
    int32_t pileColumn = -1;
    int32_t pileRow = -1;
    CBuilding* house = nullptr;
};

CCharacter* SpawnSettlerAt(CGameMap& map, Vec2 cell) {
    if (!map.FindFreeHalfCell(cell)) return nullptr;
    SpawnInfo info;
    info.owner = 1;
    info.loadSpritesNow = true;
    return dynamic_cast<CCharacter*>(map.SpawnCharacter(HashName("settler_male"), cell.x, cell.y, info));
}

// A settler on the half-cell of the screen point, or the nearest free one. Homeless settlers walk about
// the town looking for a home while the homeless alert is on; with it off they stand where they are put.
CCharacter* SpawnSettlerOnScreen(CGameplayScreen& screen, int32_t sx, int32_t sy) {
    CGameMap& map = *screen.map;
    screen.DisableAlert(kHomelessAlert);
    return SpawnSettlerAt(map, {map.WorldToHalfCell(screen.ScreenToWorldX(sx)),
                                map.WorldToHalfCell(screen.ScreenToWorldY(sy))});
}

// A cell with nothing on it, on the settler's row, three to eight cells to its right.
bool PlacePile(CGameplayScreen& screen, Scene& scene) {
    CGameMap& map = *screen.map;
    const int32_t row = map.WorldToCell(scene.settler->CentreY());
    const int32_t first = map.WorldToCell(scene.settler->CentreX()) + 3;
    for (int32_t column = first; column < first + 6; ++column) {
        bool free = map.ContainsCell(column, row);
        for (int32_t hy = 2 * row; free && hy < 2 * row + 2; ++hy)
            for (int32_t hx = 2 * column; free && hx < 2 * column + 2; ++hx) {
                const GridEntry* entry = map.grid.GetEntry(hx, hy);
                free = entry != nullptr && entry->object == nullptr && entry->character == nullptr &&
                       entry->passability == 0;
            }
        if (free && map.PlacePropByName("goodie_woodpile", column, row)) {
            scene.pileColumn = column;
            scene.pileRow = row;
            return true;
        }
    }
    return false;
}

Vec2 PileCentre(CTheGameGame& game, const Scene& scene) {
    const int32_t cell = game.gameplay->map->cellSize;
    return {scene.pileColumn * cell + cell / 2, scene.pileRow * cell + cell / 2};
}

CBuilding* TownHouse(CGameMap& map) {
    for (CMapBuilding* building : map.buildings)
        if (building->GetTypeIndex() == kBuildingTypeHouse && building->GetOwner() == 1)
            return dynamic_cast<CBuilding*>(building);
    return nullptr;
}

using WorldPoint = std::function<Vec2(CTheGameGame&)>;

// Where a world pixel is on the screen now.
Vec2 OnScreen(CGameplayScreen& screen, int32_t wx, int32_t wy) {
    return {screen.WorldToScreenX(wx), screen.WorldToScreenY(wy)};
}

// A stylus drag by real events, one a frame: down on the first point, then moves in `steps` even steps to
// the second, then (when asked) up there. The points are world pixels, placed on the screen as the camera
// stands in each frame.
Move Drag(WorldPoint from, WorldPoint to, int32_t steps, bool release) {
    auto frame = std::make_shared<int32_t>(0);
    return Drive([=](CTheGameGame& game, CPlayerHost& host) {
        CGameplayScreen& screen = *game.gameplay;
        const Vec2 a = from(game);
        const Vec2 b = to(game);
        const int32_t k = (*frame)++;
        if (k == 0) {
            const Vec2 p = OnScreen(screen, a.x, a.y);
            host.MouseDown(p.x, p.y);
            return false;
        }
        if (k <= steps) {
            const Vec2 p = OnScreen(screen, a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps);
            host.MouseMove(p.x, p.y);
            return false;
        }
        if (release) {
            const Vec2 p = OnScreen(screen, b.x, b.y);
            host.MouseUp(p.x, p.y);
        }
        return true;
    });
}

WorldPoint SettlerCentre(std::shared_ptr<Scene> scene, int32_t dy = 0) {
    return [scene, dy](CTheGameGame&) {
        return Vec2{scene->settler->CentreX(), scene->settler->CentreY() + dy};
    };
}

std::function<bool(CTheGameGame&)> FramesLater(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return [seen, frames](CTheGameGame&) { return ++*seen > frames; };
}

}  // namespace

// Dragged from a settler onto a pile of wood, the settler is selected, walks there and picks the pile up.
TEST(AimedOrders, ASettlerDraggedOntoAPileOfWoodPicksItUp) {
    MenuPlay play;
    auto scene = std::make_shared<Scene>();
    auto wood = std::make_shared<int32_t>(0);
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([scene, wood](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        scene->settler = SpawnSettlerOnScreen(screen, screen.viewRect.x + screen.viewRect.w / 3,
                                              screen.viewRect.y + screen.viewRect.h / 2);
        ASSERT_NE(scene->settler, nullptr);
        ASSERT_TRUE(PlacePile(screen, *scene));
        screen.economy->caps[kWood] = 1000;
        *wood = screen.economy->GetAmount(kWood);
        EXPECT_EQ(screen.selection.count, 0);
    }));
    moves.push_back(Drag(
        SettlerCentre(scene), [scene](CTheGameGame& game) { return PileCentre(game, *scene); }, 6, true));
    moves.push_back(Look([scene](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        ASSERT_EQ(screen.selection.count, 1);
        EXPECT_EQ(screen.selection[0], scene->settler) << "the settler taken hold of is the selection";
        EXPECT_FALSE(screen.selector.aimMarkerShown) << "the marker goes with the stylus";
        EXPECT_EQ(screen.selector.aimObject, nullptr);
    }));
    moves.push_back(WaitFor([scene](CTheGameGame& game) {
        return !game.gameplay->map->HasPickupAt(scene->pileColumn, scene->pileRow);
    }));
    play.Run(moves, [wood](CTheGameGame& game, CPlayerHost&) {
        EXPECT_EQ(game.gameplay->economy->GetAmount(kWood), *wood + 15) << "the pile's wood is the town's";
    });
}

// Dragged onto the town's house, a homeless settler is housed there and walks in.
TEST(AimedOrders, ASettlerDraggedOntoAHouseWithRoomMovesIn) {
    MenuPlay play;
    auto scene = std::make_shared<Scene>();
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([scene](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        scene->house = TownHouse(*screen.map);
        ASSERT_NE(scene->house, nullptr);
        ASSERT_LT(scene->house->GetResidentCount(), scene->house->GetType()->residentCapacity);
        screen.CenterOnObject(scene->house, -25600);
    }));
    moves.push_back(WaitFor(FramesLater(3)));
    moves.push_back(Look([scene](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        scene->settler = SpawnSettlerOnScreen(screen, screen.viewRect.x + screen.viewRect.w / 6,
                                              screen.viewRect.y + screen.viewRect.h / 2);
        ASSERT_NE(scene->settler, nullptr);
    }));
    moves.push_back(Drag(
        SettlerCentre(scene),
        [scene](CTheGameGame&) {
            return Vec2{scene->house->CentreX(), scene->house->CentreY()};
        },
        6, true));
    moves.push_back(Look([scene](CTheGameGame&) {
        EXPECT_EQ(scene->settler->GetHome(), scene->house) << "the aimed order houses it";
    }));
    moves.push_back(WaitFor([scene](CTheGameGame&) {
        return scene->settler->GetTypeIndex() == FindCharacterTypeIndex(HashName("civilian_male"));
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

namespace {

// The centre pixel of a sprite frame: opaque in the dot and the order cursors, so a frame shows it as it is.
uint16_t CentrePixel(CSurface& frame) {
    return frame.GetPixels16()[(frame.GetHeight() / 2) * frame.GetBufferWidth() + frame.GetWidth() / 2];
}

CSurface* LevelFrame(CGameplayScreen& screen, const char* set, int32_t frame) {
    CImageResource* sprites = screen.GetLevelSprites(set);
    return sprites != nullptr ? sprites->GetFrame(frame) : nullptr;
}

// Taken hold of a little above its centre.
constexpr int32_t kGrabDy = -3;

class AimPreview : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// The frame just presented shows the aimed order's line and cursor; it is written out as a picture.
void CheckPreview(CTheGameGame& game, CPlayerHost& host, const Scene& scene, int32_t width, int32_t height) {
    CGameplayScreen& screen = *game.gameplay;
    const CSelection& aim = screen.selector;
    EXPECT_TRUE(aim.IsAiming());
    EXPECT_EQ(aim.aimObject, scene.settler);
    EXPECT_EQ(aim.grabOffsetY, kGrabDy);
    EXPECT_EQ(screen.cursorHoverIndex, kHoverPickUp);
    const CHeadlessHost::Frame& frame = host.Frames().back();
    // The pick-up cursor, centred where the settler would stand.
    CSurface* cursor = LevelFrame(screen, "gameplay_cursors", kHoverPickUp);
    ASSERT_NE(cursor, nullptr);
    const Vec2 at = OnScreen(screen, aim.aimPointX - aim.grabOffsetX, aim.aimPointY - aim.grabOffsetY);
    EXPECT_EQ(frame.Pixel(at.x, at.y), CentrePixel(*cursor));
    // Dots every spacing along x from the settler's centre; the middle ones lie in the open.
    CSurface* dot = LevelFrame(screen, "DottedLine", 0);
    ASSERT_NE(dot, nullptr);
    const int32_t spacing = game.GetHudMetric(kHudDotSpacing);
    const int32_t x0 = scene.settler->CentreX();
    const int32_t y0 = scene.settler->CentreY();
    const int32_t dx = aim.aimPointX - x0;
    const int32_t dy = aim.aimPointY - y0;
    ASSERT_GT(dx, std::abs(dy));
    const int32_t dots = dx / spacing;
    ASSERT_GE(dots, 4);
    for (int32_t i = dots / 2 - 1; i <= dots / 2; ++i) {
        const Vec2 p = OnScreen(screen, x0 + i * spacing, y0 + ((i * (dy * 256 / dots)) >> 8));
        EXPECT_EQ(frame.Pixel(p.x, p.y), CentrePixel(*dot)) << "dot " << i;
    }
    const std::string picture =
        "aimed_order_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    EXPECT_TRUE(host.WriteFramePng(frame, picture.c_str())) << picture;
}

}  // namespace

// A drag in progress from a settler to a pile shows the dotted line from the settler and, where the
// settler would go, the pick-up cursor; carried into the border band, the aim stays under the stylus while
// the camera scrolls. A picture of it is written beside the test.
TEST_P(AimPreview, TheLineAndTheOrdersCursorAreDrawnWhereTheDragIs) {
    const auto [width, height] = GetParam();
    MenuPlay play(width, height);
    play.keptFrames = 2;
    auto scene = std::make_shared<Scene>();
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([scene](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        scene->settler = SpawnSettlerOnScreen(screen, screen.viewRect.x + screen.viewRect.w / 4,
                                              screen.viewRect.y + screen.viewRect.h / 2);
        ASSERT_NE(scene->settler, nullptr);
        ASSERT_TRUE(PlacePile(screen, *scene));
    }));
    moves.push_back(Drag(
        SettlerCentre(scene, kGrabDy), [scene](CTheGameGame& game) { return PileCentre(game, *scene); }, 6,
        false));
    moves.push_back(WaitFor(FramesLater(2)));
    moves.push_back(Drive([scene, width, height](CTheGameGame& game, CPlayerHost& host) {
        CheckPreview(game, host, *scene, width, height);
        return true;
    }));
    // Held in the right band the camera scrolls, and the aim keeps to the stylus's world point.
    auto start = std::make_shared<int32_t>(0);
    moves.push_back(Drive([start](CTheGameGame& game, CPlayerHost& host) {
        CGameplayScreen& screen = *game.gameplay;
        *start = screen.cameraX;
        host.MouseMove(screen.viewRect.x + screen.viewRect.w - 2, screen.viewRect.y + screen.viewRect.h / 2);
        return true;
    }));
    moves.push_back(WaitFor(FramesLater(8)));
    moves.push_back(Look([start](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        EXPECT_GT(screen.cameraX, *start) << "the band scrolls";
        EXPECT_TRUE(screen.selector.IsAiming());
        EXPECT_EQ(screen.selector.aimPointX, screen.ScreenToWorldX(screen.lastPointerX));
        EXPECT_EQ(screen.selector.aimPointY, screen.ScreenToWorldY(screen.lastPointerY));
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, AimPreview,
                         ::testing::Values(std::make_pair(240, 320), std::make_pair(480, 640)),
                         [](const testing::TestParamInfo<std::pair<int32_t, int32_t>>& param) {
                             return std::to_string(param.param.first) + "x" +
                                    std::to_string(param.param.second);
                         });

namespace {

bool PanelOpen(CTheGameGame& game, const char* name) {
    CGameplayScreen* screen = game.gameplay;
    return screen != nullptr && screen->openPanel != nullptr && screen->openPanel->GetName() != nullptr &&
           std::string(screen->openPanel->GetName()) == name && !screen->openPanel->IsFadingIn();
}

WorldPoint Fixed(std::shared_ptr<Vec2> point) {
    return [point](CTheGameGame&) { return *point; };
}

}  // namespace

// Within the threshold (8 pixels on this screen) a drag is a tap: from a settler it only selects it, from
// empty ground it empties the selection. Beyond it, from empty ground, it draws a lasso that selects the
// player's people inside.
TEST(AimedOrders, ADragWithinTheThresholdIsATapAndOneFromEmptyGroundLassos) {
    MenuPlay play;
    auto first = std::make_shared<Scene>();
    auto second = std::make_shared<Scene>();
    auto ground = std::make_shared<Vec2>();
    auto corner = std::make_shared<Vec2>();
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([first, second, ground, corner](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        ASSERT_EQ(screen.dragThresholdSq, 64);
        const Rect& view = screen.viewRect;
        first->settler = SpawnSettlerOnScreen(screen, view.x + view.w / 3, view.y + view.h / 2);
        ASSERT_NE(first->settler, nullptr);
        CGameMap& map = *screen.map;
        second->settler = SpawnSettlerAt(map, {map.WorldToHalfCell(first->settler->CentreX()) + 3,
                                               map.WorldToHalfCell(first->settler->CentreY())});
        ASSERT_NE(second->settler, nullptr);
        *ground = {first->settler->CentreX() - 25, first->settler->CentreY() - 25};
        *corner = {second->settler->CentreX() + 12, second->settler->CentreY() + 12};
        ASSERT_EQ(map.FindCharacterAt(ground->x, ground->y), nullptr) << "the lasso starts on empty ground";
        ASSERT_EQ(screen.FindBubbleAt(ground->x, ground->y), nullptr);
    }));
    // Eight pixels from the settler: no marker, the settler selected and sent nowhere.
    moves.push_back(Drag(SettlerCentre(first), SettlerCentre(first, 8), 2, false));
    moves.push_back(Look([first](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        EXPECT_FALSE(screen.selector.aimMarkerShown);
        EXPECT_FALSE(screen.selector.IsLassoShown());
        ASSERT_EQ(screen.selection.count, 1);
        EXPECT_EQ(screen.selection[0], first->settler) << "taken hold of, it is the selection";
    }));
    moves.push_back(Drive([first](CTheGameGame& game, CPlayerHost& host) {
        const Vec2 p = OnScreen(*game.gameplay, first->settler->CentreX(), first->settler->CentreY() + 8);
        host.MouseUp(p.x, p.y);
        return true;
    }));
    moves.push_back(WaitFor(FramesLater(2)));
    moves.push_back(Look([first](CTheGameGame& game) {
        EXPECT_FALSE(first->settler->IsMoving()) << "a tap on itself orders nothing";
        EXPECT_EQ(game.gameplay->selection.count, 1);
    }));
    // Well beyond it, from empty ground past both settlers: the lasso takes them both.
    moves.push_back(Drag(Fixed(ground), Fixed(corner), 6, false));
    moves.push_back(Look([](CTheGameGame& game) {
        EXPECT_TRUE(game.gameplay->selector.lassoActive);
        EXPECT_FALSE(game.gameplay->selector.aimMarkerShown);
    }));
    moves.push_back(Drive([corner](CTheGameGame& game, CPlayerHost& host) {
        const Vec2 p = OnScreen(*game.gameplay, corner->x, corner->y);
        host.MouseUp(p.x, p.y);
        return true;
    }));
    moves.push_back(WaitFor(FramesLater(2)));
    moves.push_back(Look([first, second](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        std::vector<CWorldObject*> selected(screen.selection.begin(), screen.selection.end());
        EXPECT_NE(std::find(selected.begin(), selected.end(), first->settler), selected.end());
        EXPECT_NE(std::find(selected.begin(), selected.end(), second->settler), selected.end());
        for (const CWorldObject* object : selected)
            EXPECT_EQ(object->GetOwner(), 1) << "only the player's people";
    }));
    // Eight pixels on empty ground: a tap there, which sends the people selected to it. One whose spot of
    // the group's spread lies close may be there already when they are looked at.
    auto starts = std::make_shared<std::vector<Vec2>>();
    moves.push_back(Look([first, second, starts](CTheGameGame&) {
        for (const CCharacter* settler : {first->settler, second->settler})
            starts->push_back({settler->CentreX(), settler->CentreY()});
    }));
    moves.push_back(Drag(
        Fixed(ground),
        [ground](CTheGameGame&) {
            return Vec2{ground->x + 8, ground->y};
        },
        2, true));
    moves.push_back(WaitFor(FramesLater(2)));
    play.Run(moves, [first, second, starts](CTheGameGame& game, CPlayerHost&) {
        EXPECT_FALSE(game.gameplay->selector.IsLassoShown());
        EXPECT_GE(game.gameplay->selection.count, 2) << "the selection stays";
        ASSERT_EQ(starts->size(), 2u);
        const CCharacter* settlers[] = {first->settler, second->settler};
        for (size_t i = 0; i < 2; ++i) {
            const bool moved =
                settlers[i]->CentreX() != (*starts)[i].x || settlers[i]->CentreY() != (*starts)[i].y;
            EXPECT_TRUE(settlers[i]->IsMoving() || moved) << "settler " << i << " is sent";
        }
    });
}

// The keypad: the action key selects the settler under the cursor; moved onto the pile, the cursor shows
// the pick-up cursor, and the action key there sends the settler to pick it up.
TEST(AimedOrders, TheKeypadCursorAimsTheSelectedSettlersOrder) {
    MenuPlay play;
    play.keptFrames = 2;
    auto scene = std::make_shared<Scene>();
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([scene](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        ASSERT_TRUE(screen.cameraControl.IsCursorMode());
        const Rect& view = screen.viewRect;
        screen.DisableAlert(kHomelessAlert);
        // The cursor comes to the middle of the view when the camera has jumped there.
        screen.PanTo(screen.ScreenToWorldX(view.x + view.w / 3), screen.ScreenToWorldY(view.y + view.h / 2),
                     -25600);
    }));
    moves.push_back(WaitFor([](CTheGameGame& game) { return !game.gameplay->cameraControl.IsPanning(); }));
    moves.push_back(Look([scene](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        const CGameplayCamera& cursor = screen.cameraControl;
        scene->settler = SpawnSettlerAt(*screen.map, {cursor.cursorCellX, cursor.cursorCellY});
        ASSERT_NE(scene->settler, nullptr);
        ASSERT_EQ(screen.map->WorldToHalfCell(scene->settler->CentreX()), cursor.cursorCellX);
        ASSERT_EQ(screen.map->WorldToHalfCell(scene->settler->CentreY()), cursor.cursorCellY);
        ASSERT_TRUE(PlacePile(screen, *scene));
    }));
    moves.push_back(Key(DesktopKey::Enter));
    moves.push_back(Look([scene](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        ASSERT_EQ(screen.selection.count, 1);
        EXPECT_EQ(screen.selection[0], scene->settler);
        EXPECT_FALSE(scene->settler->IsMoving());
    }));
    moves.push_back(Drive([scene](CTheGameGame& game, CPlayerHost& host) {
        const CGameplayCamera& cursor = game.gameplay->cameraControl;
        if (cursor.heldDirections == 0 && cursor.cursorCellX < 2 * scene->pileColumn) {
            host.PressKey(DesktopKey::Right);
            return false;
        }
        if (cursor.cursorCellX < 2 * scene->pileColumn) return false;
        host.ReleaseKey(DesktopKey::Right);
        return true;
    }));
    moves.push_back(WaitFor([](CTheGameGame& game) {
        const CGameplayCamera& cursor = game.gameplay->cameraControl;
        return cursor.heldDirections == 0 && cursor.cursorVelocity.x == 0;
    }));
    moves.push_back(WaitFor(FramesLater(1)));
    moves.push_back(Drive([scene](CTheGameGame& game, CPlayerHost& host) {
        CGameplayScreen& screen = *game.gameplay;
        const CGameplayCamera& cursor = screen.cameraControl;
        EXPECT_EQ(cursor.cursorCellX / 2, scene->pileColumn) << "the cursor rests on the pile";
        EXPECT_EQ(cursor.cursorCellY / 2, scene->pileRow);
        CSurface* pickUp = LevelFrame(screen, "gameplay_cursors", kHoverPickUp);
        EXPECT_NE(pickUp, nullptr);
        if (pickUp == nullptr) return true;
        const int32_t q = screen.map->cellSize / 4;
        const Vec2 at = OnScreen(screen, (cursor.cursorPos.x >> 8) + q, (cursor.cursorPos.y >> 8) + q);
        EXPECT_EQ(host.Frames().back().Pixel(at.x, at.y), CentrePixel(*pickUp))
            << "the cursor shows the order";
        return true;
    }));
    moves.push_back(Key(DesktopKey::Enter));
    moves.push_back(WaitFor([scene](CTheGameGame& game) {
        return !game.gameplay->map->HasPickupAt(scene->pileColumn, scene->pileRow);
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// An aim in progress ends when the pause menu opens over it, and when the settler aimed leaves the world;
// the frames drawn meanwhile draw nothing of it.
TEST(AimedOrders, TheAimEndsWhenAPopupOpensOrTheAimedSettlerLeavesTheWorld) {
    MenuPlay play;
    auto scene = std::make_shared<Scene>();
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([scene](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        const Rect& view = screen.viewRect;
        scene->settler = SpawnSettlerOnScreen(screen, view.x + view.w / 3, view.y + view.h / 2);
        ASSERT_NE(scene->settler, nullptr);
    }));
    const auto aimAway = [scene]() {
        return Drag(
            SettlerCentre(scene),
            [scene](CTheGameGame&) {
                return Vec2{scene->settler->CentreX() + 40, scene->settler->CentreY()};
            },
            4, false);
    };
    const auto aiming = [](bool expected, const char* when) {
        return Look([expected, when](CTheGameGame& game) {
            EXPECT_EQ(game.gameplay->selector.IsAiming(), expected) << when;
            if (!expected) {
                EXPECT_EQ(game.gameplay->selector.aimObject, nullptr) << when;
            }
        });
    };
    moves.push_back(aimAway());
    moves.push_back(aiming(true, "dragging"));
    moves.push_back(Key(DesktopKey::F2));
    moves.push_back(WaitFor([](CTheGameGame& game) { return PanelOpen(game, "dlg_PAUSEGAME"); }));
    moves.push_back(aiming(false, "under the pause menu"));
    moves.push_back(Key(DesktopKey::F2));
    moves.push_back(WaitFor([](CTheGameGame& game) { return game.gameplay->openPanel == nullptr; }));
    moves.push_back(Drive([](CTheGameGame& game, CPlayerHost& host) {
        host.MouseUp(game.gameplay->viewRect.x + 4, game.gameplay->viewRect.y + 4);
        return true;
    }));
    moves.push_back(aimAway());
    moves.push_back(aiming(true, "dragging again"));
    moves.push_back(
        Look([scene](CTheGameGame& game) { game.gameplay->map->AddRemovedObject(scene->settler); }));
    moves.push_back(WaitFor(FramesLater(3)));
    moves.push_back(aiming(false, "once the settler is gone"));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// A point on the man's row inside the frame he is drawn in but off the figure itself (and its tap margin), at
// least 20 pixels from his centre, on whichever side his frame leaves that room; beyond the frame when it
// leaves none.
Vec2 EmptyRoomBeside(const CCharacter& man, int32_t margin) {
    const Vec2 centre{man.CentreX(), man.CentreY()};
    const CImageResource* set = man.animSprites[man.anim];
    const CSurface* image = set != nullptr ? set->GetFrame(man.frame) : nullptr;
    if (image == nullptr || image->GetAlpha() == nullptr) return {centre.x + 30, centre.y};
    const int32_t width = image->GetWidth();
    const int32_t frameLeft = centre.x - man.curAnchorX[man.facing];
    int32_t drawnLeft = width;
    int32_t drawnRight = -1;
    for (int32_t row = 0; row < image->GetHeight(); ++row)
        for (int32_t column = 0; column < width; ++column)
            if (image->GetAlpha()[row * width + column] != 0) {
                drawnLeft = std::min(drawnLeft, column);
                drawnRight = std::max(drawnRight, column);
            }
    const int32_t right = std::max(centre.x + 20, frameLeft + drawnRight + margin + 2);
    if (right < frameLeft + width) return {right, centre.y};
    const int32_t left = std::min(centre.x - 20, frameLeft + drawnLeft - margin - 2);
    if (left > frameLeft) return {left, centre.y};
    return {centre.x + 30, centre.y};
}

// A tap picks one of the player's people only on the figure he is drawn as and the tap margin around it, not
// on the empty room his frame leaves around him: a tap there, 20 pixels or more from a lawman, or 30 pixels
// to his right, sends the settler selected to it; his own centre still finds him.
TEST(AimedOrders, ATapBesideAManSendsTheSelectedOneNotHim) {
    for (const bool inFrame : {true, false}) {
        SCOPED_TRACE(inFrame ? "in the empty room of his frame" : "30 px to his right");
        MenuPlay play;
        auto walker = std::make_shared<Scene>();
        auto bystander = std::make_shared<Scene>();
        std::vector<Move> moves = IntoTheFirstTutorial();
        moves.push_back(Look([walker, bystander](CTheGameGame& game) {
            CGameplayScreen& screen = *game.gameplay;
            const Rect& view = screen.viewRect;
            walker->settler = SpawnSettlerOnScreen(screen, view.x + view.w / 4, view.y + view.h / 2);
            ASSERT_NE(walker->settler, nullptr);
            CGameMap& map = *screen.map;
            Vec2 cell{map.WorldToHalfCell(walker->settler->CentreX()) + 8,
                      map.WorldToHalfCell(walker->settler->CentreY())};
            ASSERT_TRUE(map.FindFreeHalfCell(cell));
            SpawnInfo info;
            info.owner = 1;
            info.loadSpritesNow = true;
            bystander->settler =
                dynamic_cast<CCharacter*>(map.SpawnCharacter(HashName("sheriff"), cell.x, cell.y, info));
            ASSERT_NE(bystander->settler, nullptr);
            screen.selector.SelectOnly(walker->settler);
        }));
        // Beside the lawman as he stands when the stylus goes down.
        const WorldPoint beside = [bystander, inFrame](CTheGameGame& game) {
            const CCharacter& man = *bystander->settler;
            return inFrame ? EmptyRoomBeside(man, game.GetHudMetric(kHudCharacterTapMargin))
                           : Vec2{man.CentreX() + 30, man.CentreY()};
        };
        moves.push_back(Look([beside](CTheGameGame& game) {
            const Vec2 point = beside(game);
            CGameMap& map = *game.gameplay->map;
            const GridEntry* entry =
                map.grid.GetEntry(map.WorldToHalfCell(point.x), map.WorldToHalfCell(point.y));
            ASSERT_NE(entry, nullptr);
            ASSERT_EQ(entry->object, nullptr) << "open ground beside the man";
            ASSERT_EQ(entry->character, nullptr);
        }));
        moves.push_back(Drag(beside, beside, 1, true));
        moves.push_back(WaitFor(FramesLater(2)));
        play.Run(moves, [walker, bystander](CTheGameGame& game, CPlayerHost&) {
            CGameplayScreen& screen = *game.gameplay;
            ASSERT_EQ(screen.selection.count, 1);
            EXPECT_EQ(screen.selection[0], walker->settler) << "the man beside the tap is not taken";
            EXPECT_TRUE(walker->settler->IsMoving()) << "the selected one is sent";
            const CCharacter& man = *bystander->settler;
            EXPECT_EQ(screen.map->FindCharacterAt(man.CentreX(), man.CentreY()), &man)
                << "he is found on himself";
        });
    }
}
