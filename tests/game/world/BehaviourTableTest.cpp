/*
 * Tests how the behaviour table launches raids, picks their target and orders one side to attack
 * another. Each test sets up buildings and characters on a fresh small world, calls the table or a
 * disaster that uses it, and then reads the outcome from the characters' owners, modes and
 * targets. Probes stand in the action slots, so the checks see what was ordered and not what a
 * real attack goes on to do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/common/CharacterTypeIndex.h"
#include "game/common/DisasterDefinition.h"
#include "game/world/BehaviourTable.h"
#include "game/world/CharacterAI.h"
#include "game/world/DisasterBanditRaid.h"
#include "tests/game/world/AiFixture.h"

namespace {

// The world member is built before the constructor's body, so the table exists when the probes go
// in. Tests still check Ready() first, because an assertion that ends a test has to stand in the
// test's own body.
class BehaviourTableTest : public ::testing::Test {
protected:
    BehaviourTableTest() { world.InstallProbes(); }

    std::vector<CCharacter*> CharactersOf(int32_t owner) {
        std::vector<CCharacter*> found;
        for (CMapCharacter* character : world.Map().characters)
            if (character->GetOwner() == owner) found.push_back(dynamic_cast<CCharacter*>(character));
        return found;
    }

    // Twelve cells a side make 24 half-cells, so the positions used in the tests run from 0 to 23.
    AiWorld world{12, 12};
};

// Every half-cell blocked but a pocket of `open` half-cells in the map's middle.
void WallIn(CGameMap& map, int32_t open) {
    // The whole grid is blocked again on each call, so a pocket left by an earlier call does not
    // add to the new one. With open at 4, columns 10 to 13 of row 10 are free.
    for (int32_t y = 0; y < map.grid.height; ++y)
        for (int32_t x = 0; x < map.grid.width; ++x)
            map.grid.GetEntry(x, y)->passability = 1;
    for (int32_t i = 0; i < open; ++i)
        map.grid.GetEntry(10 + i, 10)->passability = 0;
}

}  // namespace

TEST_F(BehaviourTableTest, ARaidComesInAtTheMapsEdgeAsANewSideAndGoesForTheBank) {
    ASSERT_TRUE(world.Ready());
    CBuilding* bank = world.AddBuilding("bank", 10, 10);
    ASSERT_NE(bank, nullptr);
    // Side 2 is taken: the raiders are side 3.
    ASSERT_NE(world.Spawn("bandit", 1, 1, 2), nullptr);
    // The point -1, -1 stands for no given place, which makes the raid come in at an edge. The
    // result is the number of raiders that arrived.
    ASSERT_EQ(world.Behaviours().LaunchRaid(3, nullptr, -1, -1), 3);
    const std::vector<CCharacter*> raiders = CharactersOf(3);
    ASSERT_EQ(raiders.size(), 3u);
    // The last index is 23, so the far edge's strip is half-cells 16 to 23, as wide as 0 to 7 on
    // the near side.
    const int32_t last = world.Map().grid.width - 1;
    // The edge square of three raiders is eight half-cells wide.
    bool allOnOneEdge[4] = {true, true, true, true};
    // A set drops duplicates, so three entries at the end prove that no two raiders share a
    // half-cell.
    std::set<std::pair<int32_t, int32_t>> cells;
    for (CCharacter* raider : raiders) {
        const CPathSearch::Cell at = world.HalfCellOf(*raider);
        cells.insert({at.column, at.row});
        // Each flag stays true only while all raiders so far lie along that edge. A group in a
        // corner can keep two flags, so the final check asks for at least one.
        allOnOneEdge[0] = allOnOneEdge[0] && at.column < 8;
        allOnOneEdge[1] = allOnOneEdge[1] && at.column > last - 8;
        allOnOneEdge[2] = allOnOneEdge[2] && at.row < 8;
        allOnOneEdge[3] = allOnOneEdge[3] && at.row > last - 8;
        EXPECT_TRUE(raider->GetTypeIndex() == kCharacterTypeBandit ||
                    raider->GetTypeIndex() == kCharacterTypeFemaleBandit);
        EXPECT_TRUE(raider->ai->IsAttacking());
        EXPECT_EQ(raider->ai->GetTarget(), bank);
    }
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_TRUE(allOnOneEdge[0] || allOnOneEdge[1] || allOnOneEdge[2] || allOnOneEdge[3]);
}

TEST_F(BehaviourTableTest, ARaidFromAPointOnAMapWithoutRoomBringsOnlyTheRaidersThatFitAndEnds) {
    ASSERT_TRUE(world.Ready());
    // The raid needs something to go for: without a target it would bring nobody, whatever the
    // room.
    CBuilding* office = world.AddBuilding("sheriffsoffice", 2, 2);
    ASSERT_NE(office, nullptr);
    struct Case {
        int32_t open;
        int32_t count;
        int32_t expected;
    };
    // The expected number is the smaller of room and raiders asked for: two free half-cells and
    // five raiders give 2.
    for (const Case c : {Case{0, 4, 0}, Case{2, 5, 2}, Case{4, 4, 4}, Case{1, 1, 1}}) {
        WallIn(world.Map(), c.open);
        // Counted anew for each case, so only this raid's arrivals enter the difference below.
        const int32_t before = static_cast<int32_t>(world.Map().characters.count);
        // The point lies in the pocket's row, at its first half-cell.
        const int32_t x = 10 * world.Map().cellSize / 2 + 2;
        const int32_t y = 10 * world.Map().cellSize / 2 + 2;
        EXPECT_EQ(world.Behaviours().LaunchRaid(c.count, nullptr, x, y), c.expected)
            << c.open << " " << c.count;
        EXPECT_EQ(world.Map().characters.count - before, c.expected);
        for (CMapCharacter* character : world.Map().characters)
            if (character->GetOwner() > 1) world.Map().UnlinkCharacter(character);
    }
}

TEST_F(BehaviourTableTest, WithoutABankOrASheriffsOfficeRaidersGoForTheMostIsolatedBuilding) {
    ASSERT_TRUE(world.Ready());
    EXPECT_EQ(world.Behaviours().PickRaidTarget(), nullptr);
    // No building means no target, and then the raid brings no one even though the map has room.
    EXPECT_EQ(world.Behaviours().LaunchRaid(2, nullptr, -1, -1), 0);
    CBuilding* only = world.AddBuilding("house", 2, 2);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(world.Behaviours().PickRaidTarget(), only);
    ASSERT_NE(world.AddBuilding("house", 6, 2), nullptr);
    ASSERT_NE(world.AddBuilding("house", 2, 6), nullptr);
    // The other three houses each have a neighbour 4 half-cells away, while this one is 20 from
    // its nearest, the houses at 6, 2 and 2, 6.
    CBuilding* far = world.AddBuilding("house", 18, 18);
    ASSERT_NE(far, nullptr);
    // Not the player's: never a target.
    ASSERT_NE(world.AddBuilding("house", 20, 2, 2), nullptr);
    EXPECT_EQ(world.Behaviours().PickRaidTarget(), far);
    ASSERT_EQ(world.Behaviours().LaunchRaid(2, nullptr, -1, -1), 2);
    // The house at 20, 2 already belongs to side 2, so the raiders are looked for as side 3.
    for (CCharacter* raider : CharactersOf(3))
        EXPECT_EQ(raider->ai->GetTarget(), far);
}

TEST_F(BehaviourTableTest, AnAttackOrderSendsTheSidesFightersAtTheOtherSidesFightersAndBuildings) {
    ASSERT_TRUE(world.Ready());
    std::vector<CCharacter*> posse;
    for (int32_t i = 0; i < 4; ++i)
        posse.push_back(world.Spawn("deputy", 2 + 2 * i, 2));
    CCharacter* settler = world.Spawn("settler_male", 2, 6);
    CCharacter* bandit = world.Spawn("bandit", 18, 18, 2);
    CBuilding* hideout = world.AddBuilding("house", 16, 10, 2);
    for (CCharacter* c : posse)
        ASSERT_NE(c, nullptr);
    ASSERT_NE(settler, nullptr);
    ASSERT_NE(bandit, nullptr);
    ASSERT_NE(hideout, nullptr);

    // A count of 0 sends every fighter of side 1; the settler is on that side too but must stay
    // out of it.
    world.Behaviours().OrderAttack(1, 0, 2);
    for (CCharacter* c : posse) {
        EXPECT_TRUE(c->ai->IsAttacking());
        EXPECT_TRUE(c->ai->GetTarget() == bandit || c->ai->GetTarget() == hideout);
    }
    EXPECT_FALSE(settler->ai->IsAttacking());

    // Back to base mode, so that attacks left from the first order are not counted for the second.
    for (CCharacter* c : posse)
        c->ai->SwitchMode(kAiModeBase, 0);
    world.Behaviours().OrderAttack(1, 2, 2);
    EXPECT_EQ(std::count_if(posse.begin(), posse.end(), [](CCharacter* c) { return c->ai->IsAttacking(); }),
              2);

    // A side with neither fighters nor buildings that count is not attacked.
    for (CCharacter* c : posse)
        c->ai->SwitchMode(kAiModeBase, 0);
    // The flag sits on the shared type, so it also takes effect for the hideout already standing.
    // With the bandit dead as well, side 2 has nothing left to attack.
    world.EditBuildingType("house").notABuilding = 1;
    bandit->ai->SwitchMode(kAiModeReaction, kAiReactionDead);
    world.Behaviours().OrderAttack(1, 0, 2);
    for (CCharacter* c : posse)
        EXPECT_FALSE(c->ai->IsAttacking());
}

TEST_F(BehaviourTableTest, TheLevelsBanditRaidComesThroughTheTableAndItsRaidersAttack) {
    ASSERT_TRUE(world.Ready());
    CBuilding* bank = world.AddBuilding("bank", 10, 10);
    ASSERT_NE(bank, nullptr);
    CDisasterDefinition definition(kDisasterBanditRaid);
    // Equal bounds fix the size of the raid at two, whatever the random numbers give.
    definition.banditMin = definition.banditMax = 2;
    CBanditRaid raid(world.screen, &world.app, &definition);
    ASSERT_TRUE(raid.Start());
    raid.Tick();
    // No one else is on the map and the bank is side 1's, so these raiders are side 2.
    const std::vector<CCharacter*> raiders = CharactersOf(2);
    ASSERT_EQ(raiders.size(), 2u);
    for (CCharacter* raider : raiders) {
        EXPECT_TRUE(raider->ai->IsAttacking());
        EXPECT_EQ(raider->ai->GetTarget(), bank);
    }
}
