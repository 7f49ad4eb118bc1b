/*
 * Builds a small live world for tests and plays the screen around it. The CActionWorld constructor
 * prepares types, pictures and metrics, then connects the host and the map; only after that can
 * Spawn and Build fill the map and Tick run it. While it runs, the host answers the controllers'
 * searches from the map's lists and records what it is told. The Collect searches share one result
 * list, so each call replaces the previous answer. Save and Resume go through the same sections in
 * the same order.
 */
#include "tests/game/world/ActionFixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/HashName.h"
#include "engine/core/MemoryStream.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/HudMetric.h"
#include "game/map/SpawnInfo.h"
#include "tests/support/ColourSprite.h"

namespace {

// Gives the controller only when the character is a real CCharacter whose controller is a living
// combatant, otherwise null, so callers can use it both as a filter and to reach the controller.
const CCharacterAI* LiveFighter(const CMapCharacter* character) {
    const auto* real = dynamic_cast<const CCharacter*>(character);
    const CCharacterAI* ai = real != nullptr ? real->ai : nullptr;
    return ai != nullptr && ai->IsCombatant() && !ai->IsDead() ? ai : nullptr;
}

// A building without a type counts as scenery too, which keeps it out of the searches that use
// this test.
bool IsScenery(const CMapBuilding* building) {
    const BuildingType* type = building->GetType();
    return type == nullptr || type->notABuilding != 0;
}

// The small devices' 8.8 display scale.
constexpr int32_t kDisplayScale = 102;

}  // namespace

// --- The host ---------------------------------------------------------------------------------------------

CImageResource* CActionTestHost::GetLevelSprites(const char* name) {
    return bank != nullptr ? bank->Find(name) : nullptr;
}

void CActionTestHost::Deselect(CWorldObject* object) {
    // Erasing an object that was not selected does nothing, but the call is recorded below all the
    // same.
    selected.erase(object);
    deselected.push_back(object);
}

void CActionTestHost::RaiseStat(int32_t stat, int32_t value) {
    // Keeps the highest value seen. A stat never touched before starts at 0, so a negative value
    // leaves it at 0.
    stats[stat] = std::max(stats[stat], value);
}

CMapCharacter* CActionTestHost::FindEnemyInRange(const CMapCharacter* character) {
    // Owner 0 takes no part in fights: it neither looks for enemies nor is found as one.
    if (map == nullptr || character == nullptr || character->GetOwner() == 0) return nullptr;
    for (CMapCharacter* other : map->characters) {
        if (other == character || other->GetOwner() == 0 || other->GetOwner() == character->GetOwner())
            continue;
        const CharacterType* type = other->GetType();
        // The other character's threat radius decides, not that of the one asking. The first match
        // in list order is returned, which need not be the nearest.
        if (type != nullptr && LiveFighter(other) != nullptr &&
            type->threatRadiusSq >= other->DistanceSq(*character))
            return other;
    }
    return nullptr;
}

CMapCharacter* CActionTestHost::FindFightingAlly(const CMapCharacter* character) {
    if (map == nullptr || character == nullptr || character->GetOwner() == 0) return nullptr;
    for (CMapCharacter* other : map->characters) {
        if (other == character || other->GetOwner() != character->GetOwner()) continue;
        const CharacterType* type = other->GetType();
        const CCharacterAI* ai = LiveFighter(other);
        if (type == nullptr || ai == nullptr || !ai->IsAttacking()) continue;
        const CWorldObject* target = ai->GetTarget();
        // An ally attacking a building does not count as fighting.
        if (target == nullptr || target->IsBuilding()) continue;
        if (type->threatRadius * type->threatRadius >= other->DistanceSq(*character)) return other;
    }
    return nullptr;
}

CDynArray<CWorldObject*>* CActionTestHost::CollectBuildingsInRect(const Rect& rect) {
    // The caller receives a pointer to this shared list, so its contents last only until the next
    // Collect call.
    queryResults.RemoveAll();
    Rect overlap;
    for (CMapBuilding* building : map->buildings)
        if (!IsScenery(building) && building->bounds.Intersect(rect, overlap)) queryResults.Add(building);
    return &queryResults;
}

CDynArray<CWorldObject*>* CActionTestHost::CollectBuildingsOfOwner(int32_t owner) {
    queryResults.RemoveAll();
    for (CMapBuilding* building : map->buildings)
        if (building->GetOwner() == owner && !IsScenery(building)) queryResults.Add(building);
    return &queryResults;
}

CDynArray<CWorldObject*>* CActionTestHost::CollectBurningBuildings(int32_t owner) {
    queryResults.RemoveAll();
    for (CMapBuilding* building : map->buildings) {
        // Only CBuilding has the burning flag; other map buildings are passed over.
        const auto* real = dynamic_cast<const CBuilding*>(building);
        if (real != nullptr && real->GetOwner() == owner && real->burning) queryResults.Add(building);
    }
    return &queryResults;
}

CDynArray<CWorldObject*>* CActionTestHost::CollectWells(int32_t owner) {
    queryResults.RemoveAll();
    // The building's state is not looked at, so a well still under construction is listed too.
    for (CMapBuilding* building : map->buildings)
        if (building->GetOwner() == owner && building->GetTypeIndex() == kBuildingTypeWell)
            queryResults.Add(building);
    return &queryResults;
}

bool CActionTestHost::HouseCharacter(CMapBuilding* building, CMapCharacter* character) {
    auto* home = dynamic_cast<CBuilding*>(building);
    auto* resident = dynamic_cast<CCharacter*>(character);
    // Objects that are not the real classes give false; otherwise the resident decides, and its
    // answer is passed on.
    return home != nullptr && resident != nullptr && resident->TakeHome(home);
}

bool CActionTestHost::EmployCharacter(CMapBuilding* building, CMapCharacter* character, bool /*forced*/) {
    auto* workplace = dynamic_cast<CBuilding*>(building);
    auto* worker = dynamic_cast<CCharacter*>(character);
    return workplace != nullptr && worker != nullptr && worker->TakeJob(workplace);
}

Vec2 CActionTestHost::GetObjectAnchor(const CWorldObject* object) {
    const auto* building = dynamic_cast<const CMapBuilding*>(object);
    const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
    if (object == nullptr) return {};
    // Characters and buildings without a type are anchored at their top-left corner, in whole
    // pixels.
    if (type == nullptr) return {object->bounds.x >> 8, object->bounds.y >> 8};
    // The hire point is in unscaled pixels, and multiplying it by the display scale puts it in the
    // 1/256 units of the bounds. With x at 5120 (pixel 20) and a hire point of 10: 5120 + 1020 =
    // 6140, which is pixel 23.
    return {(object->bounds.x + type->hirePointX * kDisplayScale) >> 8,
            (object->bounds.y + type->hirePointY * kDisplayScale) >> 8};
}

CMapBuilding* CActionTestHost::FindPlayerBuilding(const char* displayName) const {
    for (CMapBuilding* building : map->buildings) {
        const BuildingType* type = building->GetType();
        // Owner 1 is the player; a building still under construction is not offered.
        if (type != nullptr && building->GetOwner() == 1 &&
            building->GetState() != kBuildingUnderConstruction && type->displayName.Equals(displayName))
            return building;
    }
    return nullptr;
}

// --- The world --------------------------------------------------------------------------------------------

CActionWorld::CActionWorld(int32_t columns, int32_t rows) {
    // Characters draw their start timers and random steps from the C library's generator: every world starts
    // it alike, whatever ran before.
    std::srand(20261218);
    CreateCharacterTypes(types);
    // As the game scales the table at start-up, by the small devices' display scale.
    for (CharacterType* type : types) {
        // A radius of 100 becomes 100 * 102 >> 8 = 39. The square below must be taken after this,
        // 39 * 39 = 1521, because FindEnemyInRange compares distances with it.
        type->threatRadius = static_cast<int16_t>(type->threatRadius * kDisplayScale >> 8);
        type->revealRadius = static_cast<int16_t>(type->revealRadius * kDisplayScale >> 8);
        type->attackRange = static_cast<int16_t>(type->attackRange * kDisplayScale >> 8);
        type->threatRadiusSq = type->threatRadius * type->threatRadius;
    }
    for (const CharacterType* type : types)
        app.characterTypes.push_back(type);
    for (const CharacterType* type : types) {
        for (const CharacterAnimation& animation : type->animations) {
            // Animations can share a sprite set, which is added to the bank only once.
            if (animation.spriteSet == nullptr || app.bank.Find(animation.spriteSet->CStr()) != nullptr)
                continue;
            // The set must reach the last frame of its furthest direction: a first frame of 12
            // with 4 frames per direction needs 16. A frame count below 1 is taken as 1.
            int32_t frames = 0;
            for (int8_t first : animation.firstFrame)
                frames =
                    std::max<int32_t>(frames, first + std::max<int32_t>(animation.framesPerDirection, 1));
            AddColourSprite(app, app.bank, animation.spriteSet->CStr(), frames,
                            ColourFrame{6, 8, 200, 100, 50});
        }
        if (!type->portraitSprite.IsEmpty() && app.bank.Find(type->portraitSprite.CStr()) == nullptr)
            AddColourSprite(app, app.bank, type->portraitSprite.CStr(), 1, ColourFrame{8, 8, 50, 50, 50});
    }
    app.hudMetrics[kHudCharacterBoxEdge] = 10;
    app.hudMetrics[kHudCharacterTapMargin] = 2;
    // The small devices' walking-speed scale and display scale.
    app.scrollMetrics[3] = 128;
    app.scrollMetrics[kScrollDisplayScale] = kDisplayScale;
    // The map and the economy were constructed with this host while its pointers were still null;
    // they are filled in before anything is spawned.
    app.actions.bank = &app.bank;
    app.actions.map = &map;
    app.actions.economy = &economy;
    app.actions.popups = &popups;
    app.actions.behaviours = &behaviours;
    map.Init();
    map.AllocateCells(columns, rows);
    // The grid works in half-cells, so 24 x 16 cells give 48 x 32.
    map.grid.Create(2 * columns, 2 * rows);
    // The factory must be in place before the first Spawn, which expects the map to create real
    // CCharacter objects.
    map.objectFactory = &factory;
    map.levelInfo = &level;
    map.ApplyLevelSettings();
}

CActionWorld::~CActionWorld() {
    // The characters' controllers point into the behaviour table, which goes first otherwise.
    map.characters.DeleteAll();
    // Characters already taken off the map but not yet deleted have controllers as well.
    map.removedObjects.DeleteAll();
}

CCharacter* CActionWorld::Spawn(const char* typeKey, int32_t column, int32_t row, int32_t owner) {
    SpawnInfo info;
    info.owner = owner;
    info.displayName = CHeapString("Hank");
    info.loadSpritesNow = true;
    // A failed spawn, or an object of another class, comes out of the cast as null.
    return dynamic_cast<CCharacter*>(map.SpawnCharacter(HashName(typeKey), column, row, info));
}

CBuilding* CActionWorld::Build(const char* typeKey, int32_t column, int32_t row, int32_t owner) {
    auto* building = new CBuilding(&app);
    // Until AddBuilding succeeds the building belongs to this function, so each failure deletes
    // it.
    if (!building->Init() || !building->SetType(HashName(typeKey))) {
        delete building;
        return nullptr;
    }
    // Half-cells to pixels: with cells of 20, column 3 lies at 30.
    building->Place(column * map.cellSize / 2, row * map.cellSize / 2, typeKey);
    if (!building->AcquireSprites() || !map.AddBuilding(building, column, row, owner)) {
        delete building;
        return nullptr;
    }
    building->SetState(kBuildingIntact);
    // Health is kept in 1/256 points: a maximum of 50 is stored as 12800.
    building->SetHealth(building->GetMaxHealth() * 256);
    return building;
}

CharacterType& CActionWorld::EditType(const char* typeKey) {
    // The key must name a type in the table, as the index found is used directly. The radii here
    // are already scaled, and a test that changes threatRadius must set threatRadiusSq as well.
    return *types.items[FindCharacterTypeIndex(HashName(typeKey))];
}

void CActionWorld::Tick(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Counted down before the map runs, so a cooldown of 1 already reads 0 for the controllers
        // in this tick.
        if (app.actions.aiCooldown > 0) --app.actions.aiCooldown;
        map.Tick();
    }
}

bool CActionWorld::TickUntil(const std::function<bool()>& done, int32_t limit) {
    for (int32_t i = 0; i < limit; ++i) {
        // Tested before each tick, so a condition that already holds costs none; the test after
        // the loop covers the last tick.
        if (done()) return true;
        Tick();
    }
    return done();
}

// Compares addresses only and never reads the object. One waiting in the map's removedObjects
// already counts as gone.
bool CActionWorld::HasLeft(const CWorldObject& object) const {
    for (const CMapCharacter* character : map.characters)
        if (character == &object) return false;
    for (const CMapBuilding* building : map.buildings)
        if (building == &object) return false;
    return true;
}

CPathSearch::Cell CActionWorld::HalfCellOf(const CWorldObject& object) const {
    // Goes by the object's centre, so a large building gives the half-cell in its middle, not the
    // one it was built on.
    return {map.WorldToHalfCell(object.CentreX()), map.WorldToHalfCell(object.CentreY())};
}

CCharacter* CActionWorld::CharacterAt(int32_t index) const {
    // Gives null past the end of the list, and also when the object there is not a CCharacter.
    return index < map.characters.count ? dynamic_cast<CCharacter*>(map.characters[index]) : nullptr;
}

CBuilding* CActionWorld::BuildingAt(int32_t index) const {
    return index < map.buildings.count ? dynamic_cast<CBuilding*>(map.buildings[index]) : nullptr;
}

std::vector<uint8_t> CActionWorld::Save() {
    CMemoryStream stream;
    // The flags have opposite meanings: SerializeLevel takes true for loading, while the economy,
    // buildings and characters take true for saving.
    if (!stream.AllocBuffer(65000) || !map.SerializeLevel(&stream, &level, false) ||
        !economy.Serialize(&stream, true))
        return {};
    for (CMapBuilding* building : map.buildings)
        if (!building->Serialize(&stream, true)) return {};
    for (CMapCharacter* character : map.characters)
        if (!character->Serialize(&stream, true)) return {};
    // Only the part written so far is returned, not the whole buffer.
    return {stream.buffer, stream.buffer + stream.Tell()};
}

bool CActionWorld::Resume(const std::vector<uint8_t>& bytes) {
    CMemoryStream stream;
    if (bytes.empty() || !stream.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
    std::memcpy(stream.buffer, bytes.data(), bytes.size());
    // Loading the map section creates the buildings and characters, so it must come before the
    // loops below, which let each object read its own record in list order.
    if (!map.SerializeLevel(&stream, &level, true) || !economy.Serialize(&stream, false)) return false;
    for (CMapBuilding* building : map.buildings)
        if (!building->Serialize(&stream, false)) return false;
    for (CMapCharacter* character : map.characters)
        if (!character->Serialize(&stream, false)) return false;
    // Bytes left over mean that reading and writing disagree about some record, so that counts as
    // a failure too.
    return stream.Tell() == static_cast<int32_t>(bytes.size());
}
