/*
 * Looks up goodies in two separate fixed tables: one turns a prop type's name into a goodie
 * number, the other turns a prop type index into words for the player.
 */
#include "game/map/Goodies.h"

#include <cstring>

namespace {

// A name's position is its goodie number, so inserting or reordering entries renumbers the finds.
const char* const kGoodieNames[kGoodieCount] = {
    "goodie_crate_empty", "goodie_goldcashe1",   "goodie_woodpile",   "goodie_bush",
    "goodie_mapall",      "goodie_mapdownright", "goodie_mapupright", "goodie_mapdownleft",
    "goodie_mapupleft",   "goodie_treasure2",    "goodie_horseshoe",  "goodie_tooth",
};

struct SpecialFind {
    int32_t propTypeIndex;
    const char* words;
};

constexpr SpecialFind kSpecialFinds[] = {
    {68, "a golden tooth"}, {75, "a map piece"}, {78, "a map piece"}, {79, "a map piece"},
    {80, "a map piece"},    {81, "a map"},       {82, "a horseshoe"}, {84, "a cow"},
};

}  // namespace

// The match is exact and case-sensitive; null is turned away before strcmp, which cannot take it.
int32_t GetGoodieIndex(const char* propTypeName) {
    if (propTypeName == nullptr) return kNotAGoodie;
    for (int32_t i = 0; i < kGoodieCount; ++i) {
        if (std::strcmp(kGoodieNames[i], propTypeName) == 0) return i;
    }
    return kNotAGoodie;
}

bool IsListedGoodie(const char* propTypeName) {
    return GetGoodieIndex(propTypeName) != kNotAGoodie;
}

// Reading the first character needs no null test, since the lookup falls back to an empty string.
bool IsSpecialFind(int32_t propTypeIndex) {
    return GetSpecialFindText(propTypeIndex)[0] != '\0';
}

const char* GetSpecialFindText(int32_t propTypeIndex) {
    for (const SpecialFind& find : kSpecialFinds) {
        if (find.propTypeIndex == propTypeIndex) return find.words;
    }
    return "";
}
