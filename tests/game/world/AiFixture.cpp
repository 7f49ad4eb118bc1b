/*
 * Builds a small playable level for tests, with plain-colour sprites in place of real pictures.
 * The app's constructor fills and scales the type tables and puts sprites in the bank for the
 * names they use; the world then hangs a gameplay screen on that app and makes its services in the
 * order they depend on each other. Callers check Ready() first, then may swap in probes, edit
 * types, place characters and buildings, and tick the screen. Save and Resume carry a level from
 * one world to another as a plain byte record.
 */
#include "tests/game/world/AiFixture.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/HashName.h"
#include "engine/core/MemoryStream.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/HudMetric.h"
#include "game/common/ScreenMetrics.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/play/GrowingMemoryStream.h"
#include "game/scenario/LevelTable.h"
#include "game/world/BehaviourTable.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"
#include "game/world/ResourcePopupList.h"
#include "game/world/WorldFactory.h"
#include "tests/support/ColourSprite.h"

namespace {

// Sizes a sprite by the furthest frame that a direction reaches: first frames 0, 4 and 8 with four
// frames per direction give 12. A direction with no frame count still takes one frame. Names
// already in the bank are passed over, so types can share a sprite set.
void AddTypeSprites(CMapTestApp& app, const CharacterType& type) {
    for (const CharacterAnimation& animation : type.animations) {
        if (animation.spriteSet == nullptr || app.bank.Find(animation.spriteSet->CStr()) != nullptr) continue;
        int32_t frames = 0;
        for (int8_t first : animation.firstFrame)
            frames = std::max<int32_t>(frames, first + std::max<int32_t>(animation.framesPerDirection, 1));
        AddColourSprite(app, app.bank, animation.spriteSet->CStr(), frames, ColourFrame{6, 8, 200, 100, 50});
    }
    if (!type.portraitSprite.IsEmpty() && app.bank.Find(type.portraitSprite.CStr()) == nullptr)
        AddColourSprite(app, app.bank, type.portraitSprite.CStr(), 1, ColourFrame{8, 8, 50, 50, 50});
}

void AddTypeSprites(CMapTestApp& app, const BuildingType& type) {
    if (app.bank.Find(type.spriteSetName.CStr()) == nullptr)
        AddColourSprite(app, app.bank, type.spriteSetName.CStr(),
                        {ColourFrame{20, 20, 255, 0, 0}, ColourFrame{20, 20, 128, 64, 0}});
    // The construction and rubble names may be null, in which case the type simply gets no such
    // sprite.
    if (type.constructionSpriteName != nullptr && app.bank.Find(type.constructionSpriteName) == nullptr)
        AddColourSprite(app, app.bank, type.constructionSpriteName, 2, ColourFrame{10, 10, 255, 255, 0});
    if (type.rubbleSpriteName != nullptr && app.bank.Find(type.rubbleSpriteName) == nullptr)
        AddColourSprite(app, app.bank, type.rubbleSpriteName, 2, ColourFrame{10, 10, 64, 64, 64});
}

}  // namespace

CAiTestApp::CAiTestApp() {
    ScreenMetrics metrics;
    if (::SetupScreenMetrics(metrics, 240, 320, 0)) {
        std::memcpy(hudMetrics, metrics.hudMetrics, sizeof(metrics.hudMetrics));
        std::memcpy(scrollMetrics, metrics.scrollMetrics, sizeof(metrics.scrollMetrics));
    }
    // The tables must be filled before they are scaled, and the scale is read from scrollMetrics,
    // so the copy of the metrics above has to come first.
    CreateBuildingTypes(buildingTable);
    CreateCharacterTypes(characterTable);
    // The distances of the tables, brought to the device as the game does at start.
    ScaleCharacterTypes(characterTable, scrollMetrics[kScrollDisplayScale]);
    ScaleBuildingTypes(buildingTable, scrollMetrics[kScrollDisplayScale]);
    for (const BuildingType* type : buildingTable) {
        // The list points at the table's own objects, so a later change through EditBuildingType
        // shows in both.
        buildingTypes.push_back(type);
        AddTypeSprites(*this, *type);
    }
    for (const CharacterType* type : characterTable) {
        characterTypes.push_back(type);
        AddTypeSprites(*this, *type);
    }
    for (const char* name : {"construction_anim", "fire_effect", "firebucket", "helpwanted"})
        AddColourSprite(*this, bank, name, 6, ColourFrame{4, 4, 0, 0, 255});
    AddColourSprite(*this, bank, "bldg_heathbar",
                    {ColourFrame{16, 2, 0, 0, 0}, ColourFrame{16, 2, 0, 255, 0}});
    AddColourSprite(*this, bank, "char_heathbar", {ColourFrame{8, 2, 0, 0, 0}, ColourFrame{8, 2, 0, 255, 0}});
}

CProbeBehaviour::CProbeBehaviour(CApplication* application) : CBehaviour(kTypeProbe, application) {
    static const Handler kHandlers[] = {State(&CProbeBehaviour::Run), State(&CProbeBehaviour::Run),
                                        State(&CProbeBehaviour::Run), State(&CProbeBehaviour::Run)};
    SetHandlers(kHandlers);
}

// The handler is const, which is why runs is mutable. It writes nothing to the slot, so a probe
// does not end or change its own state.
void CProbeBehaviour::Run(CCharacterAI& /*ai*/, AiSlot& /*slot*/) const {
    ++runs;
}

// The app gets its screen before the services are made, so that a service handed the app can reach
// the screen through it. The grid counts half-cells, two to a cell each way: 12 x 12 cells give 24
// x 24 entries. The chain stops at the first failure and leaves ready false.
AiWorld::AiWorld(int32_t columns, int32_t rows) {
    screen = new CGameplayScreen(&app);
    app.screen = screen;
    app.gameplayScreen = screen;
    ready = MakeServices() && screen->map->AllocateCells(columns, rows) &&
            screen->map->grid.Create(2 * columns, 2 * rows);
}

// The app is a member and outlives this body, so it still exists while the screen is deleted.
// Clearing the pointers first keeps GetLevelHost from handing out a screen that is going away.
AiWorld::~AiWorld() {
    app.screen = nullptr;
    app.gameplayScreen = nullptr;
    delete screen;
}

// The order matters: the map takes the factory, the tools take the map, and the economy and the
// disasters start from the level info. Init and the StartLevel calls run only after the null
// checks have passed.
bool AiWorld::MakeServices() {
    CGameplayScreen& s = *screen;
    s.objectFactory = new CWorldFactory(&app);
    s.map = new CGameMap(&app, screen);
    s.map->objectFactory = s.objectFactory;
    s.economy = new CEconomy(&app, screen);
    s.popups = new CResourcePopupList(&app);
    s.disasters = new CDisasterManager(&app);
    s.behaviours = new (std::nothrow) CBehaviourTable(&app);
    s.trains = new CTrainManager(&app);
    s.tools = new CToolsManager(&app, s.map);
    s.levelInfo = CreateLevelInfo(0);
    // The trains and the tools stay without their pictures: no level here has tracks or tool uses.
    return s.behaviours != nullptr && s.levelInfo != nullptr && s.map->Init() &&
           s.economy->StartLevel(0, s.levelInfo) && s.disasters->StartLevel(0, s.levelInfo);
}

// Skipped slots keep what the table gave them, reaction 7 included. Base behaviours are not
// replaced, so characters still decide for themselves in that mode.
void AiWorld::InstallProbes() {
    CBehaviourTable& table = Behaviours();
    for (int32_t i = 0; i < kAiActionCount; ++i) {
        if (i == kAiActionArrest) continue;
        delete table.actions[i];
        table.actions[i] = new CProbeBehaviour(&app);
    }
    for (int32_t i = 0; i < kAiReactionCount; ++i) {
        if (i == kAiReactionNone || i == kAiReactionDead || i == 7) continue;
        delete table.reactions[i];
        table.reactions[i] = new CProbeBehaviour(&app);
    }
}

// Null when the slot is empty or holds something other than a probe. The action must be a valid
// index, as it is not checked here.
CProbeBehaviour* AiWorld::Probe(int32_t action) {
    return dynamic_cast<CProbeBehaviour*>(Behaviours().actions[action]);
}

// The key must name a type in the table. The edit reaches every character that reads this shared
// type, but no other world, since each has its own app and tables.
CharacterType& AiWorld::EditCharacterType(const char* typeKey) {
    return *app.characterTable.items[FindCharacterTypeIndex(HashName(typeKey))];
}

BuildingType& AiWorld::EditBuildingType(const char* typeKey) {
    return *app.buildingTable.items[FindBuildingTypeIndex(HashName(typeKey))];
}

CCharacter* AiWorld::Spawn(const char* typeKey, int32_t column, int32_t row, int32_t owner,
                           const char* scriptName) {
    SpawnInfo info;
    info.owner = owner;
    info.displayName = CHeapString("Hank");
    info.scriptTag = scriptName;
    info.loadSpritesNow = true;
    return dynamic_cast<CCharacter*>(Map().SpawnCharacter(HashName(typeKey), column, row, info));
}

// The building belongs to this method until the map accepts it, so each earlier failure deletes
// it. It becomes intact only once it is on the map.
CBuilding* AiWorld::AddBuilding(const char* typeKey, int32_t column, int32_t row, int32_t owner) {
    auto* building = new CBuilding(&app);
    if (!building->Init() || !building->SetType(HashName(typeKey))) {
        delete building;
        return nullptr;
    }
    // Multiplying before halving keeps the odd unit: column 3 with a cell size of 21 gives 31, not
    // 30.
    building->Place(column * Map().cellSize / 2, row * Map().cellSize / 2, "");
    if (!building->AcquireSprites() || !Map().AddBuilding(building, column, row, owner)) {
        delete building;
        return nullptr;
    }
    building->SetState(kBuildingIntact);
    return building;
}

void AiWorld::Tick(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        screen->Update();
}

// Compares pointers without following them, so the object may already be gone. Ask only about
// characters: a building is not in that list and would count as having left.
bool AiWorld::HasLeft(const CWorldObject* object) const {
    const CGameMap& map = *screen->map;
    return std::find(map.removedObjects.begin(), map.removedObjects.end(), object) !=
               map.removedObjects.end() ||
           std::find(map.characters.begin(), map.characters.end(), object) == map.characters.end();
}

// Copies only the bytes written, up to Tell(), and not the whole buffer, so two records can be
// compared directly.
std::vector<uint8_t> AiWorld::Save() {
    CGrowingMemoryStream out;
    if (!out.AllocBuffer(4096) || !screen->SerializeResume(&out, true)) return {};
    return {out.buffer, out.buffer + out.Tell()};
}

// Reads the map before the play state, then takes sprites for everything read. A failure part-way
// leaves the world half filled, so it should not be played on after false.
bool AiWorld::Resume(const std::vector<uint8_t>& record) {
    CMemoryStream in;
    if (record.empty() || !in.AllocBuffer(static_cast<int32_t>(record.size()))) return false;
    std::memcpy(in.buffer, record.data(), record.size());
    CGameMap& map = Map();
    if (!map.SerializeLevel(&in, screen->levelInfo, true) || !screen->SerializePlayState(&in, false))
        return false;
    for (CMapCharacter* character : map.characters)
        if (!character->AcquireSprites()) return false;
    for (CMapBuilding* building : map.buildings)
        if (!building->AcquireSprites()) return false;
    return true;
}

// Goes by the object's centre, not its top-left corner.
CPathSearch::Cell AiWorld::HalfCellOf(const CWorldObject& object) {
    CPathSearch::Cell cell;
    cell.column = Map().WorldToHalfCell(object.CentreX());
    cell.row = Map().WorldToHalfCell(object.CentreY());
    return cell;
}
