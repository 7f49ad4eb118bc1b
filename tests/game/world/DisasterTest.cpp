/*
 * Drives the disaster manager tick by tick on a small map and checks its schedule, the kinds of
 * disaster and its saved records. Tests add definitions to a level, let the manager roll for them
 * or start one by hand, call Run and then read the effect on rates, stock, buildings, characters,
 * pixels, messages or statistics. Run ticks the manager alone, so the changes seen come from the
 * disasters and not from the other objects' own updates. The manager finds its definitions through
 * the level given to StartLevel, which has to come before a saved record is read.
 */
#include "game/common/BuildingTypeIndex.h"
#include "game/world/DisasterManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/graphics/Surface.h"
#include "game/common/DisasterDefinition.h"
#include "game/common/LevelInfo.h"
#include "game/common/SoundEffectList.h"
#include "game/map/FogOfWar.h"
#include "game/map/MapCell.h"
#include "game/map/MapProp.h"
#include "game/world/DisasterBanditRaid.h"
#include "game/world/DisasterFire.h"
#include "game/world/DisasterRateCut.h"
#include "game/world/DisasterTornado.h"
#include "game/world/LevelStat.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/ColourSprite.h"

namespace {

// Cyan has no red, so only the six green and five blue bits are set: 63 * 32 + 31 = 2047. The fog
// test gives the tornado this colour, which tells it from the cleared screen.
int32_t CyanPixels(CSurface& surface) {
    const uint16_t cyan = (255 >> 2) << 5 | (255 >> 3);
    const uint16_t* pixels = surface.GetPixels16();
    int32_t count = 0;
    for (int32_t i = 0; i < surface.GetWidth() * surface.GetHeight(); ++i)
        count += pixels[i] == cyan ? 1 : 0;
    return count;
}

// A character of any type hash: raiders are made before their own types exist in the tests' table.
class CRaider final : public CTestCharacter {
public:
    using CTestCharacter::CTestCharacter;
    // The hash is taken without a look-up and the call reports success, so a raider is not refused
    // for want of its type.
    bool SetType(int32_t typeIdHash) override {
        typeId = typeIdHash;
        return true;
    }
};

// Replaces only the making of characters, so that raids spawn CRaider; other objects still come
// from the base factory.
class CRaiderFactory final : public CWorldObjectFactory {
public:
    using CWorldObjectFactory::CWorldObjectFactory;

protected:
    CWorldObject* NewCharacter() override { return new CRaider(app); }
};

class DisasterTest : public ::testing::Test, public CWorldTest {
protected:
    DisasterTest() {
        // A fixed seed repeats the same series of rolls on every run with the same library, so
        // tests that depend on chance do not change their result from run to run.
        std::srand(7);
        // The level is still empty here. Definitions added later are found because the manager
        // works on this same level object.
        manager.StartLevel(0, &level);
        map.objectFactory = &factory;
        // The caps leave room for the amounts the tests put in stock.
        economy.caps[kResourceFood] = 1000;
        economy.caps[kResourceWater] = 1000;
    }

    // The list holds pointers, so the reference returned here stays good when later definitions
    // make the list grow.
    CDisasterDefinition& Define(int32_t kind) {
        level.AddDisaster(kind);
        return *level.disasters.items[level.disasters.count - 1];
    }
    // The state is set by hand, so the building counts as standing from the first tick.
    CBuilding* Build(const char* key, int32_t halfColumn, int32_t halfRow) {
        CBuilding* building = AddBuilding(key, halfColumn, halfRow);
        if (building != nullptr) building->state = kBuildingIntact;
        return building;
    }
    void Run(int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i)
            manager.Tick();
    }
    std::vector<uint8_t> Save(CDisasterManager& from) {
        return SaveRecord([&](CStream* stream) { return from.Serialize(stream, true); });
    }
    bool Load(CDisasterManager& into, const std::vector<uint8_t>& bytes) {
        return LoadRecord(bytes, [&](CStream* stream) { return into.Serialize(stream, false); });
    }
    // The disaster of the definition, started by hand; null when it did not start.
    template <typename T>
    T* StartNow(CDisasterDefinition& definition) {
        // Starting by hand goes past the cooldown and the roll. The newest disaster is the last in
        // the list, and one of another type than T gives null as well.
        if (!manager.Start(&definition) || manager.active.count == 0) return nullptr;
        return dynamic_cast<T*>(manager.active.items[manager.active.count - 1]);
    }
    const std::vector<std::string>& Messages() const { return app.host.messages; }

    LevelInfo level;
    CDisasterManager manager{&app};
    CRaiderFactory factory{&app};
};

// --- Schedule -------------------------------------------------------------------------------------------

TEST_F(DisasterTest, DefinitionRollsOncePerCooldownOnlyWhileItsBuildingStands) {
    CDisasterDefinition& drought = Define(kDisasterDrought);
    drought.chance = 10;
    drought.cooldown = 120 * 33;
    drought.requiredBuilding = kBuildingTypeWell;
    std::vector<int32_t> rolls;
    // The cooldown is 120 * 33 = 3960 ticks. The well is there from tick 3961, which rolls at
    // once; the next roll comes 3960 later at 7921, and a third would fall on 11881, one tick
    // after the loop ends.
    for (int32_t tick = 1; tick <= 3 * 3960; ++tick) {
        if (tick == 3960 + 1) {
            ASSERT_NE(Build("well", 4, 4), nullptr);
        }
        manager.Tick();
        // A count of zero after a tick means that tick rolled, whether or not the drought then
        // started.
        if (drought.cooldownCount == 0) rolls.push_back(tick);
    }
    // No well at the first full cooldown: the count waits at its top until one stands.
    EXPECT_EQ(rolls, (std::vector<int32_t>{3960 + 1, 2 * 3960 + 1}));
}

TEST_F(DisasterTest, ChanceOfCPercentStartsWithCPlusOneInAHundred) {
    ASSERT_NE(Build("house", 4, 4), nullptr);
    CDisasterDefinition& plague = Define(kDisasterPlague);
    plague.chance = 10;
    level.rollInterval = 3;  // a plague lives two ticks, so every roll finds room
    constexpr int32_t kRolls = 30000;
    // One roll falls on every third tick, so this makes 30000 of them. The bounds lie 150 either
    // side of 3300, which is under three standard deviations but keeps 3000 well outside.
    Run(3 * kRolls);
    const int32_t started = app.host.stats[kStatPlaguesEndured];
    // 11 % is 3300 (sd 54); 10 % would be 3000.
    EXPECT_GT(started, 3150);
    EXPECT_LT(started, 3450);

    // The plague is switched off so that it cannot take the place of the famine. Three ticks are
    // one more roll, in which 100 has to start and 0 must not.
    CDisasterDefinition& never = Define(kDisasterFire);
    never.chance = 0;
    CDisasterDefinition& always = Define(kDisasterFamine);
    always.chance = 100;
    plague.chance = 0;
    Run(3);
    EXPECT_EQ(manager.CountActive(kDisasterFire), 0);
    EXPECT_EQ(manager.CountActive(kDisasterFamine), 1);
}

TEST_F(DisasterTest, LimitSkipsASecondStartButTheRollStillResetsTheCooldown) {
    ASSERT_NE(Build("house", 4, 4), nullptr);
    CDisasterDefinition& drought = Define(kDisasterDrought);
    drought.chance = 100;
    CDisasterDefinition& famine = Define(kDisasterFamine);
    famine.chance = 100;
    famine.cooldown = 10;
    // The drought starts first and fills the one place. The famine's roll on the tenth tick finds
    // no room, yet its count is back at 0 and the food rate keeps its full 256.
    Run(10);
    EXPECT_EQ(manager.active.count, 1);
    EXPECT_TRUE(manager.IsDroughtOrFamineActive());
    EXPECT_EQ(manager.CountActive(kDisasterFamine), 0);
    EXPECT_EQ(famine.cooldownCount, 0);
    EXPECT_EQ(economy.rates[kResourceFood], 256);

    // With a chance of 0 the drought cannot take the second place, which the famine gets on its
    // next roll ten ticks later.
    drought.chance = 0;
    level.maxDisasters = 2;
    Run(10);
    EXPECT_EQ(manager.CountActive(kDisasterFamine), 1);
}

TEST_F(DisasterTest, LosingTheRequiredBuildingEndsTheDisasterWithinACheckCycle) {
    CBuilding* well = Build("well", 4, 4);
    ASSERT_NE(well, nullptr);
    CDisasterDefinition& drought = Define(kDisasterDrought);
    drought.requiredBuilding = kBuildingTypeWell;
    drought.droughtPercent = 50;
    drought.startMessage = "Dry days.";
    ASSERT_NE(StartNow<CDrought>(drought), nullptr);
    Run(5);
    // The well goes in the middle of a check cycle. The manager looks for the required building
    // once every 33 ticks, so the drought may outlast it by up to that many.
    well->Destroy();
    int32_t ticks = 0;
    // The bound of 40 lies past the cycle of 33, so a disaster that never ends fails the checks
    // below instead of hanging the test.
    while (manager.active.count > 0 && ticks < 40) {
        manager.Tick();
        ++ticks;
    }
    EXPECT_EQ(manager.active.count, 0);
    EXPECT_LE(ticks, 33);
    EXPECT_EQ(manager.checkCount, 0) << "ended off its check tick";
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Dry days.", "The Drought is over."}));
    EXPECT_EQ(economy.rates[kResourceWater], 256);
}

// --- Kinds ----------------------------------------------------------------------------------------------

TEST_F(DisasterTest, DroughtAndFamineCutTheirRateForTheirDuration) {
    ASSERT_NE(Build("house", 4, 4), nullptr);
    struct Case {
        int32_t kind;
        int32_t resource;
        int32_t stat;
        const char* endMessage;
    };
    for (const Case& c :
         {Case{kDisasterDrought, kResourceWater, kStatDroughtsLicked, "The Drought is over."},
          Case{kDisasterFamine, kResourceFood, kStatFaminesStomached, "The Famine's over."}}) {
        SCOPED_TRACE(c.kind);
        app.host.messages.clear();
        CDisasterDefinition& definition = Define(c.kind);
        // Each kind reads its own percentage, so setting both lets one loop serve the two kinds.
        definition.droughtPercent = definition.faminePercent = 50;
        definition.duration = 100;
        ASSERT_TRUE(manager.Start(&definition));
        // A full rate is 256, and 50 percent of it is 128. The cut must still hold after 99 of the
        // 100 ticks and be given back in full once the time is up.
        EXPECT_EQ(economy.rates[c.resource], 256 - 128);
        Run(99);
        EXPECT_EQ(economy.rates[c.resource], 128);
        Run(2);
        EXPECT_EQ(manager.active.count, 0);
        EXPECT_EQ(economy.rates[c.resource], 256);
        EXPECT_EQ(app.host.stats[c.stat], 1);
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.endMessage}));
    }
}

TEST_F(DisasterTest, PlagueTakesItsShareOfFoodOnceWithItsSound) {
    ASSERT_NE(Build("house", 4, 4), nullptr);
    economy.amounts[kResourceFood] = 200;
    CDisasterDefinition& plague = Define(kDisasterPlague);
    plague.plaguePercent = 75;
    ASSERT_TRUE(manager.Start(&plague));
    EXPECT_EQ(app.playedEffects, std::vector<int32_t>{kSfxDisaster});
    // 75 percent of 200 is 150, which leaves 50. The five ticks show that it is taken once, as a
    // second helping would leave about 12.
    Run(5);
    EXPECT_EQ(economy.GetAmount(kResourceFood), 50);
    EXPECT_EQ(manager.active.count, 0);
    EXPECT_TRUE(Messages().empty()) << "a plague has no end message of its own";
}

TEST_F(DisasterTest, BanditRaidWithoutSpawnPointsOrTargetStillLaunchesItsParty) {
    CDisasterDefinition& raid = Define(kDisasterBanditRaid);
    // The party's size lies between these two, both included.
    raid.banditMin = 2;
    raid.banditMax = 4;
    ASSERT_TRUE(manager.Start(&raid));
    Run(2);
    EXPECT_EQ(manager.active.count, 0);
    ASSERT_GE(map.characters.count, 2);
    EXPECT_LE(map.characters.count, 4);
    for (CMapCharacter* raider : map.characters) {
        EXPECT_EQ(raider->owner, 2);
        EXPECT_EQ(raider->GetTarget(), nullptr);
        const int32_t x = map.WorldToHalfCell(raider->CentreX());
        const int32_t y = map.WorldToHalfCell(raider->CentreY());
        // Somewhere on a square along an edge.
        const int32_t edge = std::min(std::min(x, y), std::min(23 - x, 23 - y));
        EXPECT_LE(edge, 2 * 4 + 1) << x << "," << y;
    }
    EXPECT_TRUE(app.host.stats.empty()) << "raids are not counted";
}

TEST_F(DisasterTest, BanditRaidGathersAtItsSpawnPointAgainstTheFirstTargetTypeFound) {
    CBuilding* bank = Build("bank", 14, 14);
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(AddCharacter(2), nullptr);  // owner 2 is taken: the raiders come as 3
    CDisasterDefinition& raid = Define(kDisasterBanditRaid);
    raid.banditMin = raid.banditMax = 3;
    // No well stands on the map, so the raid has to pass over the first type and settle on the
    // bank.
    raid.targetTypes.Add(static_cast<int8_t>(kBuildingTypeWell));
    raid.targetTypes.Add(static_cast<int8_t>(bank->GetTypeIndex()));
    // Spawn points are given in cells of two half-cells, so (2, 3) is half-cell (4, 6). The
    // raiders may gather up to three half-cells from it on either axis.
    ASSERT_TRUE(level.AddBanditSpawnPoint(2, 3));
    ASSERT_TRUE(manager.Start(&raid));
    Run(1);
    int32_t raiders = 0;
    for (CMapCharacter* character : map.characters) {
        if (character->owner != 3) continue;
        ++raiders;
        EXPECT_EQ(character->GetTarget(), bank);
        EXPECT_NEAR(map.WorldToHalfCell(character->CentreX()), 4, 3);
        EXPECT_NEAR(map.WorldToHalfCell(character->CentreY()), 6, 3);
    }
    EXPECT_EQ(raiders, 3);
}

TEST_F(DisasterTest, BanditRaidAtAWalledInSpawnPointComesSmallerInsteadOfSearchingForever) {
    // Two free half-cells where the raiders gather; the rest of the map is blocked.
    ASSERT_TRUE(SetGridPicture(map, R"(
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ####..##################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
        ########################
    )"));
    CDisasterDefinition& raid = Define(kDisasterBanditRaid);
    // Five raiders are wanted but only half-cells (4, 6) and (5, 6) are free, so two come. Both
    // columns halve to cell 2, which is what the last check relies on.
    raid.banditMin = raid.banditMax = 5;
    ASSERT_TRUE(level.AddBanditSpawnPoint(2, 3));
    ASSERT_TRUE(manager.Start(&raid));
    Run(1);
    ASSERT_EQ(map.characters.count, 2) << GridPicture(map);
    for (CMapCharacter* raider : map.characters) {
        EXPECT_EQ(map.WorldToHalfCell(raider->CentreY()), 6);
        EXPECT_EQ(map.WorldToHalfCell(raider->CentreX()) / 2, 2);
    }
}

class TornadoTest : public DisasterTest {
protected:
    // Damage and the tearing out of props fall on every tick and succeed each time, so results can
    // be counted in ticks. The turn interval is longer than any run here, which keeps the velocity
    // as it was set.
    CTornado* StartTornado(int32_t speed) {
        CDisasterDefinition& definition = Define(kDisasterTornado);
        definition.tornadoSpeed = speed;
        definition.tornadoRadius = 10;
        definition.turnInterval = 1000;
        definition.damageInterval = 1;
        definition.damage = 3;
        definition.propChance = 100;
        definition.propInterval = 1;
        tornadoDefinition = &definition;
        return StartNow<CTornado>(definition);
    }
    // Still, on the world pixel, reaching reach pixels around.
    static void Park(CTornado& tornado, int32_t x, int32_t y, int32_t reach = 4) {
        tornado.position.Set(x << 8, y << 8);
        tornado.radius = reach << 8;
        // The area is a square around the position and has to be moved along with it by hand. At
        // (30, 30) with a reach of 4 it runs from 26 to 34 on both axes.
        tornado.area.Set(tornado.position.x - tornado.radius, tornado.position.y - tornado.radius,
                         2 * tornado.radius, 2 * tornado.radius);
        tornado.velocity.Clear();
    }
    CDisasterDefinition* tornadoDefinition = nullptr;
};

TEST_F(TornadoTest, MovesAtTheScaledSpeedFromTheMiddleOfTheMap) {
    ASSERT_NE(Build("house", 4, 4), nullptr);
    CTornado* tornado = StartTornado(179);
    ASSERT_NE(tornado, nullptr);
    // Speed is scaled by 102 / 256, and 179 * 102 / 256 is 71 after rounding down. The radius of
    // 10 becomes 1020 in 1/256 pixels, just under 4 pixels.
    EXPECT_EQ(tornado->speed, 71);
    EXPECT_EQ(tornado->radius, 10 * 102);
    // Middle half of a 240-pixel map: 60 to 180 (the last cell's half-cell start).
    EXPECT_GE(tornado->position.x >> 8, 60);
    EXPECT_LT(tornado->position.x >> 8, 180);
    const int32_t length = tornado->velocity.Length();
    // Turning rounds the sine and cosine to 8.8.
    EXPECT_NEAR(length, 71, 4);
    // The position is copied because the tick changes the tornado in place.
    const Vec2 before = tornado->position;
    Run(1);
    EXPECT_EQ(tornado->position.x, before.x + tornado->velocity.x);
    EXPECT_EQ(tornado->position.y, before.y + tornado->velocity.y);
    EXPECT_EQ(app.host.stats[kStatTornadosDodged], 1);
}

TEST_F(TornadoTest, DamagesBuildingsAndTearsOutTreesUnderItThenBlowsOffTheMap) {
    CBuilding* house = Build("house", 4, 4);
    CBuilding* far = Build("house", 18, 18);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(far, nullptr);
    ASSERT_TRUE(map.PlacePropByName("tree1", 3, 2));
    CTornado* tornado = StartTornado(179);
    ASSERT_NE(tornado, nullptr);
    // The house stands on cell 2, 2; the tree is the next cell east.
    Park(*tornado, house->CentreX(), house->CentreY(), 15);
    // The house is centred on (50, 50), so a reach of 15 runs to x = 65 and takes in the tree's
    // cell, which begins at 60. The far house starts at 180 and must stay whole.
    const int32_t health = house->health;
    Run(4);
    EXPECT_TRUE(tornado->hitting);
    // Four ticks with 3 points each take 12 points, or 3072 in the 1/256 units of health.
    EXPECT_EQ(house->health, health - 4 * 3 * 256);
    EXPECT_EQ(far->health, far->GetMaxHealth() * 256);
    EXPECT_EQ(map.FindPropOfKindAt(3, 2, 1), nullptr);

    // Four pixels a tick to the west. From x = 50, even the trailing edge at 65 is past the border
    // after 17 ticks, so 60 are ample.
    tornado->velocity.Set(-4 << 8, 0);
    Run(60);
    EXPECT_EQ(manager.active.count, 0);
    EXPECT_EQ(Messages().back(), "The tornado is over.");
}

TEST_F(TornadoTest, IsNotDrawnOverAWhollyFoggedCell) {
    ASSERT_NE(Build("house", 4, 4), nullptr);
    ASSERT_TRUE(AddColourSprite(app, app.bank, "tornado", 3, ColourFrame{8, 12, 0, 255, 255}));
    CTornado* tornado = StartTornado(0);
    ASSERT_NE(tornado, nullptr);
    Park(*tornado, 30, 30);  // cell 1, 1
    app.host.view = {0, 0, 64, 64};
    CFogOfWar fog(&map);
    // Cell (1, 1) is made up of half-cells 2 and 3 on both axes. They are hidden in the order (2,
    // 2), (3, 2), (2, 3), (3, 3), with a draw before each, so the tornado must show with 0 to 3 of
    // them hidden and vanish with the fourth.
    for (int32_t hidden = 0; hidden < 4; ++hidden) {
        app.screen->Clear(0, 0, 0);
        tornado->Draw(app.screen.get(), 0, 0);
        EXPECT_GT(CyanPixels(*app.screen), 0) << hidden << " half-cells hidden";
        fog.Hide(2 + hidden % 2, 2 + hidden / 2);
    }
    app.screen->Clear(0, 0, 0);
    tornado->Draw(app.screen.get(), 0, 0);
    EXPECT_EQ(CyanPixels(*app.screen), 0);
}

TEST_F(DisasterTest, FireSpreadsThroughNearbyBuildingsAndIsPutOutWhenNothingBurns) {
    EditType("house").flammable = 1;
    CBuilding* first = Build("house", 2, 2);
    CBuilding* neighbour = Build("house", 6, 2);
    CBuilding* far = Build("house", 18, 18);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(neighbour, nullptr);
    ASSERT_NE(far, nullptr);
    CDisasterDefinition& fire = Define(kDisasterFire);
    fire.fireMaxStrength = 3;
    fire.fireGrowInterval = 2;
    fire.damageInterval = 5;
    fire.damage = 1;
    fire.fireSpreadInterval = 10;
    fire.fireSpreadRadius = 100;  // 100 x 102 / 256: some 40 pixels
    ASSERT_TRUE(manager.Start(&fire));
    const int32_t burning = first->burning + neighbour->burning + far->burning;
    ASSERT_EQ(burning, 1);
    // Which house catches fire is left to chance, so the checks below are written to hold for any
    // of the three.
    CBuilding* lit = first->burning ? first : (neighbour->burning ? neighbour : far);
    Run(20);
    EXPECT_EQ(lit->fireStrength, 3) << "growth stops at the strength limit";
    // A damage interval of 5 gives four hits in 20 ticks, each of 1 point or 256 units.
    EXPECT_EQ(lit->health, lit->GetMaxHealth() * 256 - 4 * 256);
    // The pair burns together if the fire began in either of them, and neither burns if it began
    // in the far house.
    EXPECT_EQ(first->burning && neighbour->burning, lit != far) << "the fire spreads between neighbours";
    EXPECT_FALSE(lit != far && far->burning) << "and not across the map";

    for (CBuilding* building : {first, neighbour, far})
        building->SetOnFire(false);
    Run(2);
    EXPECT_EQ(manager.active.count, 0);
    EXPECT_EQ(Messages().back(), "The Fire's been put out.");
    EXPECT_EQ(app.host.stats[kStatFiresExtinguished], 1);
}

TEST_F(DisasterTest, FireWithNothingFlammableDoesNotStartOrCount) {
    EditType("well").flammable = 0;
    ASSERT_NE(Build("well", 4, 4), nullptr);
    CDisasterDefinition& fire = Define(kDisasterFire);
    EXPECT_FALSE(manager.Start(&fire));
    EXPECT_EQ(manager.active.count, 0);
    EXPECT_TRUE(app.host.stats.empty());
}

TEST_F(DisasterTest, DisasterEndingTwiceInOneTickReportsOnce) {
    EditType("house").flammable = 1;
    CBuilding* house = Build("house", 4, 4);
    ASSERT_NE(house, nullptr);
    CDisasterDefinition& fire = Define(kDisasterFire);
    // The time runs out on the third tick, the same tick that finds the house no longer burning.
    // The long intervals keep damage, spread and growth out of the way.
    fire.duration = 3;
    fire.damageInterval = 1000;
    fire.fireSpreadInterval = 1000;
    fire.fireGrowInterval = 1000;
    ASSERT_TRUE(manager.Start(&fire));
    Run(2);
    house->SetOnFire(false);  // burns out on the tick its time runs out
    Run(2);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"The Fire's been put out."}));
}

// --- Saving ---------------------------------------------------------------------------------------------

TEST_F(DisasterTest, ResumesMidDisasterWithoutStartingAgain) {
    ASSERT_NE(Build("house", 4, 4), nullptr);
    CDisasterDefinition& drought = Define(kDisasterDrought);
    drought.droughtPercent = 50;
    drought.duration = 200;
    drought.startMessage = "Dry.";
    CDisasterDefinition& tornado = Define(kDisasterTornado);
    tornado.tornadoSpeed = 20;
    tornado.tornadoRadius = 5;
    tornado.turnInterval = 7;
    level.maxDisasters = 2;
    ASSERT_TRUE(manager.Start(&drought));
    ASSERT_TRUE(manager.Start(&tornado));
    Run(50);
    const std::vector<uint8_t> saved = Save(manager);
    ASSERT_FALSE(saved.empty());

    // The economy restores its own rates; the resumed drought must not cut again.
    CEconomy resumedEconomy(&app, &app.host);
    // The new economy starts with the water rate already cut to 128. A drought that applied its
    // cut again on loading would lower it further and fail the check below.
    resumedEconomy.rates[kResourceWater] = economy.rates[kResourceWater];
    // The host has to point at the new economy before the record is read, so that the drought
    // ending later gives its cut back there.
    app.host.economy = &resumedEconomy;
    app.host.messages.clear();
    // The definitions are shared by both managers, so their counts are wiped to make sure the
    // values written out again come from the record.
    drought.cooldownCount = tornado.cooldownCount = 0;
    CDisasterManager resumed(&app);
    resumed.StartLevel(0, &level);
    ASSERT_TRUE(Load(resumed, saved));
    EXPECT_EQ(Save(resumed), saved);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(resumedEconomy.rates[kResourceWater], 128);
    EXPECT_EQ(resumed.CountActive(kDisasterDrought), 1);
    EXPECT_TRUE(resumed.IsTornadoOrFireActive());
    // 50 ticks were run before saving, and 160 more make 210, past the duration of 200.
    for (int32_t i = 0; i < 160; ++i)
        resumed.Tick();
    EXPECT_EQ(resumed.CountActive(kDisasterDrought), 0);
    EXPECT_EQ(resumedEconomy.rates[kResourceWater], 256);
}

TEST_F(DisasterTest, BrokenRecordsAreRefused) {
    ASSERT_NE(Build("house", 4, 4), nullptr);
    CDisasterDefinition& tornado = Define(kDisasterTornado);
    tornado.tornadoSpeed = 20;
    ASSERT_TRUE(manager.Start(&tornado));
    const std::vector<uint8_t> saved = Save(manager);
    ASSERT_FALSE(saved.empty());

    CDisasterManager unbound(&app);
    EXPECT_FALSE(Load(unbound, saved)) << "reading needs the level";

    // Cuts the record at every length short of the whole. A fresh manager is used each time, so
    // nothing left by one refused read can affect the next.
    for (size_t length = 1; length < saved.size(); ++length) {
        CDisasterManager resumed(&app);
        resumed.StartLevel(0, &level);
        EXPECT_FALSE(Load(resumed, {saved.begin(), saved.begin() + static_cast<long>(length)})) << length;
    }

    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
    };
    // rollCount, checkCount, one cooldown, count, then the tornado's kind, flag, ticks and fields.
    const size_t tornadoFields = 4 * 5 + 1 + 4;
    // Fire is a real kind that this level does not define, while 9 is no kind at all. Frame times
    // count 256 to a frame, so with three frames 768 is the first value past the end.
    for (const Case& c : {Case{"a kind the level has none of", 16, kDisasterFire},
                          Case{"a kind no disaster has", 16, 9}, Case{"a negative count", 12, -1},
                          Case{"a frame past the third", tornadoFields + 4 * 10 + 1 + 12, 768},
                          Case{"a position at the int32 limit", tornadoFields + 8, 0x7fffff00}}) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = saved;
        // Writes the four bytes with the lowest first, the order the record uses.
        for (int32_t b = 0; b < 4; ++b)
            bytes[c.offset + b] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * b));
        CDisasterManager resumed(&app);
        resumed.StartLevel(0, &level);
        EXPECT_FALSE(Load(resumed, bytes));
    }
}

}  // namespace
