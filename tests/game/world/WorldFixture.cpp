/*
 * Builds a small world for tests: an application with plain-colour sprites, a host in place of the
 * level screen, and a map with an economy and a pop-up list. The application creates its building
 * types first, because the sprite names are read from them. CWorldTest then gives the host its
 * pointers to the map, economy and pop-ups, which were themselves constructed with the application
 * or host. The record helpers carry save and load routines to byte vectors and back.
 */
#include "tests/game/world/WorldFixture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/HashName.h"
#include "engine/core/MemoryStream.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/HudMetric.h"
#include "tests/support/ColourSprite.h"

CImageResource* CWorldTestHost::GetLevelSprites(const char* name) {
    return bank != nullptr ? bank->Find(name) : nullptr;
}

// Records the prop even when no map is bound. With a map, each other building drops the prop first
// and updates its gather point afterwards, so the update runs without that source.
void CWorldTestHost::RemoveEntryPointFromBuildings(CWorldObject* building, MapProp* prop) {
    departedProps.push_back(prop);
    if (map == nullptr) return;
    for (CMapBuilding* other : map->buildings) {
        // The map lists its buildings by base type; entries that are not a CBuilding are passed
        // over, as is the building that made the call.
        auto* concrete = dynamic_cast<CBuilding*>(other);
        if (concrete == nullptr || concrete == building) continue;
        concrete->RemoveResourceSource(prop);
        concrete->UpdateGatherPoint();
    }
}

void CWorldTestHost::RaiseStat(int32_t stat, int32_t value) {
    // Keeps the highest value so far. A stat not seen before starts at 0, so raising it to -3
    // leaves 0.
    stats[stat] = std::max(stats[stat], value);
}

CWorldTestApp::CWorldTestApp() : screen(NewSurface()) {
    host.bank = &bank;
    CreateBuildingTypes(types);
    // These are pointers to the records that types holds, so a change made through EditType also
    // shows in GetBuildingType.
    for (const BuildingType* type : types)
        buildingTypes.push_back(type);
    // Every picture of a building type: intact and damaged frames 20 x 20 (red, then brown), construction
    // and rubble pictures 10 x 10.
    for (const BuildingType* type : types) {
        AddColourSprite(*this, bank, type->spriteSetName.CStr(),
                        {ColourFrame{20, 20, 255, 0, 0}, ColourFrame{20, 20, 128, 64, 0}});
        // A null name means there is no such picture. Types may share one, so a name already in
        // the bank is not added again.
        if (type->constructionSpriteName != nullptr && bank.Find(type->constructionSpriteName) == nullptr)
            AddColourSprite(*this, bank, type->constructionSpriteName, 2, ColourFrame{10, 10, 255, 255, 0});
        if (type->rubbleSpriteName != nullptr && bank.Find(type->rubbleSpriteName) == nullptr)
            AddColourSprite(*this, bank, type->rubbleSpriteName, 2, ColourFrame{10, 10, 64, 64, 64});
    }
    AddColourSprite(*this, bank, "construction_anim", 4, ColourFrame{4, 4, 0, 0, 255});
    AddColourSprite(*this, bank, "fire_effect", 6, ColourFrame{4, 4, 255, 128, 0});
    AddColourSprite(*this, bank, "firebucket", 3, ColourFrame{4, 4, 0, 128, 255});
    AddColourSprite(*this, bank, "helpwanted", 2, ColourFrame{4, 4, 255, 255, 255});
    AddColourSprite(*this, bank, "bldg_heathbar",
                    {ColourFrame{16, 2, 0, 0, 0}, ColourFrame{16, 2, 0, 255, 0}});
    AddColourSprite(*this, bank, "char_heathbar", {ColourFrame{8, 2, 0, 0, 0}, ColourFrame{8, 2, 0, 255, 0}});
    // The frame order matters: the pop-up test expects blue for water and works out its row
    // positions from the 6-pixel size.
    AddColourSprite(*this, bank, "bld_hud_res",
                    {ColourFrame{6, 6, 255, 0, 0}, ColourFrame{6, 6, 0, 0, 255},
                     ColourFrame{6, 6, 255, 255, 0}, ColourFrame{6, 6, 128, 64, 0}});
    screen->Create(64, 64);
    screen->FreeAlpha();
    // Drawing tests rely on the black start: a pixel nothing has drawn on reads 0.
    screen->Clear(0, 0, 0);
    hudMetrics[kHudBracketCorner] = 6;
    hudMetrics[kHudBubbleTapMargin] = 3;
}

bool CWorldTestApp::LoadFont() {
    // Until this succeeds GetDefaultFont answers null, so tests that need text must call it first.
    fontLoaded = font.Load((std::string(DV_FONT_DIR) + "/font_main.jpg").c_str());
    return fontLoaded;
}

CWorldTest::CWorldTest() {
    app.host.map = &map;
    app.host.economy = &economy;
    app.host.popups = &popups;
    map.Init();
    map.AllocateCells(12, 12);
    // Two grid squares per map cell each way: 12 * 2 = 24.
    map.grid.Create(24, 24);
    map.objectFactory = nullptr;
}

const BuildingType& CWorldTest::Type(const char* key) const {
    // The found index is used directly, so the key must be one the type table holds.
    return *app.types.items[FindBuildingTypeIndex(HashName(key))];
}

BuildingType& CWorldTest::EditType(const char* key) {
    return *app.types.items[FindBuildingTypeIndex(HashName(key))];
}

CBuilding* CWorldTest::AddBuilding(const char* typeKey, int32_t halfColumn, int32_t halfRow, int32_t owner) {
    auto* building = new CBuilding(&app);
    if (!building->Init() || !building->SetType(HashName(typeKey))) {
        delete building;
        return nullptr;
    }
    // Multiplying before halving keeps odd cell sizes exact for longer: half-column 3 with cells
    // of 25 gives 75 / 2 = 37, not 3 * 12 = 36.
    building->Place(halfColumn * map.cellSize / 2, halfRow * map.cellSize / 2, "");
    // Until the map accepts the building it belongs to this function, so a failed step deletes it
    // here.
    if (!building->AcquireSprites() || !map.AddBuilding(building, halfColumn, halfRow, owner)) {
        delete building;
        return nullptr;
    }
    return building;
}

CTestOccupant* CWorldTest::AddCharacter(int32_t owner) {
    auto* character = new CTestOccupant(&app);
    if (!map.AddCharacter(character, 0, 0, owner)) {
        delete character;
        return nullptr;
    }
    return character;
}

std::vector<uint8_t> SaveRecord(const std::function<bool(CStream*)>& write) {
    CMemoryStream stream;
    // A failure gives an empty vector, which LoadRecord refuses, so a failed save cannot pass for
    // a record.
    if (!stream.AllocBuffer(65536) || !write(&stream)) return {};
    // Tell marks the end of what was written, so the unused rest of the buffer is left out.
    return {stream.buffer, stream.buffer + stream.Tell()};
}

bool LoadRecord(const std::vector<uint8_t>& bytes, const std::function<bool(CStream*)>& read) {
    CMemoryStream stream;
    if (bytes.empty() || !stream.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
    std::memcpy(stream.buffer, bytes.data(), bytes.size());
    return read(&stream);
}
