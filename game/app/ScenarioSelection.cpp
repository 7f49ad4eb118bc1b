/*
 * Tracks which level is active, the primary or an optional secondary, and packs that state into
 * the fixed byte form that Decode unpacks.
 */
#include "game/app/ScenarioSelection.h"

#include <cstring>

namespace {

constexpr int32_t kPrimaryAt = 0;
constexpr int32_t kSecondaryAt = 4;
constexpr int32_t kActiveAt = 8;
constexpr int32_t kCheckAt = 12;

void PutInt(uint8_t* bytes, int32_t at, int32_t value) {
    for (int32_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

int32_t GetInt(const uint8_t* bytes, int32_t at) {
    uint32_t value = 0;
    for (int32_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

}  // namespace

void ScenarioSelection::Reset() {
    *this = ScenarioSelection{};
}

void ScenarioSelection::SelectPrimary(int32_t index) {
    primary = index;
    secondary = -1;
    secondaryActive = 0;
}

void ScenarioSelection::SelectSecondary(int32_t index) {
    secondary = index;
    secondaryActive = 1;
}

// An active secondary takes the new index and the primary stays; otherwise the primary moves and
// any leftover secondary is dropped.
void ScenarioSelection::SetActive(int32_t index) {
    if (secondaryActive != 0) {
        secondary = index;
        return;
    }
    primary = index;
    secondary = -1;
}

void ScenarioSelection::Encode(uint8_t* bytes) const {
    // Zeroes the padding at bytes 9 to 11 too, so equal selections encode to equal bytes.
    std::memset(bytes, 0, kStoredSize);
    PutInt(bytes, kPrimaryAt, primary);
    PutInt(bytes, kSecondaryAt, secondary);
    bytes[kActiveAt] = secondaryActive;
    PutInt(bytes, kCheckAt, check);
}

// Accepts whatever the bytes hold; testing the indexes and the check word is left to the caller.
void ScenarioSelection::Decode(const uint8_t* bytes) {
    primary = GetInt(bytes, kPrimaryAt);
    secondary = GetInt(bytes, kSecondaryAt);
    secondaryActive = bytes[kActiveAt];
    check = GetInt(bytes, kCheckAt);
}
