/*
 * Times the map view of a crowded synthetic level, still and scrolling, at two screen scales.
 * CDrawBenchApp supplies metrics and plain coloured sprites in place of the game's art, and
 * BusyLevel fills a map with ground, trees, buildings, characters and fog from fixed formulas, so
 * each run draws the same scene. A frame first refreshes the tile cache for the camera and then
 * draws the map from it. The level is built, and its first frame drawn, before timing starts.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "game/common/HudMetric.h"
#include "game/map/GameMap.h"
#include "game/map/TerrainTable.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"
#include "tests/support/ColourSprite.h"

namespace {

constexpr int32_t kColumns = 64;
constexpr int32_t kRows = 64;

// The application of one screen size: its cell size and shifts, and every ground set at that cell size.
class CDrawBenchApp : public CTestGameApplication {
public:
    // The cell is 20 pixels at scale 1 and 40 at scale 2. The sprites below are sized from cell or
    // scale, so both screens show the same scene at different resolutions.
    explicit CDrawBenchApp(int32_t scale) : bank(this, 16), cell(20 * scale) {
        hudMetrics[kHudCellSize] = cell;
        // (v x 13108) >> shift is v divided by the cell (shift 2) or half-cell (shift 3).
        const int32_t extra = scale == 2 ? 1 : 0;
        // Doubling the cell takes one more bit of shift. At scale 1, 60 x 13108 >> 18 is 3, or 60
        // / 20; at scale 2, 80 x 13108 >> 19 is 2, or 80 / 40. The factor is slightly above 2^18 /
        // 20, so that exact multiples of the cell do not round down to the cell before.
        const int32_t shifts[4] = {17 + extra, 16 + extra, 18 + extra, 17 + extra};
        for (int32_t i = 0; i < 4; ++i)
            hudMetrics[kHudCoordShiftA + i] = shifts[i];
        scrollMetrics[kScrollDisplayScale] = 102 * scale;
        for (const TerrainRecord& record : kTerrainTable) {
            const std::string name = std::string("terrain_") + record.name;
            AddColourSprite(*this, bank, name.c_str(), record.tileCount,
                            ColourFrame{cell, cell, 90, 140, 60});
        }
        AddColourSprite(*this, bank, "tree1", {{2 * cell, 3 * cell, 40, 90, 30}});
        AddColourSprite(*this, bank, "BubbleHero", 4, ColourFrame{6 * scale, 6 * scale, 255, 255, 255});
        AddColourSprite(*this, bank, "Selections", 3, ColourFrame{12 * scale, 6 * scale, 255, 255, 0});
        AddColourSprite(*this, bank, "gameplay_cursors", 4, ColourFrame{8 * scale, 8 * scale, 255, 0, 0});
        AddColourSprite(*this, bank, "building", {{3 * cell, 3 * cell, 160, 110, 70}});
        AddColourSprite(*this, bank, "settler", {{8 * scale, 14 * scale, 200, 170, 140}});
    }
    CImageResourceList* GetImageList() override { return &bank; }

    CImageResourceList bank;
    int32_t cell;
};

// A building that draws its picture into cell pictures, as a building of the game does.
class CPictureBuilding final : public CTestBuilding {
public:
    CPictureBuilding(CApplication* application, const BuildingType* buildingType, CSurface* image)
        : CTestBuilding(application, buildingType), picture(image) {}
    void Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) override {
        // Bounds are in 1/256 pixel, so the shift gives whole pixels before the origin is taken
        // off.
        DrawImageClipped(app, surface, picture, (bounds.x >> 8) - originX, (bounds.y >> 8) - originY, 0, 0, 0,
                         0, 0, clip);
    }
    CSurface* picture;
};

// A character that draws its picture and its selection picture each frame.
class CPictureCharacter final : public CTestCharacter {
public:
    CPictureCharacter(CApplication* application, CSurface* image)
        : CTestCharacter(application), picture(image) {}
    void Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) override {
        const int32_t x = (bounds.x >> 8) - originX;
        const int32_t y = (bounds.y >> 8) - originY;
        // Drawn before the character so that the character covers it; it starts four pixels above
        // the bottom edge of the picture.
        if (selectionImages[0] != nullptr)
            DrawImageClipped(app, surface, selectionImages[0], x, y + picture->GetHeight() - 4, 0, 0, 0, 0, 0,
                             clip);
        DrawImageClipped(app, surface, picture, x, y, 0, 0, 0, 0, 0, clip);
    }
    CSurface* picture;
};

// A 64 x 64 cell level: mixed ground in bands, a tree on every fifth cell, 60 buildings of 3 x 3 cells, 400
// characters and fog over the bottom eighth.
struct BusyLevel {
    // Members are built in the order they are declared, so app and host exist before the map that
    // takes their addresses. If the map cannot be set up, made stays false and the benchmark skips
    // itself.
    BusyLevel(int32_t scale, int32_t width, int32_t height) : app(scale), map(&app, &host) {
        host.levelSprites = &app.bank;
        // The grid has two squares to a cell on both axes, 128 x 128 here, which is why positions
        // passed to AddBuilding and AddCharacter are in half-cells.
        made = map.Init() && map.AllocateCells(kColumns, kRows) && map.grid.Create(2 * kColumns, 2 * kRows);
        if (!made) return;
        const int32_t grounds[4] = {kTerrainGrass, 8, 1, kTerrainRock};
        // The bounds are inclusive because terrain belongs to corners: 64 cells in a row have 65
        // of them.
        for (int32_t y = 0; y <= kRows; ++y) {
            for (int32_t x = 0; x <= kColumns; ++x)
                map.SetCornerTerrain(x, y, grounds[((x + y) / 3 + (x * y) % 2) % 4] - 1);
        }
        const int32_t tree = map.FindPropTypeIndex("tree1");
        // Since 64 is one short of a multiple of five, the trees shift one column to the right
        // from a row to the next and form diagonals.
        for (int32_t i = 0; i < kColumns * kRows; i += 5)
            map.PlaceProp(tree, i % kColumns, i / kColumns, true);
        // Six by six half-cells, the 3 x 3 cells of the building's picture.
        MakeBuildingType(house, 5, {"111111", "111111", "111111", "111111", "111111", "111111"});
        CSurface* buildingPicture = app.bank.Find("building")->GetFrame(0);
        for (int32_t i = 0; i < 60; ++i) {
            // The remainder is at most 60, so a building three cells wide ends inside the 64
            // columns. The steps 7 and 13 also keep the 60 buildings apart: where two columns are
            // closer than three cells, the rows are at least five apart.
            const int32_t column = (i * 7) % (kColumns - 3);
            const int32_t row = (i * 13) % (kRows - 3);
            auto* building = new CPictureBuilding(&app, &house, buildingPicture);
            // Multiplication binds before the shift, so this is pixels turned into 1/256 pixel:
            // column 7 at a cell of 20 is 140 pixels, stored as 35840.
            building->bounds =
                Rect{column * app.cell << 8, row * app.cell << 8, 3 * app.cell << 8, 3 * app.cell << 8};
            map.AddBuilding(building, 2 * column, 2 * row, 1);
        }
        CSurface* settler = app.bank.Find("settler")->GetFrame(0);
        for (int32_t i = 0; i < 400; ++i) {
            // The pattern repeats after 128 characters, so the 400 stand three or four to a square
            // on 128 squares.
            const int32_t hx = (i * 37) % (2 * kColumns);
            const int32_t hy = (i * 53) % (2 * kRows);
            auto* character = new CPictureCharacter(&app, settler);
            character->bounds = Rect{hx * app.cell / 2 << 8, hy * app.cell / 2 << 8, 8 << 8, 14 << 8};
            map.AddCharacter(character, hx, hy, 1);
        }
        for (int32_t row = kRows - kRows / 8; row < kRows; ++row) {
            for (int32_t column = 0; column < kColumns; ++column)
                map.GetCell(column, row)->fogMask = 15;
        }
        screen.reset(app.NewSurface());
        // The tile cache is made to the screen's size, the same size as the camera that Frame
        // passes.
        made = screen->Create(width, height) && screen->FreeAlpha() && map.CreateTileCache(width, height);
    }

    // The refresh has to come first: it composes the cell pictures that came into view, which Draw
    // then uses.
    void Frame(int32_t cameraX, int32_t cameraY) {
        const Rect camera{cameraX, cameraY, screen->GetWidth(), screen->GetHeight()};
        map.RefreshTileCache(screen.get(), 0, 0, camera);
        map.Draw(screen.get(), 0, 0, camera);
    }

    CDrawBenchApp app;
    CTestLevelHost host;
    // Outlives the map's buildings.
    BuildingType house;
    CGameMap map;
    std::unique_ptr<CSurface> screen;
    bool made = false;
};

// range(0): 1 for 240 x 320, 2 for 480 x 640; range(1): pixels the camera moves each frame.
void BM_MapViewFrame(benchmark::State& state) {
    const auto scale = static_cast<int32_t>(state.range(0));
    const auto step = static_cast<int32_t>(state.range(1));
    BusyLevel level(scale, 240 * scale, 320 * scale);
    if (!level.made) {
        state.SkipWithError("no level");
        return;
    }
    // Scrolling runs back and forth over the middle of the map, away from the fogged rows.
    const int32_t span = kColumns * level.app.cell - level.screen->GetWidth() - 2 * level.app.cell;
    int32_t x = level.app.cell;
    int32_t direction = 1;
    // Fills the cache for the starting view, so that the bulk of the composing is not timed.
    level.Frame(x, x);
    for (auto _ : state) {
        x += direction * step;
        if (x < level.app.cell || x > span) direction = -direction;
        // The camera moves down at half the pace. At scale 1 its lower edge stays near 500 + 320 =
        // 820 pixels, well above the fog, which starts at row 56, or 1120.
        level.Frame(x, x / 2);
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Scrolls of 3 and 6 pixels are the same share of a cell at their scales, so new cells come into
// view equally often. The runs with 0 hold the camera still and show the cost of drawing without
// that.
BENCHMARK(BM_MapViewFrame)
    ->ArgNames({"scale", "scroll"})
    ->Args({1, 0})
    ->Args({1, 3})
    ->Args({2, 0})
    ->Args({2, 6})
    ->Unit(benchmark::kMicrosecond);
