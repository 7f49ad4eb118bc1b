#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/world/CharacterAI.h"
#include "tests/game/play/PlayFixture.h"

namespace {

std::vector<CWorldObject*> Selected(const CGameplayScreen& screen) {
    return {screen.selection.begin(), screen.selection.end()};
}

}  // namespace

TEST(SelectionNextUnit, ItCyclesThroughThePlayersPeopleAndStopsWhenNobodyQualifies) {
    PlayWorld world;
    ASSERT_TRUE(world.ready);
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
    selector.SelectNextUnit(true);
    EXPECT_EQ(Selected(*world.screen), std::vector<CWorldObject*>{sheriff});

    // Nobody of the player fights: the selection stays, from any index, even one past the list.
    sheriff->owner = 3;
    selector.SelectOnly(other);
    for (const int16_t index : {int16_t{0}, int16_t{2}, int16_t{3}, int16_t{40}}) {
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
    CCharacter* onEdge = world.AddCharacter("settler_male", 5, 5);
    CCharacter* outside = world.AddCharacter("settler_male", 7, 3);
    CCharacter* enemy = world.AddCharacter("settler_male", 4, 4, 2);
    ASSERT_TRUE(inside && onEdge && outside && enemy);
    CSelection& selector = world.screen->selector;
    const std::vector<CWorldObject*> expected{inside, onEdge};
    struct Drag {
        int32_t x0, y0, x1, y1;
    };
    for (const Drag drag : {Drag{30, 30, 55, 55}, Drag{55, 55, 30, 30}, Drag{55, 30, 30, 55}}) {
        selector.SelectOnly(outside);
        selector.StartLasso(drag.x0, drag.y0);
        selector.StretchLasso(drag.x1, drag.y1);
        EXPECT_TRUE(selector.IsLassoShown());
        selector.FinishLasso();
        EXPECT_EQ(Selected(*world.screen), expected) << drag.x0 << "," << drag.y0;
        EXPECT_FALSE(selector.IsLassoShown());
    }
}
