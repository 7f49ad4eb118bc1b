#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "game/map/MapNames.h"
#include "game/world/PersonName.h"

class CGameMap;

// Random names for the people, the animals and the buildings of a level, from the name tables of the data
// set (data/names, compiled in). Building names come from templates in which "ZZ_T" stands for the town,
// "ZZ_R" for the region, "ZZ_LN" for a random last name and "ZZ_FN" for a random first name.
class CNameGenerator : public CMapNames {
public:
    // The map gives the town and the region; without one they are "Town" and "Region".
    explicit CNameGenerator(const CGameMap* levelMap) : map(levelMap) {}

    // Animals get a pet name as their first name and nothing else changes. Humans get a whole new record:
    // a first name, a nickname for bandits, and a last name, drawn in that order.
    void FillNameRecord(int32_t characterTypeIndex, bool female, PersonName& record) const;
    void MakeFullName(CHeapString& out, int32_t characterTypeIndex, bool female) override;
    // The override name, then the quoted nickname or else the first name, then the last name.
    static void ComposeFullName(PersonName& record);
    CHeapString RandomFirstName() const;
    CHeapString RandomLastName() const;
    // A single space for types without a name table.
    void MakeBuildingName(CHeapString& out, int32_t buildingTypeIndex) override;
    // Every placeholder of the text as it was given is filled in once: town and region first, then each
    // last name and each first name in turn, each with its own draw. What is filled in is not searched
    // again, so a name that itself reads like a placeholder cannot keep the replacement going.
    void ReplacePlaceholders(CHeapString& text) override;

private:
    const char* TownName() const;
    const char* RegionName() const;
    PersonName RandomSettler() const;

    const CGameMap* map;
};
