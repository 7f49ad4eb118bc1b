#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/lightbluff/LightningBluffChapter.h"

using namespace lightbluff;

namespace {

using hoperiver::CChapterPlay;
using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

}  // namespace

// From the first raid on, the north is won by the player's taps and keys: the posse beats the raid and the
// boss's two waves and burns the bandits' saloon, the north's buildings handed over are mended and a new
// saloon built, five outhouses open the secret way, the reverend's ride north comes home and the banker's
// offer wins the level, whose win opens the territory map at Paradise Falls. The south's story before the
// raid is the stand-in's; the secret level and the ride north are played by their own players.
TEST(LightningBluffNorthRun, FairPlayWinsTheNorthAndTheLevel) {
    MenuPlay play;
    PlayTheCampaign(play, 150);
    CLightningBluffPlay north(CLightningBluffPlay::Scope::North);
    CChapterPlay chapter(north.Make(), kTown);
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             game.scenarioSelection.SelectPrimary(kTown);
             ASSERT_TRUE(game.StartLevel(kTown));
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
    const std::vector<std::string>& done = north.done[kTown];
    for (const char* part : {"sheriff", "deputies", "fight", "saloon", "repair northhouse1",
                             "repair northpost", "new saloon", "outhouse"})
        EXPECT_TRUE(Has(done, part)) << part << " in " << Joined(done);
    EXPECT_FALSE(north.done[kHideAndSeek].empty()) << "the secret level is played by its player";
    EXPECT_FALSE(north.done[kWongWay].empty()) << "the ride north is played by its player";
    EXPECT_TRUE(north.byTheOracle.empty());
}
