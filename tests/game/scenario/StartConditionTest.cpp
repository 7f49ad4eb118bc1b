/*
 * Judges start conditions against a small test world. A test adds conditions to a task, changes
 * buildings, characters, resources, zones or focus on the host, and asks the manager through Met
 * whether the task may start. Asking can itself change state: a building count condition stores
 * its first count, and a met selection condition clears the focus. The number and order of Met
 * calls are therefore part of what a test sets up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/scenario/StartConditionKinds.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "tests/game/scenario/TaskTestHost.h"

namespace {

constexpr int32_t kSaloon = 4;
constexpr int32_t kHouse = 15;

struct ConditionFixture {
    ConditionFixture() : task(&host) {}
    bool Met() { return manager.AreConditionsMet(task); }
    // The host is declared first because the manager and the task both take its address; members
    // are built in this order and destroyed in reverse.
    CTaskTestHost host;
    CTaskManager manager{&host};
    CTask task;
};

TEST(StartConditions, FirstCountIsTakenWhenTheConditionIsFirstReached) {
    ConditionFixture f;
    ASSERT_TRUE(f.host.created);
    f.host.Build("house");
    f.host.Build("house");
    f.task.AddResourceCondition(kResourceGold, 10);
    f.task.AddBuildingCountCondition(kHouse);
    // Index 1 holds the count condition because the gold condition was added before it.
    auto* count = static_cast<CBuildingCountCondition*>(f.task.conditions[1]);

    EXPECT_FALSE(f.Met());
    EXPECT_EQ(count->firstCount, -1) << "not asked behind an unmet condition";
    f.host.economy.amounts[kResourceGold] = 10;
    // This third house goes up before the count is first taken, so it belongs to the starting 3.
    // One more standing house, the fourth, is what meets the condition.
    f.host.Build("house");
    EXPECT_FALSE(f.Met());
    EXPECT_EQ(count->firstCount, 3);
    f.host.Build("house", 4);
    EXPECT_FALSE(f.Met()) << "a house under construction does not count";
    f.host.Build("house");
    EXPECT_TRUE(f.Met());
}

// Each case starts from a fresh world in which its condition must fail, then makes the one change
// that must meet it. Without the failing check first, a condition that holds in an empty world
// would pass unnoticed.
TEST(StartConditions, EachKindHoldsOnItsWorldState) {
    struct Case {
        const char* what;
        std::function<void(CTask&)> add;
        std::function<void(CTaskTestHost&)> meet;
    };
    const Case cases[] = {
        {"named character", [](CTask& t) { t.AddObjectCondition(-1, "Jeb"); },
         [](CTaskTestHost& h) { h.Spawn("settler_male", "Jeb"); }},
        {"character of a type", [](CTask& t) { t.AddObjectCondition(21, nullptr); },
         [](CTaskTestHost& h) { h.Spawn("prospector", nullptr); }},
        {"standing saloon", [](CTask& t) { t.AddBuildingStandsCondition(kSaloon); },
         [](CTaskTestHost& h) { h.Build("saloon", 0, nullptr, 2); }},
        {"population", [](CTask& t) { t.AddResourceCondition(kResourcePeople, 2); },
         [](CTaskTestHost& h) {
             h.Spawn("settler_male", nullptr);
             h.Spawn("settler_female", nullptr);
         }},
        {"gold", [](CTask& t) { t.AddResourceCondition(kResourceGold, 50); },
         [](CTaskTestHost& h) { h.economy.amounts[kResourceGold] = 50; }},
        {"named building destroyed", [](CTask& t) { t.AddDestroyedCondition("Bank", -1); },
         [](CTaskTestHost& h) { h.Build("saloon", 3, "Bank"); }},
        {"named character died", [](CTask& t) { t.AddDestroyedCondition("Jeb", -1); },
         [](CTaskTestHost& h) { h.Spawn("settler_male", "Jeb")->dead = true; }},
        {"employed", [](CTask& t) { t.AddEmployedCondition(kSaloon, "Jeb"); },
         [](CTaskTestHost& h) { h.Spawn("settler_male", "Jeb")->job = h.Build("saloon"); }},
        {"casualties", [](CTask& t) { t.AddCasualtiesCondition(0, 3, 20); },
         [](CTaskTestHost& h) { h.casualties[3] = 20; }},
        {"owner in zone", [](CTask& t) { t.AddZoneCondition(nullptr, 1, "ford"); },
         [](CTaskTestHost& h) { h.ownersInZone[1] = "ford"; }},
        {"found goodie", [](CTask& t) { t.AddGoodieCondition("goodie_mapall", 0); },
         [](CTaskTestHost& h) { h.test.map.RecordFoundGoodie("goodie_mapall"); }},
    };
    for (const Case& c : cases) {
        ConditionFixture f;
        c.add(f.task);
        ASSERT_EQ(f.task.conditions.count, 1) << c.what;
        EXPECT_FALSE(f.Met()) << c.what;
        c.meet(f.host);
        EXPECT_TRUE(f.Met()) << c.what;
    }
}

// The two unknown names end differently: a jobless condition on a missing character stays unmet,
// while a goodie condition on an unknown key is met at once. The last part shows that a met
// condition is judged afresh, since giving Jeb a job makes it fail again.
TEST(StartConditions, NamesThatMatchNothingAndGoodiesThatAreNone) {
    ConditionFixture f;
    f.host.Spawn("settler_male", "Jeb");
    f.task.AddJoblessCondition("Nobody");
    EXPECT_FALSE(f.Met());

    ConditionFixture g;
    g.task.AddGoodieCondition("not_a_goodie", 0);
    EXPECT_TRUE(g.Met());

    ConditionFixture h;
    CTestCharacter* jeb = h.host.Spawn("settler_male", "Jeb");
    h.task.AddJoblessCondition("Jeb");
    EXPECT_TRUE(h.Met());
    jeb->job = h.host.Build("saloon");
    EXPECT_FALSE(h.Met());
}

TEST(StartConditions, SelectionIsTakenAwayWhenMet) {
    ConditionFixture f;
    CTestBuilding* saloon = f.host.Build("saloon");
    CTestCharacter* jeb = f.host.Spawn("settler_male", "Jeb");
    f.task.AddSelectedCondition(kSaloon, nullptr);
    f.host.focus = jeb;
    EXPECT_FALSE(f.Met());
    EXPECT_EQ(f.host.focus, jeb);
    f.host.focus = saloon;
    EXPECT_TRUE(f.Met());
    EXPECT_EQ(f.host.focus, nullptr);
}

TEST(StartConditions, ZoneConditionLooksTheNameUpAgainAfterItsCharacterLeaves) {
    ConditionFixture f;
    CTestCharacter* jeb = f.host.Spawn("settler_male", "Jeb");
    f.task.AddZoneCondition("Jeb", -1, "ford");
    EXPECT_FALSE(f.Met());
    f.manager.NotifyAllTasks(jeb);  // the task is not in the manager: nothing is told
    f.task.NotifyObjectRemoved(jeb);
    // Jeb's object still exists in the host, so renaming him leaves the second Jeb as the one a
    // new lookup by name can find.
    jeb->displayName = "Gone";
    CTestCharacter* other = f.host.Spawn("settler_male", "Jeb");
    f.host.objectsInZone[other] = "ford";
    EXPECT_TRUE(f.Met());
}

}  // namespace
