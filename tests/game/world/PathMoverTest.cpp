/*
 * Checks how a mover plans a walk with FindPath, advances it by one tick per Follow call and
 * carries it through saving and loading. The tests place walkers on small maps, drive the mover
 * and compare its fields with the grid's occupants, which show the half-cell a walker has claimed.
 * Owner 2 stands for a computer character and owner 1 for a player's; the two react differently
 * when a walking character blocks the next step. The save tests pass a record through memory, and
 * the offsets they use must match its layout.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MemoryStream.h"
#include "engine/core/Serializer.h"
#include "tests/game/world/PathFixture.h"

namespace {

std::vector<uint8_t> SaveMover(CPathMover& mover) {
    CMemoryStream stream;
    EXPECT_TRUE(stream.AllocBuffer(4096));
    Serializer serializer{&stream, true, true};
    EXPECT_TRUE(mover.Serialize(serializer));
    // Tell gives the number of bytes written, so the unused rest of the 4096 is left out; the
    // bytes are copied before the stream goes out of scope.
    return {stream.buffer, stream.buffer + stream.Tell()};
}

// Answers what the mover says about the record, which may be damaged or cut short. The spare byte
// keeps the allocation above zero for an empty record, and size is then set to the true length so
// that the spare byte does not count as data.
bool LoadMover(CPathMover& mover, const std::vector<uint8_t>& bytes) {
    CMemoryStream stream;
    if (!stream.AllocBuffer(static_cast<int32_t>(bytes.size()) + 1)) return false;
    if (!bytes.empty()) std::memcpy(stream.buffer, bytes.data(), bytes.size());
    stream.size = static_cast<int32_t>(bytes.size());
    Serializer serializer{&stream, true, false};
    return mover.Serialize(serializer);
}

bool SameBounds(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Offsets into a saved path record.
constexpr size_t kCurrentAt = 0;
constexpr size_t kHeadingAt = 15;
// Two bytes, low byte first: 0xff in the second one makes the count negative.
constexpr size_t kCountAt = 22;
constexpr size_t kFirstColumnAt = 24;
// One byte for each step after the first: the column change plus 1 in the high four bits, the row
// change plus 1 in the low four. 0x21 is a step east, and 0x11 would be no move at all.
constexpr size_t kStepBytesAt = 28;

}  // namespace

using PathMoverTest = PathTest;

TEST_F(PathMoverTest, FarGoalIsReachedInLegsOfTwelve) {
    for (const int32_t owner : {1, 2}) {
        SCOPED_TRACE(owner);
        MakeOpenMap(40, 6);
        CWalker& walker = Place(2, 2, owner);
        ASSERT_TRUE(Order(walker, 32, 2));
        std::vector<int32_t> legEnds{walker.mover->searchGoalCol};
        // searchGoalCol holds the end of the current leg, not the final goal, so a change in it
        // marks the moment the mover plans its next leg.
        for (int32_t tick = 0; tick < 2000 && walker.mover->finished == 0; ++tick) {
            walker.mover->Follow();
            if (walker.mover->searchGoalCol != legEnds.back()) legEnds.push_back(walker.mover->searchGoalCol);
        }
        // From column 2 the legs end at 2 + 12 = 14 and 14 + 12 = 26; the remaining 6 columns fit
        // in one last shorter leg.
        EXPECT_EQ(legEnds, (std::vector<int32_t>{14, 26, 32}));
        EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{32, 2}));
        EXPECT_EQ(walker.animation, CharacterAnimKind::Idle);
        // The character is the occupant of the half-cell it ended on and of no other.
        int32_t occupied = 0;
        for (int32_t y = 0; y < map->grid.height; ++y) {
            for (int32_t x = 0; x < map->grid.width; ++x)
                occupied += map->grid.GetEntry(x, y)->character == &walker ? 1 : 0;
        }
        EXPECT_EQ(occupied, 1);
        EXPECT_EQ(map->grid.GetEntry(32, 2)->character, &walker);
        walkers.clear();
    }
}

TEST_F(PathMoverTest, GoalInsideABuildingSnapsToTheLastOfTheNearestFreeHalfCells) {
    // The goal (12, 4) lies in a 5 x 5 block; (12, 1), (9, 4), (15, 4) and (12, 7) are all three away, and
    // (12, 7) is scanned last.
    MakeMap(R"(
        ....................
        ....................
        ..........#####.....
        ..........#####.....
        ..........#####.....
        ..........#####.....
        ..........#####.....
        ....................
        ....................
        ....................)");
    CWalker& walker = Place(2, 4);
    ASSERT_TRUE(Order(walker, 12, 4));
    EXPECT_EQ(walker.mover->searchGoalCol, 12);
    EXPECT_EQ(walker.mover->searchGoalRow, 7);
    WalkToEnd(walker);
    EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{12, 7}));
}

TEST_F(PathMoverTest, StartEqualToGoalDoesNotWalk) {
    MakeOpenMap(10, 10);
    CWalker& walker = Place(4, 4);
    const Rect before = walker.bounds;
    EXPECT_FALSE(Order(walker, 4, 4));
    // A refused order still leaves the mover finished, so IsWalking answers false and WalkToEnd
    // would use no ticks.
    EXPECT_EQ(walker.mover->finished, 1);
    EXPECT_EQ(walker.animation, CharacterAnimKind::Idle);
    EXPECT_TRUE(SameBounds(walker.bounds, before));
    EXPECT_EQ(map->grid.GetEntry(4, 4)->character, &walker);
}

TEST_F(PathMoverTest, EachDirectionGetsItsHeadingAndVelocity) {
    // A walkSpeed of 20480 is 320 a tick; diagonals go 320 x 183 >> 8 on each axis.
    struct Case {
        int32_t dx, dy;
        Facing heading;
        int32_t vx, vy;
    };
    // 320 x 183 is 58560, and >> 8 makes that 228. The negative axes expect -228 as well, so the
    // sign has to be applied after the shift: shifting -58560 itself would round down to -229.
    const Case cases[] = {
        {-1, 0, Facing::West, -320, 0},          {1, 0, Facing::East, 320, 0},
        {0, -1, Facing::North, 0, -320},         {0, 1, Facing::South, 0, 320},
        {-1, -1, Facing::NorthWest, -228, -228}, {1, 1, Facing::SouthEast, 228, 228},
        {1, -1, Facing::NorthEast, 228, -228},   {-1, 1, Facing::SouthWest, -228, 228},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.heading));
        MakeOpenMap(10, 10);
        CWalker& walker = Place(4, 4);
        // The goal is a neighbour, so the path is a single step. Everything below is checked
        // without a call to Follow, because FindPath itself starts the first step.
        ASSERT_TRUE(Order(walker, 4 + c.dx, 4 + c.dy));
        EXPECT_EQ(walker.facing, c.heading);
        EXPECT_EQ(walker.animation, CharacterAnimKind::Walk);
        EXPECT_EQ(walker.mover->velocity.x, c.vx);
        EXPECT_EQ(walker.mover->velocity.y, c.vy);
        // The step is claimed as it starts; the half-cell left behind is free.
        EXPECT_EQ(map->grid.GetEntry(4 + c.dx, 4 + c.dy)->character, &walker);
        EXPECT_EQ(map->grid.GetEntry(4, 4)->character, nullptr);
        walkers.clear();
    }
}

TEST_F(PathMoverTest, ComputerCharacterWaitsForAWalkingOneWhileAPlayersRoutesAround) {
    for (const int32_t owner : {2, 1}) {
        SCOPED_TRACE(owner);
        MakeOpenMap(10, 6);
        CWalker& walker = Place(2, 2, owner);
        CWalker& other = Place(0, 5);
        ASSERT_TRUE(Order(walker, 6, 2));
        // Another character walks into the second step.
        other.mover = std::make_unique<CPathMover>(&test->app, &other, map);
        // Just the grid entry is changed; the other character's bounds stay at (0, 5). Its mover
        // makes it count as walking, which is what separates this case from a fixed obstacle.
        map->grid.GetEntry(4, 2)->character = &other;
        int32_t ticks = 0;
        // Stops when a wait begins or the mover goes on to a later step. The first step is 10
        // pixels, eight ticks at 1.25 pixels, so 100 ticks leave ample room.
        while (walker.mover->current == 0 && walker.mover->waitTicks == 0 && ticks < 100) {
            walker.mover->Follow();
            ++ticks;
        }
        if (owner == 2) {
            // Back on the waypoint of the first step, idle, for 30 ticks.
            EXPECT_EQ(walker.mover->waitTicks, CPathMover::kWaitTicks);
            EXPECT_EQ(walker.mover->current, 0);
            EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{3, 2}));
            EXPECT_EQ(walker.animation, CharacterAnimKind::Idle);
            const Rect waiting = walker.bounds;
            // Follow answers true while waiting, so a caller that stops on false keeps ticking.
            // These 29 calls leave one tick of the wait.
            for (int32_t i = 0; i < CPathMover::kWaitTicks - 1; ++i)
                EXPECT_TRUE(walker.mover->Follow());
            EXPECT_TRUE(SameBounds(walker.bounds, waiting));
            // The way clears; the last tick of the wait tries the step again.
            map->grid.GetEntry(4, 2)->character = nullptr;
            EXPECT_TRUE(walker.mover->Follow());
            EXPECT_EQ(walker.mover->current, 1);
            EXPECT_EQ(walker.animation, CharacterAnimKind::Walk);
            EXPECT_EQ(map->grid.GetEntry(4, 2)->character, &walker);
        } else {
            // Re-planned at once around the other character.
            EXPECT_EQ(walker.mover->waitTicks, 0);
            EXPECT_EQ(walker.mover->finished, 0);
            EXPECT_NE(walker.mover->steps[walker.mover->current], CPathSearch::PackStep(4, 2));
        }
        WalkToEnd(walker);
        EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{6, 2}));
        walkers.clear();
    }
}

TEST_F(PathMoverTest, ComputerCharacterBlockedAtAGivenStartCellWaitsWhereItStands) {
    MakeOpenMap(10, 6);
    CWalker& walker = Place(2, 2, 2);
    CWalker& other = Place(3, 2);
    other.mover = std::make_unique<CPathMover>(&test->app, &other, map);
    const Rect before = walker.bounds;
    walker.mover = std::make_unique<CPathMover>(&test->app, &walker, map);
    // A given start becomes the first step of the path itself, so the walker must claim (3, 2)
    // before it can move, and the other character is standing there.
    const CPathSearch::Cell start{3, 2};
    ASSERT_TRUE(walker.mover->FindPath(6, 2, &start));
    // There is no waypoint before the first to step back to.
    EXPECT_EQ(walker.mover->current, -1);
    EXPECT_EQ(walker.mover->waitTicks, CPathMover::kWaitTicks);
    EXPECT_TRUE(SameBounds(walker.bounds, before));
    map->grid.GetEntry(3, 2)->character = nullptr;
    // All 30 ticks are run here: the last one retries the blocked step, which makes (3, 2) the
    // current step 0.
    for (int32_t i = 0; i < CPathMover::kWaitTicks; ++i)
        EXPECT_TRUE(walker.mover->Follow());
    EXPECT_EQ(walker.mover->current, 0);
    EXPECT_EQ(map->grid.GetEntry(3, 2)->character, &walker);
    WalkToEnd(walker);
    EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{6, 2}));
}

TEST_F(PathMoverTest, BlockedByABuildingEndsTheWalk) {
    MakeOpenMap(10, 6);
    CWalker& walker = Place(2, 2);
    ASSERT_TRUE(Order(walker, 6, 2));
    // Blocked after the order, so the planned path still leads through (4, 2) and the mover meets
    // the obstacle while walking. Unlike a walking character, it causes neither a wait nor a new
    // route.
    map->grid.GetEntry(4, 2)->passability = '1';
    EXPECT_EQ(WalkToEnd(walker) < 100, true);
    EXPECT_EQ(walker.mover->finished, 1);
    EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{3, 2}));
}

TEST_F(PathMoverTest, SavedMidPathWalksOnToTheSameHalfCell) {
    const char* picture = R"(
        ..................
        ..................
        ........#.........
        ........#.........
        ........#.........
        ..................)";
    MakeMap(picture);
    CWalker& walker = Place(2, 3, 1);
    // The goal is 14 columns away, more than a leg of twelve, so the walk needs another search
    // after the point where it is saved. The copy must make the same search from what the record
    // gives it.
    ASSERT_TRUE(Order(walker, 16, 3));
    for (int32_t i = 0; i < 30; ++i)
        walker.mover->Follow();
    const std::vector<uint8_t> saved = SaveMover(*walker.mover);
    const int32_t count = walker.mover->steps.count;
    ASSERT_GT(count, 1);
    // The fixed part is 28 bytes and holds the first step; each later step adds one byte.
    ASSERT_EQ(saved.size(), kStepBytesAt + static_cast<size_t>(count - 1));
    for (size_t i = kStepBytesAt; i < saved.size(); ++i)
        EXPECT_TRUE(saved[i] <= 0x22 && (saved[i] & 0x0f) <= 2 && saved[i] != 0x11) << i;

    // A second map like the first with the character where it stood, its mover read back.
    CTestMap twin;
    // This map is not made by NewMap, so the movement scale has to be set here too, or the copy
    // would walk at another pace.
    twin.app.scrollMetrics[3] = 128;
    ASSERT_TRUE(twin.Create(9, 3));
    ASSERT_TRUE(SetGridPicture(twin.map, picture));
    CWalker copy(&twin.app, &settler, 1);
    copy.bounds = walker.bounds;
    // A step is claimed as it starts, so the occupied entry is the step being walked to, not
    // necessarily the half-cell under the bounds. A packed step has its column in the low byte and
    // its row above it.
    twin.map.grid
        .GetEntry(walker.mover->steps[walker.mover->current] & 0xff,
                  walker.mover->steps[walker.mover->current] >> 8)
        ->character = &copy;
    copy.mover = std::make_unique<CPathMover>(&twin.app, &copy, &twin.map);
    ASSERT_TRUE(LoadMover(*copy.mover, saved));
    EXPECT_EQ(copy.mover->current, walker.mover->current);
    ASSERT_EQ(copy.mover->steps.count, count);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(copy.mover->steps[i], walker.mover->steps[i]);
        // At one byte per later step the record has no room for waypoints, so loading must rebuild
        // them from the steps.
        EXPECT_EQ(copy.mover->waypoints[i].x, walker.mover->waypoints[i].x);
        EXPECT_EQ(copy.mover->waypoints[i].y, walker.mover->waypoints[i].y);
    }
    EXPECT_EQ(SaveMover(*copy.mover), saved);

    const int32_t ticks = WalkToEnd(walker);
    const int32_t copyTicks = WalkToEnd(copy);
    EXPECT_EQ(copyTicks, ticks);
    EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{16, 3}));
    EXPECT_EQ(HalfCellOf(copy), HalfCellOf(walker));
    EXPECT_TRUE(SameBounds(copy.bounds, walker.bounds));
}

TEST_F(PathMoverTest, DamagedSavedPathsAreRefused) {
    MakeOpenMap(20, 8);
    CWalker& walker = Place(2, 2);
    ASSERT_TRUE(Order(walker, 8, 5));
    const std::vector<uint8_t> saved = SaveMover(*walker.mover);
    // At least two step bytes, so damage to the first one is not damage to the end of the record.
    ASSERT_GT(saved.size(), kStepBytesAt + 1);
    struct Damage {
        const char* what;
        size_t at;
        uint8_t value;
    };
    // Each entry breaks one rule of the record. 0x31 has 3 in its high four bits, a column change
    // of 2, and a grid 20 half-cells wide ends at column 19, so a first column of 20 is just
    // outside.
    const Damage damages[] = {
        {"a step that repeats the last", kStepBytesAt, 0x11},
        {"a column change of 2", kStepBytesAt, 0x21 + 0x10},
        {"a row change of 2", kStepBytesAt, 0x13},
        {"a negative step byte", kStepBytesAt, 0x80},
        {"a first step outside the grid", kFirstColumnAt, 20},
        {"a negative step count", kCountAt + 1, 0xff},
        {"a current index past the steps", kCurrentAt, 40},
        {"a heading that is no direction", kHeadingAt, 8},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::vector<uint8_t> bytes = saved;
        bytes[damage.at] = damage.value;
        CPathMover loaded(&test->app, &walker, map);
        EXPECT_FALSE(LoadMover(loaded, bytes));
    }
    // Tries each shorter length, from an empty record to one that lacks its last byte.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        CPathMover loaded(&test->app, &walker, map);
        EXPECT_FALSE(LoadMover(loaded, {saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(cut)}))
            << cut;
    }
    CPathMover loaded(&test->app, &walker, map);
    // The untouched record loads under the same setup, so the refusals above come from the damage.
    EXPECT_TRUE(LoadMover(loaded, saved));
}

TEST_F(PathMoverTest, CuttingThePathStopsAtTheEndOfTheCurrentStep) {
    MakeOpenMap(40, 6);
    CWalker& walker = Place(2, 2);
    ASSERT_TRUE(Order(walker, 32, 2));
    // Twenty ticks cover about 25 pixels, two and a half steps, so the cut falls between two
    // waypoints.
    for (int32_t i = 0; i < 20; ++i)
        walker.mover->Follow();
    // Read before the cut, as the expected end of the walk. The goal at column 32 is several legs
    // away, so the cut must also keep the mover from planning further legs.
    const int32_t stopAt = walker.mover->steps[walker.mover->current] & 0xff;
    walker.mover->CutAfterCurrent();
    WalkToEnd(walker);
    EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{stopAt, 2}));
}

TEST_F(PathMoverTest, AGivenStartCellUnderTheCharacterItselfIsNoObstacle) {
    // A computer character used to wait for itself, 30 ticks at a time, without end.
    MakeOpenMap(10, 6);
    CWalker& walker = Place(2, 2, 2);
    // 512 is two pixels, so the walker stands east of the centre of its own half-cell. The first
    // step leads back to that centre, which is why it faces west although the goal lies east.
    walker.CenterOn(((5 + 10 * 2) << 8) + 512, (5 + 10 * 2) << 8);
    walker.mover = std::make_unique<CPathMover>(&test->app, &walker, map);
    const CPathSearch::Cell start{2, 2};
    ASSERT_TRUE(walker.mover->FindPath(6, 2, &start));
    // The occupant of (2, 2) is the walker itself, so the step is taken at once: no wait, and
    // current is already 0.
    EXPECT_EQ(walker.mover->waitTicks, 0);
    EXPECT_EQ(walker.mover->current, 0);
    EXPECT_EQ(walker.facing, Facing::West);
    WalkToEnd(walker);
    EXPECT_EQ(HalfCellOf(walker), (CPathSearch::Cell{6, 2}));
    EXPECT_EQ(map->grid.GetEntry(6, 2)->character, &walker);
}
