#pragma once

#include <cstdint>

// Resources of the town.
inline constexpr int32_t kResourceGold = 0;
inline constexpr int32_t kResourceWood = 1;
inline constexpr int32_t kResourceFood = 2;
inline constexpr int32_t kResourceWater = 3;
inline constexpr int32_t kResourcePeople = 4;

// What the map asks of the town's economy, which lives in the library above the map and derives from this.
class CMapEconomy {
public:
    // The amount (negative takes) within the economy's own limits; a resource outside 0..4 changes nothing.
    // False when the stock could not cover a payment.
    virtual bool Add(int32_t resource, int32_t amount) = 0;
    virtual int32_t GetCap(int32_t resource) const = 0;
    // Never below 0.
    virtual void AddToCap(int32_t resource, int32_t delta) = 0;
    // The player's intact or damaged buildings of that type.
    virtual int32_t CountOwnedBuildings(int32_t typeIndex) const = 0;
    // The silo, gazebo and statue flags, by building type index 21, 25 and 26.
    virtual void SetLandmarkPresent(int32_t typeIndex, bool present) = 0;

    // "Gold", "Wood", "Food", "Water", "People"; "none" otherwise.
    static const char* GetResourceName(int32_t resource);

protected:
    ~CMapEconomy() = default;
};
