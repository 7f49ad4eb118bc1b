/*
 * Runs the player's tools, irrigation, dynamite and bridge, on small maps with a recording screen
 * in place of the level's. A test goes through the order the tools need: add a use, show the
 * buttons, select, aim with the stylus, use, then call Update until the job ends. The fixture
 * bundles these steps, the host notes what the tools asked of the screen, and the map is compared
 * as a picture before and after. The later tests save jobs in progress to bytes, read them back,
 * cut them short or alter them, and check that they resume or are refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiButton.h"
#include "game/common/HudMetric.h"
#include "game/common/SoundEffectList.h"
#include "game/map/ToolsManager.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"
#include "tests/support/ColourSprite.h"

namespace {

// Also the height of the host's view, so the HUD begins right below the visible part of the map.
constexpr int32_t kHudTop = 280;

// The screen the tools are used on: it makes HUD elements as plain buttons under a root node, keeps the
// bottom bar's two buttons, and records what the tools ask for.
class CToolsTestHost final : public CLevelHost {
public:
    explicit CToolsTestHost(CApplication* app) : screen(nullptr, app) {}
    // Nodes do not own their children: the screen's elements go with the host.
    ~CToolsTestHost() {
        // Releasing an element takes it out of the screen's children, so the first child is a new
        // one on each pass and the loop ends.
        while (screen.children.count > 0) {
            CUiNode* child = screen.children[0];
            ReleaseUiElement(child);
        }
    }

    Rect GetViewRect() const override { return view; }
    void AddSpeechBubble(CWorldObject* /*object*/) override {}
    CImageResource* GetLevelSprites(const char* /*name*/) override { return nullptr; }
    void RemoveEntryPointFromBuildings(CWorldObject* /*building*/, MapProp* /*prop*/) override {}
    CMapEconomy* GetEconomy() override { return nullptr; }
    void PostMessage(const char* /*text*/) override {}
    void Deselect(CWorldObject* /*object*/) override {}
    void RemoveFromSelection(CWorldObject* /*object*/) override {}
    CWorldObject* GetFocusObject() override { return nullptr; }
    void SetFocusObject(CWorldObject* /*object*/) override {}
    void RaiseStat(int32_t /*stat*/, int32_t /*value*/) override {}
    void SetPopulationStat(int32_t /*value*/) override {}
    void NotifyObjectRemoved(CWorldObject* /*object*/) override {}
    Vec2 GetCamera() const override { return camera; }
    void SetCamera(const Vec2& position) override { camera = position; }

    int32_t GetHudTop() const override { return kHudTop; }
    void ShowToolBar() override { ++toolBars; }
    CUiElement* CreateHudElement(const char* name, int32_t x, int32_t y, int8_t alignment) override {
        // The button is made under the screen, so the destructor above releases it unless
        // something else did before.
        auto* button = new CUiButton(&screen, nullptr, nullptr, nullptr);
        button->MoveBy(x, y);
        // The same size as the "btn_tool_empty" picture of the fixture, which lets tests find the
        // middle of a button at (15, 8).
        button->w = 30;
        button->h = 16;
        // Names are kept by element address and alignments by name, so an element made later under
        // the same name replaces the alignment noted before.
        names[button] = name;
        alignments[name] = alignment;
        return button;
    }
    void ReplaceBottomBarButtons(CUiElement* left, CUiElement* right) override {
        // The bar owns the pair it shows: the old pair is released before the new one is kept.
        // Both pointers are null when the first pair arrives.
        ReleaseUiElement(bottomLeft);
        ReleaseUiElement(bottomRight);
        bottomLeft = left;
        bottomRight = right;
    }
    void DrawCellGrid(const char* pattern, int32_t columns, int32_t rows, int32_t halfColumn,
                      int32_t halfRow) override {
        std::string cells;
        // The pattern is laid out with a fixed pitch that may be wider than the columns in use, so
        // rows are copied one by one. Appending with a length keeps zero bytes, which the
        // irrigation test looks for.
        for (int32_t row = 0; row < rows; ++row)
            cells.append(pattern + row * CToolsManager::kPreviewPitch, static_cast<size_t>(columns));
        grids.push_back({cells, halfColumn, halfRow});
    }
    void SpawnExplosion(int32_t x, int32_t y) override { explosions.push_back({x, y}); }
    void SetBridgeCompleted() override { ++bridgesCompleted; }

    std::string NameOf(const CUiElement* element) const {
        const auto found = names.find(element);
        return found != names.end() ? found->second : "";
    }

    struct Grid {
        std::string cells;
        int32_t halfColumn;
        int32_t halfRow;
    };
    CUiNode screen;
    Rect view{0, 0, 240, 280};
    // Held in 1/256 of a pixel, so a camera at pixel 100 is stored as 25600.
    Vec2 camera;
    int32_t toolBars = 0;
    std::map<const CUiElement*, std::string> names;
    std::map<std::string, int8_t> alignments;
    CUiElement* bottomLeft = nullptr;
    CUiElement* bottomRight = nullptr;
    std::vector<Grid> grids;
    std::vector<Vec2> explosions;
    int32_t bridgesCompleted = 0;
};

// A map from a corner picture with the tools of its level, their pictures in the bank and the small
// devices' tool metrics.
struct ToolsFixture {
    explicit ToolsFixture(const std::string& corners) {
        app.hudMetrics[kHudBlastRadius] = 60;
        // The first six values are x and y of the three buttons, irrigation at 10, dynamite at 50
        // and bridge at 90. They go into consecutive metrics, so their order counts.
        const int32_t buttonPlaces[7] = {10, 4, 50, 4, 90, 4, 24};
        for (int32_t i = 0; i < 7; ++i)
            app.hudMetrics[kHudToolButtons + i] = buttonPlaces[i];
        app.screenWidth = 240;
        app.screenHeight = 320;
        AddColourSprite(app, app.bank, "tool_dynamite", {ColourFrame{8, 8, 255, 0, 0}});
        AddColourSprite(app, app.bank, "tool_bridge", 3, ColourFrame{20, 20, 120, 80, 40});
        AddColourSprite(app, app.bank, "tool_irrigation", {ColourFrame{10, 10, 0, 0, 255}});
        AddColourSprite(app, app.bank, "drill_effect", 4, ColourFrame{10, 12, 0, 255, 0});
        AddColourSprite(app, app.bank, "btn_tool_empty", {ColourFrame{30, 16, 255, 255, 0}});
        // The steps build on one another and stop at the first that fails, leaving created false
        // for the test to check. A map has one cell fewer than points each way and two half-cells
        // a cell: 9 x 5 points give 8 x 4 cells and a 16 x 8 grid.
        created = map.Init() &&
                  map.AllocateCells(static_cast<int32_t>(PictureLines(corners)[0].size()) - 1,
                                    static_cast<int32_t>(PictureLines(corners).size()) - 1) &&
                  map.grid.Create(2 * map.columns, 2 * map.rows) && SetCornerPicture(map, corners) &&
                  tools.Init();
    }

    // Buys the tool, opens the buttons and selects it.
    bool Aim(int32_t tool, int32_t worldX, int32_t worldY) {
        // Selecting fails for a tool without uses or without a button, so both come first. The use
        // added here is on top of those the test has bought already.
        tools.AddTool(tool);
        tools.CreateHudButtons();
        if (!tools.SelectTool(tool)) return false;
        // Turns world pixels into a place on the screen, taking off the camera after its fraction
        // is dropped. With the camera at pixel 100, world 220 is aimed at by touching 120.
        return tools.OnStylus(worldX - (host.camera.x >> 8) + host.view.x,
                              worldY - (host.camera.y >> 8) + host.view.y, 3);
    }
    void Run(int32_t updates) {
        for (int32_t i = 0; i < updates; ++i)
            tools.Update();
    }
    CTestBuilding* Build(const BuildingType* type, int32_t halfColumn, int32_t halfRow) {
        auto* building = new CTestBuilding(&app, type);
        // When the map refuses the building it stays with this function, which has to delete it.
        if (!map.AddBuilding(building, halfColumn, halfRow, 1)) {
            delete building;
            return nullptr;
        }
        return building;
    }
    std::vector<uint8_t> Save() {
        CMemoryStream stream;
        // An empty result stands for a failure, which is why callers check for it before loading.
        if (!stream.AllocBuffer(4096) || !tools.Serialize(&stream, true)) return {};
        const auto* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
        return std::vector<uint8_t>(bytes, bytes + stream.Tell());
    }

    // The order of these members matters: each of the later ones is built from pointers to earlier
    // ones, and C++ destroys them in reverse, so the tools go before the map and the map before
    // the host.
    CMapTestApp app;
    CToolsTestHost host{&app};
    CGameMap map{&app, &host};
    CToolsManager tools{&app, &map};
    bool created = false;
};

// Reads a saved tools record into the manager; false as Serialize answers.
bool Load(CToolsManager& tools, const std::vector<uint8_t>& bytes) {
    CMemoryStream stream;
    // The stream takes over the block, so it comes from the engine's allocator. The extra byte
    // keeps the request above zero for an empty record, which the cut-short test does pass in.
    void* block = MemAlloc(static_cast<int32_t>(bytes.size()) + 1);
    if (block == nullptr) return false;
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    // Until the stream has accepted the block it belongs to this function, so a refusal has to
    // free it here.
    if (!stream.AdoptBuffer(block, static_cast<int32_t>(bytes.size()))) {
        MemFree(block);
        return false;
    }
    return tools.Serialize(&stream, false);
}

const char* const kDryLand = R"(
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........)";

const char* const kWideLand = R"(
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk
    kkkkkkkkkkkkk)";

// A river three points wide running north to south.
const char* const kRiver = R"(
    ...www...
    ...www...
    ...www...
    ...www...
    ...www...)";

// Leaves out one picture in turn, so a missing one cannot hide behind another. The count text has
// to be readable even after a failed Init.
TEST(ToolsManager, InitNeedsEveryToolPicture) {
    for (const char* missing : {"tool_dynamite", "tool_bridge", "tool_irrigation", "drill_effect"}) {
        CMapTestApp app;
        for (const char* name : {"tool_dynamite", "tool_bridge", "tool_irrigation", "drill_effect"}) {
            if (std::strcmp(name, missing) != 0)
                AddColourSprite(app, app.bank, name, {ColourFrame{2, 2, 0, 0, 0}});
        }
        CToolsTestHost host(&app);
        CGameMap map(&app, &host);
        CToolsManager tools(&app, &map);
        EXPECT_FALSE(tools.Init()) << missing;
        EXPECT_STREQ(tools.GetCountText(CToolsManager::kBridge), "0") << missing;
    }
}

TEST(ToolsManager, ButtonsComeOnlyForToolsWithUsesAndSelectingSwapsThemForTheUseBar) {
    ToolsFixture f(kDryLand);
    ASSERT_TRUE(f.created);
    EXPECT_FALSE(f.tools.SelectDynamite());
    f.tools.AddTool(CToolsManager::kDynamite);
    f.tools.AddTool(CToolsManager::kBridge);
    f.tools.AddTool(CToolsManager::kBridge);
    EXPECT_FALSE(f.tools.SelectDynamite()) << "the buttons are not shown";
    f.tools.CreateHudButtons();
    // The second call must change nothing: the tool bar is shown once, as the count below
    // confirms.
    f.tools.CreateHudButtons();
    EXPECT_EQ(f.host.toolBars, 1);
    // Irrigation was not added, so it has no button and cannot be selected further down.
    EXPECT_EQ(f.tools.GetButton(CToolsManager::kIrrigation), nullptr);
    CUiElement* dynamite = f.tools.GetButton(CToolsManager::kDynamite);
    ASSERT_NE(dynamite, nullptr);
    EXPECT_EQ(f.host.NameOf(dynamite), "btn_tool_dynamite");
    EXPECT_EQ(dynamite->GetPosition().x, 50);
    EXPECT_EQ(dynamite->GetPosition().y, kHudTop + 4);
    EXPECT_TRUE(static_cast<CUiButton*>(dynamite)->pressShift);
    EXPECT_STREQ(f.tools.GetCountText(CToolsManager::kBridge), "2");

    EXPECT_FALSE(f.tools.SelectIrrigation());
    // Selecting aims at the middle of the view: camera (100, 40) plus half of 240 x 280 gives
    // (220, 180).
    f.host.camera = Vec2{100 * 256, 40 * 256};
    ASSERT_TRUE(f.tools.SelectDynamite());
    EXPECT_EQ(f.tools.targetX, 220);
    EXPECT_EQ(f.tools.targetY, 180);
    EXPECT_FALSE(dynamite->visible);
    ASSERT_NE(f.host.bottomLeft, nullptr);
    ASSERT_NE(f.host.bottomRight, nullptr);
    EXPECT_EQ(f.host.NameOf(f.host.bottomLeft), "btn_bottom_use");
    EXPECT_EQ(f.host.NameOf(f.host.bottomRight), "btn_bottom_cancel");
    EXPECT_EQ(f.host.alignments["btn_bottom_cancel"], 2);
    // The use bar sits on the bottom edge of the 320 high screen, 16 being the button's height.
    // The cancel button is placed at the right edge, x 240, with alignment 2.
    EXPECT_EQ(f.host.bottomLeft->GetPosition().y, 320 - 16);
    EXPECT_EQ(f.host.bottomRight->GetPosition().x, 240);

    f.tools.CancelTool();
    EXPECT_EQ(f.tools.GetSelectedTool(), -1);
    EXPECT_TRUE(dynamite->visible);
    // Cancelling shows the tool bar a second time and brings the hidden buttons back instead of
    // making new ones.
    EXPECT_EQ(f.host.toolBars, 2);
    EXPECT_EQ(f.tools.GetToolCount(CToolsManager::kDynamite), 1) << "a cancel spends nothing";

    f.tools.RemoveHudButtons();
    EXPECT_EQ(f.tools.GetButton(CToolsManager::kDynamite), nullptr);
    EXPECT_EQ(f.host.screen.children.count, 2) << "only the use bar is left on the screen";
}

TEST(ToolsManager, TheLastUseSpentShowsTheEmptyPictureAndARedZero) {
    ToolsFixture f(kDryLand);
    ASSERT_TRUE(f.created);
    std::unique_ptr<CSurface> buffer(f.app.NewSurface());
    ASSERT_TRUE(buffer->Create(240, 320));
    buffer->Clear(0, 0, 0);
    // The buffer is declared after the fixture and so is destroyed first. The pointer is taken
    // back once drawing is done, before it could outlive the surface.
    f.app.backBuffer = buffer.get();
    // The bridge keeps its use, which gives a button to compare with the two empty ones.
    f.tools.AddTool(CToolsManager::kBridge);
    ASSERT_TRUE(f.Aim(CToolsManager::kDynamite, 60, 60));
    f.tools.UseSelectedTool();
    EXPECT_EQ(f.tools.GetSelectedTool(), -1);
    EXPECT_STREQ(f.tools.GetCountText(CToolsManager::kDynamite), "0");
    f.tools.Draw();
    f.app.backBuffer = nullptr;
    const uint16_t* pixels = buffer->GetPixels16();
    auto at = [&](int32_t x, int32_t y) { return pixels[y * 240 + x]; };
    // Full red and full green in 16-bit 5-6-5 pixels, the colour of the empty button's picture.
    // 0xF800 below is full red, the colour of the charge.
    const uint16_t yellow = 0xFFE0;
    EXPECT_EQ(at(50 + 15, kHudTop + 4 + 8), yellow) << "dynamite has no use left";
    EXPECT_EQ(at(10 + 15, kHudTop + 4 + 8), yellow) << "irrigation has never had a use";
    EXPECT_NE(at(90 + 15, kHudTop + 4 + 8), yellow) << "the bridge has one left";
    // The charge lies centred on its point in the view.
    EXPECT_EQ(at(60, 60), 0xF800);
    // An 8 x 8 charge centred on 60 spans 56 to 63, so x 55 is still the black of the cleared
    // buffer.
    EXPECT_EQ(at(60 - 5, 60), 0);
}

TEST(ToolsManager, IrrigationTurnsTheDugGroundToGrassWhenTheDigEnds) {
    ToolsFixture f(kWideLand);
    ASSERT_TRUE(f.created);
    ASSERT_TRUE(f.Aim(CToolsManager::kIrrigation, 90, 90));
    f.tools.Draw();
    f.tools.UseSelectedTool();
    EXPECT_EQ(f.app.playedEffects, std::vector<int32_t>{kSfxIrrigation});
    // The use is spent when the dig starts, not when it ends.
    EXPECT_EQ(f.tools.GetToolCount(CToolsManager::kIrrigation), 0);
    // Stops one update short of the end, to show that the ground changes at once in the last one
    // and not bit by bit.
    f.Run(CToolsManager::kDigTicks - 1);
    EXPECT_EQ(CornerPicture(f.map), Picture(kWideLand));
    // The frame moves by 77 in 1/256 steps and wraps after four pictures: 98 * 77 = 7546, less 7 *
    // 1024, leaves 378, which lies in the second picture.
    EXPECT_EQ(f.tools.irrigationJobs[0]->frame, (98 * 77) % (4 * 256));
    f.Run(1);
    EXPECT_EQ(f.tools.irrigationJobs.count, 0);
    // The aim (90, 90) is in cell (4, 4) and the pattern starts two cells up and left, at (2, 2).
    // Grass covers the points 2 to 8 both ways except the four outermost corners.
    EXPECT_EQ(CornerPicture(f.map), Picture(R"(
        kkkkkkkkkkkkk
        kkkkkkkkkkkkk
        kkkgggggkkkkk
        kkgggggggkkkk
        kkgggggggkkkk
        kkgggggggkkkk
        kkgggggggkkkk
        kkgggggggkkkk
        kkkgggggkkkkk
        kkkkkkkkkkkkk
        kkkkkkkkkkkkk
        kkkkkkkkkkkkk
        kkkkkkkkkkkkk)"));
    EXPECT_TRUE(CornersAgree(f.map));
}

TEST(ToolsManager, IrrigationAimedAtWaterOrOffTheMapDrawsTheRedPreviewAndSpendsNothing) {
    ToolsFixture f(kRiver);
    ASSERT_TRUE(f.created);
    ASSERT_TRUE(f.Aim(CToolsManager::kIrrigation, 10, 10));
    std::unique_ptr<CSurface> buffer(f.app.NewSurface());
    ASSERT_TRUE(buffer->Create(240, 320));
    f.app.backBuffer = buffer.get();
    f.tools.Draw();
    struct Case {
        int32_t x;
        int32_t y;
        bool valid;
    };
    for (const Case& c :
         {Case{10, 10, true}, Case{70, 30, false}, Case{-5, 10, false}, Case{170, 10, false}}) {
        f.tools.OnStylus(c.x, c.y, 1);
        f.host.grids.clear();
        f.tools.Draw();
        ASSERT_EQ(f.host.grids.size(), 1u);
        const std::string& cells = f.host.grids[0].cells;
        // A valid aim may have no '0' among its cells and an invalid one no zero byte; the 'e'
        // cells at the start lie outside the dug shape.
        EXPECT_EQ(cells.find(c.valid ? '0' : '\0'), std::string::npos) << c.x << "," << c.y;
        EXPECT_EQ(cells.substr(0, 2), "ee");
        // The preview starts five half-cells left of the aim: at x 10, in half-cell 1, it begins
        // at -4. It is handed over unclipped, so the start may be negative.
        EXPECT_EQ(f.host.grids[0].halfColumn, f.map.WorldToHalfCell(c.x) - 5);
        // The valid aim is skipped so that its use is not spent, which leaves one for the
        // refusals. A refused use keeps the tool selected and the count at 1.
        if (c.valid) continue;
        f.tools.UseSelectedTool();
        EXPECT_EQ(f.tools.GetSelectedTool(), CToolsManager::kIrrigation);
        EXPECT_EQ(f.tools.GetToolCount(CToolsManager::kIrrigation), 1);
    }
    f.app.backBuffer = nullptr;
    EXPECT_EQ(f.tools.irrigationJobs.count, 0);
}

TEST(ToolsManager, DynamiteBlastsTheRockAndDamagesBuildingsByTheRingTheyReach) {
    ToolsFixture f(kDryLand);
    ASSERT_TRUE(f.created);
    ASSERT_TRUE(PlacePropPicture(f.map, R"(
        ........
        ........
        ........
        ...r....
        ........
        ........
        ........
        r.......)",
                                 {{'r', "rocky1"}}));
    BuildingType hut;
    MakeBuildingType(hut, 5, {"11", "11"});
    BuildingType longHouse;
    MakeBuildingType(longHouse, 6, {"1111111"});
    // Blast at (80, 80), half-cell (8, 8); a half-cell's centre lies at 10 x n + 5.
    CTestBuilding* inner = f.Build(&hut, 7, 7);
    CTestBuilding* spanning = f.Build(&longHouse, 8, 9);
    CTestBuilding* outer = f.Build(&hut, 3, 8);
    CTestBuilding* away = f.Build(&hut, 0, 0);
    ASSERT_TRUE(inner && spanning && outer && away);
    ASSERT_TRUE(f.Aim(CToolsManager::kDynamite, 80, 80));
    f.tools.UseSelectedTool();
    EXPECT_EQ(f.app.playedEffects, std::vector<int32_t>{kSfxDynamite});
    // Up to the last update before the fuse ends, neither the rock nor the screen may show
    // anything.
    f.Run(CToolsManager::kFuseTicks - 1);
    EXPECT_NE(f.map.GetPropAt(3, 3), nullptr);
    EXPECT_TRUE(f.host.explosions.empty());
    f.Run(1);
    EXPECT_EQ(PropPicture(f.map), Picture(R"(
        ........
        ........
        ........
        ........
        ........
        ........
        ........
        r.......)"));
    ASSERT_EQ(f.host.explosions.size(), 1u);
    EXPECT_EQ(f.host.explosions[0].x, 80);
    EXPECT_EQ(f.app.playedEffects.back(), kSfxExplosionDynamite);
    // Health is counted in 1/256 of a point: the inner ring costs 100 points and the outer one 50.
    // The hut next to the blast takes the higher damage, while the long house starts near it but
    // reaches further out and takes the lower. The hut at the map's corner is out of reach.
    const int32_t full = CWorldObject::kFullHealth;
    EXPECT_EQ(inner->health, full - 100 * 256);
    EXPECT_EQ(spanning->health, full - 50 * 256)
        << "a building reaching the outer ring takes the outer damage";
    EXPECT_EQ(outer->health, full - 50 * 256);
    EXPECT_EQ(away->health, full);
    EXPECT_EQ(f.tools.charges.count, 0);
}

TEST(ToolsManager, TheBlastPatternIsTheCircleOfTheRadius) {
    // Cell size 20 and radius 60: a 6 x 6 pattern of cells laid from the cell of (x - 60, y - 60).
    ToolsFixture f(R"(
        .........
        .........
        .........
        .........
        .........
        .........
        .........
        .........
        .........)");
    ASSERT_TRUE(f.created);
    ASSERT_TRUE(PlacePropPicture(f.map, R"(
        bbbbbbbb
        bbbbbbbb
        bbbbbbbb
        bbbbbbbb
        bbbbbbbb
        bbbbbbbb
        bbbbbbbb
        bbbbbbbb)",
                                 {{'b', "barrel"}}));
    f.tools.Explode(80, 80);
    // The pattern's middle is its fourth cell each way, map cell (4, 4), and a cell goes when the
    // squares of its distances add up to at most 9. Straight up, three cells away, that is 9 and
    // cell (4, 1) goes; at (3, 1) it is 10 and the barrel stays. A 6-wide pattern has no cell
    // three to the right, so the hole is lopsided.
    EXPECT_EQ(PropPicture(f.map), Picture(R"(
        bbbbbbbb
        bbbb.bbb
        bb.....b
        bb.....b
        b......b
        bb.....b
        bb.....b
        bbbbbbbb)"));
}

TEST(ToolsManager, ABridgeGrowsAcrossTheRiverAndOpensAWalkWhereThereWasNone) {
    ToolsFixture f(kRiver);
    ASSERT_TRUE(f.created);
    // Taken before the bridge, so the grid can be compared with the one after it.
    const std::string before = GridPicture(f.map);
    ASSERT_TRUE(f.Aim(CToolsManager::kBridge, 45, 27));
    EXPECT_EQ(f.tools.targetX, 40) << "snapped to the cell's corner";
    EXPECT_EQ(f.tools.targetY, 20);
    // The direction is worked out in Update, so one is needed after aiming before it can be read.
    f.Run(1);
    EXPECT_EQ(f.tools.bridgeDirection, CToolsManager::kEast);
    f.tools.UseSelectedTool();
    ASSERT_EQ(f.tools.bridgeJobs.count, 1);
    EXPECT_EQ(f.tools.GetToolCount(CToolsManager::kBridge), 0);
    auto bridgePoints = [&f]() {
        int32_t n = 0;
        // Counts bridge points in row 1. Points on the border give 0 from CountCornersOfTerrain,
        // so the loop stays inside them.
        for (int32_t x = 1; x < f.map.columns; ++x)
            n += f.map.CountCornersOfTerrain(x, 1, "bridge") > 0;
        return n;
    };
    // A bridge point takes nine updates: none after 8, one after 9, two after 18. The four points
    // need 36, and the nine after that find dry land at point 6 and complete the bridge, 45
    // updates in total.
    f.Run(8);
    EXPECT_EQ(bridgePoints(), 0);
    f.Run(1);
    EXPECT_EQ(bridgePoints(), 1);
    f.Run(9);
    EXPECT_EQ(bridgePoints(), 2);
    f.Run(9 * 3);
    EXPECT_EQ(CornerPicture(f.map), Picture(R"(
        ...www...
        ..BBBB...
        ...www...
        ...www...
        ...www...)"));
    EXPECT_EQ(f.host.bridgesCompleted, 1);
    EXPECT_EQ(f.tools.bridgeJobs.count, 0);
    EXPECT_EQ(before, Picture(R"(
        .....######.....
        .....######.....
        .....######.....
        .....######.....
        .....######.....
        .....######.....
        .....######.....
        .....######.....)"));
    // A point covers the four half-cells around it, from 2x - 1 to 2x across. Points 2 to 5
    // therefore open half-columns 3 to 10 in half-rows 1 and 2, which joins the two banks.
    EXPECT_EQ(GridPicture(f.map), Picture(R"(
        .....######.....
        ...++++++++.....
        ...++++++++.....
        .....######.....
        .....######.....
        .....######.....
        .....######.....
        .....######.....)"));
    // No second bridge starts within two rows of this one.
    f.tools.AddTool(CToolsManager::kBridge);
    ASSERT_TRUE(f.tools.SelectBridge());
    // World y 60 is point row 3, two below the bridge in row 1. The refusal spends no use and
    // keeps the tool selected.
    f.tools.OnStylus(40, 60, 1);
    f.tools.UseSelectedTool();
    EXPECT_EQ(f.tools.GetToolCount(CToolsManager::kBridge), 1);
    EXPECT_EQ(f.tools.GetSelectedTool(), CToolsManager::kBridge);
}

TEST(ToolsManager, ABridgeEndsAtTheMapsEdgeOrOffItWithoutCompleting) {
    ToolsFixture f(R"(
        ...www
        ...www
        ...www)");
    ASSERT_TRUE(f.created);
    ASSERT_TRUE(f.Aim(CToolsManager::kBridge, 40, 20));
    f.tools.UseSelectedTool();
    // Three points take 27 updates. The next nine reach the last column, which stays water, and
    // the job ends without reporting a completed bridge.
    f.Run(9 * 4);
    EXPECT_EQ(CornerPicture(f.map), Picture(R"(
        ...www
        ..BBBw
        ...www)"));
    EXPECT_EQ(f.tools.bridgeJobs.count, 0);
    // A job from a save whose row lies off the map ends without touching the map.
    const std::vector<uint8_t> job = {0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 40, 0,
                                      1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0,  0};
    // Spells out the layout: six bytes of tool counts, then for charges, bridges and digs a
    // one-byte count with its jobs, here a single bridge of eleven bytes, and four bytes at the
    // end.
    ASSERT_EQ(job.size(), 6u + 1 + 1 + 11 + 1 + 4);
    ASSERT_TRUE(Load(f.tools, job));
    f.Run(1);
    EXPECT_EQ(f.tools.bridgeJobs.count, 0);
    EXPECT_EQ(f.host.bridgesCompleted, 0);
    EXPECT_EQ(CornerPicture(f.map), Picture("\n...www\n..BBBw\n...www"));
}

TEST(ToolsManager, AGameSavedMidJobResumesToTheSameState) {
    // Sets up one job of each kind and stops in the middle. It runs once for each fixture so that
    // both reach the same state. The extra dynamite gives the save a count that is not zero.
    auto start = [](ToolsFixture& f) {
        ASSERT_TRUE(f.created);
        ASSERT_TRUE(f.map.PlacePropByName("rocky1", 1, 2));
        ASSERT_TRUE(f.Aim(CToolsManager::kDynamite, 30, 50));
        f.tools.UseSelectedTool();
        ASSERT_TRUE(f.Aim(CToolsManager::kBridge, 40, 20));
        f.tools.UseSelectedTool();
        ASSERT_TRUE(f.Aim(CToolsManager::kIrrigation, 130, 70));
        f.tools.UseSelectedTool();
        f.tools.AddTool(CToolsManager::kDynamite);
        // At nine updates a point, 30 leave the bridge three points long, so the save holds a
        // bridge that is partly built.
        f.Run(30);
    };
    ToolsFixture straight(kRiver);
    start(straight);
    ToolsFixture resumed(kRiver);
    start(resumed);
    const std::vector<uint8_t> saved = resumed.Save();
    ASSERT_FALSE(saved.empty());
    // The first manager is no longer ticked: the level goes on with the one read back.
    auto fresh = std::make_unique<CToolsManager>(&resumed.app, &resumed.map);
    ASSERT_TRUE(fresh->Init());
    ASSERT_TRUE(Load(*fresh, saved));
    EXPECT_EQ(fresh->GetToolCount(CToolsManager::kDynamite), 1);
    EXPECT_STREQ(fresh->GetCountText(CToolsManager::kDynamite), "1");
    for (int32_t tick = 0; tick < 80; ++tick) {
        straight.tools.Update();
        fresh->Update();
        // Comparing after each update catches a job that resumes too early or too late, which the
        // final pictures alone would not show.
        ASSERT_EQ(CornerPicture(resumed.map), CornerPicture(straight.map)) << tick;
        ASSERT_EQ(PropPicture(resumed.map), PropPicture(straight.map)) << tick;
    }
    EXPECT_EQ(PropPicture(resumed.map).find('r'), std::string::npos);
    EXPECT_EQ(resumed.host.bridgesCompleted, 1);
    EXPECT_EQ(straight.host.bridgesCompleted, 1);
}

TEST(ToolsManager, EveryCutShortOrDamagedRecordFailsToLoad) {
    ToolsFixture f(kRiver);
    ASSERT_TRUE(f.created);
    ASSERT_TRUE(f.Aim(CToolsManager::kDynamite, 20, 50));
    f.tools.UseSelectedTool();
    ASSERT_TRUE(f.Aim(CToolsManager::kBridge, 40, 20));
    f.tools.UseSelectedTool();
    ASSERT_TRUE(f.Aim(CToolsManager::kIrrigation, 130, 70));
    f.tools.UseSelectedTool();
    const std::vector<uint8_t> saved = f.Save();
    // One job of each kind: a charge takes 6 bytes, a bridge 11 and a dig 15, which makes 45 bytes
    // with the counts.
    ASSERT_EQ(saved.size(), 6u + 1 + 6 + 1 + 11 + 1 + 15 + 4);
    // Tries the lengths 0 to 44, so even a record that lacks just its last byte has to be refused.
    // A new manager for each length keeps a half-read record from affecting the next try.
    for (size_t length = 0; length < saved.size(); ++length) {
        CToolsManager tools(&f.app, &f.map);
        EXPECT_FALSE(
            Load(tools, std::vector<uint8_t>(saved.begin(), saved.begin() + static_cast<long>(length))))
            << length;
    }
    CToolsManager whole(&f.app, &f.map);
    ASSERT_TRUE(Load(whole, saved));
    EXPECT_EQ(whole.charges.count + whole.bridgeJobs.count + whole.irrigationJobs.count, 3);

    std::vector<uint8_t> wrongWay = saved;
    // Byte 22 of the record: past the tool counts, the charge with its count byte and the bridges'
    // count byte, then eight bytes into the bridge, where its direction is kept.
    wrongWay[6 + 1 + 6 + 1 + 8] = 3;
    CToolsManager tools(&f.app, &f.map);
    EXPECT_FALSE(Load(tools, wrongWay)) << "a bridge runs east or west";
}

TEST(ToolsManager, LoadedJobsRunOnFromTheirSavedCounts) {
    ToolsFixture f(kDryLand);
    ASSERT_TRUE(f.created);
    ASSERT_TRUE(f.map.PlacePropByName("rocky1", 3, 3));
    // A charge at (70, 70) with its fuse at 1, and one whose fuse was saved spent.
    const std::vector<uint8_t> record = {2,  0, 0,  0, 0, 0, 2, 70, 0, 70, 0, 1, 0,
                                         10, 0, 10, 0, 0, 0, 0, 0,  0, 0,  0, 0};
    ASSERT_TRUE(Load(f.tools, record));
    EXPECT_EQ(f.tools.GetToolCount(CToolsManager::kIrrigation), 2);
    f.Run(1);
    // Both charges go off in the same update: the fuse at 1 runs out in it, and one that is
    // already at 0 must not wait or count on below zero.
    EXPECT_EQ(f.host.explosions.size(), 2u);
    // The charge at (70, 70) lies in cell (3, 3), so its rock has to be gone.
    EXPECT_EQ(f.map.GetPropAt(3, 3), nullptr);
}

}  // namespace
