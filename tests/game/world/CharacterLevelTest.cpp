#include <string>

#include <gtest/gtest.h>

#include "engine/core/HashName.h"
#include "engine/core/PakFile.h"
#include "game/common/LevelInfo.h"
#include "tests/game/world/CharacterFixture.h"

namespace {

// The first tutorial's level file as the build packs it, read by the map with the world's factory: its people
// come back as characters of the world, standing in the town. The pictures are the test's own plain colours;
// the data tests load the real ones from the packs.
class TutorialPeople : public CharacterTest {
protected:
    void SetUp() override {
        world.app.appDirectory = std::string(DV_PACK_DIR) + "\\";
        world.app.packsOn = true;
        world.app.commonPack = new CPakFile(&world.app);
        ASSERT_EQ(world.app.commonPack->Open((world.app.appDirectory + "_game_common.pak").c_str()),
                  kPakSuccess);
        ASSERT_TRUE(world.map.SerializeLevelFile(0, &info));
    }

    const CCharacter* Named(const char* script) const {
        for (const CMapCharacter* character : world.map.characters) {
            if (std::string(character->GetScriptName()) == script)
                return dynamic_cast<const CCharacter*>(character);
        }
        return nullptr;
    }

    LevelInfo info;
};

TEST_F(TutorialPeople, StandOnTheirHalfCellsWithTheirNamesTypesAndOwners) {
    struct Person {
        const char* script;
        const char* type;
        const char* name;
    };
    const Person people[] = {{"sheriff", "sheriff", "Sheriff Harlan"},
                             {"cryer", "civilian_male", "Town Crier"},
                             {"mayor", "mayor", "Mayor Pike"},
                             {"bandit1", "bandit", "Dutch Ketchum"},
                             {"bandit2", "bandit", "Slim Varga"}};
    EXPECT_EQ(world.map.characters.count, 5);
    for (const Person& person : people) {
        SCOPED_TRACE(person.script);
        const CCharacter* character = Named(person.script);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->GetTypeIndex(), FindCharacterTypeIndex(HashName(person.type)));
        EXPECT_EQ(std::string(character->displayName.CStr()), person.name);
        EXPECT_EQ(character->owner, 0);
        EXPECT_FALSE(character->IsDead());
        const CPathSearch::Cell at = HalfCellOf(*character);
        const GridEntry* entry = world.map.grid.GetEntry(at.column, at.row);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->character, character);
        EXPECT_TRUE(world.map.IsHalfCellWalkable(at.column, at.row));
    }
}

TEST_F(TutorialPeople, TheSheriffWalksAcrossTheTownAroundWhatStandsInTheWay) {
    CCharacter* sheriff = const_cast<CCharacter*>(Named("sheriff"));
    ASSERT_NE(sheriff, nullptr);
    world.app.scrollMetrics[3] = 128;
    const CPathSearch::Cell start = HalfCellOf(*sheriff);
    // North of the town's buildings, which stand on the straight line from the sheriff's office.
    const CPathSearch::Cell goal{50, 7};
    ASSERT_TRUE(world.map.grid.GetEntry(goal.column, goal.row)->IsFree());
    bool lineBlocked = false;
    for (int32_t t = 0; t <= 100; ++t) {
        const int32_t x = start.column + (goal.column - start.column) * t / 100;
        const int32_t y = start.row + (goal.row - start.row) * t / 100;
        lineBlocked = lineBlocked || world.map.grid.GetEntry(x, y)->passability == 1;
    }
    ASSERT_TRUE(lineBlocked);
    ASSERT_TRUE(sheriff->MoveToCell(goal.column, goal.row));
    for (int32_t tick = 0; tick < 20000 && HalfCellOf(*sheriff) != goal; ++tick) {
        sheriff->Update();
        // Each leg ends short of a far goal; the order is given again as the game's AI would.
        if (!sheriff->IsMoving() && HalfCellOf(*sheriff) != goal) {
            ASSERT_TRUE(sheriff->MoveToCell(goal.column, goal.row));
        }
        const CPathSearch::Cell at = HalfCellOf(*sheriff);
        ASSERT_NE(world.map.grid.GetEntry(at.column, at.row)->passability, 1) << at.column << ", " << at.row;
    }
    EXPECT_EQ(HalfCellOf(*sheriff), goal);
}

TEST_F(TutorialPeople, ASheriffSavedMidWalkWalksOnToTheSameHalfCell) {
    CCharacter* sheriff = const_cast<CCharacter*>(Named("sheriff"));
    ASSERT_NE(sheriff, nullptr);
    world.app.scrollMetrics[3] = 128;
    const CPathSearch::Cell goal{50, 7};
    ASSERT_TRUE(sheriff->MoveToCell(goal.column, goal.row));
    Tick(*sheriff, 40);
    ASSERT_TRUE(sheriff->IsMoving());
    const auto saved = SaveRecord([&](CStream* stream) { return sheriff->Serialize(stream, true); });
    ASSERT_FALSE(saved.empty());

    // The resumed sheriff is the one read back; the first leaves the grid to it.
    CCharacter* resumed = Spawn("sheriff", 1, 26, 0);
    ASSERT_NE(resumed, nullptr);
    world.map.UnlinkCharacter(resumed);
    world.map.UnlinkCharacter(sheriff);
    ASSERT_TRUE(LoadRecord(saved, [&](CStream* stream) { return resumed->Serialize(stream, false); }));
    const CPathSearch::Cell at = HalfCellOf(*resumed);
    world.map.grid.GetEntry(at.column, at.row)->character = resumed;
    // The saved path carries it all the way, with no new order.
    EXPECT_TRUE(resumed->IsMoving());
    WalkToEnd(*resumed, 20000);
    EXPECT_EQ(HalfCellOf(*resumed), goal);
}

}  // namespace
