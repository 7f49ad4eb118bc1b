#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

#include "CompiledLevel.h"

// The flooded Paradise Falls, compiled and read back, held to what its scripts look for: the buildings the
// flood left, each nobody's until it is looked over, the lost deputy in his zone, and the bank where the
// brothers ride in and the barrels stand, all within the sheriff's reach across the fords.
namespace {

class ParadiseFloodLevel : public testing::Test, protected CompiledLevel {
protected:
    void SetUp() override {
        ASSERT_TRUE(Load(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "paradisefall2.txt"))
            << (problems.empty() ? "" : problems[0]);
    }
};

TEST_F(ParadiseFloodLevel, HoldsWhatTheFloodLeftNobodysUntilLookedOver) {
    EXPECT_EQ(source.fileName, "paradisefall2.lvl");
    ASSERT_NO_FATAL_FAILURE(ExpectPerson(*this, "sheriff", "sheriff", 1));
    ASSERT_NO_FATAL_FAILURE(ExpectPerson(*this, "lostdeputy", "deputy", 0));
    EXPECT_TRUE(InZone("lostdeputy", "deputyzone"));
    EXPECT_FALSE(InZone("sheriff", "deputyzone"));
    struct Place {
        const char* script;
        const char* type;
    };
    for (const Place& place :
         {Place{"gstore", "generalstore"}, Place{"house", "house"}, Place{"saloon", "saloon"},
          Place{"windmill", "silo"}, Place{"woodcamp", "lumbercamp"}, Place{"post", "tradingpost"}}) {
        SCOPED_TRACE(place.script);
        const CMapBuilding* building = Building(place.script);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName(place.type)));
        EXPECT_EQ(building->GetOwner(), 0);
    }
    ExpectTypeKeyNamesFirstOfTheirType(*this);
    // The scripts spawn the brothers, the gunslinger and the turncoat.
    for (const char* spawned : {"brother1", "brother2", "lostgun", "bandit1"})
        EXPECT_EQ(Character(spawned), nullptr) << spawned;
}

TEST_F(ParadiseFloodLevel, EveryCellTheScriptsUseIsFreeGroundTheSheriffReaches) {
    const auto start = CellOf("sheriff");
    ASSERT_TRUE(start.has_value());
    for (const auto& [name, cell] : spots) {
        SCOPED_TRACE(name);
        ExpectFreeGround(*this, cell);
        EXPECT_TRUE(Reaches(*start, cell));
    }
    EXPECT_TRUE(Reaches(*start, *CellOf("lostdeputy")));
}

}  // namespace
