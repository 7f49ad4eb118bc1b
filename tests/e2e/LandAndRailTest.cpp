#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/CellGrid.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/TerrainTable.h"
#include "game/map/ToolsManager.h"
#include "game/map/Train.h"
#include "game/map/TrainManager.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Character.h"
#include "tests/e2e/MenuPlayer.h"

// The terrain tools and the railway in play: the first tutorial is opened through the menus and its map made
// into a small test level of its own before the tools and a train are used on it, through the same calls the
// HUD and the task scripts make.

namespace {

struct HalfCell {
    int32_t column = 0;
    int32_t row = 0;
};

CCharacter* Named(CGameMap& map, const char* script) {
    for (CMapCharacter* character : map.characters) {
        if (std::string(character->GetScriptName()) == script) return dynamic_cast<CCharacter*>(character);
    }
    return nullptr;
}

HalfCell HalfCellOf(const CGameMap& map, const CMapCharacter& character) {
    return {map.WorldToHalfCell(character.CentreX()), map.WorldToHalfCell(character.CentreY())};
}

bool Open(const CGameMap& map, int32_t column, int32_t row) {
    const GridEntry* entry = map.grid.GetEntry(column, row);
    return entry != nullptr && entry->passability != 1;
}

// Whether any way over open half-cells leads from one half-cell to the other, whatever a search would find.
bool Connected(const CGameMap& map, HalfCell from, HalfCell to) {
    const int32_t width = map.grid.width;
    std::vector<bool> seen(static_cast<size_t>(width * map.grid.height), false);
    std::deque<HalfCell> open{from};
    seen[static_cast<size_t>(from.row * width + from.column)] = true;
    while (!open.empty()) {
        const HalfCell at = open.front();
        open.pop_front();
        if (at.column == to.column && at.row == to.row) return true;
        for (const HalfCell step : {HalfCell{1, 0}, HalfCell{-1, 0}, HalfCell{0, 1}, HalfCell{0, -1}}) {
            const HalfCell next{at.column + step.column, at.row + step.row};
            if (!Open(map, next.column, next.row)) continue;
            const auto index = static_cast<size_t>(next.row * width + next.column);
            if (seen[index]) continue;
            seen[index] = true;
            open.push_back(next);
        }
    }
    return false;
}

// The tools are bought and aimed as the HUD will: a purchase, the bar of tool buttons, the tool chosen, a
// tap at the world point, then use.
bool UseToolAt(CGameplayScreen& screen, int32_t tool, int32_t worldX, int32_t worldY) {
    CToolsManager& tools = *screen.tools;
    tools.AddTool(tool);
    tools.CreateHudButtons();
    if (!tools.SelectTool(tool)) return false;
    const int32_t screenX = screen.viewRect.x + worldX - screen.cameraX / 256;
    const int32_t screenY = screen.viewRect.y + worldY - screen.cameraY / 256;
    tools.OnStylus(screenX, screenY, 1);
    tools.OnStylus(screenX, screenY, 2);
    tools.UseSelectedTool();
    return tools.GetToolCount(tool) == 0;
}

// The passability of the 4 x 4 half-cells a rock placed on the cell covers: its footprint stands on the
// cell's lower half-row and reaches up into the cell above.
std::vector<uint8_t> Block(const CGameMap& map, int32_t column, int32_t row) {
    std::vector<uint8_t> block;
    for (int32_t halfRow = 2 * row - 2; halfRow < 2 * row + 2; ++halfRow) {
        for (int32_t dx = 0; dx < 4; ++dx)
            block.push_back(map.grid.GetEntry(2 * column + dx, halfRow)->passability);
    }
    return block;
}

// A test of frames: `setUp` runs on the first frame of play, `step` on every later one until it answers
// true; a run that takes more frames than that is a failure.
Move Frames(std::function<void(CGameplayScreen&)> setUp, std::function<bool(CGameplayScreen&)> step,
            int32_t limit) {
    auto frames = std::make_shared<int32_t>(-1);
    return WaitFor([=](CTheGameGame& game) {
        if (!LevelOpen(game)) return false;
        CGameplayScreen& screen = *game.gameplay;
        if (++*frames == 0) {
            setUp(screen);
            return ::testing::Test::HasFatalFailure();
        }
        if (step(screen)) return true;
        if (*frames < limit) return false;
        ADD_FAILURE() << "still waiting after " << limit << " frames";
        return true;
    });
}

void LongPlay(MenuPlay& play) {
    play.timeLimit = 20 * 60 * 1000;
    play.keptFrames = 2;
}

// A river runs from the map's top to its bottom: its corner points are water in three columns, so two
// columns of cells are all water and the shores either side are half water. It runs where no building
// stands, which would leave a crossing of its own or none at all.
struct River {
    int32_t firstCorner = 0;
    int32_t lastCorner = 0;

    // Half-columns of the cells the water reaches.
    bool Reaches(int32_t halfColumn) const {
        return halfColumn >= 2 * (firstCorner - 1) && halfColumn < 2 * (lastCorner + 1);
    }
    bool AllWater(int32_t halfColumn) const {
        return halfColumn >= 2 * firstCorner && halfColumn < 2 * lastCorner;
    }
};

// The road's middle corner row, where the bridge is laid from the west shore.
constexpr int32_t kBridgeRow = 10;

bool RunsClear(const CGameMap& map, const River& river) {
    for (int32_t row = 0; row < map.grid.height; ++row) {
        for (int32_t column = 0; column < map.grid.width; ++column) {
            const GridEntry* entry = map.grid.GetEntry(column, row);
            if (river.Reaches(column) && entry->object != nullptr && entry->object->IsBuilding())
                return false;
        }
    }
    return true;
}

// The first river east of the half-column that runs clear; lastCorner 0 when none does.
River FindRiver(const CGameMap& map, int32_t eastOf) {
    for (int32_t first = eastOf / 2 + 2; first + 6 < map.columns; ++first) {
        const River river{first, first + 2};
        if (RunsClear(map, river)) return river;
    }
    return {};
}

void DigRiver(CGameMap& map, const River& river) {
    for (int32_t row = 0; row <= map.rows; ++row) {
        for (int32_t column = river.firstCorner; column <= river.lastCorner; ++column)
            map.SetCornerTerrain(column, row, kTerrainWater - 1);
    }
}

}  // namespace

// A rock on the road: dynamite bought and aimed at it blasts it away after its fuse, and
// the half-cells it blocked are open again.
TEST(LandAndRail, DynamiteAimedAtARockBlastsItAway) {
    constexpr int32_t kColumn = 24;
    constexpr int32_t kRow = 11;
    MenuPlay play;
    LongPlay(play);
    int32_t fuseFrames = 0;
    std::vector<uint8_t> groundBefore;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
              Frames(
                  [&](CGameplayScreen& screen) {
                      CGameMap& map = *screen.map;
                      groundBefore = Block(map, kColumn, kRow);
                      ASSERT_TRUE(map.PlacePropByName("rock1", kColumn, kRow));
                      ASSERT_NE(map.GetPropAt(kColumn, kRow), nullptr);
                      ASSERT_FALSE(Open(map, 2 * kColumn + 1, 2 * kRow + 1)) << "the rock blocks its ground";
                      const int32_t centre = map.cellSize;
                      ASSERT_TRUE(UseToolAt(screen, CToolsManager::kDynamite, kColumn * map.cellSize + centre,
                                            kRow * map.cellSize + centre));
                  },
                  [&](CGameplayScreen& screen) {
                      ++fuseFrames;
                      return screen.map->GetPropAt(kColumn, kRow) == nullptr;
                  },
                  600)},
             [&](CTheGameGame& game, CPlayerHost&) {
                 CGameMap& map = *game.gameplay->map;
                 EXPECT_EQ(map.GetPropAt(kColumn, kRow), nullptr);
                 EXPECT_GE(fuseFrames, CToolsManager::kFuseTicks) << "the rock went before the fuse burnt";
                 EXPECT_EQ(Block(map, kColumn, kRow), groundBefore) << "the rock's half-cells as they were";
             });
}

// With a river across the map the sheriff has no way to the town; a bridge bought and laid from the west
// shore makes one, and ordered to the town he walks over it.
TEST(LandAndRail, ABridgeOverTheRiverLetsTheSheriffCrossToTheTown) {
    River river;
    HalfCell goal;
    MenuPlay play;
    LongPlay(play);
    HalfCell start;
    bool connectedBefore = true;
    bool crossedOnBridge = false;
    int32_t orders = 0;
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
         Frames(
             [&](CGameplayScreen& screen) {
                 CGameMap& map = *screen.map;
                 CCharacter* sheriff = Named(map, "sheriff");
                 ASSERT_NE(sheriff, nullptr);
                 start = HalfCellOf(map, *sheriff);
                 river = FindRiver(map, start.column);
                 ASSERT_GT(river.lastCorner, 0) << "no clear way for a river east of the sheriff";
                 goal = {2 * river.lastCorner + 6, 2 * kBridgeRow};
                 ASSERT_TRUE(Open(map, goal.column, goal.row));
                 DigRiver(map, river);
                 connectedBefore = Connected(map, start, goal);
                 ASSERT_TRUE(UseToolAt(screen, CToolsManager::kBridge, (river.firstCorner - 1) * map.cellSize,
                                       kBridgeRow * map.cellSize));
             },
             [&](CGameplayScreen& screen) {
                 CGameMap& map = *screen.map;
                 if (!screen.bridgeBuilt) return false;
                 CCharacter* sheriff = Named(map, "sheriff");
                 const HalfCell at = HalfCellOf(map, *sheriff);
                 if (at.column == goal.column && at.row == goal.row) return true;
                 // Over the cells that are all water a walker can only be on the bridge.
                 if (river.AllWater(at.column)) crossedOnBridge = true;
                 if (!sheriff->IsMoving()) {
                     if (++orders > 50) {
                         ADD_FAILURE() << "the sheriff stopped at " << at.column << ", " << at.row;
                         return true;
                     }
                     EXPECT_TRUE(sheriff->MoveToCell(goal.column, goal.row));
                 }
                 return false;
             },
             20000)},
        [&](CTheGameGame& game, CPlayerHost&) {
            CGameMap& map = *game.gameplay->map;
            EXPECT_FALSE(connectedBefore) << "the river left a way round";
            EXPECT_TRUE(Connected(map, start, goal)) << "the bridge made no way";
            CCharacter* sheriff = Named(map, "sheriff");
            ASSERT_NE(sheriff, nullptr);
            const HalfCell at = HalfCellOf(map, *sheriff);
            EXPECT_EQ(at.column, goal.column);
            EXPECT_EQ(at.row, goal.row);
            EXPECT_TRUE(crossedOnBridge) << "he crossed somewhere else";
        });
}

namespace {

// The track of the test level: a row of corner points along the top of the map, its cells cleared of props.
constexpr int32_t kTrackRow = 1;
constexpr int32_t kStationColumn = 24;

void LayTrack(CGameMap& map) {
    for (int32_t column = 0; column <= map.columns; ++column)
        map.SetCornerTerrain(column, kTrackRow, kTerrainTrack - 1);
    for (int32_t row = kTrackRow - 1; row <= kTrackRow; ++row) {
        for (int32_t column = 0; column < map.columns; ++column)
            map.ClearPropAt(column, row, true);
    }
}

std::vector<uint8_t> HalfRowPassability(const CGameMap& map, int32_t halfRow) {
    std::vector<uint8_t> row;
    for (int32_t column = 0; column < map.grid.width; ++column)
        row.push_back(map.grid.GetEntry(column, halfRow)->passability);
    return row;
}

}  // namespace

// A train set running on the test level's track comes in at the west edge, eases into its station and
// holds there, blocking the track under it; let go, it runs off the east edge and leaves the track as it
// found it.
TEST(LandAndRail, ATrainCrossesTheLevelAndStopsAtItsStation) {
    MenuPlay play;
    LongPlay(play);
    CTrain* train = nullptr;
    std::vector<uint8_t> trackBefore;
    int32_t stationX = 0;
    int32_t heldFrames = 0;
    int32_t heldAt = 0;
    int32_t enteredAt = -1;
    int32_t furthestTail = 0;
    bool departed = false;
    play.Run(
        {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
         Frames(
             [&](CGameplayScreen& screen) {
                 CGameMap& map = *screen.map;
                 LayTrack(map);
                 CTrainManager& trains = *screen.trains;
                 trains.ScriptSetTrack("train1", 0);
                 train = trains.ScriptStartTrain("train1");
                 ASSERT_NE(train, nullptr);
                 stationX = kStationColumn * map.cellSize;
                 trains.ScriptAddStop("train1", stationX);
                 trackBefore = HalfRowPassability(map, train->trackHalfRow);
             },
             [&](CGameplayScreen& screen) {
                 CTrainManager& trains = *screen.trains;
                 if (enteredAt < 0 && !train->waiting) enteredAt = train->x / 256;
                 furthestTail = std::max(furthestTail, train->x / 256 - train->length);
                 if (!departed) {
                     if (!train->atStop) return false;
                     if (heldFrames == 0) heldAt = train->x;
                     EXPECT_EQ(train->x, heldAt) << "it holds at the station";
                     EXPECT_NEAR(train->x / 256, stationX, screen.map->cellSize / 2);
                     for (int32_t column = (train->x / 256 - train->length) / (screen.map->cellSize / 2) + 1;
                          column < train->x / 256 / (screen.map->cellSize / 2); ++column)
                         EXPECT_FALSE(Open(*screen.map, column, train->trackHalfRow)) << column;
                     if (++heldFrames < 100) return false;
                     trains.ScriptDepart("train1", true);
                     trains.ScriptRetireTrain("train1");
                     departed = true;
                     return false;
                 }
                 return trains.runningTrains.count == 0;
             },
             20000)},
        [&](CTheGameGame& game, CPlayerHost&) {
            ASSERT_NE(train, nullptr);
            EXPECT_TRUE(departed) << "the train never stood at its station";
            const CGameMap& map = *game.gameplay->map;
            EXPECT_GE(enteredAt, 0);
            EXPECT_LE(enteredAt, map.cellSize) << "it came in at the west edge";
            EXPECT_GE(furthestTail, map.columns * map.cellSize) << "its last car left the east edge";
            EXPECT_EQ(HalfRowPassability(map, train->trackHalfRow), trackBefore);
        });
}
