/*
 * Checks how the selector turns cycling, lassos, taps and aimed orders into a selection or into
 * orders for characters. Each test places its people and buildings in a PlayWorld, calls the
 * selector, then reads the screen's selection or the characters' destination, home, job or target.
 * Owner 1 is the player, and other owner numbers stand for other sides. Positions are given in
 * half-cells when objects are added, but in pixels when the selector is called, at 10 pixels a
 * half-cell.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/world/CharacterAI.h"
#include "tests/game/play/PlayFixture.h"

namespace {

// Copies the selection in its own order, so a comparison with a vector checks the order as well as
// the members.
std::vector<CWorldObject*> Selected(const CGameplayScreen& screen) {
    return {screen.selection.begin(), screen.selection.end()};
}

}  // namespace

TEST(SelectionNextUnit, ItCyclesThroughThePlayersPeopleAndStopsWhenNobodyQualifies) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    // The order of adding is the order of the cycle: settler 0, bandit 1, sheriff 2, other 3. The
    // expected steps are 2, 3, then round to 0, passing over 1 because it belongs to owner 2.
    CCharacter* settler = world.AddCharacter("settler_male", 2, 2);
    CCharacter* bandit = world.AddCharacter("sheriff", 4, 2, 2);
    CCharacter* sheriff = world.AddCharacter("sheriff", 6, 2);
    CCharacter* other = world.AddCharacter("settler_female", 8, 2);
    ASSERT_TRUE(settler && bandit && sheriff && other);
    CSelection& selector = world.screen->selector;
    selector.SelectNextUnit(false);
    EXPECT_EQ(Selected(*world.screen), std::vector<CWorldObject*>{sheriff});
    selector.SelectNextUnit(false);
    EXPECT_EQ(Selected(*world.screen), std::vector<CWorldObject*>{other});
    selector.SelectNextUnit(false);
    EXPECT_EQ(Selected(*world.screen), std::vector<CWorldObject*>{settler});
    // Combat units only: the player's sheriff, never the other side's.
    selector.SelectNextUnit(true);
    EXPECT_EQ(Selected(*world.screen), std::vector<CWorldObject*>{sheriff});
    // The sheriff is the player's one fighter, so the next step comes back to the same character.
    selector.SelectNextUnit(true);
    EXPECT_EQ(Selected(*world.screen), std::vector<CWorldObject*>{sheriff});

    // Nobody of the player fights: the selection stays, from any index, even one past the list.
    sheriff->owner = 3;
    // The settler selected here can't fight, so finding it still selected shows that the failed
    // search neither cleared nor replaced the selection.
    selector.SelectOnly(other);
    for (const int16_t index : {int16_t{0}, int16_t{2}, int16_t{3}, int16_t{40}}) {
        // In a list of four, 0 and 3 are the ends, 2 is the sheriff who has just changed sides and
        // 40 lies beyond the list.
        selector.nextUnitIndex = index;
        selector.SelectNextUnit(true);
        EXPECT_EQ(Selected(*world.screen), std::vector<CWorldObject*>{other}) << index;
    }
    // With no character at all nothing happens either.
    PlayWorld empty;
    ASSERT_TRUE(empty.ready);
    empty.screen->selector.SelectNextUnit(false);
    EXPECT_EQ(empty.screen->selection.count, 0);
}

TEST(SelectionLasso, EitherDirectionSelectsThePlayersPeopleInsideEdgesIncluded) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
    // Half-cell centres at 10 x + 5.
    CCharacter* inside = world.AddCharacter("settler_male", 3, 3);
    // Its centre is (55, 55), exactly on the lasso's corner, so it tests that the edge counts as
    // inside.
    CCharacter* onEdge = world.AddCharacter("settler_male", 5, 5);
    CCharacter* outside = world.AddCharacter("settler_male", 7, 3);
    // The centre (45, 45) is well inside the lasso, so only the owner can keep this one out.
    CCharacter* enemy = world.AddCharacter("settler_male", 4, 4, 2);
    ASSERT_TRUE(inside && onEdge && outside && enemy);
    CSelection& selector = world.screen->selector;
    const std::vector<CWorldObject*> expected{inside, onEdge};
    struct Drag {
        int32_t x0, y0, x1, y1;
    };
    // The three drags span the same square from 30 to 55, begun at the top left, the bottom right
    // and the top right.
    for (const Drag drag : {Drag{30, 30, 55, 55}, Drag{55, 55, 30, 30}, Drag{55, 30, 30, 55}}) {
        // Starting from a character outside the square shows that the lasso replaces the old
        // selection instead of adding to it.
        selector.SelectOnly(outside);
        selector.StartLasso(drag.x0, drag.y0);
        selector.StretchLasso(drag.x1, drag.y1);
        EXPECT_TRUE(selector.IsLassoShown());
        selector.FinishLasso();
        EXPECT_EQ(Selected(*world.screen), expected) << drag.x0 << "," << drag.y0;
        EXPECT_FALSE(selector.IsLassoShown());
    }
}

namespace {

// The half-cell a character was last sent to.
std::pair<int32_t, int32_t> Destination(const CCharacter& character) {
    // Integer division drops the offset inside the half-cell, so a target of 205 gives 20.
    return {character.targetX / 10, character.targetY / 10};
}

}  // namespace

TEST(SelectionOrders, AGroupSpreadsAroundThePointUnlessItIsLargerThanTwenty) {
    PlayWorld world(16, 16);
    ASSERT_TRUE(world.ready);
    std::vector<CCharacter*> people;
    // Twenty-one people are one more than the largest group that spreads. They stand in rows of
    // seven: number 8 is at (3, 3) and number 20 at (8, 4).
    for (int32_t i = 0; i < 21; ++i) {
        people.push_back(world.AddCharacter("settler_male", 2 + i % 7, 2 + i / 7));
        ASSERT_NE(people.back(), nullptr);
    }
    // The point is the centre of half-cell (20, 20); a spread is two half-cells straight or diagonal.
    const std::set<std::pair<int32_t, int32_t>> nearSpots{{18, 20}, {22, 20}, {20, 18}, {20, 22},
                                                          {22, 22}, {22, 18}, {18, 22}, {18, 18}};
    // The second character may be given a different one of the eight spots each time, so the order
    // is repeated and each spot in the set is accepted.
    for (int32_t draw = 0; draw < 8; ++draw) {
        world.screen->selection.RemoveAll();
        world.screen->selection.Add(people[0]);
        world.screen->selection.Add(people[1]);
        // The first of the selection gets the point itself and the second a spot beside it, so the
        // order in which they are added matters.
        world.screen->selector.MoveGroup(205, 205);
        EXPECT_EQ(Destination(*people[0]), std::make_pair(20, 20));
        EXPECT_EQ(nearSpots.count(Destination(*people[1])), 1u)
            << Destination(*people[1]).first << "," << Destination(*people[1]).second;
    }
    world.screen->selection.RemoveAll();
    for (CCharacter* person : people)
        world.screen->selection.Add(person);
    // This point differs from the one used above, so destinations left from the earlier orders
    // can't satisfy the check.
    world.screen->selector.MoveGroup(105, 205);
    for (const CCharacter* person : people)
        EXPECT_EQ(Destination(*person), std::make_pair(10, 20));
}

TEST(SelectionOrders, AimingAtPeopleAttacksEnemiesOnlyWithFightersAndOtherwiseFollows) {
    PlayWorld world(16, 12);
    ASSERT_TRUE(world.ready);
    CCharacter* settler = world.AddCharacter("settler_male", 2, 2);
    CCharacter* friendSettler = world.AddCharacter("settler_female", 4, 2);
    CCharacter* bandit = world.AddCharacter("bandit", 20, 10, 2);
    ASSERT_TRUE(settler && friendSettler && bandit);
    CSelection& selector = world.screen->selector;
    // A settler alone, aimed at a bandit: no attack and no other order.
    selector.SelectOnly(settler);
    // The first argument tells an aimed order from a plain tap. The settler can't attack and must
    // not walk to the bandit either.
    selector.OrderAt(true, bandit->CentreX(), bandit->CentreY());
    EXPECT_FALSE(settler->IsMoving());
    EXPECT_FALSE(settler->GetAI()->IsAttacking());
    // Two settlers aimed at a third of the player's people: both walk to them.
    CCharacter* other = world.AddCharacter("settler_male", 12, 12);
    ASSERT_NE(other, nullptr);
    // SelectOnly holds a single object, so a group is put together by filling the selection
    // directly.
    world.screen->selection.RemoveAll();
    world.screen->selection.Add(settler);
    world.screen->selection.Add(friendSettler);
    selector.OrderAt(true, other->CentreX(), other->CentreY());
    // Following sends both to the same half-cell, without the spread that MoveGroup gives a group
    // of two.
    EXPECT_EQ(Destination(*settler), std::make_pair(12, 12));
    EXPECT_EQ(Destination(*friendSettler), std::make_pair(12, 12));
    // A sheriff aimed at the bandit attacks it.
    CCharacter* sheriff = world.AddCharacter("sheriff", 6, 2);
    ASSERT_NE(sheriff, nullptr);
    // Replacing the two settlers leaves the sheriff as the only one to receive the order.
    selector.SelectOnly(sheriff);
    selector.OrderAt(true, bandit->CentreX(), bandit->CentreY());
    EXPECT_TRUE(sheriff->GetAI()->IsAttacking());
    EXPECT_EQ(sheriff->GetTarget(), bandit);
}

TEST(SelectionOrders, BuildingsAreTappedIntoTheSelectionOrAimedAtForHomesAndJobs) {
    PlayWorld world(16, 12);
    ASSERT_TRUE(world.ready);
    CBuilding* house = world.AddBuilding("house", 2, 2);
    CBuilding* store = world.AddBuilding("generalstore", 14, 2);
    CCharacter* settler = world.AddCharacter("settler_male", 2, 18);
    ASSERT_TRUE(house && store && settler);
    // The names are set by hand because the feed message at the end quotes the building's name.
    house->displayName = CHeapString("Hank's House");
    store->displayName = CHeapString("The Store");
    CSelection& selector = world.screen->selector;
    // A plain tap selects a visible building, and empties the selection on a hidden one.
    selector.SelectOnly(settler);
    // Pixel (45, 45) is half-cell (4, 4), which the house covers from its top-left at (2, 2).
    selector.OrderAt(false, 45, 45);
    EXPECT_EQ(Selected(*world.screen), std::vector<CWorldObject*>{house});
    EXPECT_EQ(world.screen->GetFocusObject(), house);
    // The settler is selected again so that an empty selection can only be the result of the tap
    // on the hidden spot.
    selector.SelectOnly(settler);
    world.screen->fog->Hide(4, 4);
    selector.OrderAt(false, 45, 45);
    EXPECT_EQ(world.screen->selection.count, 0);

    // Aimed: the homeless settler moves in, a jobless townsman is taken on and the feed says where.
    selector.SelectOnly(settler);
    // The test doesn't lift the fog before this order, so the move into the house is expected even
    // though the spot was hidden.
    selector.OrderAt(true, 45, 45);
    EXPECT_EQ(settler->GetHome(), house);
    CCharacter* worker = world.AddCharacter("civilian_male", 4, 18);
    ASSERT_NE(worker, nullptr);
    selector.SelectOnly(worker);
    selector.OrderAt(true, store->CentreX(), store->CentreY());
    EXPECT_EQ(worker->GetJob(), store);
    // The message is searched for anywhere in the feed, so other lines before or after it do no
    // harm.
    EXPECT_NE(world.FeedText().find("Hank now works at The Store"), std::string::npos) << world.FeedText();
}
