#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/lightbluff/LightningBluffNorthPlayer.h"
#include "tests/e2e/lightbluff/LightningBluffSouthStandIn.h"

namespace {

using hoperiver::CChapterPlay;
using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kLightningBluff = 10;
constexpr int32_t kParadiseFalls = 17;
// The offers of the south's stories that travel to side levels: the train, the bank's defence, the mayor's
// trail and the farm owner's ditches. Declined, they leave the town to the north's story.
const std::set<int32_t> kSouthSideOffers = {116, 120, 132, 134};

// Level 10 with the south stood in for and the north played fairly, the levels it travels to (the ride
// north, the outhouse's secret way) played by the oracle.
struct North {
    CChapterPlay::Players Make() {
        return [this](int32_t level, CCampaignRunner& runner) -> std::vector<CChapterPlay::Player> {
            if (level != kLightningBluff) return {};
            runner.declined = kSouthSideOffers;
            auto player = std::make_shared<CLightningBluffNorthPlayer>(runner);
            return {[this, player, &runner](CTheGameGame& game) {
                south.Look(game, runner);
                player->Play(game);
                for (const std::string& part : player->done)
                    if (!Has(done, part)) done.push_back(part);
            }};
        };
    }
    CLightningBluffSouthStandIn south;
    std::vector<std::string> done;
};

}  // namespace

// From the first raid on, the north is won by the player's taps and keys: the posse beats the raid and the
// boss's two waves and burns the bandits' saloon, the north's buildings handed over are mended and a new
// saloon built, five outhouses open the secret way, the reverend's ride north comes home and the banker's
// offer wins the level, whose win opens the territory map at Paradise Falls. The south's story before the
// raid is the stand-in's; the secret level and the ride north are the oracle's.
TEST(LightningBluffNorthRun, FairPlayWinsTheNorthAndTheLevel) {
    MenuPlay play;
    PlayTheCampaign(play, 150);
    North north;
    CChapterPlay chapter(north.Make(), kLightningBluff);
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             game.scenarioSelection.SelectPrimary(kLightningBluff);
             ASSERT_TRUE(game.StartLevel(kLightningBluff));
         }),
         Drive([&chapter](CTheGameGame& game, CPlayerHost& host) { return chapter.Step(game, host); })},
        [](CTheGameGame& game, CPlayerHost&) {
            EXPECT_NE(game.scenarioMap, nullptr) << "the town's win opens the territory map";
            EXPECT_EQ(game.scenarioSelection.primary, kParadiseFalls);
        });
    SCOPED_TRACE("stand-in: " + Joined(north.south.acts));
    EXPECT_EQ(chapter.watch.opened,
              (std::vector<std::string>{"10 fresh", "16 fresh", "10 resumed", "15 fresh", "10 resumed"}))
        << Joined(chapter.watch.opened);
    std::vector<std::string> all;
    for (const std::vector<std::string>& log : chapter.Logs())
        all.insert(all.end(), log.begin(), log.end());
    // The outhouse's secret way is taken before the ride north, which the player turns down until then.
    EXPECT_TRUE(InOrder(all, {"finished 135", "finished 136", "finished 169", "next level 16",
                              "next level 10", "finished 170", "next level 15", "next level 10",
                              "finished 137", "finished 167", "won", "finished 168", "territory map"}))
        << Joined(all);
    for (const int32_t side : kSouthSideOffers)
        EXPECT_FALSE(Has(all, "finished " + std::to_string(side))) << side;
    for (const char* part : {"sheriff", "deputies", "fight", "saloon", "repair northhouse1",
                             "repair northpost", "new saloon", "outhouse"})
        EXPECT_TRUE(Has(north.done, part)) << part << " in " << Joined(north.done);
}
