#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/HashName.h"
#include "game/common/BuildingTypeTable.h"
#include "tools/level/ToolBuilding.h"
#include "tools/level/ToolCharacter.h"
#include "tools/level/ToolLevelMap.h"

#include "CompiledLevel.h"

// The Russian's valley, compiled and read back, held to what its scripts look for: a town of his side's
// buildings, one of each type a task waits on, the gazebo in its zone, and every building and every cell his
// gang is called out on within the posse's reach.
namespace {

constexpr int32_t kGang = 3;

class RussiansValleyLevel : public testing::Test, protected CompiledLevel {
protected:
    void SetUp() override {
        ASSERT_TRUE(Load(std::filesystem::path(DV_LEVEL_SOURCE_DIR) / "valleytest.txt"))
            << (problems.empty() ? "" : problems[0]);
    }

    int32_t OfType(const char* type) const {
        int32_t count = 0;
        for (const CMapBuilding* building : level.map.buildings)
            count += building->GetTypeIndex() == FindBuildingTypeIndex(HashName(type)) ? 1 : 0;
        return count;
    }
};

TEST_F(RussiansValleyLevel, TheTownIsTheGangsWithOneBuildingOfEachTypeTheTasksWaitOn) {
    EXPECT_EQ(source.fileName, "valleytest.lvl");
    ASSERT_NO_FATAL_FAILURE(ExpectPerson(*this, "sheriff", "sheriff", 1));
    for (const char* house : {"house1", "house2", "house3"}) {
        const CMapBuilding* building = Building(house);
        ASSERT_NE(building, nullptr) << house;
        EXPECT_EQ(building->GetTypeIndex(), FindBuildingTypeIndex(HashName("house")));
    }
    for (const char* type : {"blacksmith", "townhall", "hotel", "saloon", "bank", "outhouse", "gazebo"})
        EXPECT_EQ(OfType(type), 1) << type;
    for (const CMapBuilding* building : level.map.buildings)
        EXPECT_EQ(building->GetOwner(), kGang) << building->GetScriptName();
    ExpectTypeKeyNamesFirstOfTheirType(*this);
    // The Russian is spawned by the last task: nobody of his name stands in the file.
    EXPECT_EQ(Character("madrussian"), nullptr);
}

TEST_F(RussiansValleyLevel, EveryCellTheGangIsCalledOutOnIsFreeGroundThePosseReaches) {
    const auto start = CellOf("sheriff");
    ASSERT_TRUE(start.has_value());
    EXPECT_FALSE(level.map.IsCellInZone(start->first, start->second, "gazebo"));
    for (const auto& [name, cell] : spots) {
        SCOPED_TRACE(name);
        ExpectFreeGround(*this, cell);
        EXPECT_TRUE(Reaches(*start, cell));
    }
    // The gazebo's task starts when the posse comes near it: the gazebo stands in its zone.
    bool gazeboInZone = false;
    for (const LevelRecord& building : source.buildings) {
        if (building.script == "gazebo")
            gazeboInZone = level.map.IsCellInZone(building.x / 2, building.y / 2, "gazebo");
    }
    EXPECT_TRUE(gazeboInZone);
}

}  // namespace
