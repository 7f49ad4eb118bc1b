/*
 * Exercises the map's handling of buildings, characters, task units, markers and arriving
 * settlers, with test doubles standing in for the host, app, economy and object factory. Tests
 * build a small map through a shared fixture, place objects by half-cell, and then compare the
 * grid with a text picture or look at lists, counters and the calls the host recorded. Two stages
 * of removal run through the tests: taking an object off the grid and lists leaves it alive, while
 * handing it to the removed-objects list has the next finished tick notify the host and delete it.
 * Static counts of living test objects show whether that ownership holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/LevelInfo.h"
#include "game/map/ObjectiveMarker.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"

namespace {

// A map of a few cells whose factory makes test characters, with an economy, names and room for ten people.
struct ObjectsFixture {
    // The default of 4 by 3 cells gives 8 by 6 half-cells, the size of the pictures below.
    // Coordinates passed to Spawn and Build are half-cells, not cells.
    explicit ObjectsFixture(int32_t columns = 4, int32_t rows = 3) {
        created = test.Create(columns, rows);
        test.map.objectFactory = &factory;
        test.map.names = std::make_unique<CTestNames>();
        test.host.economy = &economy;
        // Arrivals depend on this cap: a settler comes while the population is below it. Tests
        // about a full town or about capacity overwrite it.
        economy.caps[kResourcePeople] = 10;
    }

    CGameMap& map() { return test.map; }
    // Owner 1 is the player throughout these tests. The downcast relies on the fixture's factory
    // making CTestCharacter objects; a failed spawn gives null, which the cast keeps as null.
    CTestCharacter* Spawn(const char* key, int32_t x, int32_t y, int32_t owner = 1) {
        SpawnInfo info;
        info.owner = owner;
        return static_cast<CTestCharacter*>(map().SpawnCharacter(HashName(key), x, y, info));
    }
    // A building that the map accepts stays with the map, and the returned pointer merely looks at
    // it. One that it refuses is deleted here, so the caller has nothing to free in either case.
    CTestBuilding* Build(const BuildingType* type, int32_t x, int32_t y, int32_t owner = 1,
                         int32_t state = 0) {
        auto* building = new CTestBuilding(&test.app, type, state);
        if (!map().AddBuilding(building, x, y, owner)) {
            delete building;
            return nullptr;
        }
        return building;
    }
    // One character per half-cell: 'B' a building, 'C' a character, both '*', else the passability as the
    // grid picture shows it.
    std::string Occupancy() {
        return HalfCellPicture(map(), [this](int32_t x, int32_t y) {
            const GridEntry* entry = map().grid.GetEntry(x, y);
            if (entry->object != nullptr && entry->character != nullptr) return '*';
            // Upper case marks a half-cell that the building blocks, lower case one that it
            // occupies without blocking.
            if (entry->object != nullptr) return entry->passability == 1 ? 'B' : 'b';
            if (entry->character != nullptr) return 'C';
            // A '#' would reveal a block left behind with no object on it, which a check of the
            // object pointers would miss.
            return entry->passability == 1 ? '#' : '.';
        });
    }

    // Declared ahead of the factory, whose initializer takes the address of test.app; members are
    // constructed in the order of declaration.
    CTestMap test;
    CTestFactory factory{&test.app};
    CTestEconomy economy;
    bool created = false;
};

TEST(MapBuildings, FootprintIsLaidFromTheTopLeftHalfCellAndClippedToTheGrid) {
    ObjectsFixture f;
    ASSERT_TRUE(f.created);
    BuildingType house;
    // In a footprint, 1 takes and blocks a half-cell, 2 takes it without blocking, and 0 leaves it
    // alone. Placed at (1, 1), the first row "0220" covers x 1 to 4 and so marks x 2 and 3 of row
    // 1.
    MakeBuildingType(house, 5, {"0220", "2112", "2112"});
    CTestBuilding* building = f.Build(&house, 1, 1, 2);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(f.Occupancy(), Picture(R"(
        ........
        ..bb....
        .bBBb...
        .bBBb...
        ........
        ........)"));
    EXPECT_EQ(building->GetOwner(), 2);
    // With no name of its own, the building gets one made from its type number, here 5.
    EXPECT_STREQ(building->displayName.CStr(), "Building5");

    // At the map's corner only the half-cells inside the grid are taken.
    CTestBuilding* corner = f.Build(&house, 6, 4);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(f.Occupancy(), Picture(R"(
        ........
        ..bb....
        .bBBb...
        .bBBb...
        .......b
        ......bB)"));
    EXPECT_EQ(f.map().buildings.count, 2);
}

TEST(MapBuildings, NamedAndTypelessBuildingsAreListedAsTheyAre) {
    ObjectsFixture f;
    BuildingType house;
    MakeBuildingType(house, 5, {"11"});
    auto* named = new CTestBuilding(&f.test.app, &house);
    // A name set before AddBuilding is kept; the name made from the type number fills in when
    // there is none.
    named->SetName("Old Mill");
    ASSERT_TRUE(f.map().AddBuilding(named, 0, 0, 1));
    EXPECT_STREQ(named->displayName.CStr(), "Old Mill");
    // Without a type there is no footprint and no type number, so the building is listed but
    // leaves the grid untouched and its name empty.
    CTestBuilding* typeless = f.Build(nullptr, 4, 4);
    ASSERT_NE(typeless, nullptr);
    EXPECT_TRUE(typeless->displayName.IsEmpty());
    EXPECT_EQ(f.Occupancy(), Picture(R"(
        BB......
        ........
        ........
        ........
        ........
        ........)"));
}

// Removal has to compare each grid entry with the building being removed instead of wiping the
// whole footprint.
TEST(MapBuildings, RemovingLeavesAnotherBuildingsBlockAndTheBuildingAlive) {
    ObjectsFixture f;
    BuildingType wide, post;
    MakeBuildingType(wide, 5, {"1111"});
    MakeBuildingType(post, 6, {"1"});
    CTestBuilding* first = f.Build(&wide, 0, 0);
    CTestBuilding* second = f.Build(&post, 3, 1);
    ASSERT_NE(second, nullptr);
    // A shared half-cell: the grid names one building, but the block belongs to the footprint of both.
    f.map().grid.GetEntry(2, 0)->object = second;
    // The focus is a plain pointer to the building, so removal must clear it before the owner can
    // delete the object.
    f.test.host.focus = first;
    f.map().RemoveBuilding(first);
    // The first building covered x 0 to 3 of row 0. Entries 0, 1 and 3 are freed, while entry 2
    // names the second building and keeps both its object and its block.
    EXPECT_EQ(f.Occupancy(), Picture(R"(
        ..B.....
        ...B....
        ........
        ........
        ........
        ........)"));
    EXPECT_EQ(f.map().buildings.count, 1);
    EXPECT_EQ(f.test.host.removedFromSelection, std::vector<CWorldObject*>{first});
    EXPECT_EQ(f.test.host.focus, nullptr);
    // RemoveBuilding takes the building off the list without deleting it, which is why the test
    // deletes it below.
    EXPECT_EQ(CTestBuilding::alive, 2);
    delete first;
}

TEST(MapCharacters, EnterTheGridLeaveItAndLeaveTheirPlaces) {
    ObjectsFixture f;
    BuildingType post;
    MakeBuildingType(post, 6, {"1"});
    CTestBuilding* store = f.Build(&post, 0, 0);
    CTestBuilding* mill = f.Build(&post, 7, 5);
    auto* character = new CTestCharacter(&f.test.app);
    ASSERT_TRUE(f.map().AddCharacter(character, 3, 2, 1));
    EXPECT_EQ(character->GetOwner(), 1);
    // A second entry naming the same character imitates one that straddles two half-cells;
    // unlinking must clear both, not just the one where it was added.
    f.map().grid.GetEntry(4, 2)->character = character;
    EXPECT_EQ(f.Occupancy(), Picture(R"(
        B.......
        ........
        ...CC...
        ........
        ........
        .......B)"));

    // Unlinking clears the grid and tells the listed buildings to release the character, even
    // those it had no visible tie to. It does not take the character off the map's list.
    f.map().UnlinkCharacter(character);
    EXPECT_EQ(f.Occupancy(), Picture(R"(
        B.......
        ........
        ........
        ........
        ........
        .......B)"));
    EXPECT_EQ(store->released, std::vector<CWorldObject*>{character});
    EXPECT_EQ(mill->released, std::vector<CWorldObject*>{character});

    // Listed twice, removed everywhere; it stays alive for its owner to delete.
    ASSERT_TRUE(f.map().AddCharacter(character, 40, 40, 1));
    f.map().RemoveCharacter(character);
    EXPECT_EQ(f.map().characters.count, 0);
    EXPECT_EQ(f.test.host.deselected, std::vector<CWorldObject*>{character});
    // One removal makes the character leave its job and home once, although the list held it
    // twice.
    EXPECT_EQ(character->leftJob, 1);
    EXPECT_EQ(character->leftHome, 1);
    delete character;
}

TEST(MapSpawning, ASpawnedCharacterStandsOnItsHalfCellNamedByItsSex) {
    ObjectsFixture f;
    CTestCharacter* settler = f.Spawn("settler_female", 3, 1);
    ASSERT_NE(settler, nullptr);
    // Half-cells of 10 pixels: the centre of half-cell (3, 1) is (35, 15).
    EXPECT_EQ(settler->CentreX(), 35);
    EXPECT_EQ(settler->CentreY(), 15);
    // Positions are stored in fixed point with 8 fractional bits, so pixel 35 becomes 35 * 256 =
    // 8960.
    EXPECT_EQ(settler->resting.x, 35 << 8);
    EXPECT_EQ(settler->resting.y, 15 << 8);
    EXPECT_EQ(f.map().grid.GetEntry(3, 1)->character, settler);
    EXPECT_EQ(f.map().characters.count, 1);
    EXPECT_EQ(settler->GetOwner(), 1);
    // No name was passed in, so one is taken from the names table, with the female entry chosen
    // for this type.
    EXPECT_STREQ(settler->displayName.CStr(), "Settler8f");

    SpawnInfo named;
    // A display name in the spawn info replaces the generated one, and the script tag ends up in
    // scriptName.
    named.displayName = "Jeb";
    named.scriptTag = "ferryman";
    auto* jeb = static_cast<CTestCharacter*>(f.map().SpawnCharacter(HashName("settler_male"), 0, 0, named));
    ASSERT_NE(jeb, nullptr);
    EXPECT_STREQ(jeb->displayName.CStr(), "Jeb");
    EXPECT_EQ(jeb->scriptName, "ferryman");
}

// A spawn can fail at several stages, before or after an object exists. Whatever the stage, the
// result is null, with no list entry, no grid entry and no object left over.
TEST(MapSpawning, AFailedSpawnLeavesNothingBehind) {
    struct Case {
        const char* what;
        const char* key;
        bool failInit;
        bool failSprites;
        bool withFactory;
    };
    for (const Case& c :
         {Case{"init", "settler_male", true, false, true}, Case{"unknown type", "dragon", false, false, true},
          Case{"sprites", "settler_male", false, true, true},
          Case{"no factory", "settler_male", false, false, false}}) {
        // A fresh fixture for each case keeps the failure switches and the map's lists from
        // carrying over.
        ObjectsFixture f;
        f.factory.failInit = c.failInit;
        f.factory.failSprites = c.failSprites;
        if (!c.withFactory) f.map().objectFactory = nullptr;
        SpawnInfo info;
        info.loadSpritesNow = true;
        EXPECT_EQ(f.map().SpawnCharacter(HashName(c.key), 1, 1, info), nullptr) << c.what;
        EXPECT_EQ(f.map().characters.count, 0) << c.what;
        EXPECT_EQ(f.map().grid.GetEntry(1, 1)->character, nullptr) << c.what;
        // The static count catches an object that was made and then dropped, which neither the
        // list nor the grid could show.
        EXPECT_EQ(CTestCharacter::alive, 0) << c.what;
    }
}

TEST(MapSpawning, TaskUnitsAreListedApartOffTheGridWithoutAnOwner) {
    ObjectsFixture f;
    SpawnInfo info;
    // An owner is passed in on purpose: the unit must still come out with owner 0.
    info.owner = 1;
    info.displayName = "signal";
    info.scriptTag = "unit_a";
    auto* unit = static_cast<CTestCharacter*>(f.map().SpawnTaskUnit(HashName("task_unit"), 2, 2, info));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(f.map().taskUnits.count, 1);
    EXPECT_EQ(f.map().characters.count, 0);
    EXPECT_EQ(f.map().grid.GetEntry(2, 2)->character, nullptr);
    EXPECT_EQ(unit->GetOwner(), 0);
    EXPECT_EQ(unit->type, nullptr);
    // A task unit has no character type to point to, so it is identified by the hash of its key
    // alone.
    EXPECT_EQ(unit->typeId, HashName("task_unit"));
    EXPECT_EQ(unit->scriptName, "unit_a");
    EXPECT_STREQ(unit->displayName.CStr(), "signal");
    // It does have a position, the centre of half-cell 2: 2 * 10 + 5 = 25, although the grid holds
    // no entry for it.
    EXPECT_EQ(unit->CentreX(), 25);

    f.map().RemoveTaskUnit(unit);
    EXPECT_EQ(f.map().taskUnits.count, 0);
    EXPECT_EQ(f.test.host.removedFromSelection, std::vector<CWorldObject*>{unit});
    // Once off the task list the unit has no other holder, so it is handed to the removed objects
    // to be deleted.
    f.map().AddRemovedObject(unit);

    f.factory.failInit = true;
    EXPECT_EQ(f.map().SpawnTaskUnit(HashName("task_unit"), 2, 2, info), nullptr);
    // The one left alive is the first unit, waiting on the removed list because no tick has run.
    // The unit whose init failed is already gone.
    EXPECT_EQ(CTestCharacter::alive, 1);
}

TEST(MapTick, UpdatesBuildingsThenCharactersEachFromTheLast) {
    ObjectsFixture f;
    std::vector<std::string> log;
    for (const char* name : {"b1", "b2"}) {
        // Typeless buildings lay no footprint, so both can be put at the same half-cell.
        CTestBuilding* building = f.Build(nullptr, 0, 0);
        building->SetName(name);
        building->log = &log;
    }
    // A null entry sits last in the list, where the backward walk meets it first; the tick must
    // step over it.
    f.map().buildings.Add(nullptr);
    for (const char* name : {"c1", "c2", "c3"}) {
        SpawnInfo info;
        info.displayName = name;
        auto* character = static_cast<CTestCharacter*>(f.map().SpawnCharacter(HashName("cow"), 0, 0, info));
        character->log = &log;
    }
    f.map().Tick();
    // Going from the last entry to the first lets an object drop out of the list during its own
    // update without shifting those still to come.
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "b1", "c3", "c2", "c1"}));
}

TEST(MapTick, AnObjectRemovedDuringTheTickIsNotTickedAgainAndGoesAtItsEnd) {
    ObjectsFixture f;
    std::vector<std::string> log;
    std::vector<CTestCharacter*> herd;
    for (const char* name : {"c1", "c2", "c3", "c4"}) {
        SpawnInfo info;
        info.displayName = name;
        herd.push_back(static_cast<CTestCharacter*>(f.map().SpawnCharacter(HashName("cow"), 1, 1, info)));
        herd.back()->log = &log;
    }
    // c4, ticked first, takes c3 out of play and c1 off the list; c2 hunts c3.
    herd[3]->onUpdate = [&] {
        f.map().UnlinkCharacter(herd[2]);
        f.map().RemoveCharacter(herd[2]);
        f.map().AddRemovedObject(herd[2]);
        // Adding the same object twice must still lead to one notification and one deletion.
        f.map().AddRemovedObject(herd[2]);
        f.map().RemoveCharacter(herd[0]);
    };
    herd[1]->target = herd[2];
    f.map().Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"c4", "c2"}));
    EXPECT_EQ(f.test.host.notified, std::vector<CWorldObject*>{herd[2]});
    // c2 kept a bare pointer to c3. It has to be cleared by the time c3 is deleted, or c2's next
    // update would follow a dead object.
    EXPECT_EQ(herd[1]->target, nullptr);
    EXPECT_EQ(f.map().removedObjects.count, 0);
    // Four were spawned and c3 was deleted. c1 left the character list but was not handed to the
    // removed objects, so it is alive and the test must delete it.
    EXPECT_EQ(CTestCharacter::alive, 4 - 1);
    EXPECT_EQ(f.map().characters.count, 2);
    delete herd[0];
}

TEST(MapTick, AnObjectStillListedOrOnTheGridIsTakenOffBeforeItIsDeleted) {
    ObjectsFixture f;
    CTestCharacter* cow = f.Spawn("cow", 2, 2);
    BuildingType post;
    MakeBuildingType(post, 6, {"1"});
    CTestBuilding* shed = f.Build(&post, 5, 5);
    // Neither object was unlinked or removed first, so the tick itself has to clear the grid and
    // the lists before deleting them. Null is accepted and comes to nothing.
    f.map().AddRemovedObject(cow);
    f.map().AddRemovedObject(shed);
    f.map().AddRemovedObject(nullptr);
    int32_t updates = 0;
    cow->onUpdate = [&] { ++updates; };
    shed->onUpdate = [&] { ++updates; };
    // Put there between ticks: not ticked, and deleted at the end of the next tick.
    f.map().Tick();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(f.map().characters.count, 0);
    EXPECT_EQ(f.map().buildings.count, 0);
    EXPECT_EQ(f.map().grid.GetEntry(2, 2)->character, nullptr);
    EXPECT_EQ(f.map().grid.GetEntry(5, 5)->object, nullptr);
    EXPECT_EQ(CTestCharacter::alive + CTestBuilding::alive, 0);
    f.map().Tick();
    // Both objects were reported in the first tick, and the second adds nothing. From the first
    // tick on, cow and shed point to deleted objects and must not be followed.
    EXPECT_EQ(f.test.host.notified.size(), 2u);
}

TEST(MapTick, EachRemovedObjectGoesOnceAndThoseTheTasksRemoveWaitForTheNextTick) {
    ObjectsFixture f;
    CTestCharacter* first = f.Spawn("cow", 0, 0);
    CTestCharacter* second = f.Spawn("cow", 1, 0);
    f.map().RemoveCharacter(first);
    f.map().RemoveCharacter(second);
    // Put on the list directly, twice.
    f.map().removedObjects.Add(first);
    f.map().removedObjects.Add(first);
    f.map().removedObjects.Add(nullptr);
    // The host's notification puts another object on the list while that list is being worked
    // through. The new entry must survive the clean-up and not be lost or deleted in the same
    // pass.
    f.test.host.onNotify = [&](CWorldObject* object) {
        if (object == first) f.map().AddRemovedObject(second);
    };
    f.map().Tick();
    // After deletion these pointers are compared as values and not followed.
    EXPECT_EQ(f.test.host.notified, std::vector<CWorldObject*>{first});
    EXPECT_EQ(CTestCharacter::alive, 1);
    ASSERT_EQ(f.map().removedObjects.count, 1);
    f.map().Tick();
    EXPECT_EQ(f.test.host.notified, (std::vector<CWorldObject*>{first, second}));
    EXPECT_EQ(CTestCharacter::alive, 0);
}

TEST(MapMarkers, OnlyKindTwoIsMadeCentredOnTheCellPointAndRemovedByTag) {
    ObjectsFixture f;
    // The first argument is the kind. Kind 1 makes nothing, so three calls leave two markers.
    f.map().AddObjectiveMarker(1, 1, 1, 0, 0);
    f.map().AddObjectiveMarker(2, 2, 1, 5, -3);
    f.map().AddObjectiveMarker(2, 0, 0, 0, 0);
    ASSERT_EQ(f.map().markers.count, 2);
    CObjectiveMarker* marker = f.map().markers.items[0];
    EXPECT_EQ(marker->tag, 2);
    // Cells are 20 pixels wide, so cell (2, 1) with offset (5, -3) gives the centre (45, 17).
    EXPECT_EQ(marker->CentreX(), 2 * 20 + 5);
    EXPECT_EQ(marker->CentreY(), 20 - 3);
    // Both markers start with tag 2. Changing one lets the removal below show that it goes by tag.
    f.map().markers.items[1]->tag = 7;
    f.map().TickMarkers();
    EXPECT_EQ(marker->bobOffset, 192);
    // Argument 0 takes off the marker tagged 2 and leaves the one tagged 7.
    f.map().RemoveObjectiveMarkers(0);
    ASSERT_EQ(f.map().markers.count, 1);
    EXPECT_EQ(f.map().markers.items[0]->tag, 7);
}

TEST(MapArrivals, ASettlerArrivesEveryIntervalWhileThereIsRoom) {
    ObjectsFixture f;
    LevelInfo level;
    level.areaName = "Dry Gulch";
    f.map().levelInfo = &level;
    // With an interval of 3, two ticks bring nobody; the third brings the settler and sets the
    // counter back to 0.
    f.map().arrivalInterval = 3;
    f.map().arrivalPoints.AddNew(ArrivalPoint{4, 2});
    f.map().Tick();
    f.map().Tick();
    EXPECT_EQ(f.map().characters.count, 0);
    f.map().Tick();
    ASSERT_EQ(f.map().characters.count, 1);
    EXPECT_EQ(f.map().arrivalCounter, 0);
    const CMapCharacter* settler = f.map().characters.items[0];
    EXPECT_EQ(f.map().grid.GetEntry(4, 2)->character, settler);
    EXPECT_EQ(settler->GetOwner(), 1);
    const std::string name = settler->displayName.CStr();
    // Either sex may arrive, so both generated names are accepted, and the message is then checked
    // against the name that came up.
    EXPECT_TRUE(name == "Settler7m" || name == "Settler8f") << name;
    EXPECT_EQ(f.test.host.messages, std::vector<std::string>{name + " has arrived in Dry Gulch"});
    EXPECT_EQ(f.test.app.playedEffects, std::vector<int32_t>{1});
    EXPECT_EQ(f.test.host.stats[3], 1);

    // A full town holds the counter where it stands; room lets it go on from there.
    f.map().Tick();
    f.economy.caps[kResourcePeople] = 1;
    for (int i = 0; i < 10; ++i)
        f.map().Tick();
    EXPECT_EQ(f.map().arrivalCounter, 1);
    f.economy.caps[kResourcePeople] = 2;
    f.map().Tick();
    f.map().Tick();
    EXPECT_EQ(f.map().characters.count, 2);
    // The arrival point is taken: the second settler stands on a free half-cell beside it.
    EXPECT_NE(f.map().grid.GetEntry(4, 2)->character, f.map().characters.items[1]);
}

TEST(MapArrivals, NoIntervalOrNoPointMeansNoArrivalsAndAFailedSpawnPostsNothing) {
    ObjectsFixture f;
    f.map().arrivalInterval = 1;
    f.map().Tick();
    EXPECT_EQ(f.map().characters.count, 0);
    f.map().arrivalPoints.AddNew(ArrivalPoint{1, 1});
    f.map().arrivalInterval = 0;
    // An interval of 0 switches arrivals off. It must not be read as an interval that has always
    // run out.
    f.map().Tick();
    EXPECT_EQ(f.map().arrivalCounter, 0);
    EXPECT_EQ(f.map().characters.count, 0);

    f.map().arrivalInterval = 1;
    // The arrival is due but the spawn fails. The counter reads 0 afterwards, and no message or
    // sound announces a settler who is not there.
    f.factory.failSprites = true;
    f.map().Tick();
    EXPECT_EQ(f.map().arrivalCounter, 0);
    EXPECT_EQ(f.map().characters.count, 0);
    EXPECT_TRUE(f.test.host.messages.empty());
    EXPECT_TRUE(f.test.app.playedEffects.empty());
    EXPECT_EQ(CTestCharacter::alive, 0);
}

TEST(MapArrivals, LevelSettingsNeedADescriptor) {
    ObjectsFixture f;
    EXPECT_FALSE(f.map().ApplyLevelSettings());
    EXPECT_EQ(f.map().arrivalInterval, 9900);
    LevelInfo level;
    // The setting has 8 fractional bits: 2688 / 256 = 10.5 seconds. The expected 346 fits 33 ticks
    // a second, 10.5 * 33 = 346.5, with the fraction dropped.
    level.arrivalSeconds = 10 * 256 + 128;
    // Bits 0 and 2 are set, and their positions become the two entries of lockedTools.
    level.lockedToolBits = 0b101;
    f.map().levelInfo = &level;
    f.Spawn("settler_male", 0, 0);
    f.Spawn("cow", 1, 0);
    ASSERT_TRUE(f.map().ApplyLevelSettings());
    EXPECT_EQ(f.map().arrivalInterval, 346);
    ASSERT_EQ(level.lockedTools.count, 2);
    EXPECT_EQ(level.lockedTools.items[0], 0);
    EXPECT_EQ(level.lockedTools.items[1], 2);
    // The settler counts towards the population and the cow does not.
    EXPECT_EQ(f.test.host.populationStat, 1);
}

TEST(MapArrivals, PicksTheOnlyPointOrOneOfSeveral) {
    ObjectsFixture f;
    // With no points the call still returns a value, whose x is 0, so callers must ask
    // HasArrivalPoints to tell this from a real point.
    EXPECT_EQ(f.map().PickArrivalPoint().x, 0);
    f.map().arrivalPoints.AddNew(ArrivalPoint{3, 4});
    EXPECT_EQ(f.map().PickArrivalPoint().x, 3);
    EXPECT_EQ(f.map().PickArrivalPoint().y, 4);
    f.map().arrivalPoints.AddNew(ArrivalPoint{5, 6});
    // The choice is random, so the test checks that each draw is one of the two points, not that
    // both turn up.
    for (int i = 0; i < 20; ++i) {
        const Vec2 point = f.map().PickArrivalPoint();
        EXPECT_TRUE((point.x == 3 && point.y == 4) || (point.x == 5 && point.y == 6));
    }
}

TEST(MapQueries, CountsAndPicksFollowOwnerTypeAndState) {
    ObjectsFixture f;
    BuildingType store, mine, fence, barn;
    MakeBuildingType(store, 3, {"1"});
    MakeBuildingType(mine, 14, {"1"});
    MakeBuildingType(fence, 9, {"1"});
    fence.notABuilding = 1;
    MakeBuildingType(barn, 4, {"1"});
    barn.flammable = 1;
    f.Build(&store, 0, 0, 1);
    f.Build(&store, 1, 0, 1, kBuildingDamaged);
    f.Build(&store, 2, 0, 1, kBuildingUnderConstruction);
    f.Build(&store, 3, 0, 2);
    f.Build(&mine, 4, 0, 1, kBuildingDestroyed);
    f.Build(&fence, 5, 0, 1);
    CTestBuilding* theBarn = f.Build(&barn, 6, 0, 1);
    // The intact and the damaged store count. The one under construction and the other side's do
    // not.
    EXPECT_EQ(f.map().CountPlayerBuildingsOfType(3), 2);
    EXPECT_EQ(f.map().CountPlayerBuildingsOfType(14), 0);
    // Counting by owner ignores state and kind: three stores, the destroyed mine, the fence and
    // the barn make 6.
    EXPECT_EQ(f.map().CountBuildingsOfOwner(1), 6);
    EXPECT_EQ(f.map().CountBuildingsOfOwner(2), 1);
    struct Case {
        int32_t owner, type, found;
    };
    // Here -1 matches any owner or any type. Owner 1 with any type finds two stores and the barn;
    // the unfinished store, the destroyed mine and the fence, which is flagged as not a building,
    // are left out.
    for (const Case& c : {Case{1, 3, 2}, Case{-1, 3, 3}, Case{1, -1, 3}, Case{-1, -1, 4}, Case{2, 4, 0},
                          Case{1, 9, 0}, Case{1, 14, 0}}) {
        CDynArray<CMapBuilding*> out(4);
        f.map().CollectBuildings(c.owner, c.type, out);
        EXPECT_EQ(out.count, c.found) << "owner " << c.owner << " type " << c.type;
    }
    // Passing true narrows the pick to flammable buildings. The barn is the sole candidate, which
    // makes a random pick testable.
    EXPECT_EQ(f.map().PickRandomPlayerBuilding(true), theBarn);
    // The type comes first and the owner second, the reverse of CollectBuildings.
    EXPECT_EQ(f.map().PickRandomBuilding(4, 1), theBarn);
    EXPECT_EQ(f.map().PickRandomBuilding(14, 1), nullptr);
    EXPECT_EQ(f.map().PickRandomBuilding(3, 2)->GetOwner(), 2);

    f.Spawn("settler_male", 0, 1);
    f.Spawn("settler_female", 1, 1);
    f.Spawn("cow", 2, 1);
    f.Spawn("cow", 3, 1, 2);
    EXPECT_EQ(f.map().CountPopulation(1), 2);
    EXPECT_EQ(f.map().CountPopulation(2), 0);
    EXPECT_EQ(f.map().CountCharactersOfOwner(1), 3);
    EXPECT_EQ(f.map().CountCharactersOfType(1, 30), 1);
    EXPECT_EQ(f.map().CountCharactersOfType(2, 30), 1);
    // For characters, -1 is not a wildcard as it is in CollectBuildings; it matches nothing.
    EXPECT_EQ(f.map().CountCharactersOfType(1, -1), 0);
}

TEST(MapQueries, EmptyListsAnswerNothing) {
    ObjectsFixture f;
    EXPECT_EQ(f.map().CountPopulation(1), 0);
    EXPECT_EQ(f.map().PickRandomPlayerBuilding(false), nullptr);
    EXPECT_EQ(f.map().FindCharacterAt(5, 5), nullptr);
    EXPECT_FALSE(f.map().IsPlayerUnderAttack());
    EXPECT_FALSE(f.map().HasProspectorAtMine());
    EXPECT_FALSE(f.map().HasArrivalPoints());
}

TEST(MapQueries, FindsTheCharacterOfAHalfCellOrOneNearbyThatTheTapHits) {
    ObjectsFixture f;
    CTestCharacter* cow = f.Spawn("cow", 3, 2);
    // The bounds are 30 by 10 pixels around (35, 25), so they span x 20 to 50 and y 20 to 30.
    cow->bounds.w = 30 << 8;
    cow->bounds.h = 10 << 8;
    cow->CenterOn(35 << 8, 25 << 8);
    EXPECT_EQ(f.map().FindCharacterAt(35, 25), cow);
    // Two half-cells off, inside its bounds.
    EXPECT_EQ(f.map().FindCharacterAt(48, 25), cow);
    // Inside the bounds but three half-cells off: not searched.
    f.map().grid.GetEntry(3, 2)->character = nullptr;
    // Moving the entry but not the bounds separates the two conditions. Pixel 25 is in half-cell
    // 2, two from the entry, and hits; pixel 49 is in half-cell 4, four from it, and misses
    // despite lying inside the bounds.
    f.map().grid.GetEntry(0, 2)->character = cow;
    EXPECT_EQ(f.map().FindCharacterAt(49, 25), nullptr);
    EXPECT_EQ(f.map().FindCharacterAt(25, 25), cow);
    EXPECT_EQ(f.map().FindCharacterAt(-1, 5), nullptr);
    // Eight half-cells of 10 pixels end at pixel 79, so 80 is the first one outside the grid.
    EXPECT_EQ(f.map().FindCharacterAt(80, 5), nullptr);
}

TEST(MapQueries, AttackProspectorsAndCombatLevel) {
    ObjectsFixture f;
    CTestCharacter* bandit = f.Spawn("cow", 0, 0, 2);
    bandit->attackingPlayer = true;
    // A dead character may still carry its attacking flag, and it must not count as a threat.
    bandit->dead = true;
    EXPECT_FALSE(f.map().IsPlayerUnderAttack());
    bandit->dead = false;
    EXPECT_TRUE(f.map().IsPlayerUnderAttack());

    BuildingType camp, store;
    MakeBuildingType(camp, 13, {"1"});
    MakeBuildingType(store, 3, {"1"});
    CTestCharacter* prospector = f.Spawn("prospector", 1, 1);
    // Having a job is not enough: the workplace must be of the right type, which 13 is and 3 is
    // not, and the prospector must belong to the player.
    prospector->job = f.Build(&store, 4, 4);
    EXPECT_FALSE(f.map().HasProspectorAtMine());
    prospector->job = f.Build(&camp, 5, 4);
    EXPECT_TRUE(f.map().HasProspectorAtMine());
    prospector->owner = 2;
    EXPECT_FALSE(f.map().HasProspectorAtMine());

    for (int32_t level : {1, 3, -1, 0, 2, 1})
        f.map().RaiseCombatLevel(level);
    // The 3 does not stick, and the final 1 does not lower the 2 reached before it.
    EXPECT_EQ(f.map().combatLevel, 2);
}

TEST(MapCapacity, CapsFollowThePlayersFirstAndLastBuildingOfAType) {
    ObjectsFixture f;
    BuildingType statue;
    MakeBuildingType(statue, 26, {"1"});
    statue.foodCapContribution = 5;
    statue.waterCapContribution = 3;
    statue.peopleCapContribution = 4;
    CTestBuilding* first = f.Build(&statue, 0, 0);
    CTestBuilding* second = f.Build(&statue, 2, 0);
    f.economy.caps[kResourcePeople] = 0;
    // ApplyBuildingCapacity reads the owned count, which must already include the change: 1 after
    // the first is built, 0 after the last is gone.
    f.economy.owned[26] = 1;
    f.map().ApplyBuildingCapacity(first, true);
    f.economy.owned[26] = 2;
    f.map().ApplyBuildingCapacity(second, true);
    // Food and water grow with both statues, 2 * 5 and 2 * 3, while the people cap and the
    // landmark flag come with the first alone.
    EXPECT_EQ(f.economy.caps[kResourceFood], 10);
    EXPECT_EQ(f.economy.caps[kResourceWater], 6);
    EXPECT_EQ(f.economy.caps[kResourcePeople], 4);
    EXPECT_TRUE(f.economy.landmarks[26]);

    f.economy.owned[26] = 1;
    f.map().ApplyBuildingCapacity(second, false);
    // One statue remains, so the people cap and the landmark stay until the owned count drops to
    // 0.
    EXPECT_EQ(f.economy.caps[kResourcePeople], 4);
    EXPECT_TRUE(f.economy.landmarks[26]);
    f.economy.owned[26] = 0;
    f.map().ApplyBuildingCapacity(first, false);
    EXPECT_EQ(f.economy.caps[kResourceFood], 0);
    EXPECT_EQ(f.economy.caps[kResourcePeople], 0);
    EXPECT_FALSE(f.economy.landmarks[26]);

    // Another side's building and a typeless one change nothing.
    second->owner = 2;
    f.map().ApplyBuildingCapacity(second, true);
    f.map().ApplyBuildingCapacity(f.Build(nullptr, 4, 4), true);
    EXPECT_EQ(f.economy.caps[kResourceFood], 0);
}

}  // namespace
