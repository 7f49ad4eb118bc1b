/*
 * Follows a building through its life: binding to a type, construction, damage, repair,
 * production, fire, rubble, saving and drawing. The tests mostly set fields by hand and call
 * Update on one building, so a tick moves nothing else on the map. Health, bounds and rates are in
 * 256ths, which is why values are shifted by 8 or multiplied by 256 throughout. The world fixture
 * supplies the type table, economy, map, host and screen that buildings act on, and the checks
 * read results from there as well as from the building itself.
 */
#include "game/common/BuildingTypeIndex.h"
#include "game/world/Building.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/graphics/ImageResource.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/SoundEffectList.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/world/Character.h"
#include "game/world/LevelStat.h"
#include "game/world/WorldFactory.h"
#include "tests/game/world/WorldFixture.h"

namespace {

// GoogleTest constructs this anew for each test, so the economy, map and edited types start fresh.
// Tests that need several worlds create CWorldTest objects directly.
class BuildingTest : public ::testing::Test, public CWorldTest {
protected:
    void Tick(CBuilding* building, int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i)
            building->Update();
    }
    // Records fire every tick.
    void FireEveryTick(const char* key) {
        // The records belong to the type, not to one building, so the change reaches every
        // building of that type in the test.
        for (ProductionRecord* record : EditType(key).productionRecords)
            record->interval = 0;
    }
    // For a building's own record, true writes and false reads. SerializeBuildings of the map
    // takes its flag the other way round.
    std::vector<uint8_t> Save(CBuilding* building) {
        return SaveRecord([&](CStream* stream) { return building->Serialize(stream, true); });
    }
    bool Load(CBuilding* building, const std::vector<uint8_t>& bytes) {
        return LoadRecord(bytes, [&](CStream* stream) { return building->Serialize(stream, false); });
    }
};

TEST_F(BuildingTest, FactoryMakesBuildingsAndCharacters) {
    CWorldFactory factory(&app);
    CWorldObject* made = factory.Create(kKindBuilding);
    ASSERT_NE(dynamic_cast<CBuilding*>(made), nullptr);
    EXPECT_EQ(made->GetKind(), kKindBuilding);
    // What the factory creates belongs to the caller, so each object is deleted here.
    delete made;
    CWorldObject* character = factory.Create(kKindCharacter);
    EXPECT_NE(dynamic_cast<CCharacter*>(character), nullptr);
    delete character;
    CWorldObject* marker = factory.Create(kKindObjectiveMarker);
    EXPECT_NE(marker, nullptr);
    delete marker;
}

TEST_F(BuildingTest, BindingTakesTheTypesHealthSpotsCountersAndPicture) {
    CBuilding building(&app);
    ASSERT_TRUE(building.Init());
    ASSERT_TRUE(building.SetType(HashName("lumbercamp")));
    const BuildingType& type = Type("lumbercamp");
    EXPECT_EQ(building.GetType(), &type);
    // The type gives whole points and the building holds 256ths: 100 points would be stored as
    // 25600.
    EXPECT_EQ(building.health, type.maxHealth * 256);
    EXPECT_EQ(building.productionCounters.count, type.productionRecords.count);
    ASSERT_NE(building.gatherRecord, nullptr);
    EXPECT_NE(building.gatherRecord->gathered, 0);
    ASSERT_EQ(building.workSpots.count, type.workSpots.count);
    if (type.workSpots.count > 0) {
        // A spot's coordinates are scaled by 102 into 256ths of a pixel. A table value of 10
        // becomes 1020, just under 4 pixels.
        EXPECT_EQ(building.workSpots.items[0]->x, type.workSpots.items[0]->x * 102);
    }
    building.Place(30, 40, "camp");
    // Once the sprites are held, the bounds have the picture's size: 20 pixels wide, stored as
    // 5120.
    ASSERT_TRUE(building.AcquireSprites());
    EXPECT_EQ(building.bounds.x, 30 << 8);
    EXPECT_EQ(building.bounds.w, 20 << 8);
    EXPECT_STREQ(building.GetScriptName(), "camp");
    EXPECT_EQ(building.scriptNameHash, HashName("camp"));

    CBuilding unknown(&app);
    // An unknown name still counts as success and leaves the building without a type. Callers have
    // to look at GetType, since the return value does not tell them.
    EXPECT_TRUE(unknown.SetType(HashName("no_such_building")));
    EXPECT_EQ(unknown.GetType(), nullptr);
    EXPECT_FALSE(unknown.AcquireSprites());

    // A type whose picture is missing from the bank cannot be bound.
    EditType("well").spriteSetName = "missing_picture";
    CBuilding unpictured(&app);
    // A known type without its picture does fail, unlike the unknown name above.
    EXPECT_FALSE(unpictured.SetType(HashName("well")));
}

TEST_F(BuildingTest, DamageRespectsOwnersAndTheLeastHealth) {
    struct Case {
        const char* type;
        int32_t owner;
        int32_t damage;
        int32_t healthAfter;  // whole points
        int32_t stateAfter;
    };
    // Full health is read from the type table, so the rows stay right when the data is rebalanced.
    const int32_t houseHealth = Type("house").maxHealth;
    const int32_t stationHealth = Type("trainstation").maxHealth;
    // A building without an owner takes no damage, and a train station stops at 1 point however
    // hard it is hit. Others fall to 0 and never below: damage of full health plus 10 still leaves
    // 0.
    const Case cases[] = {
        {"house", 0, 50, houseHealth, kBuildingIntact},
        {"house", 1, 50, houseHealth - 50, kBuildingDamaged},
        {"house", 2, houseHealth + 10, 0, kBuildingDestroyed},
        {"trainstation", 1, stationHealth * 2, 1, kBuildingDamaged},
    };
    int32_t column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " owner " << c.owner << " damage " << c.damage);
        CBuilding* building = AddBuilding(c.type, column, 0, c.owner);
        // The rows share one map, so each building goes six columns further along to keep clear of
        // the last.
        column += 6;
        ASSERT_NE(building, nullptr);
        building->Damage(c.damage);
        EXPECT_EQ(building->health >> 8, c.healthAfter);
        EXPECT_EQ(building->GetState(), c.stateAfter);
    }
}

TEST_F(BuildingTest, DestroyedBuildingsTakeBackOnlyTheCapacityTheyGave) {
    // A known starting cap makes any change visible, whether a share is given or taken back.
    economy.caps[kResourcePeople] = 10;
    // A house standing from the level's start gave nothing to the town: losing it takes nothing.
    CBuilding* standing = AddBuilding("house", 0, 0);
    standing->Damage(10000);
    EXPECT_EQ(standing->GetState(), kBuildingDestroyed);
    EXPECT_EQ(economy.GetCap(kResourcePeople), 10);

    // A house built in play gives its share once and takes it back once, however often it is hit.
    CBuilding* built = AddBuilding("house", 6, 0);
    built->StartConstruction();
    // Lets the site rise without a builder, so that no character is needed to finish the house.
    built->selfBuilding = true;
    // Build times are in seconds of 33 ticks each, so a 10 second build would take 330 updates.
    Tick(built, Type("house").buildSeconds * 33);
    ASSERT_EQ(built->GetState(), kBuildingIntact);
    const int32_t share = Type("house").peopleCapContribution;
    EXPECT_EQ(economy.GetCap(kResourcePeople), 10 + share);
    built->Damage(10000);
    built->Damage(10000);
    // The third attempt to bring down the same house. Taking its share back again would push the
    // cap below 10.
    built->Destroy();
    EXPECT_EQ(economy.GetCap(kResourcePeople), 10);
    // Two notices in all for both houses up to this point, so the repeated blows have added none.
    EXPECT_EQ(app.host.notified.size(), 2u);

    // A site pulled down before it was finished has given nothing either.
    CBuilding* site = AddBuilding("house", 12, 0);
    site->StartConstruction();
    site->Destroy();
    EXPECT_EQ(economy.GetCap(kResourcePeople), 10);
}

// A building that changes hands moves its caps once: the town's People cap and landmark follow the player's
// last building of a type, and a building the player is given is taken back when it falls and counted
// once when it was given as a site.
TEST(BuildingOwner, ABuildingChangingHandsMovesItsCapsOnce) {
    // What is done to the building after it changes hands, to show that its share is not counted
    // or taken back a second time.
    enum class Then { Nothing, Destroy, Complete };
    struct Caps {
        int32_t people;
        int32_t food;
        bool windmill;
    };
    struct Case {
        const char* what;
        const char* type;
        int32_t owner;
        bool site;
        int32_t givenTo;
        Caps afterGiving;
        Then then;
        Caps atEnd;
    };
    // The town starts with 50 of each cap, its own standing buildings included.
    const Case cases[] = {
        {"the last farm given away", "farm", 1, false, 3, {42, 45, false}, Then::Nothing, {42, 45, false}},
        {"the last windmill given away",
         "silo",
         1,
         false,
         3,
         {50, 35, false},
         Then::Nothing,
         {50, 35, false}},
        {"a farm given to the player, then lost",
         "farm",
         3,
         false,
         1,
         {58, 55, false},
         Then::Destroy,
         {50, 50, false}},
        {"a farm site given to the player, then built",
         "farm",
         3,
         true,
         1,
         {50, 50, false},
         Then::Complete,
         {58, 55, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Caps and the windmill flag belong to the whole town, so each row needs a world of its
        // own.
        CWorldTest world;
        CBuilding* building = world.AddBuilding(c.type, 2, 2, c.owner);
        ASSERT_NE(building, nullptr);
        if (c.site) building->StartConstruction();
        // Set after the building is added and its construction started, so that neither step can
        // disturb the starting figures.
        world.economy.caps[kResourcePeople] = 50;
        world.economy.caps[kResourceFood] = 50;
        // The flag starts true only in the row where the player owns the silo. The type is turned
        // into a std::string because comparing the bare pointers would not compare the text.
        world.economy.hasWindmill = c.owner == 1 && std::string(c.type) == "silo";
        const auto expect = [&](const Caps& caps) {
            EXPECT_EQ(world.economy.GetCap(kResourcePeople), caps.people);
            EXPECT_EQ(world.economy.GetCap(kResourceFood), caps.food);
            EXPECT_EQ(world.economy.hasWindmill, caps.windmill);
        };
        building->ChangeOwner(c.givenTo);
        EXPECT_EQ(building->owner, c.givenTo);
        expect(c.afterGiving);
        if (c.then == Then::Destroy) building->Destroy();
        // Completion has to add the share for the new owner, as the transfer of the unfinished
        // site added nothing.
        if (c.then == Then::Complete) building->CompleteConstruction();
        expect(c.atEnd);
    }
}

TEST_F(BuildingTest, DestructionSendsWorkersAndResidentsAway) {
    CBuilding* house = AddBuilding("house");
    CTestOccupant* resident = AddCharacter();
    CTestOccupant* worker = AddCharacter();
    resident->home = house;
    worker->job = house;
    // The link is kept on both sides, the character's pointer and the building's list, and setting
    // it up by hand means filling in both.
    house->residents.Add(resident);
    house->workers.Add(worker);
    house->SetOnFire(true);
    house->Destroy();
    EXPECT_EQ(resident->home, nullptr);
    // Exactly one call: a resident becomes a settler once, while a worker only loses the job.
    EXPECT_EQ(resident->becameSettler, 1);
    EXPECT_EQ(worker->job, nullptr);
    // Neither count can be negative, so a sum of 0 means that both lists are empty.
    EXPECT_EQ(house->GetResidentCount() + house->GetWorkerCount(), 0);
    EXPECT_FALSE(house->burning);
    EXPECT_NE(house->rubbleSprites, nullptr);
}

TEST_F(BuildingTest, ConstructionRisesLinearlyAndCompletesOnTime) {
    CBuilding* house = AddBuilding("house");
    ASSERT_TRUE(house->StartConstruction());
    const int32_t total = Type("house").buildSeconds * 33;
    EXPECT_EQ(house->GetState(), kBuildingUnderConstruction);
    EXPECT_EQ(house->health, 0);
    // Without a builder nothing moves.
    Tick(house, 5);
    EXPECT_EQ(house->buildTicksLeft, total);
    // Stands in for a builder; from here each update takes one tick off the remaining time.
    house->selfBuilding = true;
    Tick(house, total / 2);
    const int32_t full = house->GetMaxHealth() * 256;
    // Health is the full value less the share of time still to go. With 330 ticks and 100 points,
    // 165 ticks leave 25600 - 165 * 25600 / 330 = 12800, or 50 points. The expression repeats the
    // integer rounding, so odd totals match as well.
    EXPECT_EQ(house->health, full - (total - total / 2) * full / total);
    // Stops one tick short, so that the next single update must be the one that completes the
    // house.
    Tick(house, total - total / 2 - 1);
    EXPECT_EQ(house->GetState(), kBuildingUnderConstruction);
    house->Update();
    EXPECT_EQ(house->GetState(), kBuildingIntact);
    EXPECT_EQ(house->health, full);
    EXPECT_NE(std::find(app.playedEffects.begin(), app.playedEffects.end(), kSfxConstruction),
              app.playedEffects.end());

    // A build time of 0 gives a total of 0 ticks, and the first update has to complete the site at
    // once.
    EditType("well").buildSeconds = 0;
    CBuilding* well = AddBuilding("well", 8, 8);
    well->StartConstruction();
    well->selfBuilding = true;
    well->Update();
    EXPECT_EQ(well->GetState(), kBuildingIntact);
}

TEST_F(BuildingTest, ASiteCallsTheNearestIdleBuilderOfThePlayer) {
    CBuilding* house = AddBuilding("house", 10, 10);
    CTestOccupant* far = AddCharacter();
    CTestOccupant* near = AddCharacter();
    CTestOccupant* busy = AddCharacter();
    CTestOccupant* foreign = AddCharacter(2);
    for (CTestOccupant* c : {far, near, busy, foreign})
        c->idleBuilder = true;
    // The busy and the foreign character stand right on the building's centre, closer than the
    // other two. They must be passed over for not being idle or not being the player's, whatever
    // their distance.
    busy->idleBuilder = false;
    far->CenterOn(0, 0);
    near->CenterOn(house->bounds.x, house->bounds.y);
    busy->CenterOn(house->bounds.x + house->bounds.w / 2, house->bounds.y + house->bounds.h / 2);
    foreign->CenterOn(house->bounds.x + house->bounds.w / 2, house->bounds.y + house->bounds.h / 2);
    house->StartConstruction();
    house->Update();
    EXPECT_EQ(near->ordered, house);
    EXPECT_EQ(far->ordered, nullptr);
    // The request is cleared once a builder has accepted, so that the site does not call a second
    // one.
    EXPECT_FALSE(house->needsBuilder);
}

// A builder whose AI turns the order down does not take the site with him: the next nearest is called, and
// with nobody taking it the site goes on asking until somebody does.
TEST_F(BuildingTest, ASiteRefusedByItsNearestBuilderCallsTheNextAndAsksUntilOneTakesIt) {
    CBuilding* house = AddBuilding("house", 10, 10);
    CTestOccupant* near = AddCharacter();
    CTestOccupant* far = AddCharacter();
    for (CTestOccupant* c : {near, far})
        c->idleBuilder = true;
    near->CenterOn(house->bounds.x, house->bounds.y);
    far->CenterOn(0, 0);
    // The nearest candidate will turn the order down, which forces the site to move on to the
    // next.
    near->refusesOrders = true;
    house->StartConstruction();
    house->Update();
    EXPECT_EQ(near->ordered, nullptr);
    EXPECT_EQ(far->ordered, house);
    EXPECT_FALSE(house->needsBuilder);

    CBuilding* shed = AddBuilding("house", 4, 4);
    // Now both builders refuse, so this update finds nobody. The site must keep its request open.
    far->refusesOrders = true;
    shed->StartConstruction();
    shed->Update();
    EXPECT_TRUE(shed->needsBuilder) << "nobody took the site: it asks again";
    // A refused order leaves the earlier one alone: the far builder still has the first house.
    EXPECT_EQ(far->ordered, house);
    near->refusesOrders = false;
    // Asking again needs nothing but another update; the site is not restarted.
    shed->Update();
    EXPECT_EQ(near->ordered, shed);
    EXPECT_FALSE(shed->needsBuilder);
}

TEST_F(BuildingTest, RepairStepsArePaidAndStopWhenTheyCannotBe) {
    CBuilding* house = AddBuilding("house");
    const BuildingType& type = Type("house");
    CTestOccupant* builder = AddCharacter();
    house->Damage(60);
    house->SetBuilder(builder);
    // This update only switches the damaged house to repairing. The money is set afterwards and
    // covers exactly one step.
    house->Update();
    ASSERT_EQ(house->GetState(), kBuildingRepairing);
    economy.amounts[kResourceGold] = type.repairGold;
    economy.amounts[kResourceWood] = type.repairWood;
    const int32_t before = house->health;
    // One repair step takes 33 ticks and is paid in gold and wood together.
    Tick(house, 33);
    EXPECT_EQ(house->health, before + type.repairAmount * 256);
    EXPECT_EQ(economy.GetAmount(kResourceGold), 0);
    EXPECT_EQ(economy.GetAmount(kResourceWood), 0);
    // The next step cannot be paid: the repair stops although the builder stays.
    Tick(house, 33);
    EXPECT_TRUE(house->IsWorkStopped());
    // A stopped repair falls back to the damaged state and keeps both the health gained and the
    // builder.
    EXPECT_EQ(house->GetState(), kBuildingDamaged);
    EXPECT_EQ(house->GetBuilder(), builder);
}

TEST_F(BuildingTest, ProductionPaysIncomeAtTheTownsRatesWithAPopup) {
    FireEveryTick("well");
    EditType("well").productionRecords.items[0]->amount = 2;
    // A high cap keeps the income from being cut off before it can be measured.
    economy.caps[kResourceWater] = 100;
    // Rates are 256 for normal, so 64 more gives 320, which is 1.25.
    economy.RaiseRate(kResourceWater, 64);
    CBuilding* well = AddBuilding("well");
    well->Update();
    // 2 at 1.25 with no jobs to fill: 640 in 8.8, rounded to 3.
    EXPECT_EQ(economy.GetAmount(kResourceWater), 3);
    // Asks for the amount only. The town's stock is not read here, and the expected value is the
    // same as the one paid.
    EXPECT_EQ(well->BuildingIncome(kResourceWater, 2), 3);

    // No font in this test, so the pop-up cannot start and is not kept.
    EXPECT_EQ(popups.GetCount(), 0);
    ASSERT_TRUE(app.LoadFont());
    // A second payment of 3 brings the water to 6, the figure checked again at the end.
    well->Update();
    EXPECT_EQ(popups.GetCount(), 1);

    // Another side's buildings produce nothing for the town.
    CBuilding* theirs = AddBuilding("well", 10, 10, 2);
    theirs->Update();
    // Still 6: the well of side 2 has added nothing, although its record fires on every tick too.
    EXPECT_EQ(economy.GetAmount(kResourceWater), 6);
}

TEST_F(BuildingTest, WorkforceAndWaterScaleProduction) {
    FireEveryTick("farm");
    economy.caps[kResourceFood] = 1000;
    economy.caps[kResourceWater] = 1000;
    // The farm starts without workers, so its first update must harvest nothing.
    CBuilding* farm = AddBuilding("farm");
    const BuildingType& type = Type("farm");
    farm->Update();
    EXPECT_EQ(economy.GetAmount(kResourceFood), 0) << "no worker, no harvest";
    // Fills every place, since a full workforce is what gives the whole harvest of 10.
    for (int32_t i = 0; i < type.workerCapacity; ++i)
        farm->workers.Add(AddCharacter());
    farm->Update();
    // The harvest is whole although the town has no water: the shortage is noted during this
    // update and cuts the following one.
    EXPECT_EQ(economy.GetAmount(kResourceFood), 10);
    EXPECT_TRUE(farm->lacksWater) << "the water upkeep could not be paid";
    economy.amounts[kResourceFood] = 0;
    farm->Update();
    // With the shortage noted, the same workforce brings half: 10 becomes 5.
    EXPECT_EQ(economy.GetAmount(kResourceFood), 5);

    int32_t food = 0, water = 0, gold = 0, wood = 0;
    farm->GetResourceFlow(food, water, gold, wood);
    // The flow uses the same cut as the harvest, so it reports 5 and not 10 while water is
    // lacking. Upkeep counts as negative.
    EXPECT_EQ(food, 5);
    EXPECT_EQ(water, -8);
    // A damaged building produces and consumes nothing, so all four figures come back as 0.
    farm->SetState(kBuildingDamaged);
    farm->GetResourceFlow(food, water, gold, wood);
    EXPECT_EQ(food + water + gold + wood, 0);
}

TEST_F(BuildingTest, GatheringUsesUpItsSourceAndClearsTheTree) {
    ASSERT_TRUE(map.PlacePropByName("tree1", 7, 2));
    MapProp* tree = map.GetPropAt(7, 2);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->type->kind, 1);
    FireEveryTick("lumbercamp");
    CBuilding* camp = AddBuilding("lumbercamp");
    CBuilding* other = AddBuilding("lumbercamp", 14, 2);
    // A full crew, so that each firing asks for the whole 30 wood.
    for (int32_t i = 0; i < Type("lumbercamp").workerCapacity; ++i)
        camp->workers.Add(AddCharacter());
    ASSERT_TRUE(camp->FindResourceSource(true));
    // Both camps list the same tree, which matters when one of them uses it up.
    ASSERT_TRUE(other->FindResourceSource(true));
    ASSERT_EQ(camp->resourceSources.items[0], tree);
    EXPECT_FALSE(camp->LacksResourceSource());
    // Enough for one full load and a remainder: 40 - 30 leaves 10 for the second update.
    tree->amount = 40;
    camp->Update();
    EXPECT_EQ(economy.GetAmount(kResourceWood), 30);
    EXPECT_EQ(tree->amount, 10);
    camp->Update();
    // Looked up again by its cell, because the earlier pointer must not be used once the tree may
    // be gone.
    const MapProp* left = map.GetPropAt(7, 2);
    EXPECT_TRUE(left == nullptr || left->type->kind != 1) << "the tree leaves at most its stump";
    EXPECT_EQ(camp->resourceSources.count, 0);
    // The idle camp has to drop the tree as well. An entry left in its list would point to a
    // source that is no longer there.
    EXPECT_EQ(other->resourceSources.count, 0);
    EXPECT_EQ(app.host.stats[kStatTreesCutDown], 1);
    EXPECT_TRUE(camp->LacksResourceSource());
}

TEST_F(BuildingTest, RubbleLiesHalfItsTimeThenFadesAndLeaves) {
    CBuilding* cemetery = AddBuilding("cemetery");
    ASSERT_EQ(Type("cemetery").rubbleTime, 990);
    cemetery->Destroy();
    // Half of 990. Up to and including this tick the rubble has not begun to fade.
    Tick(cemetery, 495);
    EXPECT_EQ(cemetery->rubbleAlpha, 0);
    EXPECT_EQ(map.buildings.count, 1);
    cemetery->Update();
    EXPECT_EQ(cemetery->rubbleAlpha, -16);
    // The fade goes down by 16 a tick. It stood at -16 after tick 496, and 15 more ticks bring it
    // to -256, when the building leaves the map.
    Tick(cemetery, 15);
    EXPECT_EQ(map.buildings.count, 0);
    EXPECT_EQ(app.host.stats[kStatBuildingsDestroyed], 1);
    ASSERT_EQ(map.removedObjects.count, 1);
    // A removed building waits in this list until the map's own tick empties it, so nothing is
    // pulled away during its Update.
    EXPECT_EQ(map.removedObjects.items[0], cemetery);
    map.Tick();
    EXPECT_EQ(map.removedObjects.count, 0);
}

TEST_F(BuildingTest, FireLightsThreeFlamesAndWaterPutsItOut) {
    CBuilding* house = AddBuilding("house");
    // Setting the fire places the flames, so the lists are filled before any update has run.
    house->SetOnFire(true);
    ASSERT_EQ(house->flamePoints.count, 3);
    const int32_t x = house->bounds.x >> 8;
    const int32_t y = house->bounds.y >> 8;
    // Flames stand at whole thirds of the 20-pixel picture. Integer division gives 20 / 3 = 6, so
    // the first is 6 pixels in from the left and the third 12 down from the top.
    EXPECT_EQ(house->flamePoints.items[0].x, x + 20 / 3);
    EXPECT_EQ(house->flamePoints.items[2].y, y + 2 * (20 / 3));
    EXPECT_EQ(house->flameFrames.items[1], 256);
    // Each throw of water takes one off the strength, so 2 needs two throws.
    house->fireStrength = 2;
    house->WaterThrown();
    EXPECT_TRUE(house->burning);
    house->WaterThrown();
    EXPECT_FALSE(house->burning);
    EXPECT_TRUE(house->splashActive);
    // 768 frame steps of 38 each.
    Tick(house, 20);
    EXPECT_TRUE(house->splashActive);
    house->Update();
    EXPECT_FALSE(house->splashActive);
}

TEST_F(BuildingTest, SavedRecordReadsBackToTheSameBytes) {
    std::vector<CTestOccupant*> people;
    // People are stored as indices into the map's character list. They are created before the
    // building is saved, and the copy on the same map can find them again.
    for (int32_t i = 0; i < 3; ++i)
        people.push_back(AddCharacter());
    CBuilding* house = AddBuilding("lumbercamp");
    house->residents.Add(people[2]);
    house->workers.Add(people[0]);
    house->SetBuilder(people[1]);
    house->SetOnFire(true);
    house->Damage(10);
    // Odd values that a new building would not have, so a field skipped in saving or loading shows
    // up.
    house->productionCounters.items[0] = 17;
    house->age = 1234;
    const std::vector<uint8_t> saved = Save(house);
    ASSERT_FALSE(saved.empty());

    CBuilding* copy = AddBuilding("lumbercamp", 10, 10);
    ASSERT_TRUE(Load(copy, saved));
    EXPECT_EQ(copy->GetState(), kBuildingDamaged);
    ASSERT_EQ(copy->residents.count, 1);
    EXPECT_EQ(copy->residents.items[0], people[2]);
    EXPECT_EQ(copy->GetBuilder(), people[1]);
    EXPECT_EQ(copy->flamePoints.count, 3);
    EXPECT_EQ(copy->productionCounters.items[0], 17);
    EXPECT_EQ(copy->resourceSources.count, 0);
    // Comparing the bytes covers fields that have no check of their own above.
    EXPECT_EQ(Save(copy), saved);

    // Cuts the record after its first byte, inside the fixed fields and just before its last byte.
    // Loading has to report failure in each case.
    for (size_t cut : {size_t{1}, size_t{40}, saved.size() - 1}) {
        CBuilding* cutCopy = AddBuilding("lumbercamp", 16, 16);
        EXPECT_FALSE(Load(cutCopy, std::vector<uint8_t>(saved.begin(), saved.begin() + cut))) << cut;
    }
}

TEST_F(BuildingTest, LoadedListsKeepNoEntryForMissingCharacters) {
    CTestOccupant* only = AddCharacter();
    CBuilding* house = AddBuilding("house");
    std::vector<uint8_t> record = Save(house);
    // Rewrite the resident list: -1, an index past the map's characters, and the one character.
    // The fixed fields before the lists take 61 bytes.
    const size_t residentsAt = 61;
    // Guards the offset. If the fixed fields change size, the test stops here instead of rewriting
    // some other part of the record.
    ASSERT_EQ(record[residentsAt], 0);
    // One byte for the count of 3, then 16-bit indices with the low byte first: FF FF is -1, 40 0
    // is 40 and 0 0 is 0. It replaces the single count byte of the empty list.
    const uint8_t list[] = {3, 0xFF, 0xFF, 40, 0, 0, 0};
    record.erase(record.begin() + residentsAt);
    record.insert(record.begin() + residentsAt, std::begin(list), std::end(list));
    ASSERT_TRUE(Load(house, record));
    // The invalid indices are dropped during loading and not kept as null entries.
    ASSERT_EQ(house->residents.count, 1);
    EXPECT_EQ(house->residents.items[0], only);
    // Destruction goes through the residents and calls on each one, so an empty entry left in the
    // list would break here.
    house->Destroy();
    EXPECT_EQ(only->becameSettler, 1);
}

TEST_F(BuildingTest, ASiteLoadedUnderConstructionTakesItsPictureAgain) {
    CBuilding* site = AddBuilding("house");
    site->StartConstruction();
    // The construction picture is taken by an update, not by starting the construction.
    site->Update();
    ASSERT_TRUE(site->constructionHeld);
    const std::vector<uint8_t> saved = Save(site);
    CBuilding* copy = AddBuilding("house", 10, 10);
    ASSERT_TRUE(Load(copy, saved));
    EXPECT_EQ(copy->GetState(), kBuildingUnderConstruction);
    // Loading takes the picture by itself; the copy has had no update of its own.
    EXPECT_TRUE(copy->constructionHeld);
    EXPECT_EQ(copy->animSpeed, 77);
}

TEST_F(BuildingTest, WorkSpotsGoToOneCharacterEachAndFreeWhenItStopsWorking) {
    CBuilding* camp = AddBuilding("lumbercamp", 4, 4);
    ASSERT_GT(camp->workSpots.count, 0);
    std::vector<CTestOccupant*> hands;
    // One more character than there are spots, so the last one finds all of them taken.
    for (int32_t i = 0; i <= camp->workSpots.count; ++i) {
        hands.push_back(AddCharacter());
        hands.back()->job = camp;
    }
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t i = 0; i < camp->workSpots.count; ++i) {
        // Spots are handed out in list order. The position comes back in whole pixels on the map.
        ASSERT_TRUE(camp->TakeWorkSpot(hands[i], x, y));
        EXPECT_EQ(x, (camp->workSpots.items[i]->x >> 8) + (camp->bounds.x >> 8));
    }
    // Every spot taken: the door is the answer.
    const BuildingType& type = Type("lumbercamp");
    // False means only that there is no spot. The coordinates are filled in all the same, so the
    // caller still has a place to walk to.
    EXPECT_FALSE(camp->TakeWorkSpot(hands.back(), x, y));
    EXPECT_EQ(x, (camp->bounds.x >> 8) + ((type.doorX * 102) >> 8));
    // -1 stands for having no spot, which keeps it apart from a real distance of 0.
    EXPECT_EQ(camp->WorkSpotDistanceSq(hands.back()), -1);
    // The spot is not given up at once: the building's next update notices that its holder has
    // stopped working.
    hands[0]->working = false;
    camp->Update();
    EXPECT_TRUE(camp->TakeWorkSpot(hands.back(), x, y));
    camp->ReleaseEntryPoint(hands.back());
    // The freed spot was the first, so the late character was given that one and releasing it
    // empties the same entry.
    EXPECT_EQ(camp->workSpots.items[0]->occupant, nullptr);
}

TEST_F(BuildingTest, StatusIconAndBubbleShowOverThePlayersBuildings) {
    CSurface* screen = app.screen.get();
    const uint16_t* pixels = screen->GetPixels16();
    app.host.view = Rect{0, 0, 64, 64};
    CBuilding* farm = AddBuilding("farm", 2, 2);
    ASSERT_TRUE(farm->NeedsWorkers());
    // With no offset the picture starts exactly at the building's corner, which makes the pixel
    // positions below easy to work out.
    farm->spriteOffsetX = 0;
    farm->spriteOffsetY = 0;
    farm->DrawOverlays(screen, 0, 0, app.host.view);
    // Help wanted, inside the bottom-right corner of the 20-pixel picture at (20, 20).
    EXPECT_EQ(pixels[38 * 64 + 38], 0xFFFF);
    EXPECT_EQ(pixels[35 * 64 + 35], 0);

    farm->overheadImage = app.bank.Find("helpwanted")->GetFrame(0);
    // Having an image is not enough; the bubble takes taps only while it is being shown.
    EXPECT_FALSE(farm->HitTestBubble(28, 0)) << "silent";
    farm->ShowSpeechBubble(false);
    // A 4-pixel image centred on the building's centre column, 2.5 cells (50 pixels) above its middle.
    const int32_t top = 30 - 2 - 50;
    EXPECT_TRUE(farm->HitTestBubble(28, top));
    // Taps count up to 3 pixels outside the image: column 25 still hits and column 24 misses.
    EXPECT_TRUE(farm->HitTestBubble(28 - 3, top - 3)) << "the tap margin";
    EXPECT_FALSE(farm->HitTestBubble(28 - 4, top));
}

TEST_F(BuildingTest, ALevelsBuildingsComeBackThroughTheWorldFactory) {
    CBuilding* bank = AddBuilding("bank", 2, 2);
    // Placing it again at its own position, turned back into pixels, is just the way to give it a
    // script name.
    bank->Place(bank->bounds.x >> 8, bank->bounds.y >> 8, "bank");
    CBuilding* well = AddBuilding("well", 10, 4, 2);
    well->Damage(30);
    well->SetOnFire(true);
    const std::vector<uint8_t> section =
        SaveRecord([&](CStream* stream) { return map.SerializeBuildings(stream, false); });
    // The records follow one another in a single stream without anything to say which is whose.
    // They have to be read back in the same order, bank first.
    const std::vector<uint8_t> records = SaveRecord(
        [&](CStream* stream) { return bank->Serialize(stream, true) && well->Serialize(stream, true); });
    ASSERT_FALSE(section.empty());

    CWorldTest resumed;
    CWorldFactory factory(&resumed.app);
    // Set before loading, because the map creates its buildings through this factory.
    resumed.map.objectFactory = &factory;
    ASSERT_TRUE(
        LoadRecord(section, [&](CStream* stream) { return resumed.map.SerializeBuildings(stream, true); }));
    ASSERT_EQ(resumed.map.buildings.count, 2);
    auto* bankBack = dynamic_cast<CBuilding*>(resumed.map.buildings.items[0]);
    auto* wellBack = dynamic_cast<CBuilding*>(resumed.map.buildings.items[1]);
    ASSERT_NE(bankBack, nullptr);
    ASSERT_NE(wellBack, nullptr);
    // The type must be the resumed world's own entry and not a pointer into the first world's
    // table.
    EXPECT_EQ(bankBack->GetType(), &resumed.Type("bank"));
    EXPECT_STREQ(bankBack->GetScriptName(), "bank");
    EXPECT_EQ(wellBack->GetState(), kBuildingDamaged);
    EXPECT_EQ(wellBack->GetOwner(), 2);
    ASSERT_TRUE(bankBack->AcquireSprites());
    ASSERT_TRUE(wellBack->AcquireSprites());
    // The section has rebuilt the buildings; these records now restore the rest of their state
    // into them.
    ASSERT_TRUE(LoadRecord(records, [&](CStream* stream) {
        return bankBack->Serialize(stream, false) && wellBack->Serialize(stream, false);
    }));
    EXPECT_TRUE(wellBack->burning);
    // Saving the resumed world again must give the same bytes, for the section and for the
    // records.
    EXPECT_EQ(SaveRecord([&](CStream* stream) { return resumed.map.SerializeBuildings(stream, false); }),
              section);
    EXPECT_EQ(SaveRecord([&](CStream* stream) {
                  return bankBack->Serialize(stream, true) && wellBack->Serialize(stream, true);
              }),
              records);
}

uint16_t Colour565(int32_t r, int32_t g, int32_t b) {
    // Packs a colour into 16 bits by dropping low bits: 5 of red, 6 of green, 5 of blue. (255, 0,
    // 0) gives 0xF800 and (128, 64, 0) gives 0x8200.
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

TEST_F(BuildingTest, DrawsItsPictureForItsStateOncePerImage) {
    CSurface* screen = app.screen.get();
    const uint16_t* pixels = screen->GetPixels16();
    const Rect clip{0, 0, 64, 64};
    CBuilding* house = AddBuilding("house", 2, 2);
    house->spriteOffsetX = 0;
    house->spriteOffsetY = 0;
    // The map's origin (5, 5) lies at the screen's top-left, so the house's corner (20, 20) is drawn at (15,
    // 15).
    house->Draw(screen, 5, 5, clip);
    EXPECT_EQ(pixels[15 * 64 + 15], Colour565(255, 0, 0));
    EXPECT_EQ(pixels[14 * 64 + 14], 0);
    // The far corner: 15 + 20 - 1 = 34 is the last row and column of the picture.
    EXPECT_EQ(pixels[34 * 64 + 34], Colour565(255, 0, 0));
    // Wiping the screen shows whether the second call draws, since the old picture would hide the
    // answer.
    screen->Clear(0, 0, 0);
    house->Draw(screen, 5, 5, clip);
    EXPECT_EQ(pixels[15 * 64 + 15], 0) << "drawn once until the flag is reset";

    house->SetState(kBuildingDamaged);
    // Without this the new state would not appear, as the building already counts as drawn.
    house->ResetDrawnFlag();
    house->Draw(screen, 5, 5, clip);
    EXPECT_EQ(pixels[15 * 64 + 15], Colour565(128, 64, 0));

    // A site shows its construction picture centred on the building.
    screen->Clear(0, 0, 0);
    house->StartConstruction();
    house->Update();
    house->ResetDrawnFlag();
    house->Draw(screen, 5, 5, clip);
    EXPECT_EQ(pixels[25 * 64 + 25], Colour565(255, 255, 0));
    // This pixel lies inside the house's own area, 15 to 34. Its being empty shows that the
    // construction picture is smaller and that the house is not drawn underneath.
    EXPECT_EQ(pixels[19 * 64 + 19], 0);
}

TEST_F(BuildingTest, ASelectedBuildingShowsBracketsAndItsHealth) {
    CSurface* screen = app.screen.get();
    const uint16_t* pixels = screen->GetPixels16();
    app.host.view = Rect{0, 0, 64, 64};
    CBuilding* house = AddBuilding("house", 2, 2);
    house->spriteOffsetX = 0;
    house->spriteOffsetY = 0;
    house->DrawOverlays(screen, 0, 0, app.host.view);
    EXPECT_EQ(pixels[20 * 64 + 20], 0) << "not selected";
    // The building asks the host whether it is selected; it has no mark of its own to set here.
    app.host.selected = house;
    // Half the health makes the filled and the empty part of the bar equally long.
    house->Damage(house->GetMaxHealth() / 2);
    house->Update();
    house->DrawOverlays(screen, 0, 0, app.host.view);
    // Corner at (20, 20): green on the edge, bright green one inside, green two inside; 6 pixels long.
    EXPECT_EQ(pixels[20 * 64 + 25], Colour565(0, 128, 0));
    // The bracket's arm covers columns 20 to 25 and ends here.
    EXPECT_EQ(pixels[20 * 64 + 26], 0);
    EXPECT_EQ(pixels[21 * 64 + 21], Colour565(0, 255, 0));
    EXPECT_EQ(pixels[22 * 64 + 22], Colour565(0, 128, 0));
    // The opposite corner of the 20-pixel picture carries a bracket too, with its edge on the last
    // pixel, 39.
    EXPECT_EQ(pixels[39 * 64 + 39], Colour565(0, 128, 0));
    // The bar of 16 pixels sits above the top edge, filled to half.
    EXPECT_EQ(pixels[18 * 64 + 22], Colour565(0, 255, 0));
    EXPECT_EQ(pixels[18 * 64 + 33], 0);
}

}  // namespace
