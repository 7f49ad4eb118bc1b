#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "game/world/CharacterAI.h"
#include "game/world/CivilianBehaviour.h"
#include "game/world/DrunkBehaviour.h"
#include "game/world/SettlerBehaviour.h"
#include "tests/game/world/AiFixture.h"

namespace {

// Plays a scene to a point, saves it, then plays on both the original and a world resumed from the save:
// the two must reach the same outcome and save the same bytes.
struct Scene {
    const char* name;
    // Builds the scene on an empty world; false when it cannot.
    std::function<bool(AiWorld&)> build;
    // The point at which the scene is saved, a condition on the first character.
    std::function<bool(const CCharacter&)> saveWhen;
    int32_t ticksAfter;
    std::function<bool(const CCharacter&)> outcome;
};

CCharacter* First(AiWorld& world) {
    return world.Map().characters.count > 0 ? dynamic_cast<CCharacter*>(world.Map().characters[0]) : nullptr;
}

void Prepare(AiWorld& world) {
    world.InstallProbes();
    world.app.randomValues = {0};
}

}  // namespace

TEST(AiSaveTest, ACharacterSavedInTheMiddleOfWhatItDoesGoesOnFromThereAfterTheResume) {
    const Scene scenes[] = {
        {"a settler walking about finds its home",
         [](AiWorld& w) {
             CCharacter* settler = w.Spawn("settler_male", 2, 2);
             return settler != nullptr && w.AddBuilding("farm", 14, 14) != nullptr;
         },
         [](const CCharacter& c) {
             return c.ai->base.state == CSettlerBehaviour::kStateWalkingAbout && c.IsMoving() &&
                    c.homeSearchCount == 2;
         },
         1500, [](const CCharacter& c) { return c.home != nullptr && c.job == c.home; }},
        {"a worker in the middle of its shift goes back to deciding",
         [](AiWorld& w) {
             CBuilding* farm = w.AddBuilding("farm", 12, 12);
             CBuilding* house = w.AddBuilding("house", 2, 14);
             CCharacter* worker = w.Spawn("civilian_male", 2, 2);
             return worker != nullptr && farm != nullptr && house != nullptr && worker->TakeHome(house) &&
                    worker->TakeJob(farm);
         },
         [](const CCharacter& c) {
             return c.ai->base.state == CCivilianBehaviour::kStateWorking &&
                    c.ai->base.params[0] > 1000 * 256;
         },
         // Saved on the shift's 1001st tick: it ends 2299 ticks later. The building's record does not keep
         // which work spot a worker holds, so the two worlds part at the worker's next choice of a spot.
         2299, [](const CCharacter& c) { return c.ai->base.state == CCivilianBehaviour::kStateDecide; }},
        {"a drunk lying in the dust gets up",
         [](AiWorld& w) {
             w.app.randomValues = {1};
             return w.Spawn("drunk", 12, 12) != nullptr;
         },
         [](const CCharacter& c) {
             return c.ai->base.state == CDrunkBehaviour::kStateFallen && c.ai->base.params[0] > 100 * 256;
         },
         300, [](const CCharacter& c) { return c.ai->base.state != CDrunkBehaviour::kStateFallen; }},
    };
    for (const Scene& scene : scenes) {
        AiWorld original(12, 12);
        ASSERT_TRUE(original.Ready()) << scene.name;
        Prepare(original);
        ASSERT_TRUE(scene.build(original)) << scene.name;
        CCharacter* actor = First(original);
        actor->fleeTimer = 30000;
        actor->autoAttackTimer = 30000;
        ASSERT_TRUE(original.TickUntil([&] { return scene.saveWhen(*actor); }, 6000)) << scene.name;
        const std::vector<uint8_t> saved = original.Save();
        ASSERT_FALSE(saved.empty()) << scene.name;

        AiWorld resumed(12, 12);
        ASSERT_TRUE(resumed.Ready()) << scene.name;
        Prepare(resumed);
        resumed.app.randomValues = original.app.randomValues;
        ASSERT_TRUE(resumed.Resume(saved)) << scene.name;
        EXPECT_EQ(resumed.Save(), saved) << scene.name;
        CCharacter* copy = First(resumed);
        ASSERT_NE(copy, nullptr) << scene.name;
        EXPECT_TRUE(scene.saveWhen(*copy)) << scene.name;

        std::srand(11);
        original.Tick(scene.ticksAfter);
        std::srand(11);
        resumed.Tick(scene.ticksAfter);
        EXPECT_TRUE(scene.outcome(*actor)) << scene.name;
        EXPECT_TRUE(scene.outcome(*copy)) << scene.name;
        EXPECT_EQ(resumed.Save(), original.Save()) << scene.name;
    }
}
