/*
 * Implements map objects, a factory, an economy and a name source whose behaviour a test sets
 * through public fields and reads back afterwards. The factory turns its switches into the results
 * a new character later gives from Init and AcquireSprites. Both object kinds look their type up
 * by key hash in a table built on first use and kept until the program ends, so the type pointers
 * don't depend on any object's lifetime. The alive counts are static, so they carry over from one
 * test to the next within a run.
 */
#include "tests/game/map/MapObjectKinds.h"

#include <algorithm>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"

int32_t CTestBuilding::alive = 0;
int32_t CTestCharacter::alive = 0;

CTestBuilding::CTestBuilding(CApplication* application, const BuildingType* buildingType,
                             int32_t buildingState)
    : CMapBuilding(application), type(buildingType), state(buildingState) {
    ++alive;
}

CTestBuilding::~CTestBuilding() {
    --alive;
}

void CTestBuilding::Update() {
    ++updates;
    // Logged before onUpdate runs, so the log keeps the order in which updates began even when the
    // callback changes the map. An unnamed object still leaves an entry, "?".
    if (log != nullptr) log->push_back(displayName.IsEmpty() ? "?" : displayName.CStr());
    if (onUpdate) onUpdate();
}

bool CTestBuilding::SetType(int32_t typeIdHash) {
    // As the game's buildings do, a hash of no type leaves the building untyped without failing.
    type = FindGameBuildingType(typeIdHash);
    return true;
}

void CTestBuilding::Place(int32_t x, int32_t y, const char* name) {
    // Positions are fixed point with 8 fraction bits: x = 3 is stored as 768.
    bounds.x = x << 8;
    bounds.y = y << 8;
    scriptName = name != nullptr ? name : "";
}

const BuildingType* FindGameBuildingType(int32_t typeIdHash) {
    struct Table {
        COwningArray<BuildingType> types{1};
        Table() { CreateBuildingTypes(types); }
    };
    // Built on the first call only, so repeated lookups of one hash give the same pointer and
    // tests may compare types by address.
    static const Table table;
    const int32_t index = FindBuildingTypeIndex(typeIdHash);
    return index >= 0 && index < table.types.count ? table.types[index] : nullptr;
}

CTestCharacter::CTestCharacter(CApplication* application) : CMapCharacter(application) {
    ++alive;
}

CTestCharacter::~CTestCharacter() {
    --alive;
}

void CTestCharacter::Update() {
    ++updates;
    if (log != nullptr) log->push_back(displayName.IsEmpty() ? "?" : displayName.CStr());
    if (onUpdate) onUpdate();
}

bool CTestCharacter::SetType(int32_t typeIdHash) {
    // The id is kept even when no type matches; only the return value and the null type tell of
    // the failure.
    typeId = typeIdHash;
    type = FindTestCharacterType(typeIdHash);
    return type != nullptr;
}

namespace {

// Fields not set here keep CharacterType's defaults.
struct TestTypes {
    CharacterType settlerMale, settlerFemale, prospector, cow, bandit, banditFemale;
    TestTypes() {
        bandit.index = 0;
        banditFemale.index = 1;
        banditFemale.sex = 2;
        settlerMale.index = 7;
        settlerMale.populationShare[kResourcePeople] = 1;
        settlerFemale.index = 8;
        settlerFemale.sex = 2;
        settlerFemale.populationShare[kResourcePeople] = 1;
        prospector.index = 21;
        prospector.populationShare[kResourcePeople] = 1;
        cow.index = 30;
        cow.sex = 0;
    }
};

const TestTypes& Types() {
    static const TestTypes types;
    return types;
}

}  // namespace

const CharacterType* FindTestCharacterType(int32_t typeIdHash) {
    const TestTypes& types = Types();
    if (typeIdHash == HashName("settler_male")) return &types.settlerMale;
    if (typeIdHash == HashName("settler_female")) return &types.settlerFemale;
    if (typeIdHash == HashName("prospector")) return &types.prospector;
    if (typeIdHash == HashName("cow")) return &types.cow;
    if (typeIdHash == HashName("bandit")) return &types.bandit;
    if (typeIdHash == HashName("banditmale_f")) return &types.banditFemale;
    return nullptr;
}

const CharacterType* TestCharacterType(const char* key) {
    return FindTestCharacterType(HashName(key));
}

CWorldObject* CTestFactory::NewCharacter() {
    auto* character = new CTestCharacter(app);
    // The switches are read once, at creation, so changing them later affects only characters made
    // afterwards. A character due to fail still counts in made.
    character->initResult = !failInit;
    character->spritesResult = !failSprites;
    ++made;
    return character;
}

CWorldObject* CTestFactory::NewBuilding() {
    if (!makeBuildings) return nullptr;
    ++made;
    return new CTestBuilding(app, nullptr);
}

bool CTestEconomy::Add(int32_t resource, int32_t amount) {
    // An unknown resource is ignored, yet the call still reports success.
    if (resource >= 0 && resource < 5) amounts[resource] += amount;
    return true;
}

void CTestEconomy::AddToCap(int32_t resource, int32_t delta) {
    // A cap stops at zero: 3 with a delta of -5 gives 0. The resource must be 0 to 4, as it
    // indexes the array directly.
    caps[resource] = std::max(caps[resource] + delta, 0);
}

int32_t CTestEconomy::CountOwnedBuildings(int32_t typeIndex) const {
    const auto found = owned.find(typeIndex);
    return found != owned.end() ? found->second : 0;
}

void CTestNames::MakeFullName(CHeapString& out, int32_t characterTypeIndex, bool female) {
    out.Format("Settler%d%c", characterTypeIndex, female ? 'f' : 'm');
}

void CTestNames::MakeBuildingName(CHeapString& out, int32_t buildingTypeIndex) {
    out.Format("Building%d", buildingTypeIndex);
}

void CTestNames::ReplacePlaceholders(CHeapString& text) {
    std::string replaced = text.IsEmpty() ? "" : text.CStr();
    // Each search starts again from the front; it ends because the replacement doesn't itself
    // contain the placeholder.
    for (size_t at = replaced.find("ZZ_T"); at != std::string::npos; at = replaced.find("ZZ_T"))
        replaced.replace(at, 4, "Dustwater");
    text = replaced.c_str();
}

void MakeBuildingType(BuildingType& type, int32_t index, const std::vector<std::string>& footprintRows) {
    type.index = static_cast<int8_t>(index);
    // The first row sets the width, so the rows should be equally long: {"110", "111"} makes 2
    // rows of 3 columns, and no rows make 0 by 0.
    const auto columns = footprintRows.empty() ? 0 : static_cast<int32_t>(footprintRows[0].size());
    type.footprint.Create(static_cast<int32_t>(footprintRows.size()), columns);
    for (const std::string& row : footprintRows)
        type.footprint.AddRow(row.c_str());
}
