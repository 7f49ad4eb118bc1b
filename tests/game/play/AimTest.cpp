#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameKey.h"
#include "game/map/GameMap.h"
#include "game/play/HoverAction.h"
#include "game/world/CharacterAI.h"
#include "tests/game/play/PlayFixture.h"

namespace {

constexpr int32_t kDown = 1;
constexpr int32_t kUp = 2;
constexpr int32_t kMove = 3;

// A town of 12 x 12 cells (half-cells of 10 pixels; the view shows the whole map and 40 pixels below it):
// the player's settler, sheriff, townsman and a drunk, a bandit, a pile of wood, a burning house, a worn
// house, an empty house, a store and the sheriff's office.
struct AimTown {
    AimTown() {
        if (!world.ready) return;
        world.screen->dragThresholdSq = 64;
        settler = world.AddCharacter("settler_male", 2, 2);
        sheriff = world.AddCharacter("sheriff", 6, 2);
        townsman = world.AddCharacter("civilian_male", 10, 2);
        drunk = world.AddCharacter("drunk", 14, 2);
        bandit = world.AddCharacter("bandit", 18, 2, 2);
        burning = world.AddBuilding("house", 0, 6);
        worn = world.AddBuilding("house", 7, 6);
        empty = world.AddBuilding("house", 14, 6);
        store = world.AddBuilding("generalstore", 0, 14);
        office = world.AddBuilding("sheriffsoffice", 12, 14);
        pile = world.screen->map->PlacePropByName("goodie_woodpile", 11, 1);
        ready = settler && sheriff && townsman && drunk && bandit && burning && worn && empty && store &&
                office && pile;
        if (!ready) return;
        burning->burning = true;
        worn->health = worn->GetMaxHealth() * 256 / 2;
    }

    // A drag by stylus from the person's centre, beyond the threshold, to the point; the hover action
    // there, as the next frame computes it.
    int32_t HoverAfterDrag(CCharacter* person, int32_t x, int32_t y) {
        CGameplayScreen& screen = *world.screen;
        const int32_t x0 = person->CentreX();
        const int32_t y0 = person->CentreY();
        screen.OnPointer(x0, y0, kDown);
        screen.OnPointer(x0 + 9, y0, kMove);
        screen.OnPointer(x, y, kMove);
        screen.UpdateHoverAction();
        return screen.cursorHoverIndex;
    }

    // Lifted below the map, the drag gives no order.
    void LetGoOffTheMap() { world.screen->OnPointer(100, 270, kUp); }

    PlayWorld world{12, 12};
    CCharacter* settler = nullptr;
    CCharacter* sheriff = nullptr;
    CCharacter* townsman = nullptr;
    CCharacter* drunk = nullptr;
    CCharacter* bandit = nullptr;
    CBuilding* burning = nullptr;
    CBuilding* worn = nullptr;
    CBuilding* empty = nullptr;
    CBuilding* store = nullptr;
    CBuilding* office = nullptr;
    bool pile = false;
    bool ready = false;
};

}  // namespace

TEST(HoverAction, TheCursorShowsWhatTheAimedOrderWouldDoThere) {
    AimTown town;
    ASSERT_TRUE(town.ready);
    struct Case {
        const char* what;
        CCharacter* person;
        int32_t x, y;
        int32_t code;
    };
    const Case cases[] = {
        {"the pile of wood", town.settler, 230, 30, kHoverPickUp},
        {"the drunk, with the office standing", town.sheriff, town.drunk->CentreX(), town.drunk->CentreY(),
         kHoverReform},
        {"the bandit, by a fighter", town.sheriff, town.bandit->CentreX(), town.bandit->CentreY(),
         kHoverAttack},
        {"the bandit, by a settler", town.settler, town.bandit->CentreX(), town.bandit->CentreY(),
         kHoverNone},
        {"the burning house", town.settler, town.burning->CentreX(), town.burning->CentreY(),
         kHoverFightFire},
        {"the worn house", town.settler, town.worn->CentreX(), town.worn->CentreY(), kHoverRepair},
        {"the empty house", town.settler, town.empty->CentreX(), town.empty->CentreY(), kHoverHouse},
        {"the store", town.townsman, town.store->CentreX(), town.store->CentreY(), kHoverEmploy},
        {"open ground", town.settler, 215, 105, kHoverNone},
        {"itself", town.settler, town.settler->CentreX() + 1, town.settler->CentreY(), kHoverNone},
        {"below the map", town.settler, 100, 250, kHoverNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(town.HoverAfterDrag(c.person, c.x, c.y), c.code) << c.what;
        EXPECT_TRUE(town.world.screen->selector.IsAiming()) << c.what;
        town.LetGoOffTheMap();
        EXPECT_EQ(town.world.screen->cursorHoverIndex, c.code) << "kept until the next frame";
        town.world.screen->UpdateHoverAction();
        EXPECT_EQ(town.world.screen->cursorHoverIndex, kHoverNone) << c.what << ": the aim is over";
    }
    // None of the drags ended on the map: nobody was sent anywhere.
    for (const CCharacter* person : {town.settler, town.sheriff, town.townsman})
        EXPECT_FALSE(person->IsMoving());
    // Without an office of the player's the sheriff has nowhere to take the drunk.
    town.office->owner = 2;
    EXPECT_EQ(town.HoverAfterDrag(town.sheriff, town.drunk->CentreX(), town.drunk->CentreY()), kHoverNone);
}

// While a camp chooses where to gather, the stylus moves the harvest target and the cursor tells a tree in
// reach from anything else.
TEST(HoverAction, TheHarvestTargetShowsWhetherTheCampCanGatherThere) {
    PlayWorld world(16, 10);
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    CBuilding* camp = world.AddBuilding("lumbercamp", 2, 2);
    ASSERT_NE(camp, nullptr);
    ASSERT_TRUE(screen.map->PlacePropByName("tree1", 13, 3));
    ASSERT_TRUE(screen.map->PlacePropByName("tree1", 14, 6));
    screen.selector.SelectOnly(camp);
    screen.placement.StartHarvest(1);
    ASSERT_TRUE(screen.placement.IsHarvesting());
    // The trees lie right of the view's first 240 pixels.
    screen.cameraX = 100 * 256;
    struct Case {
        const char* what;
        int32_t x, y;
        int32_t code;
    };
    const Case cases[] = {
        {"a tree in reach", 13 * 20 + 5, 3 * 20 + 5, kHoverHarvestWood},
        {"a tree out of reach", 14 * 20 + 5, 6 * 20 + 5, kHoverHarvestInvalid},
        {"open ground", 12 * 20 + 5, 3 * 20 + 5, kHoverHarvestInvalid},
    };
    for (const Case& c : cases) {
        screen.OnPointer(screen.WorldToScreenX(c.x), screen.WorldToScreenY(c.y), kMove);
        screen.UpdateHoverAction();
        EXPECT_EQ(screen.cursorHoverIndex, c.code) << c.what;
    }
}

// Where only a walk applies the person itself is drawn faded at the spot it would go, and it stays where
// it stands.
TEST(OrderPreview, AWalkShowsThePersonsGhostAtTheSpotAndLeavesThePersonInPlace) {
    AimTown town;
    ASSERT_TRUE(town.ready);
    CGameplayScreen& screen = *town.world.screen;
    const Rect bounds = town.settler->bounds;
    // Taken hold of 3 pixels below its centre and dragged to open ground: it would stand 3 pixels above.
    screen.OnPointer(town.settler->CentreX(), town.settler->CentreY() + 3, kDown);
    screen.OnPointer(town.settler->CentreX() + 9, town.settler->CentreY() + 3, kMove);
    screen.OnPointer(215, 108, kMove);
    screen.UpdateHoverAction();
    ASSERT_EQ(screen.cursorHoverIndex, kHoverNone);
    CSurface& buffer = *town.world.buffer;
    buffer.Clear(0, 0, 0);
    screen.DrawOrderPreview();
    EXPECT_NE(buffer.GetPixels16()[105 * buffer.GetWidth() + 215], 0) << "the ghost at the spot";
    EXPECT_EQ(buffer.GetPixels16()[60 * buffer.GetWidth() + 215], 0) << "and nothing far from it";
    EXPECT_EQ(town.settler->bounds.x, bounds.x);
    EXPECT_EQ(town.settler->bounds.y, bounds.y);
    EXPECT_FALSE(town.settler->inPanel);
    // The lift on the map sends it there.
    screen.OnPointer(215, 108, kUp);
    EXPECT_TRUE(town.settler->IsMoving());
    EXPECT_FALSE(screen.selector.IsAiming());
}

// The action key takes hold of the player's person under the keypad cursor and selects it, except a drunk
// that the one person selected can reform: the release then orders the reform.
TEST(KeypadAim, TheActionKeySelectsThePersonUnderTheCursorUnlessTheSelectedOneCanReformIt) {
    AimTown town;
    ASSERT_TRUE(town.ready);
    CGameplayScreen& screen = *town.world.screen;
    CGameplayCamera& cursor = screen.cameraControl;
    cursor.EnableCursorMode();
    const auto pressOn = [&](const CCharacter* person, bool down) {
        cursor.cursorCellX = screen.map->WorldToHalfCell(person->CentreX());
        cursor.cursorCellY = screen.map->WorldToHalfCell(person->CentreY());
        screen.OnKey(kGameKeyAction, down);
    };
    pressOn(town.sheriff, true);
    ASSERT_EQ(screen.selection.count, 1);
    EXPECT_EQ(screen.selection[0], town.sheriff);
    EXPECT_EQ(screen.selector.aimObject, town.sheriff);
    pressOn(town.sheriff, false);
    EXPECT_EQ(screen.selector.aimObject, nullptr);
    EXPECT_FALSE(town.sheriff->IsMoving()) << "an order on itself is none";
    pressOn(town.drunk, true);
    ASSERT_EQ(screen.selection.count, 1);
    EXPECT_EQ(screen.selection[0], town.sheriff) << "the drunk is not taken";
    pressOn(town.drunk, false);
    EXPECT_TRUE(town.sheriff->GetAI()->IsReforming());
    // A settler, who cannot reform, leaves the drunk to be taken and selected.
    pressOn(town.settler, true);
    pressOn(town.settler, false);
    pressOn(town.drunk, true);
    ASSERT_EQ(screen.selection.count, 1);
    EXPECT_EQ(screen.selection[0], town.drunk);
}
