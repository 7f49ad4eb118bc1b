/*
 * Builds the application and the hand-made gameplay world that the play tests share. The
 * application's constructor fills both type tables, then registers plain-colour sprites under the
 * names those types use, so later lookups by name find a picture. The world's constructor creates
 * the screen's services one after another, runs their setup as a single chain and leaves the
 * result in ready, which a test checks before it uses the world. The remaining methods put objects
 * on the map or turn its state into numbers and strings a test can compare.
 */
#include "tests/game/play/PlayFixture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/HudMetric.h"
#include "game/common/MessageFeed.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/scenario/LevelTable.h"
#include "game/world/BehaviourTable.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"
#include "game/world/ResourcePopupList.h"
#include "game/world/WorldFactory.h"
#include "tests/support/ColourSprite.h"

namespace {

// Looks each name up in the bank before adding it, so a set shared by several animations or types
// is registered once.
void AddCharacterSprites(CPlayTestApp& app, const CharacterType& type) {
    for (const CharacterAnimation& animation : type.animations) {
        if (animation.spriteSet == nullptr || app.bank.Find(animation.spriteSet->CStr()) != nullptr) continue;
        int32_t frames = 0;
        // The set must reach the last frame of the direction that starts furthest in. With 4
        // frames per direction and first frames 0, 4 and 8, the largest sum is 8 + 4, so 12
        // frames.
        for (const int8_t first : animation.firstFrame)
            frames = std::max<int32_t>(frames, first + std::max<int32_t>(animation.framesPerDirection, 1));
        AddColourSprite(app, app.bank, animation.spriteSet->CStr(), frames, ColourFrame{6, 8, 200, 100, 50});
    }
    if (!type.portraitSprite.IsEmpty() && app.bank.Find(type.portraitSprite.CStr()) == nullptr)
        AddColourSprite(app, app.bank, type.portraitSprite.CStr(), 1, ColourFrame{8, 8, 50, 50, 50});
}

}  // namespace

CPlayTestApp::CPlayTestApp() {
    CreateBuildingTypes(buildingTable);
    CreateCharacterTypes(characterTable);
    // The application's lists take the tables' own pointers, so a change made through EditType
    // shows there too.
    for (const BuildingType* type : buildingTable)
        buildingTypes.push_back(type);
    for (const CharacterType* type : characterTable)
        characterTypes.push_back(type);
    // Building pictures as the data set sizes them: ten pixels a footprint half-cell.
    for (const BuildingType* type : buildingTable) {
        // The lower bound of 1 gives a type with an empty footprint a picture as well. A footprint
        // of 4 by 3 half-cells becomes 40 by 30 pixels.
        const int32_t width = std::max<int32_t>(type->footprint.columns, 1) * 10;
        const int32_t height = std::max<int32_t>(type->footprint.rows, 1) * 10;
        if (bank.Find(type->spriteSetName.CStr()) == nullptr)
            AddColourSprite(*this, bank, type->spriteSetName.CStr(),
                            {ColourFrame{width, height, 0, 0, 255}, ColourFrame{width, height, 0, 0, 128}});
        // Construction and rubble pictures are optional: a null name means the type has none.
        if (type->constructionSpriteName != nullptr && bank.Find(type->constructionSpriteName) == nullptr)
            AddColourSprite(*this, bank, type->constructionSpriteName, 2, ColourFrame{10, 10, 255, 255, 0});
        if (type->rubbleSpriteName != nullptr && bank.Find(type->rubbleSpriteName) == nullptr)
            AddColourSprite(*this, bank, type->rubbleSpriteName, 2, ColourFrame{10, 10, 64, 64, 64});
    }
    for (const CharacterType* type : characterTable)
        AddCharacterSprites(*this, *type);
    AddColourSprite(*this, bank, "construction_anim", 4, ColourFrame{4, 4, 0, 0, 255});
    hudMetrics[kHudCharacterBoxEdge] = 10;
    hudMetrics[kHudCharacterTapMargin] = 2;
    scrollMetrics[3] = 128;
    // A failed load is only recorded, and GetDefaultFont then answers null.
    fontLoaded = font.Load((std::string(DV_FONT_DIR) + "/font_main.jpg").c_str());
}

CPlayTestApp::~CPlayTestApp() = default;

// If the back buffer can't be made, the constructor stops with screen still null and ready false.
PlayWorld::PlayWorld(int32_t columns, int32_t rows) : buffer(app.NewSurface()) {
    if (buffer == nullptr || !buffer->Create(240, 320)) return;
    buffer->FreeAlpha();
    buffer->Clear(0, 0, 0);
    app.backBuffer = buffer.get();
    screen = new CGameplayScreen(&app);
    // The host is set before the services are made, so GetLevelHost already answers with this
    // screen while they are constructed.
    app.host = screen;
    screen->viewRect.Set(0, 0, 240, 280);
    screen->objectFactory = new CWorldFactory(&app);
    // The map comes before the fog and the tools, which are handed its pointer, and it shares the
    // screen's object factory.
    screen->map = new CGameMap(&app, screen);
    screen->map->objectFactory = screen->objectFactory;
    screen->fog = new CFogOfWar(screen->map);
    screen->economy = new CEconomy(&app, screen);
    screen->popups = new CResourcePopupList(&app);
    screen->tools = new CToolsManager(&app, screen->map);
    screen->trains = new CTrainManager(&app);
    screen->disasters = new CDisasterManager(&app);
    screen->behaviours = new CBehaviourTable(&app);
    screen->levelInfo = CreateLevelInfo(0);
    screen->feed = new CMessageFeed(&app);
    CGameMap& map = *screen->map;
    // The chain stops at the first step that fails. The null test leads because both StartLevel
    // calls are given the level info. The grid counts half-cells, so 12 by 10 cells need 24 by 20.
    ready = screen->levelInfo != nullptr && map.Init() && map.AllocateCells(columns, rows) &&
            map.grid.Create(2 * columns, 2 * rows) && screen->economy->StartLevel(0, screen->levelInfo) &&
            screen->disasters->StartLevel(0, screen->levelInfo) &&
            screen->placement.CreateHalfCellSurface() && screen->feed->Layout();
    if (!ready) return;
    std::string corners;
    // Corners outnumber cells by one each way: 12 by 10 cells take 11 lines of 13 letters, each
    // line opened by a line feed.
    for (int32_t y = 0; y <= rows; ++y) {
        corners.push_back('\n');
        corners.append(static_cast<size_t>(columns) + 1, 'g');
    }
    ready = SetCornerPicture(map, corners);
    screen->levelInfo->lockedBuildingTypes.RemoveAll();
    for (int32_t resource = 0; resource < CEconomy::kResourceCount; ++resource) {
        screen->economy->caps[resource] = 2000;
        screen->economy->amounts[resource] = 1000;
    }
}

// The screen goes first, while the application its services point to still exists. The back buffer
// pointer is cleared because buffer is destroyed before app.
PlayWorld::~PlayWorld() {
    app.host = nullptr;
    delete screen;
    app.backBuffer = nullptr;
}

// Returns null on failure, and each failing path deletes the building first. After success the map
// lists it, so the caller must not delete it.
CBuilding* PlayWorld::AddBuilding(const char* typeKey, int32_t halfColumn, int32_t halfRow, int32_t owner) {
    auto* building = new CBuilding(&app);
    CGameMap& map = *screen->map;
    if (!building->Init() || !building->SetType(HashName(typeKey))) {
        delete building;
        return nullptr;
    }
    // Half-cells become pixels here: with cells of 20, half-column 4 gives 4 * 20 / 2 = 40.
    building->Place(halfColumn * map.cellSize / 2, halfRow * map.cellSize / 2, "");
    if (!building->AcquireSprites() || !map.AddBuilding(building, halfColumn, halfRow, owner)) {
        delete building;
        return nullptr;
    }
    return building;
}

// Gives null if the spawn fails or yields something other than a CCharacter. The name Hank appears
// in feed messages that tests look for.
CCharacter* PlayWorld::AddCharacter(const char* typeKey, int32_t halfColumn, int32_t halfRow, int32_t owner) {
    SpawnInfo info;
    info.owner = owner;
    info.displayName = CHeapString("Hank");
    info.loadSpritesNow = true;
    return dynamic_cast<CCharacter*>(
        screen->map->SpawnCharacter(HashName(typeKey), halfColumn, halfRow, info));
}

// The key must name a type in the table, since its index is used without a check.
const BuildingType& PlayWorld::Type(const char* key) const {
    return *app.buildingTable.items[TypeIndex(key)];
}

BuildingType& PlayWorld::EditType(const char* key) {
    return *app.buildingTable.items[TypeIndex(key)];
}

int32_t PlayWorld::TypeIndex(const char* key) const {
    return FindBuildingTypeIndex(HashName(key));
}

int32_t PlayWorld::Gold() const {
    return screen->economy->GetAmount(0);
}

int32_t PlayWorld::Wood() const {
    return screen->economy->GetAmount(1);
}

// Each row opens with a line feed, so a free footprint of 2 rows and 3 columns reads "\n...\n...".
// Without a running placement the string is empty.
std::string PlayWorld::PlacementPicture() const {
    const CPlacement& placement = screen->placement;
    std::string out;
    if (placement.placementType == nullptr) return out;
    for (int32_t i = 0; i < placement.placementType->footprint.rows; ++i) {
        out += '\n';
        for (int32_t j = 0; j < placement.placementType->footprint.columns; ++j)
            out += placement.placementGrid[i][j] != 0 ? '#' : '.';
    }
    return out;
}

std::vector<int32_t> PlayWorld::BuildingTypes() const {
    std::vector<int32_t> types;
    for (CMapBuilding* building : screen->map->buildings)
        types.push_back(building->GetTypeIndex());
    return types;
}

std::string PlayWorld::FeedText() const {
    std::string text;
    for (const MessageFeedLine* line : screen->feed->lines) {
        if (!text.empty()) text += ' ';
        // A null text counts as empty but still gets its separator, so "a", nothing and "b" join
        // with two spaces between the letters.
        text += line->text.CStr() != nullptr ? line->text.CStr() : "";
    }
    return text;
}
