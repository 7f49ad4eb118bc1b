#pragma once

#include <cstdint>

class CHeapString;

// Where the map gets names for new settlers and buildings. The name generator lives in the library above the
// map and derives from this; the map owns it.
class CMapNames {
public:
    virtual ~CMapNames() = default;
    virtual void MakeFullName(CHeapString& out, int32_t characterTypeIndex, bool female) = 0;
    // A single space for types without a name table.
    virtual void MakeBuildingName(CHeapString& out, int32_t buildingTypeIndex) = 0;
    // Fills in the town, region and person placeholders a level's display names may hold.
    virtual void ReplacePlaceholders(CHeapString& text) = 0;
};
