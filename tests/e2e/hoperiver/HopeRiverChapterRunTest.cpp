#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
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
#include "tests/e2e/hoperiver/HopeRiverTownPlayer.h"
#include "tests/e2e/hoperiver/PeddlersCanyonPlayer.h"
#include "tests/e2e/hoperiver/RubblePlayer.h"

using namespace hoperiver;

namespace {

using runlog::Has;
using runlog::Joined;
using runlog::PlayTheCampaign;

template <typename P>
CChapterPlay::Player Keep(std::shared_ptr<P> player, std::vector<std::string>* done) {
    // A level played again (the town come back to) adds what its new player did.
    return [player, done](CTheGameGame& game) {
        player->Play(game);
        for (const std::string& part : player->done)
            if (std::find(done->begin(), done->end(), part) == done->end()) done->push_back(part);
    };
}

// The level players of the chapter, each beside its level's runner: the town's player takes every side trip
// its story offers, and each side level is won by its own player.
struct ChapterPlayers {
    CChapterPlay::Players Make() {
        return [this](int32_t level, CCampaignRunner& runner) -> std::vector<CChapterPlay::Player> {
            switch (level) {
                case kTown:
                    return {Keep(std::make_shared<CHopeRiverTownPlayer>(runner), &done[level])};
                case kPeddlersCanyon:
                case kPeddlersCanyon2:
                    return {Keep(std::make_shared<CPeddlersCanyonPlayer>(runner), &done[level])};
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

// The chapter from the town begun afresh to its win, every side trip taken as the town's story offers it,
// the town and every side level played by its own player: each side level's win travels back into the town,
// which goes on with its story from where it was left, and the town's win opens the next chapter's territory
// map.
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
    const std::vector<std::string>& opened = chapter.watch.opened;
    SCOPED_TRACE("opened: " + Joined(opened));
    const std::vector<std::vector<std::string>> logs = chapter.Logs();
    ASSERT_EQ(logs.size(), opened.size());
    // The trips in the order the town's story offered them: each opens its side levels afresh and comes back
    // to the town resumed. The town is begun once.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), "3 fresh");
    EXPECT_EQ(opened.back(), "3 resumed");
    std::set<std::vector<int32_t>> trips;
    std::vector<int32_t> trip;
    std::map<int32_t, size_t> at;
    for (size_t i = 1; i < opened.size(); ++i) {
        if (opened[i] == "3 resumed") {
            EXPECT_FALSE(trip.empty()) << "the town resumed without a trip, at " << i;
            EXPECT_TRUE(trips.insert(trip).second) << "a trip taken twice, at " << i;
            trip.clear();
            continue;
        }
        const int32_t level = std::stoi(opened[i]);
        EXPECT_EQ(opened[i], std::to_string(level) + " side");
        EXPECT_TRUE(at.emplace(level, i).second) << "level " << level << " opened twice";
        trip.push_back(level);
    }
    EXPECT_EQ(trips,
              (std::set<std::vector<int32_t>>{
                  {kFireLesson}, {kRubble}, {kBridge}, {kPeddlersCanyon, kPeddlersCanyon2}, {kChickenRun}}));
    // How each side level ended: those with a statistics dialog are won before they travel; the fire lesson,
    // the first canyon and the chicken run travel on their last lines.
    struct Leg {
        int32_t level;
        bool statistics;
        const char* end;
    };
    const Leg legs[] = {{kFireLesson, false, "next level 3"},     {kBridge, true, "next level 3"},
                        {kPeddlersCanyon, false, "next level 8"}, {kPeddlersCanyon2, true, "next level 3"},
                        {kRubble, true, "next level 3"},          {kChickenRun, false, "next level 3"}};
    for (const Leg& leg : legs) {
        ASSERT_TRUE(at.count(leg.level) > 0) << "level " << leg.level << " never opened";
        const std::vector<std::string>& log = logs[at[leg.level]];
        SCOPED_TRACE("level " + std::to_string(leg.level) + ": " + Joined(log));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), leg.end);
        EXPECT_EQ(Has(log, "won"), leg.statistics);
        EXPECT_FALSE(std::any_of(log.begin(), log.end(),
                                 [](const std::string& entry) { return entry.rfind("lost", 0) == 0; }));
    }
    const std::vector<std::string>& town = logs.back();
    ASSERT_GE(town.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(town.end() - 2, town.end()),
              (std::vector<std::string>{"finished 60", "territory map"}))
        << Joined(town);
    EXPECT_TRUE(Has(town, "won"));
    // Every level was played by its player, the oracle nowhere: the town's took the drifter's and the
    // chicken's trips by play.
    EXPECT_TRUE(chapter.standIns.empty()) << Joined(chapter.standIns);
    for (int32_t level : {kFireLesson, kBridge, kRubble, kPeddlersCanyon, kPeddlersCanyon2, kChickenRun})
        EXPECT_FALSE(players.done[level].empty()) << "level " << level;
    for (const char* part : {"saloon", "sober up", "drifter's deputies", "the old house", "chicken", "hotel",
                             "to the far side", "fight"})
        EXPECT_TRUE(Has(players.done[kTown], part)) << part << " in " << Joined(players.done[kTown]);
}
