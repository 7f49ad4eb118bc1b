#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "game/app/TheGameGame.h"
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
constexpr int32_t kHouseType = 15;

std::vector<Move> IntoTheFirstTutorial() {
    return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen)};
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

// A settler on the half-cell of the screen point, or the nearest free one.
CCharacter* SpawnSettlerOnScreen(CGameplayScreen& screen, int32_t sx, int32_t sy) {
    CGameMap& map = *screen.map;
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
        if (building->GetTypeIndex() == kHouseType && building->GetOwner() == 1)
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
