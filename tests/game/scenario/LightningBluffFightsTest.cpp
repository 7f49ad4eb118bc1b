#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/scenario/Task.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "tests/game/scenario/TaskTestHost.h"

namespace {

constexpr int32_t kRaiders = 6;
constexpr int32_t kFirstWave = 4;
constexpr int32_t kSecondWave = 5;

// The town's two fights on a map large enough for their cells. A death counts for the side the man is on
// when he falls, as the world counts it, and leaves him nobody's.
struct TownFights {
    TownFights() {
        raid.reset(CreateTask(&host, 135, CampaignTaskScript));
        waves.reset(CreateTask(&host, 136, CampaignTaskScript));
        if (raid != nullptr) raid->accepted = true;
        if (waves != nullptr) waves->accepted = true;
    }

    // One frame of the tasks that run; the player reads each line at once.
    void Frames(int32_t count, bool wavesRun) {
        for (int32_t i = 0; i < count; ++i) {
            raid->RunSteps();
            if (wavesRun) waves->RunSteps();
            host.dialogOpen = false;
        }
    }

    std::vector<CMapCharacter*> Side(int32_t owner) {
        std::vector<CMapCharacter*> side;
        for (CMapCharacter* c : host.test.map.characters)
            if (c != nullptr && c->owner == owner) side.push_back(c);
        return side;
    }

    void Kill(CMapCharacter* c) {
        ++host.casualties[c->owner];
        c->owner = 0;
    }

    CTaskTestHost host{40, 40};
    std::unique_ptr<CTask> raid;
    std::unique_ptr<CTask> waves;
};

}  // namespace

// The tenth northern townsperson may come while the first raid still stands. Had its survivors stayed on
// their side, their falling would end the raid's wait, clear every count and leave the boss's first wave
// with kills it can no longer make; joined to the wave, they count for it, and the raid's entry goes.
TEST(LightningBluffFights, TheFirstRaidStillStandingWhenTheBossComesCannotStrandHisWaves) {
    TownFights f;
    ASSERT_TRUE(f.host.created);
    ASSERT_NE(f.raid, nullptr);
    ASSERT_NE(f.waves, nullptr);
    f.Frames(20, false);
    std::vector<CMapCharacter*> raiders = f.Side(kRaiders);
    ASSERT_EQ(raiders.size(), 4u);
    f.Kill(raiders[0]);
    f.Kill(raiders[1]);
    f.Frames(5, false);
    ASSERT_FALSE(f.raid->done) << "two of the four have fallen";

    f.Frames(20, true);
    EXPECT_EQ(f.Side(kRaiders).size(), 0u);
    EXPECT_EQ(raiders[2]->owner, kFirstWave) << "the raid's survivors fight on in the first wave";
    EXPECT_EQ(raiders[3]->owner, kFirstWave);
    EXPECT_NE(std::find(f.host.journal.begin(), f.host.journal.end(), "removed Unwelcome Company"),
              f.host.journal.end());

    // Three of the boss's six, the two raiders, and one more: the first wave's six.
    std::vector<CMapCharacter*> firstWave = f.Side(kFirstWave);
    ASSERT_EQ(firstWave.size(), 8u);
    std::erase_if(firstWave, [&](CMapCharacter* c) { return c == raiders[2] || c == raiders[3]; });
    for (CMapCharacter* c : {firstWave[0], firstWave[1], firstWave[2], raiders[2], raiders[3]})
        f.Kill(c);
    f.Frames(5, true);
    EXPECT_TRUE(f.Side(kSecondWave).empty()) << "five of six is not yet the wave";
    f.Kill(firstWave[3]);
    f.Frames(20, true);
    EXPECT_EQ(f.Side(kSecondWave).size(), 7u) << "the second wave comes";
    EXPECT_FALSE(f.raid->done) << "the raid's wait, with no man left on its side, never ends";
}
