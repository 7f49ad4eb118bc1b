/*
 * Checks a level's record and the way its disasters are described step by step: AddDisaster
 * appends a definition, and the setters after it write to the last one added. The order of calls
 * therefore decides where a value lands, and a setter meant for one kind leaves other kinds alone.
 * Times are given in seconds and kept as ticks, 33 to the second.
 */
#include <gtest/gtest.h>

#include "game/common/LevelInfo.h"

namespace {

TEST(LevelInfo, StartsEmptyWithOneDisasterAtATime) {
    LevelInfo info;
    EXPECT_EQ(info.index, -1);
    EXPECT_EQ(info.nextLevel, -1);
    EXPECT_EQ(info.title, nullptr);
    EXPECT_EQ(info.maxDisasters, 1);
    EXPECT_EQ(info.rollInterval, 0);
    EXPECT_EQ(info.disasters.count, 0);
}

TEST(LevelInfo, SettersWithoutADefinitionDoNothing) {
    LevelInfo info;
    info.SetDisasterChance(50);
    info.SetDroughtValue(25);
    // With no definition to hold the point, the call still reports success.
    EXPECT_TRUE(info.AddBanditSpawnPoint(1, 2));
    EXPECT_TRUE(info.AddBanditTarget(7));
    info.SetDisasterLimits(3, 80);
    EXPECT_EQ(info.disasters.count, 0);
    // The limits belong to the level itself, so they are kept even while the list is empty.
    EXPECT_EQ(info.maxDisasters, 3);
    EXPECT_EQ(info.rollInterval, 80 * 33);
}

TEST(LevelInfo, NewDefinitionDefaultsAndSecondsBecomeTicks) {
    LevelInfo info;
    ASSERT_TRUE(info.AddDisaster(4));
    info.SetDisasterCooldown(200);
    info.SetDisasterDuration(120);
    info.SetDisasterDamageInterval(1);
    info.SetTornadoTurnInterval(10);
    info.SetTornadoPropInterval(5);
    info.SetTornadoRadius(50);
    info.SetTornadoRadius(200);
    const CDisasterDefinition& d = *info.disasters[0];
    EXPECT_EQ(d.kind, 4);
    EXPECT_EQ(d.requiredBuilding, 33);
    EXPECT_EQ(d.value1, 0);
    EXPECT_EQ(d.value2, 33);
    // 200 seconds * 33 = 6600 ticks. The radius below is no time and is kept as given.
    EXPECT_EQ(d.cooldown, 6600);
    EXPECT_EQ(d.duration, 3960);
    EXPECT_EQ(d.damageInterval, 33);
    EXPECT_EQ(d.turnInterval, 330);
    EXPECT_EQ(d.propInterval, 165);
    EXPECT_EQ(d.tornadoRadius, 200);  // the last value set holds
    EXPECT_EQ(d.cooldownCount, 0);
}

TEST(LevelInfo, KindSettersOnlyReachTheirOwnKind) {
    LevelInfo info;
    ASSERT_TRUE(info.AddDisaster(3));
    ASSERT_TRUE(info.AddDisaster(5));
    // The value is dropped and not passed back to the raid added earlier, whose banditMax stays 0.
    info.SetBanditCountMax(4);  // the last definition is a fire
    EXPECT_TRUE(info.AddBanditSpawnPoint(1, 2));
    info.SetDroughtValue(50);
    info.SetFireSpreadRadius(300);
    info.SetDisasterChance(8);  // the general setters reach any kind
    const CDisasterDefinition& raid = *info.disasters[0];
    const CDisasterDefinition& fire = *info.disasters[1];
    EXPECT_EQ(raid.banditMax, 0);
    EXPECT_EQ(raid.spawnPoints.count, 0);
    EXPECT_EQ(fire.droughtPercent, 0);
    EXPECT_EQ(fire.fireSpreadRadius, 300);
    EXPECT_EQ(fire.chance, 8);
    EXPECT_EQ(raid.chance, 0);
}

}  // namespace
