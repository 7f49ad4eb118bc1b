/*
 * Spawns characters on the small test map and checks their binding, town life, upkeep, death,
 * animation, walking, fog, drawing and saving. Many tests set a field or give an order, let Update
 * do the work through Tick or WalkToEnd, and then read the character, the grid and the sounds,
 * messages or statistics the app recorded. Health, bounds and frame times are fixed-point values
 * with 256 to the unit, while the Centre methods give whole pixels. Some recorded lists are
 * compared whole, so they are cleared where earlier steps may have added to them.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/HashName.h"
#include "game/common/SoundEffectList.h"
#include "game/map/FogOfWar.h"
#include "game/world/LevelStat.h"
#include "tests/game/world/CharacterFixture.h"

namespace {

constexpr int32_t kFood = 2;

// --- Binding ---

TEST_F(CharacterTest, SpawnBindsTypeSpritesAndBoxOrRefusesUnknownTypes) {
    CCharacter* sheriff = Spawn("sheriff", 4, 6);
    ASSERT_NE(sheriff, nullptr);
    EXPECT_EQ(sheriff->GetTypeIndex(), 11);
    // Health is kept in 1/256 points and the box in 1/256 pixels. Half-cells are 10 pixels wide,
    // so column 4 is centred on 4 * 10 + 5 = 45 and row 6 on 65.
    EXPECT_EQ(sheriff->health, EditType("sheriff").maxHealth * 256);
    EXPECT_EQ(sheriff->bounds.w, 10 << 8);
    EXPECT_EQ(sheriff->CentreX(), 45);
    EXPECT_EQ(sheriff->CentreY(), 65);
    EXPECT_EQ(sheriff->GetFacing(), Facing::South);
    EXPECT_NE(sheriff->animSprites[0], nullptr);
    EXPECT_EQ(std::string(sheriff->displayName.CStr()), "Hank");
    EXPECT_TRUE(sheriff->IsLawman());
    EXPECT_FALSE(sheriff->IsOutlaw());

    CCharacter* wagon = Spawn("covered_wagon", 10, 10);
    ASSERT_NE(wagon, nullptr);
    EXPECT_EQ(wagon->wagonFlag, 1);
    EXPECT_EQ(wagon->bounds.w, 20 << 8);

    // Counted before the refused spawns: one that fails must not leave a half-bound character in
    // the map's list.
    const int32_t listed = world.map.characters.count;
    EXPECT_EQ(Spawn("no_such_type", 2, 2), nullptr);
    // A type whose sprite set the bank lacks cannot be bound either.
    delete EditType("chicken").animations[1].spriteSet;
    // The fixture filled the bank before this name was put in, so the bank has no set under it.
    EditType("chicken").animations[1].spriteSet = new CHeapString("chicken_missing");
    EXPECT_EQ(Spawn("chicken", 2, 2), nullptr);
    EXPECT_EQ(world.map.characters.count, listed);
}

TEST_F(CharacterTest, BecomingASettlerKeepsTheSexAndPlaysNothing) {
    CCharacter* woman = Spawn("civilian_female", 3, 3);
    CCharacter* man = Spawn("civilian_male", 5, 3);
    ASSERT_NE(woman, nullptr);
    ASSERT_NE(man, nullptr);
    woman->BecomeSettler();
    man->BecomeSettler();
    EXPECT_EQ(woman->GetTypeId(), HashName("settler_female"));
    EXPECT_EQ(man->GetTypeId(), HashName("settler_male"));
    // The check below compares the whole list, so sounds from the spawns and type changes above
    // have to go first.
    world.app.playedEffects.clear();
    // Turning into a citizen is a move into a home: it is heard.
    ASSERT_TRUE(man->ChangeType(HashName("civilian_male")));
    EXPECT_EQ(world.app.playedEffects, std::vector<int32_t>{kSfxGotHome});
}

// --- Town life ---

TEST_F(CharacterTest, HomesAndJobsKeepBothSidesAndADestroyedHomeMakesASettler) {
    CBuilding* house = world.AddBuilding("house", 2, 2);
    CBuilding* farm = world.AddBuilding("farm", 12, 2);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(farm, nullptr);
    CCharacter* citizen = Spawn("civilian_male", 10, 16);
    ASSERT_NE(citizen, nullptr);
    ASSERT_TRUE(citizen->TakeHome(house));
    ASSERT_TRUE(citizen->TakeJob(farm));
    // The link has two ends, the citizen's own pointer and the building's list, and both must
    // change together when a home or job is taken or left.
    EXPECT_EQ(house->residents.count, 1);
    EXPECT_EQ(farm->workers.count, 1);
    EXPECT_TRUE(citizen->IsWorkingAt(farm));

    citizen->LeaveJob();
    EXPECT_EQ(farm->workers.count, 0);
    EXPECT_EQ(citizen->GetJob(), nullptr);

    // Destroying the house has to reach its resident, which loses the home and turns from citizen
    // into settler, so that it looks for a home again.
    house->Destroy();
    EXPECT_EQ(citizen->GetHome(), nullptr);
    EXPECT_EQ(citizen->GetTypeId(), HashName("settler_male"));
    EXPECT_TRUE(citizen->SeeksHome());
}

// Makes upkeep fall due at will: the timer is set one tick short of the interval, so a single tick
// brings one payment without running the whole interval.
class CharacterUpkeepTest : public CharacterTest {
protected:
    // A player's settler whose next tick pays upkeep, with one food to pay and none in stock.
    CCharacter* HungrySettler(const char* scriptName = nullptr) {
        EditType("settler_male").upkeep[kFood] = 1;
        CCharacter* settler = Spawn("settler_male", 6, 6, 1, scriptName);
        if (settler != nullptr) settler->upkeepTimer = CCharacter::kUpkeepInterval - 1;
        return settler;
    }
    void PayOnce(CCharacter& character) {
        character.upkeepTimer = CCharacter::kUpkeepInterval - 1;
        Tick(character);
    }
};

TEST_F(CharacterUpkeepTest, ThreeMissedMealsWarnAndTheFourthDrivesTheSettlerOut) {
    CCharacter* settler = HungrySettler();
    ASSERT_NE(settler, nullptr);
    PayOnce(*settler);
    PayOnce(*settler);
    // Hunger counts the missed payments. Two make the settler hungry but send no message; the
    // warning comes with the third.
    EXPECT_EQ(settler->hunger, 2);
    EXPECT_TRUE(settler->IsHungry());
    EXPECT_TRUE(world.app.host.messages.empty());
    PayOnce(*settler);
    ASSERT_EQ(world.app.host.messages.size(), 1U);
    EXPECT_EQ(world.app.host.messages[0], "Hank is about to leave due to hunger.");

    // The tick it leaves in ends there: the animation does not run on.
    settler->SetAnimation(CharacterAnimKind::Walk);
    const int32_t frameTime = settler->frameTime;
    PayOnce(*settler);
    // The settler is still read after it has left, which works because the map keeps it in
    // removedObjects instead of deleting it at once.
    EXPECT_TRUE(HasLeft(*settler));
    EXPECT_EQ(settler->frameTime, frameTime);
    ASSERT_EQ(world.app.host.messages.size(), 2U);
    EXPECT_EQ(world.app.host.messages[1], "Hank is leaving due to hunger.");
    EXPECT_EQ(world.app.host.stats[kStatTownsfolkRunOff], 1);
    EXPECT_EQ(world.map.characters.count, 0);
    EXPECT_EQ(world.map.grid.GetEntry(6, 6)->character, nullptr);
}

TEST_F(CharacterUpkeepTest, AMealResetsHungerAndAScriptedCharacterNeverHungers) {
    ASSERT_TRUE(world.app.LoadFont());
    CCharacter* settler = HungrySettler();
    ASSERT_NE(settler, nullptr);
    PayOnce(*settler);
    PayOnce(*settler);
    // The cap is raised before the food is added, so that the stock has room for it. Of the 10
    // units the meal takes 1, which leaves 9.
    world.economy.AddToCap(kFood, 100);
    world.economy.Add(kFood, 10);
    PayOnce(*settler);
    EXPECT_EQ(settler->hunger, 0);
    EXPECT_EQ(world.economy.GetAmount(kFood), 9);
    EXPECT_EQ(world.popups.GetCount(), 1);

    CCharacter* scripted = HungrySettler("mayor_helper");
    ASSERT_NE(scripted, nullptr);
    // More is taken than the 9 units in stock, so there is nothing to pay with. Six payments are
    // two more than it takes to drive an unscripted settler out.
    world.economy.Add(kFood, -100);
    for (int32_t i = 0; i < 6; ++i)
        PayOnce(*scripted);
    EXPECT_EQ(scripted->hunger, 0);
    EXPECT_FALSE(HasLeft(*scripted));
}

TEST_F(CharacterUpkeepTest, OnlyThePlayersPeoplePayAndTheFirstPaymentIsAfterTheIntervalCountsDown) {
    CCharacter* stranger = HungrySettler();
    ASSERT_NE(stranger, nullptr);
    // The owner is changed after spawning, so whose it is remains the only difference from a
    // settler that pays.
    stranger->owner = 2;
    PayOnce(*stranger);
    EXPECT_EQ(stranger->hunger, 0);

    CCharacter* settler = HungrySettler();
    ASSERT_NE(settler, nullptr);
    // From -495 the timer needs 495 + kUpkeepInterval ticks to reach the interval. The first run
    // stops one tick short of that, and the single tick after it brings the first missed meal.
    settler->upkeepTimer = -495;
    Tick(*settler, CCharacter::kUpkeepInterval + 494);
    EXPECT_EQ(settler->hunger, 0);
    Tick(*settler);
    EXPECT_EQ(settler->hunger, 1);
}

// --- Death and the corpse ---

TEST_F(CharacterTest, TheDeadFallToTheirSideAndCountForTheStatistics) {
    struct Case {
        const char* type;
        int32_t owner;
        Facing before;
        Facing after;
        int32_t stat;
    };
    // The body falls to one of two sides: North and East end as SouthEast, West and NorthWest as
    // SouthWest. The sheriff of owner 1 counts as a loss and the bandit of owner 2 as a defeat; -1
    // marks a death that counts for nothing.
    const Case cases[] = {
        {"sheriff", 1, Facing::North, Facing::SouthEast, kStatLawmenLost},
        {"bandit", 2, Facing::West, Facing::SouthWest, kStatBanditsDefeated},
        {"bandit", 1, Facing::NorthWest, Facing::SouthWest, -1},
        {"deputy", 2, Facing::East, Facing::SouthEast, -1},
    };
    // Corpses of the earlier cases still hold their half-cells, so the cases are spawned four
    // columns apart, at 2, 6, 10 and 14.
    int32_t column = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " of owner " + std::to_string(c.owner));
        world.app.host.stats.clear();
        CCharacter* character = Spawn(c.type, column, 4, c.owner);
        column += 4;
        ASSERT_NE(character, nullptr);
        character->SetFacing(c.before);
        character->SetHealth(0);
        Tick(*character);
        EXPECT_TRUE(character->IsDead());
        EXPECT_EQ(character->GetFacing(), c.after);
        // Death sets the owner to 0, so the statistic, which depends on the owner, has to be
        // chosen before that.
        EXPECT_EQ(character->owner, 0);
        EXPECT_EQ(character->anim, static_cast<int8_t>(CharacterAnimKind::Fall));
        // The amounts of all statistics are summed, so one counted under a wrong key or counted
        // twice fails the test too.
        int32_t counted = 0;
        for (const auto& [stat, amount] : world.app.host.stats)
            counted += amount;
        EXPECT_EQ(counted, c.stat >= 0 ? 1 : 0);
        if (c.stat >= 0) {
            EXPECT_EQ(world.app.host.stats[c.stat], 1);
        }
        // Only the fall plays on a corpse.
        character->SetAnimation(CharacterAnimKind::Walk);
        EXPECT_EQ(character->anim, static_cast<int8_t>(CharacterAnimKind::Fall));
    }
}

TEST_F(CharacterTest, ACorpseFadesAfterSeventyFiveTicksLeavesTheGridAndGoesInTheThreeHundredThirtieth) {
    CCharacter* bandit = Spawn("bandit", 8, 8, 2);
    ASSERT_NE(bandit, nullptr);
    bandit->SetHealth(0);
    // Alpha holds at 255 * 256 for 75 ticks and then falls by 256 a tick. Tick 76 leaves 254 *
    // 256, and 255 such steps reach zero at tick 75 + 255 = 330, the tick that removes the corpse.
    Tick(*bandit, 75);
    EXPECT_EQ(bandit->alpha, 255 * 256);
    Tick(*bandit);
    EXPECT_EQ(bandit->alpha, 254 * 256);
    // Three more ticks make 79, the last with the corpse on the grid. Tick 80 frees the half-cell
    // while the corpse stays in the map and goes on fading; 249 more make 329, one short of
    // removal.
    Tick(*bandit, 3);
    EXPECT_EQ(world.map.grid.GetEntry(8, 8)->character, bandit);
    Tick(*bandit);
    EXPECT_EQ(bandit->corpseTime, CCharacter::kCorpseUnlinkTime);
    EXPECT_EQ(world.map.grid.GetEntry(8, 8)->character, nullptr);
    Tick(*bandit, 249);
    EXPECT_FALSE(HasLeft(*bandit));
    Tick(*bandit);
    EXPECT_TRUE(HasLeft(*bandit));
    EXPECT_EQ(world.map.characters.count, 0);
    // The fall holds its last frame all the while.
    EXPECT_EQ(bandit->frameTime >> 8, EditType("bandit").animations[3].framesPerDirection - 1);
}

// --- Animation ---

TEST_F(CharacterTest, AFightPlaysOnceButACitizensWorkLoops) {
    CCharacter* sheriff = Spawn("sheriff", 4, 4);
    CCharacter* citizen = Spawn("civilian_male", 8, 4);
    ASSERT_NE(sheriff, nullptr);
    ASSERT_NE(citizen, nullptr);
    sheriff->SetAnimation(CharacterAnimKind::Fight);
    citizen->SetAnimation(CharacterAnimKind::Fight);
    const int32_t sheriffFrames = EditType("sheriff").animations[2].framesPerDirection;
    const int32_t citizenFrames = EditType("civilian_male").animations[2].framesPerDirection;
    // 26 per tick: one run of the animation, and a tick more.
    const int32_t ticks = std::max(sheriffFrames, citizenFrames) * 256 / 26 + 1;
    // Both run for the longer count, so that the shorter animation has come to its end as well.
    // For 8 frames that is 8 * 256 / 26 + 1 = 79 ticks, and 79 * 26 = 2054 passes the end at 2048.
    Tick(*sheriff, ticks);
    Tick(*citizen, ticks);
    EXPECT_EQ(sheriff->anim, static_cast<int8_t>(CharacterAnimKind::Idle));
    EXPECT_EQ(citizen->anim, static_cast<int8_t>(CharacterAnimKind::Fight));
    // Still fighting with a time below the end means the animation started over. The frame shown
    // is the base frame plus the whole part of the time, so a time of 600 shows frame 2 of the
    // run, counted from 0.
    EXPECT_LT(citizen->frameTime, citizenFrames * 256);
    EXPECT_EQ(citizen->frame, citizen->baseFrame + (citizen->frameTime >> 8));
}

TEST_F(CharacterTest, FacingTowardsAnotherPicksTheNearestOfEightDirections) {
    CCharacter* self = Spawn("sheriff", 10, 10);
    CCharacter* other = Spawn("bandit", 0, 0, 2);
    ASSERT_NE(self, nullptr);
    ASSERT_NE(other, nullptr);
    struct Case {
        int32_t dx;
        int32_t dy;
        Facing facing;
    };
    // World y grows downward, so a negative dy is north. The last case lies about 14 degrees off
    // east, within the 22.5 degrees a direction covers to either side.
    const Case cases[] = {
        {40, 0, Facing::East},         {40, -40, Facing::NorthEast}, {0, -40, Facing::North},
        {-40, -40, Facing::NorthWest}, {-40, 0, Facing::West},       {-40, 40, Facing::SouthWest},
        {0, 40, Facing::South},        {40, 40, Facing::SouthEast},  {40, -10, Facing::East},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        other->CenterOn((self->CentreX() + c.dx) << 8, (self->CentreY() + c.dy) << 8);
        self->FaceTowards(*other);
        EXPECT_EQ(self->GetFacing(), c.facing);
    }
}

// --- Walking ---

TEST_F(CharacterTest, AnOrderedCharacterWalksAroundWallsToItsHalfCellUnderItsSign) {
    // The wall fills column 10 from row 4 to row 12, so the straight line along row 8 from column
    // 3 to column 18 is blocked and the path has to go round one end.
    ASSERT_TRUE(SetGridPicture(world.map, R"(
        ........................
        ........................
        ........................
        ........................
        ..........#.............
        ..........#.............
        ..........#.............
        ..........#.............
        ..........#.............
        ..........#.............
        ..........#.............
        ..........#.............
        ..........#.............
        ........................
        ........................
        ........................
        ........................
        ........................
        ........................
        ........................
        ........................
        ........................
        ........................
        ........................)"));
    CCharacter* settler = Spawn("settler_male", 3, 8);
    ASSERT_NE(settler, nullptr);
    ASSERT_TRUE(settler->MoveToCell(3, 4));
    // The target is the middle of the half-cell in pixels: 3 * 10 + 5 and 4 * 10 + 5. The next
    // order replaces this one before a tick has run.
    EXPECT_EQ(settler->targetX, 35);
    EXPECT_EQ(settler->targetY, 45);
    ASSERT_TRUE(settler->MoveToCell(18, 8));
    EXPECT_TRUE(settler->IsMoving());
    // The sign still shows after ten ticks and is gone on the eleventh.
    Tick(*settler, 10);
    EXPECT_GT(settler->targetSignTime, CCharacter::kSignHidden);
    Tick(*settler);
    EXPECT_EQ(settler->targetSignTime, CCharacter::kSignHidden);
    WalkToEnd(*settler);
    EXPECT_EQ(HalfCellOf(*settler), (CPathSearch::Cell{18, 8}));
    EXPECT_EQ(world.map.grid.GetEntry(18, 8)->character, settler);
    EXPECT_FALSE(settler->IsMoving());

    // Walled in where it stands, it finds no way out: the order fails and it stays.
    std::string walled;
    // Rows 7 to 9 draw a closed ring in columns 17 to 19 whose one free half-cell is (18, 8),
    // where the settler stands. The pieces of 17, 3 and 4 characters make up the row of 24.
    for (int32_t row = 0; row < 24; ++row) {
        walled.push_back('\n');
        walled.append(17, '.');
        walled.append(row == 8 ? "#.#" : row == 7 || row == 9 ? "###" : "...");
        walled.append(4, '.');
    }
    ASSERT_TRUE(SetGridPicture(world.map, walled));
    EXPECT_FALSE(settler->MoveToCell(3, 3));
    EXPECT_FALSE(settler->IsMoving());
    EXPECT_EQ(HalfCellOf(*settler), (CPathSearch::Cell{18, 8}));
}

// --- Fog and bubbles ---

std::string AllHidden() {
    // A line break comes before each row, as in the raw-string pictures, whose first row starts on
    // the line below the opening bracket.
    std::string picture;
    for (int32_t row = 0; row < 24; ++row) {
        picture.push_back('\n');
        picture.append(24, '#');
    }
    return picture;
}

TEST_F(CharacterTest, OnlyThePlayersPeopleClearTheFogAroundThem) {
    // Both characters share the type and so the radius; only the owner differs. Seen from
    // half-cell 12, the centre of 14 is 20 pixels away and is cleared, while that of 16 is 40 away
    // and stays hidden.
    EditType("settler_male").revealRadius = 20;
    ASSERT_TRUE(SetFogPicture(world.map, AllHidden()));
    CCharacter* stranger = Spawn("settler_male", 4, 4, 2);
    CCharacter* settler = Spawn("settler_male", 12, 12, 1);
    ASSERT_NE(stranger, nullptr);
    ASSERT_NE(settler, nullptr);
    Tick(*stranger);
    Tick(*settler);
    CFogOfWar fog(&world.map);
    EXPECT_TRUE(fog.IsHidden(4, 4));
    EXPECT_FALSE(fog.IsHidden(12, 12));
    EXPECT_FALSE(fog.IsHidden(14, 12));
    EXPECT_TRUE(fog.IsHidden(16, 12));
    EXPECT_EQ(settler->lastRevealX, settler->CentreX());
}

TEST_F(CharacterTest, ABubbleIsHeardOnceWhenItFirstShowsOutsideTheFog) {
    ASSERT_TRUE(SetFogPicture(world.map, AllHidden()));
    // Owner 2 keeps the crier from clearing the fog around itself, so the bubble starts out
    // hidden.
    CCharacter* crier = Spawn("civilian_male", 6, 6, 2);
    ASSERT_NE(crier, nullptr);
    EXPECT_FALSE(crier->HasSpeechBubble());
    crier->ShowSpeechBubble(false);
    world.app.playedEffects.clear();
    EXPECT_FALSE(crier->HasSpeechBubble());
    CFogOfWar(&world.map).Reveal(6, 6);
    // Asking twice must leave a single sound in the list, so the first showing has to be
    // remembered.
    EXPECT_TRUE(crier->HasSpeechBubble());
    EXPECT_TRUE(crier->HasSpeechBubble());
    EXPECT_EQ(world.app.playedEffects, std::vector<int32_t>{kSfxNewTask});
}

TEST_F(CharacterTest, WanderingPicksAFreeHalfCellNearby) {
    CCharacter* chicken = Spawn("chicken", 12, 12, 0);
    ASSERT_NE(chicken, nullptr);
    EXPECT_FALSE(chicken->Wander(2));
    ASSERT_TRUE(chicken->Wander(1));
    ASSERT_TRUE(chicken->IsMoving());
    WalkToEnd(*chicken);
    const CPathSearch::Cell at = HalfCellOf(*chicken);
    // The radius is checked on each axis by itself, so the goal may lie anywhere in a square
    // around (12, 12).
    EXPECT_LE(std::abs(at.column - 12), CCharacter::kWanderNearRadius);
    EXPECT_LE(std::abs(at.row - 12), CCharacter::kWanderNearRadius);
    EXPECT_EQ(world.map.grid.GetEntry(at.column, at.row)->character, chicken);
}

// --- Drawing and hit tests ---

uint16_t Colour565(int32_t r, int32_t g, int32_t b) {
    // Five bits of red, six of green and five of blue: (200, 100, 50) becomes 25, 25 and 6, which
    // is 25 * 2048 + 25 * 32 + 6 = 52006.
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

TEST_F(CharacterTest, TheFrameStandsOnItsAnchorOnceAFrameAndTapsReachItsMargin) {
    CSurface* screen = world.app.screen.get();
    const uint16_t* pixels = screen->GetPixels16();
    CCharacter* sheriff = Spawn("sheriff", 4, 6);
    ASSERT_NE(sheriff, nullptr);
    sheriff->SetFacing(Facing::East);
    const int32_t ax = sheriff->curAnchorX[1];
    const int32_t ay = sheriff->curAnchorY[1];
    // Centre (45, 65) with the origin (20, 40) is (25, 25) on the screen.
    const int32_t left = 25 - ax;
    const int32_t top = 25 - ay;
    // The checks below read the pixel left of the frame and the one above it, so both must lie on
    // the screen.
    ASSERT_GE(left, 1);
    ASSERT_GE(top, 1);
    sheriff->Draw(screen, 20, 40, Rect{0, 0, 64, 64});
    EXPECT_EQ(pixels[top * 64 + left], Colour565(200, 100, 50));
    EXPECT_EQ(pixels[(top + 7) * 64 + left + 5], Colour565(200, 100, 50));
    EXPECT_EQ(pixels[top * 64 + left - 1], 0);
    EXPECT_EQ(pixels[(top - 1) * 64 + left], 0);
    EXPECT_EQ(sheriff->barOffsetY, ay);

    // On a cleared screen a second Draw that writes nothing leaves black. Update lifts the mark,
    // and the frame is drawn again.
    screen->Clear(0, 0, 0);
    sheriff->Draw(screen, 20, 40, Rect{0, 0, 64, 64});
    EXPECT_EQ(pixels[top * 64 + left], 0) << "drawn once until the next tick";
    sheriff->Update();
    sheriff->Draw(screen, 20, 40, Rect{0, 0, 64, 64});
    EXPECT_EQ(pixels[top * 64 + left], Colour565(200, 100, 50));

    // The frame is 6 x 8 at (45 - ax, 65 - ay); the tap margin is 2 pixels, edges included.
    const int32_t x0 = 45 - ax;
    const int32_t y0 = 65 - ay;
    EXPECT_TRUE(sheriff->HitTest(x0 - 2, y0 - 2));
    EXPECT_TRUE(sheriff->HitTest(x0 + 6 + 2, y0 + 8 + 2));
    EXPECT_FALSE(sheriff->HitTest(x0 - 3, y0));
    EXPECT_FALSE(sheriff->HitTest(x0, y0 + 8 + 3));
}

TEST_F(CharacterTest, ABuildingInFrontIsDrawnAgainOverTheCharacterOnlyWhereTheFrameIs) {
    CSurface* screen = world.app.screen.get();
    const uint16_t* pixels = screen->GetPixels16();
    CBuilding* house = world.AddBuilding("house", 2, 2);
    ASSERT_NE(house, nullptr);
    // Without an offset the picture's corner falls on half-cell (2, 2), which is pixel (20, 20).
    house->spriteOffsetX = 0;
    house->spriteOffsetY = 0;
    CCharacter* sheriff = Spawn("sheriff", 3, 1);
    ASSERT_NE(sheriff, nullptr);
    // The house's picture covers (20, 20) to (39, 39); the 6 x 8 frame covers (32, 15) to (37, 22), so
    // its feet stand behind the house's top edge.
    sheriff->CenterOn(35 << 8, 17 << 8);
    const int32_t facing = sheriff->facing;
    // The anchor is taken from the centre: (35, 17) less (3, 2) puts the frame's corner at (32,
    // 15).
    sheriff->curAnchorX[facing] = 3;
    sheriff->curAnchorY[facing] = 2;
    sheriff->Draw(screen, 0, 0, Rect{0, 0, 64, 64});
    EXPECT_EQ(pixels[17 * 64 + 34], Colour565(200, 100, 50));
    // Row 21 belongs to both the frame and the house, and the house's red wins. The test never
    // draws the house itself, so the red can only come from the character's Draw.
    EXPECT_EQ(pixels[21 * 64 + 34], Colour565(255, 0, 0));
    EXPECT_EQ(pixels[30 * 64 + 25], 0) << "only the frame's pixels are drawn over";

    // Standing lower, over the house's bottom edge, it is in front of the house and stays whole.
    screen->Clear(0, 0, 0);
    sheriff->CenterOn(35 << 8, 38 << 8);
    // No tick runs between the two draws, so the mark is cleared by hand; with it set, the second
    // Draw would leave the screen black.
    sheriff->drawnThisFrame = 0;
    sheriff->Draw(screen, 0, 0, Rect{0, 0, 64, 64});
    EXPECT_EQ(pixels[37 * 64 + 34], Colour565(200, 100, 50));
}

// --- Saving ---

TEST_F(CharacterTest, ASavedWalkResumesToTheSameHalfCellAndWritesTheSameBytes) {
    CBuilding* house = world.AddBuilding("house", 2, 2);
    ASSERT_NE(house, nullptr);
    CCharacter* walker = Spawn("settler_male", 2, 14);
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(walker->TakeHome(house));
    ASSERT_TRUE(walker->MoveToCell(20, 18));
    Tick(*walker, 25);
    ASSERT_TRUE(walker->IsMoving());
    const auto saved = SaveRecord([&](CStream* stream) { return walker->Serialize(stream, true); });
    ASSERT_FALSE(saved.empty());

    // The copy stands where the map section would place it: same type and position, nothing else.
    CCharacter* copy = Spawn("settler_male", 0, 20);
    ASSERT_NE(copy, nullptr);
    // Spawning entered the copy at (0, 20), but the record moves it elsewhere, so the old entry is
    // cleared or that half-cell would stay taken.
    world.map.grid.GetEntry(0, 20)->character = nullptr;
    ASSERT_TRUE(LoadRecord(saved, [&](CStream* stream) { return copy->Serialize(stream, false); }));
    EXPECT_EQ(copy->GetHome(), house);
    EXPECT_EQ(copy->bounds.x >> 8, walker->bounds.x >> 8);
    // Writing the copy out again must give the same bytes, which covers saved fields that are not
    // compared one by one here.
    EXPECT_EQ(SaveRecord([&](CStream* stream) { return copy->Serialize(stream, true); }), saved);

    // Both walk on; the original gives way by leaving the grid, so the copy's half-cells are its own.
    world.map.UnlinkCharacter(walker);
    walker->path.reset();
    WalkToEnd(*copy);
    EXPECT_EQ(HalfCellOf(*copy), (CPathSearch::Cell{20, 18}));
}

TEST_F(CharacterTest, DamagedRecordsAreRefused) {
    CCharacter* character = Spawn("sheriff", 4, 4);
    ASSERT_NE(character, nullptr);
    const auto saved = SaveRecord([&](CStream* stream) { return character->Serialize(stream, true); });
    ASSERT_FALSE(saved.empty());
    auto read = [&](const std::vector<uint8_t>& bytes) {
        return LoadRecord(bytes, [&](CStream* stream) { return character->Serialize(stream, false); });
    };
    // The undamaged record is read first, so that a refusal further down is due to the damage
    // alone.
    EXPECT_TRUE(read(saved));
    for (size_t cut : {size_t{1}, saved.size() / 2, saved.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(read({saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(cut)}));
    }
    // anim and facing follow the frame, rate, anchors, target and sign: 4 + 1 + 1 + 4 + 16 + 4 + 8 bytes.
    constexpr size_t kFacingAt = 39;
    // 38 bytes come before anim, which puts facing at 39. With eight directions counted from 0,
    // the value 8 is one past the last.
    auto badFacing = saved;
    badFacing[kFacingAt] = 8;
    EXPECT_FALSE(read(badFacing));
    // A record that carries an AI cannot be read while the world has no AI controller.
    auto withAi = saved;
    withAi[withAi.size() - 3] = 1;
    EXPECT_FALSE(read(withAi));
}

TEST_F(CharacterTest, ALoadedCorpsePastItsUnlinkingIsOffTheGrid) {
    CCharacter* bandit = Spawn("bandit", 8, 8, 2);
    ASSERT_NE(bandit, nullptr);
    bandit->SetHealth(0);
    // 100 ticks lie between the unlinking at 80 and the removal at 330, so the saved bandit is off
    // the grid but still in the map.
    Tick(*bandit, 100);
    const auto saved = SaveRecord([&](CStream* stream) { return bandit->Serialize(stream, true); });
    ASSERT_FALSE(saved.empty());
    CCharacter* copy = Spawn("bandit", 16, 16, 2);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(LoadRecord(saved, [&](CStream* stream) { return copy->Serialize(stream, false); }));
    EXPECT_TRUE(copy->IsDead());
    EXPECT_EQ(copy->corpseTime, bandit->corpseTime);
    // Spawning put the living copy on the grid here, so reading a corpse time past the unlinking
    // has to take it off again.
    EXPECT_EQ(world.map.grid.GetEntry(16, 16)->character, nullptr);
}

}  // namespace
