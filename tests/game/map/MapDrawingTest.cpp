#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "game/common/HudMetric.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/TerrainTable.h"
#include "game/map/TerrainTile.h"
#include "game/map/TerrainTileset.h"
#include "game/map/WorldObject.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"
#include "tests/game/map/WorldTestApp.h"
#include "tests/support/ColourSprite.h"

namespace {

constexpr int32_t kCell = 20;
constexpr int32_t kFogNumber = 17;

// Ground of terrain number n: a plain colour of its own.
uint16_t GroundColour(int32_t n) {
    return Colour565(n * 12, 200 - n * 10, 40);
}

// Cells of 20 pixels whose ground tiles fill the cell, each type in its own colour. Fog tile k is a black
// band k + 1 pixels wide down the left of the cell, so a test can tell which one was drawn and see what
// it leaves uncovered.
class CDrawTestApp : public CTestGameApplication {
public:
    CDrawTestApp() : bank(this, 16) {
        constexpr int32_t kShifts[4] = {17, 16, 18, 17};
        hudMetrics[kHudCellSize] = kCell;
        for (int32_t i = 0; i < 4; ++i)
            hudMetrics[kHudCoordShiftA + i] = kShifts[i];
        scrollMetrics[kScrollDisplayScale] = 102;
        for (int32_t n = 1; n <= kTerrainTypeCount; ++n) {
            const TerrainRecord& record = kTerrainTable[n - 1];
            const std::string name = std::string("terrain_") + record.name;
            if (n == kFogNumber) {
                std::vector<ColourFrame> bands;
                for (int32_t k = 0; k < record.tileCount; ++k)
                    bands.push_back(ColourFrame{k + 1, kCell, 255, 255, 255});
                AddBands(name.c_str(), bands);
                continue;
            }
            AddColourSprite(*this, bank, name.c_str(), record.tileCount,
                            ColourFrame{kCell, kCell, static_cast<uint8_t>(n * 12),
                                        static_cast<uint8_t>(200 - n * 10), 40});
        }
    }
    CImageResourceList* GetImageList() override { return &bank; }

    CImageResourceList bank;

private:
    void AddBands(const char* name, const std::vector<ColourFrame>& bands) {
        switch (bands.size()) {
            case 16:
                AddColourSprite(
                    *this, bank, name,
                    {bands[0], bands[1], bands[2], bands[3], bands[4], bands[5], bands[6], bands[7], bands[8],
                     bands[9], bands[10], bands[11], bands[12], bands[13], bands[14], bands[15]});
                break;
            default:
                ADD_FAILURE() << "the fog set has " << bands.size() << " tiles";
        }
    }
};

// A map on the drawing test application with a 64 x 64 screen cleared to a colour no tile has.
struct DrawnMap {
    explicit DrawnMap(const std::string& corners) {
        const std::vector<std::string> lines = PictureLines(corners);
        made = map.Init() &&
               map.AllocateCells(static_cast<int32_t>(lines[0].size()) - 1,
                                 static_cast<int32_t>(lines.size()) - 1) &&
               map.grid.Create(2 * map.columns, 2 * map.rows) && SetCornerPicture(map, corners);
        screen->Create(64, 64);
        screen->FreeAlpha();
        ClearScreen();
    }
    void ClearScreen() { screen->Clear(255, 0, 255); }
    // One frame with the view at (vx, vy) on the screen and the camera at (cx, cy).
    bool Frame(int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t cx, int32_t cy) {
        const Rect camera{cx, cy, w, h};
        const bool refreshed = map.RefreshTileCache(screen.get(), vx, vy, camera);
        map.Draw(screen.get(), vx, vy, camera);
        return refreshed;
    }
    uint16_t Pixel(int32_t x, int32_t y) const { return screen->GetPixels16()[y * 64 + x]; }
    // The cached picture's pixel of a cell, or 1 when the cell has no valid picture.
    uint32_t CachedPixel(int32_t column, int32_t row, int32_t x, int32_t y) const {
        const MapCell* cell = map.GetCell(column, row);
        if (cell->image == nullptr || !cell->image->Holds(column, row)) return 1;
        return cell->image->surface->GetPixels16()[y * kCell + x];
    }

    CDrawTestApp app;
    CTestLevelHost host;
    CGameMap map{&app, &host};
    std::unique_ptr<CSurface> screen{app.NewSurface()};
    bool made = false;
};

const uint16_t kMagenta = Colour565(255, 0, 255);
const uint16_t kBlack = 0;

TEST(MapDrawing, CellsAreComposedOnceAndDrawnAtTheCameraInsideTheView) {
    DrawnMap d(R"(
        gggRRRR
        gggRRRR
        gggRRRR)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(d.map.CreateTileCache(40, 40));
    EXPECT_EQ(d.map.tileCache.Count(), 25);
    // The view is 40 x 40 at (10, 10); the camera 7 pixels right of the map's left edge.
    ASSERT_TRUE(d.Frame(10, 10, 40, 40, 7, 0));
    const uint16_t grass = GroundColour(kTerrainGrass);
    const uint16_t rock = GroundColour(kTerrainRock);
    // Screen x is world x + 3: grass up to world 39, then rock, cut at the view's right and bottom edges.
    // The buffer's top-left cell square is the scratch area of the composing, so look below it.
    EXPECT_EQ(d.Pixel(10, 25), grass);
    EXPECT_EQ(d.Pixel(9, 25), kMagenta);
    EXPECT_EQ(d.Pixel(42, 30), grass);
    EXPECT_EQ(d.Pixel(43, 30), rock);
    EXPECT_EQ(d.Pixel(49, 49), rock);
    EXPECT_EQ(d.Pixel(50, 49), kMagenta);
    EXPECT_EQ(d.Pixel(49, 50), kMagenta);

    // Scrolling by less than a cell composes nothing: every picture stays where it was.
    std::vector<TileCacheEntry*> before;
    for (int32_t column = 0; column < 4; ++column)
        before.push_back(d.map.GetCell(column, 1)->image);
    ASSERT_TRUE(d.Frame(10, 10, 40, 40, 19, 5));
    for (int32_t column = 0; column < 4; ++column)
        EXPECT_EQ(d.map.GetCell(column, 1)->image, before[static_cast<size_t>(column)]) << column;
    // Now screen x is world x - 9.
    EXPECT_EQ(d.Pixel(30, 20), grass);
    EXPECT_EQ(d.Pixel(31, 20), rock);
}

// A level opened over another draws on the old cache's surfaces: the new map's cache keeps those of the cell
// size, each discarded, makes what is missing, and shows only its own ground; no cell of the old map keeps
// a picture, and pictures of another size are not kept.
TEST(MapDrawing, ANewMapsCacheDrawsOnTheSurfacesHandedOverByTheOldOne) {
    DrawnMap old(R"(
        RRRR
        RRRR
        RRRR)");
    DrawnMap next(R"(
        gggg
        gggg
        gggg)");
    ASSERT_TRUE(old.made && next.made);
    ASSERT_TRUE(old.map.CreateTileCache(20, 20));
    ASSERT_TRUE(old.Frame(0, 0, 20, 20, 0, 0));
    ASSERT_NE(old.map.GetCell(0, 0)->image, nullptr);
    std::vector<CSurface*> surfaces;
    for (int32_t i = 0; i < old.map.tileCache.Count(); ++i)
        surfaces.push_back(old.map.tileCache.At(i)->surface);
    ASSERT_EQ(surfaces.size(), 16u);

    old.map.HandCellImagesTo(next.map.tileCache);
    EXPECT_EQ(old.map.tileCache.Count(), 0);
    EXPECT_EQ(old.map.GetCell(0, 0)->image, nullptr);
    ASSERT_EQ(next.map.tileCache.Count(), 16);
    EXPECT_FALSE(next.map.tileCache.At(0)->Holds(0, 0));
    CCellImageCache wrongSize;
    ASSERT_TRUE(wrongSize.Create(&next.app, 0, 0, kCell + 1));
    next.map.tileCache.TakeOver(wrongSize);
    EXPECT_EQ(wrongSize.Count(), 0);
    ASSERT_EQ(next.map.tileCache.Count(), 25);

    // A view of 40 x 40 takes 25 entries: the 16 of the cell size handed over, in their order, and 9 new
    // ones.
    ASSERT_TRUE(next.map.CreateTileCache(40, 40));
    ASSERT_EQ(next.map.tileCache.Count(), 25);
    for (int32_t i = 0; i < next.map.tileCache.Count(); ++i) {
        const CSurface* surface = next.map.tileCache.At(i)->surface;
        if (i < 16) {
            EXPECT_EQ(surface, surfaces[static_cast<size_t>(i)]) << i;
        }
        EXPECT_EQ(surface->GetWidth(), kCell) << i;
    }
    ASSERT_TRUE(next.Frame(10, 10, 40, 40, 0, 0));
    EXPECT_EQ(next.Pixel(30, 30), GroundColour(kTerrainGrass));
    EXPECT_EQ(next.Pixel(49, 49), GroundColour(kTerrainGrass));
}

TEST(MapDrawing, ACameraPastTheTopLeftEdgeShowsTheFirstCellMovedIn) {
    DrawnMap d(R"(
        RRRR
        RRRR
        RRRR
        RRRR)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(d.map.CreateTileCache(40, 40));
    ASSERT_TRUE(d.Frame(0, 0, 40, 40, -5, -12));
    EXPECT_EQ(d.Pixel(4, 20), kMagenta);
    EXPECT_EQ(d.Pixel(25, 12), GroundColour(kTerrainRock));
    EXPECT_EQ(d.Pixel(25, 11), kMagenta);
    EXPECT_EQ(d.Pixel(39, 39), GroundColour(kTerrainRock));
    EXPECT_EQ(d.Pixel(40, 39), kMagenta);
}

TEST(MapDrawing, APictureIsKeptUntilItsCellIsInvalidatedOrLeavesTheView) {
    DrawnMap d(R"(
        ggggggggg
        ggggggggg
        ggggggggg)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(d.map.CreateTileCache(40, 20));
    ASSERT_TRUE(d.Frame(0, 0, 40, 20, 0, 0));
    MapCell* cell = d.map.GetCell(1, 0);
    TerrainTile* grass = cell->layers[0];
    TerrainTile* rock = d.map.tileset->GetTile(kTerrainRock, 0);
    for (TerrainTile*& layer : cell->layers)
        layer = layer != nullptr ? rock : nullptr;

    // The old picture stands until the cell is invalidated.
    ASSERT_TRUE(d.Frame(0, 0, 40, 20, 0, 0));
    EXPECT_EQ(d.CachedPixel(1, 0, 0, 0), GroundColour(kTerrainGrass));
    d.map.InvalidateCellArea(2, 1);
    ASSERT_TRUE(d.Frame(0, 0, 40, 20, 0, 0));
    EXPECT_EQ(d.CachedPixel(1, 0, 0, 0), GroundColour(kTerrainRock));
    EXPECT_EQ(d.Pixel(20, 0), GroundColour(kTerrainRock));

    // Invalidating the whole cache recomposes too.
    for (TerrainTile*& layer : cell->layers)
        layer = layer != nullptr ? grass : nullptr;
    d.map.InvalidateTileCache();
    ASSERT_TRUE(d.Frame(0, 0, 40, 20, 0, 0));
    EXPECT_EQ(d.CachedPixel(1, 0, 0, 0), GroundColour(kTerrainGrass));

    // Cells that left the view lose their pictures by the end of the next refresh, and the cache suffices
    // for a view moved by whole cells.
    ASSERT_TRUE(d.Frame(0, 0, 40, 20, 100, 0));
    EXPECT_EQ(d.CachedPixel(0, 0, 0, 0), 1u);
    EXPECT_EQ(d.CachedPixel(6, 1, 0, 0), GroundColour(kTerrainGrass));
    EXPECT_EQ(d.Pixel(0, 0), GroundColour(kTerrainGrass));
}

TEST(MapDrawing, RefreshFailsWhenTheCacheIsTooSmallForTheViewAndInvalidatingStaleCellsSparesOthers) {
    DrawnMap d(R"(
        gggggg
        gggggg
        gggggg
        gggggg)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(d.map.CreateTileCache(0, 0));
    ASSERT_EQ(d.map.tileCache.Count(), 9);
    // A 60 x 60 view shows all 5 x 3 cells of this map.
    EXPECT_FALSE(d.Frame(0, 0, 60, 60, 0, 0));
    EXPECT_TRUE(d.Frame(0, 0, 20, 20, 60, 0));

    // An entry taken over by another cell is not dropped through the stale pointer of the cell it left.
    TileCacheEntry* entry = d.map.GetCell(3, 0)->image;
    ASSERT_NE(entry, nullptr);
    d.map.GetCell(0, 2)->image = entry;
    d.map.InvalidateCellImage(0, 2);
    EXPECT_TRUE(entry->Holds(3, 0));
    EXPECT_EQ(d.map.GetCell(0, 2)->image, nullptr);
    d.map.InvalidateCellImage(3, 0);
    EXPECT_FALSE(entry->Holds(3, 0));
    d.map.InvalidateCellImage(-1, 0);
}

// Edge masks name the fogged quarters around a cell's top-left corner; the drawn fog tile is the one whose
// fogged corners match (tile 15 - mask of the shipped order), and a cell without fog around it gets none.
TEST(MapDrawing, FogEdgesUseTheTileOfTheirCornersAndAFullyFoggedCellShowsNothingElse) {
    DrawnMap d(R"(
        ggggg
        ggggg
        ggggg
        ggggg)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(SetFogPicture(d.map, R"(
        ..##....
        ..##....
        ........
        ........
        ........
        ........)"));
    ASSERT_TRUE(d.map.CreateTileCache(40, 40));
    ASSERT_TRUE(d.Frame(0, 0, 64, 60, 0, 0));
    const CFogOfWar fog(&d.map);
    const uint16_t grass = GroundColour(kTerrainGrass);
    struct Case {
        int32_t column;
        int32_t row;
        int32_t blackWidth;
    };
    // Cell (1, 0) is fully fogged; (2, 0) has fog up-left and down-left (mask 10: tile 5); (1, 1) up-left
    // and up-right (mask 12: tile 3); (2, 1) up-left only (mask 8: tile 7); (0, 0) up-right and down-right
    // (mask 5: tile 10); (3, 2) none.
    for (const Case& c :
         {Case{1, 0, kCell}, Case{2, 0, 6}, Case{1, 1, 4}, Case{2, 1, 8}, Case{0, 0, 11}, Case{3, 2, 0}}) {
        for (int32_t x = 0; x < kCell; ++x) {
            const uint32_t expected = x < c.blackWidth ? kBlack : grass;
            ASSERT_EQ(d.CachedPixel(c.column, c.row, x, 10), expected)
                << "cell " << c.column << "," << c.row << " x " << x << " mask "
                << fog.GetEdgeMask(c.column, c.row);
        }
    }
}

TEST(MapDrawing, AFullyFoggedCellIsComposedBlackWhateverWasComposedBeforeIt) {
    DrawnMap d(R"(
        ggggg
        ggggg
        ggggg)");
    ASSERT_TRUE(d.made);
    // Cell (3, 0) is hidden on its own: its fog tile (the one-pixel band of a full mask) leaves the rest of
    // the scratch square uncovered, and that square held the grass of the cells composed before it.
    ASSERT_TRUE(SetFogPicture(d.map, R"(
        ......##
        ......##
        ........
        ........)"));
    ASSERT_TRUE(d.map.CreateTileCache(60, 40));
    ASSERT_TRUE(d.Frame(0, 0, 80, 40, 0, 0));
    const MapCell* hidden = d.map.GetCell(3, 0);
    ASSERT_NE(hidden->image, nullptr);
    const uint16_t* pixels = hidden->image->surface->GetPixels16();
    for (int32_t i = 0; i < kCell * kCell; ++i)
        ASSERT_EQ(pixels[i], kBlack) << "pixel " << i;
}

// Props stand on the bottom edge of their cell, left-aligned and moved by their type's offsets; a cell's
// picture takes the props of cells up to five columns right and four rows below it.
TEST(MapDrawing, APropIsComposedIntoTheCellsItsPictureReaches) {
    DrawnMap d(R"(
        ..........
        ..........
        ..........
        ..........
        ..........
        ..........
        ..........)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(AddColourSprite(d.app, d.app.bank, "cacti1", {{10, 5, 0, 0, 255}}));
    const uint16_t blue = Colour565(0, 0, 255);
    const uint16_t dirt = GroundColour(1);
    ASSERT_TRUE(d.map.PlaceProp(d.map.FindPropTypeIndex("cacti1"), 1, 1, true));
    MapProp* prop = d.map.GetPropAt(1, 1);
    ASSERT_NE(prop, nullptr);

    ASSERT_TRUE(d.map.CreateTileCache(200, 140));
    ASSERT_TRUE(d.Frame(0, 0, 200, 140, 0, 0));
    EXPECT_EQ(d.CachedPixel(1, 1, 0, 15), blue);
    EXPECT_EQ(d.CachedPixel(1, 1, 9, 19), blue);
    EXPECT_EQ(d.CachedPixel(1, 1, 10, 19), dirt);
    EXPECT_EQ(d.CachedPixel(1, 1, 0, 14), dirt);

    // Moved by its offsets, the picture's top-left lands at a chosen world point inside a chosen cell,
    // whose picture shows it when the prop's cell is within reach.
    struct Case {
        int32_t originX;
        int32_t originY;
        int32_t column;
        int32_t row;
        bool drawn;
    };
    PropType* type = prop->type;
    const int32_t anchorX = 1 * kCell;
    const int32_t anchorY = 2 * kCell - 5;
    for (const Case& c : {Case{0, 0, 0, 0, true}, Case{-5, 0, 0, 0, true}, Case{0, 10, 0, 0, true},
                          Case{120, 35, 6, 1, true}, Case{160, 35, 8, 1, false}}) {
        type->drawOffsetX = anchorX - c.originX;
        type->drawOffsetY = anchorY - c.originY;
        d.map.InvalidateTileCache();
        ASSERT_TRUE(d.Frame(0, 0, 200, 140, 0, 0));
        const int32_t px = c.originX - c.column * kCell;
        const int32_t py = c.originY - c.row * kCell;
        const uint32_t seen = d.CachedPixel(c.column, c.row, std::max(px, 0), std::max(py, 0));
        EXPECT_EQ(seen, c.drawn ? blue : dirt) << c.originX << "," << c.originY;
    }
}

// Four cells right of and up from its anchor, a prop is still within reach; six columns right is not.
TEST(MapDrawing, ThePropReachIsFiveColumnsRightAndFourRowsDown) {
    DrawnMap d(R"(
        .........
        .........
        .........
        .........
        .........
        .........
        .........)");
    ASSERT_TRUE(d.made);
    // A picture 140 pixels wide and 130 high, moved 120 pixels left: from each case's cell it covers the
    // bottom-right pixel of cell (0, 0).
    ASSERT_TRUE(AddColourSprite(d.app, d.app.bank, "cacti1", {{140, 130, 0, 0, 255}}));
    const uint16_t blue = Colour565(0, 0, 255);
    const int32_t cacti = d.map.FindPropTypeIndex("cacti1");
    d.map.propTypes.items[cacti]->drawOffsetX = 120;
    ASSERT_TRUE(d.map.CreateTileCache(180, 140));
    struct Case {
        int32_t column;
        int32_t row;
        bool inCellZero;
    };
    for (const Case& c : {Case{5, 4, true}, Case{6, 4, false}, Case{5, 5, false}}) {
        d.map.CleanUp();
        ASSERT_TRUE(d.map.PlaceProp(cacti, c.column, c.row, true));
        d.map.InvalidateTileCache();
        ASSERT_TRUE(d.Frame(0, 0, 180, 140, 0, 0));
        const int32_t left = c.column * kCell - 120;
        const int32_t top = (c.row + 1) * kCell - 130;
        ASSERT_TRUE(left <= 19 && left + 140 > 19 && top <= 19);
        EXPECT_EQ(d.CachedPixel(0, 0, 19, 19) == blue, c.inCellZero) << c.column << "," << c.row;
    }
}

// Records each draw into a cell picture: where the map put the cell's top-left and the clip it gave. It
// draws once until its flag is reset, as the game's buildings do.
class CRecordingBuilding final : public CTestBuilding {
public:
    CRecordingBuilding(CApplication* application, const BuildingType* buildingType)
        : CTestBuilding(application, buildingType) {}
    void ResetDrawnFlag() override { drawn = false; }
    void Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) override {
        if (drawn) return;
        drawn = true;
        origins.push_back({originX, originY});
        lastClip = clip;
        surface->FillRect((bounds.x >> 8) - originX, (bounds.y >> 8) - originY, bounds.w >> 8, bounds.h >> 8,
                          255, 255, 0);
    }
    void DrawOverlays(CSurface* /*surface*/, int32_t originX, int32_t originY,
                      const Rect& /*clip*/) override {
        overlays.push_back({originX, originY});
        bubbles.push_back(overheadImage);
    }
    bool HasSpeechBubble() const override { return speaking; }
    bool drawn = false;
    bool speaking = false;
    // The overhead image the building had at each overlay pass.
    std::vector<const CSurface*> bubbles;
    std::vector<std::pair<int32_t, int32_t>> origins;
    Rect lastClip;
    std::vector<std::pair<int32_t, int32_t>> overlays;
};

TEST(MapDrawing, ABuildingOnManyHalfCellsIsComposedOnceIntoEachCellAndGetsItsOverlayPassAtTheViewOffset) {
    DrawnMap d(R"(
        ......
        ......
        ......
        ......
        ......)");
    ASSERT_TRUE(d.made);
    BuildingType type;
    MakeBuildingType(type, 3, {"111", "111", "111"});
    auto* building = new CRecordingBuilding(&d.app, &type);
    building->bounds = Rect{10 << 8, 10 << 8, 30 << 8, 30 << 8};
    ASSERT_TRUE(d.map.AddBuilding(building, 1, 1, 1));
    ASSERT_TRUE(d.map.CreateTileCache(100, 80));
    ASSERT_TRUE(d.Frame(0, 0, 100, 80, 0, 0));
    // Every one of the 20 cells lies within five cells of the building's half-cells.
    EXPECT_EQ(building->origins.size(), 20u);
    std::vector<std::pair<int32_t, int32_t>> origins = building->origins;
    std::sort(origins.begin(), origins.end());
    EXPECT_EQ(std::unique(origins.begin(), origins.end()), origins.end());
    EXPECT_EQ(building->lastClip.w, kCell);
    const uint16_t yellow = Colour565(255, 255, 0);
    EXPECT_EQ(d.CachedPixel(0, 0, 10, 10), yellow);
    EXPECT_EQ(d.CachedPixel(0, 0, 9, 10), GroundColour(1));
    EXPECT_EQ(d.CachedPixel(1, 1, 19, 19), yellow);
    EXPECT_EQ(d.CachedPixel(2, 0, 0, 10), GroundColour(1));

    // The overlay pass reaches the building from each of its half-cells at the view's offset; the building
    // itself draws once a frame. The cached cell pictures are not composed again.
    building->overlays.clear();
    ASSERT_TRUE(d.Frame(4, 6, 60, 50, 10, 20));
    EXPECT_EQ(building->overlays.size(), 9u);
    for (const auto& offset : building->overlays)
        EXPECT_EQ(offset, std::make_pair(6, 14));
    EXPECT_EQ(building->origins.size(), 20u);
}

// A building that speaks shows the speech bubble above it, which is also what a tap on the bubble hits: the
// map gives it the bubble before its overlays are drawn, and takes it away once it is silent again.
TEST(MapDrawing, ASpeakingBuildingIsGivenTheSpeechBubbleBeforeItsOverlaysAreDrawn) {
    DrawnMap d(R"(
        ....
        ....
        ....)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(AddColourSprite(d.app, d.app.bank, "BubbleHero", 4, ColourFrame{4, 4, 255, 255, 255}));
    d.host.levelSprites = &d.app.bank;
    BuildingType type;
    MakeBuildingType(type, 3, {"11", "11"});
    auto* building = new CRecordingBuilding(&d.app, &type);
    building->bounds = Rect{10 << 8, 10 << 8, 20 << 8, 20 << 8};
    ASSERT_TRUE(d.map.AddBuilding(building, 1, 1, 1));
    ASSERT_TRUE(d.map.CreateTileCache(60, 40));
    const CSurface* speech = d.app.bank.Find("BubbleHero")->GetFrame(0);
    for (const bool speaking : {true, false, true}) {
        building->speaking = speaking;
        building->bubbles.clear();
        ASSERT_TRUE(d.Frame(0, 0, 60, 40, 0, 0));
        ASSERT_FALSE(building->bubbles.empty());
        for (const CSurface* bubble : building->bubbles)
            EXPECT_EQ(bubble, speaking ? speech : nullptr) << (speaking ? "speaking" : "silent");
    }
}

// A character that logs its draws and answers the status questions from fields.
class CDrawnCharacter final : public CTestCharacter {
public:
    CDrawnCharacter(CApplication* application, std::string characterName, std::vector<std::string>* drawLog)
        : CTestCharacter(application), name(std::move(characterName)), drawn_(drawLog) {}
    void Draw(CSurface* /*surface*/, int32_t /*originX*/, int32_t /*originY*/,
              const Rect& /*clip*/) override {
        drawn_->push_back(name);
    }
    bool HasSpeechBubble() const override { return bubble; }
    CMapBuilding* GetHome() const override { return home; }
    bool SeeksHome() const override { return seeksHome; }
    bool SeeksJob() const override { return seeksJob; }
    bool IsHungry() const override { return hungry; }
    bool IsPickingUp() const override { return pickingUp; }
    bool IsAttacking() const override { return attacking; }

    std::string name;
    bool bubble = false;
    CMapBuilding* home = nullptr;
    bool seeksHome = false;
    bool seeksJob = false;
    bool hungry = false;
    bool pickingUp = false;
    bool attacking = false;

private:
    std::vector<std::string>* drawn_;
};

TEST(MapDrawing, CharactersAreDrawnRowByRowAfterTheDeadAndTheTrainsOfTheirRowAndNotUnderFog) {
    DrawnMap d(R"(
        ....
        ....
        ....)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(SetFogPicture(d.map, R"(
        ......
        ......
        ......
        ..#..#)"));
    std::vector<std::string>& log = d.host.drawLog;
    struct Placed {
        const char* name;
        int32_t x;
        int32_t y;
        bool dead;
    };
    for (const Placed& p : {Placed{"b", 4, 0, false}, Placed{"a", 1, 0, false}, Placed{"c", 0, 2, false},
                            Placed{"dead under fog", 5, 3, true}, Placed{"dead", 3, 1, true},
                            Placed{"under fog", 2, 3, false}}) {
        auto* character = new CDrawnCharacter(&d.app, p.name, &log);
        character->dead = p.dead;
        ASSERT_TRUE(d.map.AddCharacter(character, p.x, p.y, 1));
    }
    ASSERT_TRUE(d.map.CreateTileCache(60, 40));
    const std::vector<std::string> frame = {
        "dead under fog", "dead",     "trains 0", "a",        "b",
        "trains 1",       "trains 2", "c",        "trains 3", "bubbles -2,-3"};
    for (int32_t round = 0; round < 2; ++round) {
        log.clear();
        ASSERT_TRUE(d.Frame(2, 3, 60, 40, 0, 0));
        EXPECT_EQ(log, frame) << "frame " << round;
    }
}

TEST(MapDrawing, ACharactersStatusIconAndSelectionPicturesArePickedBeforeItIsDrawn) {
    DrawnMap d(R"(
        ...
        ...)");
    ASSERT_TRUE(d.made);
    ASSERT_TRUE(AddColourSprite(d.app, d.app.bank, "BubbleHero", 4, ColourFrame{4, 4, 255, 255, 255}));
    ASSERT_TRUE(AddColourSprite(d.app, d.app.bank, "Selections", 3, ColourFrame{4, 4, 255, 255, 255}));
    ASSERT_TRUE(AddColourSprite(d.app, d.app.bank, "gameplay_cursors", 4, ColourFrame{4, 4, 255, 255, 255}));
    d.host.levelSprites = &d.app.bank;
    auto frameOf = [&d](const char* set, int32_t index) { return d.app.bank.Find(set)->GetFrame(index); };
    std::vector<std::string> log;
    auto* character = new CDrawnCharacter(&d.app, "settler", &log);
    ASSERT_TRUE(d.map.AddCharacter(character, 1, 1, 1));
    ASSERT_TRUE(d.map.CreateTileCache(40, 40));
    CTestBuilding house(&d.app, nullptr);

    struct IconCase {
        const char* what;
        std::function<void(CDrawnCharacter&, CTestLevelHost&)> set;
        int32_t icon;
    };
    const std::vector<IconCase> icons = {
        {"nothing wanted", [](CDrawnCharacter&, CTestLevelHost&) {}, -1},
        {"bubble over every alert",
         [](CDrawnCharacter& c, CTestLevelHost&) { c.bubble = c.seeksHome = c.hungry = c.seeksJob = true; },
         0},
        {"homeless over hungry",
         [](CDrawnCharacter& c, CTestLevelHost&) { c.seeksHome = c.hungry = c.seeksJob = true; }, 1},
        {"a home stills the homeless alert",
         [&house](CDrawnCharacter& c, CTestLevelHost&) {
             c.seeksHome = c.hungry = true;
             c.home = &house;
         },
         3},
        {"homeless alert off",
         [](CDrawnCharacter& c, CTestLevelHost& h) {
             c.seeksHome = c.hungry = true;
             h.disabledAlerts = {kAlertKindHomeless};
         },
         3},
        {"hungry only for the player's",
         [](CDrawnCharacter& c, CTestLevelHost&) {
             c.hungry = c.seeksJob = true;
             c.owner = 2;
         },
         2},
        {"hungry alert off",
         [](CDrawnCharacter& c, CTestLevelHost& h) {
             c.hungry = c.seeksJob = true;
             h.disabledAlerts = {kAlertKindFood};
         },
         2},
        {"a job stills the jobless alert",
         [&house](CDrawnCharacter& c, CTestLevelHost&) {
             c.seeksJob = true;
             c.job = &house;
         },
         -1},
        {"jobless alert off",
         [](CDrawnCharacter& c, CTestLevelHost& h) {
             c.seeksJob = true;
             h.disabledAlerts = {kAlertKindEmploy};
         },
         -1},
    };
    for (const IconCase& c : icons) {
        character->bubble = character->seeksHome = character->seeksJob = character->hungry = false;
        character->home = nullptr;
        character->job = nullptr;
        character->owner = 1;
        d.host.disabledAlerts.clear();
        c.set(*character, d.host);
        ASSERT_TRUE(d.Frame(0, 0, 40, 40, 0, 0));
        EXPECT_EQ(character->statusIcon, c.icon < 0 ? nullptr : frameOf("BubbleHero", c.icon)) << c.what;
    }
    character->job = nullptr;

    struct SelectionCase {
        const char* what;
        bool selected;
        int32_t owner;
        bool pickingUp;
        bool attacking;
        CSurface* first;
        CSurface* second;
    };
    for (const SelectionCase& c : {
             SelectionCase{"selected", true, 1, false, false, frameOf("Selections", 1),
                           frameOf("Selections", 2)},
             SelectionCase{"picking up", true, 1, true, true, frameOf("Selections", 1),
                           frameOf("gameplay_cursors", 3)},
             SelectionCase{"attacking", true, 2, false, true, frameOf("Selections", 1),
                           frameOf("gameplay_cursors", 2)},
             SelectionCase{"the player's", false, 1, true, true, frameOf("Selections", 0), nullptr},
             SelectionCase{"another side's", false, 2, false, false, nullptr, nullptr},
         }) {
        d.host.selected.clear();
        if (c.selected) d.host.selected.insert(character);
        character->owner = c.owner;
        character->pickingUp = c.pickingUp;
        character->attacking = c.attacking;
        ASSERT_TRUE(d.Frame(0, 0, 40, 40, 0, 0));
        EXPECT_EQ(character->selectionImages[0], c.first) << c.what;
        EXPECT_EQ(character->selectionImages[1], c.second) << c.what;
    }
    EXPECT_EQ(log.size(), icons.size() + 5);
}

}  // namespace
