/*
 * Builds the building and character types on the first lookup and shares them for the rest of the
 * run, finding each type by its hash.
 */
#include "tools/level/GameTypes.h"

#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"

namespace {

struct Tables {
    COwningArray<BuildingType> buildings{1};
    CCharacterTypeTable characters;
    Tables() {
        CreateBuildingTypes(buildings);
        CreateCharacterTypes(characters);
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

const BuildingType* FindToolBuildingType(int32_t typeIdHash) {
    const int32_t index = FindBuildingTypeIndex(typeIdHash);
    const COwningArray<BuildingType>& types = GetTables().buildings;
    // The index is negative when no type has the hash; the count check keeps it inside the table
    // that was built here.
    return index >= 0 && index < types.count ? types[index] : nullptr;
}

const CharacterType* FindToolCharacterType(int32_t typeIdHash) {
    const int32_t index = FindCharacterTypeIndex(typeIdHash);
    const CCharacterTypeTable& types = GetTables().characters;
    return index >= 0 && index < types.count ? types[index] : nullptr;
}
