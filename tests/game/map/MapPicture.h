#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/ImageResourceList.h"
#include "game/map/GameMap.h"
#include "game/map/LevelHost.h"
#include "tests/support/TestGameApplication.h"

// Small maps for tests, drawn as text pictures so that a failing case shows the map it failed on.
//
// A picture is a few lines of characters, one line per row; a leading newline is skipped, so a raw string
// literal can start on the line after its opening. Pictures read back from a map are written the same way
// (a newline before each line), so EXPECT_EQ shows both maps line by line.
//
// Corner pictures give the terrain of every corner point of the map, (columns + 1) x (rows + 1)
// characters, one per type:
//   .  dirt          k  dryrock      s  desert       r  reddirt      e  reddesert    b  buildingdirt
//   f  forestfloor   p  prairie      g  grass        y  drygrass     R  rock         w  water
//   D  drybed        t  track        T  trainbridge  B  bridge       F  fogofwar
// Prop pictures give one character per cell: '.' for none, else the first letter of the prop's type name
// (PropPicture) or the character a test's function chooses (CellPicture).
// Grid pictures give one character per half-cell (2 x columns by 2 x rows): '.' free, '#' blocked,
// '+' passable but not buildable. Fog pictures likewise: '#' hidden, '.' clear. Zone pictures give one digit
// per cell.

// The application a test map lives on: the small devices' cell size, shifts and display scale, and a sprite
// bank with every "terrain_" set the tileset loads, made in memory.
class CMapTestApp : public CTestGameApplication {
public:
    static constexpr int32_t kCellSize = 20;

    CMapTestApp();
    CImageResourceList* GetImageList() override { return &bank; }

    CImageResourceList bank;
};

// Records what the map asks of the screen.
class CTestLevelHost final : public CLevelHost {
public:
    Rect GetViewRect() const override { return view; }
    void AddSpeechBubble(CWorldObject* object) override { bubbles.push_back(object); }
    CImageResource* GetLevelSprites(const char* name) override {
        return levelSprites != nullptr ? levelSprites->Find(name) : nullptr;
    }
    void RemoveEntryPointFromBuildings(CWorldObject* building, MapProp* prop) override {
        departedProps.push_back({building, prop});
    }
    CMapEconomy* GetEconomy() override { return economy; }
    void PostMessage(const char* text) override { messages.emplace_back(text); }
    void Deselect(CWorldObject* object) override { deselected.push_back(object); }
    void RemoveFromSelection(CWorldObject* object) override { removedFromSelection.push_back(object); }
    CWorldObject* GetFocusObject() override { return focus; }
    void SetFocusObject(CWorldObject* object) override { focus = object; }
    void RaiseStat(int32_t stat, int32_t value) override { stats[stat] = std::max(stats[stat], value); }
    void SetPopulationStat(int32_t value) override { populationStat = value; }
    void NotifyObjectRemoved(CWorldObject* object) override {
        notified.push_back(object);
        if (onNotify) onNotify(object);
    }
    bool IsSelected(const CWorldObject* object) override { return selected.count(object) != 0; }
    bool IsAlertDisabled(int32_t alertKind) override { return disabledAlerts.count(alertKind) != 0; }
    void DrawSpeechBubbles(CSurface* /*surface*/, int32_t offsetX, int32_t offsetY) override {
        drawLog.push_back("bubbles " + std::to_string(offsetX) + "," + std::to_string(offsetY));
    }
    void DrawTrainsOnRow(CSurface* /*surface*/, int32_t halfRow, int32_t /*offsetX*/, int32_t /*offsetY*/,
                         const Rect& /*clip*/) override {
        drawLog.push_back("trains " + std::to_string(halfRow));
    }
    Vec2 GetCamera() const override { return camera; }
    void SetCamera(const Vec2& position) override { camera = position; }

    struct Departure {
        CWorldObject* building;
        MapProp* prop;
    };
    Rect view{0, 0, 240, 320};
    std::vector<CWorldObject*> bubbles;
    // Every prop the map told the buildings about, in order; the pointers are stale afterwards.
    std::vector<Departure> departedProps;
    // Not owned.
    CMapEconomy* economy = nullptr;
    std::vector<std::string> messages;
    std::vector<CWorldObject*> deselected;
    std::vector<CWorldObject*> removedFromSelection;
    CWorldObject* focus = nullptr;
    Vec2 camera;
    std::map<int32_t, int32_t> stats;
    int32_t populationStat = 0;
    std::vector<CWorldObject*> notified;
    // Runs as the tasks are told, as a task may take more objects out of play.
    std::function<void(CWorldObject*)> onNotify;
    // The level's sprite sets, when a test gives it some; not owned.
    CImageResourceList* levelSprites = nullptr;
    std::set<const CWorldObject*> selected;
    std::set<int32_t> disabledAlerts;
    // The trains' rows and the bubble pass, in the order the map drew them.
    std::vector<std::string> drawLog;
};

// An initialised map with its cells and occupancy grid.
class CTestMap {
public:
    CTestMap() = default;
    CTestMap(const CTestMap&) = delete;
    CTestMap& operator=(const CTestMap&) = delete;

    // Initialises the map and gives it columns x rows fresh cells and the grid over them.
    bool Create(int32_t columns, int32_t rows);
    // The same, sized and terrained by a corner picture.
    bool CreateFromCorners(const std::string& picture);

    CMapTestApp app;
    CTestLevelHost host;
    CGameMap map{&app, &host};
};

// The lines of a picture, each without its surrounding spaces, so pictures in tests may be indented.
std::vector<std::string> PictureLines(const std::string& picture);
// A picture in the form the readers below give back: a newline before each line.
std::string Picture(const std::string& picture);
// The character of a 1-based terrain number and back; '?' and 0 for unknown ones.
char TerrainChar(int32_t number);
int32_t TerrainNumberOf(char c);

// Sets every corner point from the picture, which must match the map's size; false when it does not or a
// character names no type.
bool SetCornerPicture(CGameMap& map, const std::string& picture);
// Every corner point, read from the first cell that holds it.
std::string CornerPicture(const CGameMap& map);
// True when every cell sharing a corner point stores the same type there.
bool CornersAgree(const CGameMap& map);

bool SetGridPicture(CGameMap& map, const std::string& picture);
std::string GridPicture(const CGameMap& map);

bool SetFogPicture(CGameMap& map, const std::string& picture);
std::string FogPicture(const CGameMap& map);

bool SetZonePicture(CGameMap& map, const std::string& picture);

// Places props by name from a cell picture: each character that the legend maps to a prop type name puts
// that prop on the cell; '.' leaves it. False when a name is unknown or a placing fails.
bool PlacePropPicture(CGameMap& map, const std::string& picture,
                      const std::vector<std::pair<char, const char*>>& legend);
// The first letter of each prop's type name, '.' for none.
std::string PropPicture(const CGameMap& map);

// One character per cell from the given function.
std::string CellPicture(const CGameMap& map, const std::function<char(const MapCell&)>& describe);
// One character per half-cell from the given function.
std::string HalfCellPicture(const CGameMap& map, const std::function<char(int32_t x, int32_t y)>& describe);
