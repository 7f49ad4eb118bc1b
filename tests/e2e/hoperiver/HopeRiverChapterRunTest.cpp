#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskScript.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/BridgePlayer.h"
#include "tests/e2e/hoperiver/ChickenRunPlayer.h"
#include "tests/e2e/hoperiver/FireTutorialPlayer.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/hoperiver/RubblePlayer.h"

using namespace hoperiver;

namespace {

using runlog::Has;
using runlog::Joined;
using runlog::PlayTheCampaign;

template <typename P>
CChapterPlay::Player Keep(std::shared_ptr<P> player, std::vector<std::string>* done) {
    return [player, done](CTheGameGame& game) {
        player->Play(game);
        *done = player->done;
    };
}

// The level players of the chapter, each beside its level's runner. The town and the two canyons have none
// yet: the oracle plays them, and every side level is reached from the town as its story opens each.
struct ChapterPlayers {
    CChapterPlay::Players Make() {
        return [this](int32_t level, CCampaignRunner& runner) -> std::vector<CChapterPlay::Player> {
            switch (level) {
                case kFireLesson:
                    return {Keep(std::make_shared<CFireTutorialPlayer>(runner), &done[level])};
                case kBridge:
                    return {Keep(std::make_shared<CBridgePlayer>(runner), &done[level])};
                case kRubble:
                    return {Keep(std::make_shared<CRubblePlayer>(runner), &done[level])};
                case kChickenRun:
                    return {Keep(std::make_shared<CChickenRunPlayer>(runner), &done[level])};
                default:
                    return {};
            }
        };
    }
    // Each level's intentions, by level.
    std::vector<std::string> done[kLightningBluff + 1];
};

}  // namespace

// The chapter from the town begun afresh to its win, every side level visited as the town's story opens it
// and won by its own player where the chapter has one: each side level's win travels back into the town,
// which goes on with its story from where it was left, and the town's win opens the next chapter's
// territory map.
TEST(HopeRiverChapterRun, EverySideLevelIsWonOnTheWayToTheTownsWin) {
    MenuPlay play;
    PlayTheCampaign(play, 240);
    ChapterPlayers players;
    CChapterPlay chapter(players.Make());
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             // As the third tutorial's win leaves the campaign.
             game.scenarioSelection.SelectPrimary(kTown);
             ASSERT_TRUE(game.StartLevel(kTown));
         }),
         Drive([&chapter](CTheGameGame& game, CPlayerHost& host) { return chapter.Step(game, host); })},
        [](CTheGameGame& game, CPlayerHost&) {
            EXPECT_NE(game.scenarioMap, nullptr) << "the town's win opens the territory map";
            EXPECT_EQ(game.scenarioSelection.primary, kLightningBluff);
        });
    EXPECT_EQ(chapter.watch.opened,
              (std::vector<std::string>{"3 fresh", "4 side", "3 resumed", "6 side", "3 resumed", "7 side",
                                        "8 side", "3 resumed", "5 side", "3 resumed", "9 side", "3 resumed"}))
        << Joined(chapter.watch.opened);
    const std::vector<std::vector<std::string>> logs = chapter.Logs();
    ASSERT_EQ(logs.size(), 12u);
    // The levels in the order opened, and how each ended: the side levels with a statistics dialog are won
    // before they travel; the fire lesson, the first canyon and the chicken run travel on their last lines.
    struct Leg {
        size_t at;
        int32_t level;
        bool statistics;
        const char* end;
    };
    const Leg legs[] = {
        {1, kFireLesson, false, "next level 3"},     {3, kBridge, true, "next level 3"},
        {5, kPeddlersCanyon, false, "next level 8"}, {6, kPeddlersCanyon2, true, "next level 3"},
        {8, kRubble, true, "next level 3"},          {10, kChickenRun, false, "next level 3"}};
    for (const Leg& leg : legs) {
        const std::vector<std::string>& log = logs[leg.at];
        SCOPED_TRACE("level " + std::to_string(leg.level) + ": " + Joined(log));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), leg.end);
        EXPECT_EQ(Has(log, "won"), leg.statistics);
        EXPECT_FALSE(Has(log, "lost: ") || std::any_of(log.begin(), log.end(), [](const std::string& entry) {
                         return entry.rfind("lost", 0) == 0;
                     }));
    }
    const std::vector<std::string>& town = logs.back();
    ASSERT_GE(town.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(town.end() - 2, town.end()),
              (std::vector<std::string>{"finished 60", "territory map"}))
        << Joined(town);
    EXPECT_TRUE(Has(town, "won"));
    // The side levels with players were played by them.
    for (int32_t level : {kFireLesson, kBridge, kRubble, kChickenRun})
        EXPECT_FALSE(players.done[level].empty()) << "level " << level;
}
