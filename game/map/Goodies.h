#pragma once

#include <cstdint>

// The twelve goodies whose finds the map records, numbered 0..11; kNotAGoodie for any other name.
inline constexpr int32_t kGoodieCount = 12;
inline constexpr int32_t kNotAGoodie = 255;

// The goodie number of a prop type's name; kNotAGoodie for a null, empty or unlisted name.
int32_t GetGoodieIndex(const char* propTypeName);
bool IsListedGoodie(const char* propTypeName);
// The tooth, the map pieces, the whole map, the horseshoe and the cow are named in words.
bool IsSpecialFind(int32_t propTypeIndex);
// The words that name a special find ("a golden tooth"); "" for any other prop type.
const char* GetSpecialFindText(int32_t propTypeIndex);
