#pragma once

#include <cstdint>

// The level being played and the optional secondary scenario; copied whole into every slot header.
// Stored form, 16 bytes little-endian: primary (int32), secondary (int32), secondary active (8-bit),
// 3 bytes padding, check word (int32).
struct ScenarioSelection {
    static constexpr int32_t kCheckWord = 40005;
    static constexpr int32_t kStoredSize = 16;

    void Reset();
    void SelectPrimary(int32_t index);
    void SelectSecondary(int32_t index);
    void SetActive(int32_t index);
    int32_t ActiveIndex() const { return secondaryActive != 0 ? secondary : primary; }
    bool IsSecondaryActive() const { return secondaryActive != 0; }
    void Encode(uint8_t* bytes) const;
    void Decode(const uint8_t* bytes);

    int32_t primary = 0;
    int32_t secondary = -1;
    uint8_t secondaryActive = 0;
    int32_t check = kCheckWord;
};
