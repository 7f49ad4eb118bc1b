#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/walkthrough/CampaignWalk.h"

using namespace walkthrough;

namespace {

using runlog::Joined;

constexpr unsigned kSeed = 1;

// One visit to a level, as the walk's log tells it.
struct Visit {
    int32_t level = -1;
    bool resumed = false;
    bool won = false;
    std::string leftFor;
    bool lost = false;
};

std::vector<Visit> Visits(const std::vector<std::string>& log) {
    std::vector<Visit> visits;
    for (const std::string& entry : log) {
        if (entry.rfind("opened ", 0) == 0 || entry.rfind("resumed ", 0) == 0) {
            Visit visit;
            visit.resumed = entry[0] == 'r';
            visit.level = std::stoi(entry.substr(entry.find(' ') + 1));
            visits.push_back(visit);
        } else if (visits.empty()) {
            ADD_FAILURE() << "\"" << entry << "\" before any level opened";
        } else if (entry.rfind("won ", 0) == 0) {
            visits.back().won = true;
        } else if (entry.rfind("left ", 0) == 0) {
            visits.back().leftFor = entry.substr(entry.find(" for ") + 5);
        } else if (entry.rfind("lost ", 0) == 0) {
            // Tried again: the next visit opens the same level afresh, and stands for this one.
            visits.back().lost = true;
        } else {
            ADD_FAILURE() << "level " << visits.back().level << ": " << entry;
        }
    }
    // A level lost and tried again counts once, as the try that ended it.
    std::vector<Visit> played;
    for (const Visit& visit : visits) {
        if (!played.empty() && played.back().lost) {
            EXPECT_EQ(visit.level, played.back().level) << "a lost level is tried again";
            EXPECT_FALSE(visit.resumed);
            played.back() = visit;
            continue;
        }
        played.push_back(visit);
    }
    return played;
}

// A chapter's town and the journeys away from it: the side levels of one journey follow each other (a level
// that goes on into another), the town's other levels are each a journey of their own.
struct Chapter {
    int32_t town;
    std::vector<std::vector<int32_t>> journeys;
    std::string after;
};

// Checks the chapter from `at` on: the town begun afresh, every journey once in whatever order the town's
// story opens them, each side level won and the last of a journey back into the town as it was left, and the
// town won at its last visit and left for what follows it. Moves `at` past the chapter.
void ExpectChapter(const std::vector<Visit>& visits, size_t& at, const Chapter& chapter) {
    SCOPED_TRACE("chapter of level " + std::to_string(chapter.town));
    ASSERT_LT(at, visits.size());
    EXPECT_EQ(visits[at].level, chapter.town);
    EXPECT_FALSE(visits[at].resumed) << "the town is begun afresh";
    std::set<size_t> seen;
    while (at < visits.size() && visits[at].level == chapter.town) {
        const Visit& town = visits[at++];
        if (town.won) {
            EXPECT_EQ(town.leftFor, chapter.after);
            break;
        }
        ASSERT_LT(at, visits.size()) << "the town left for nowhere";
        const auto journey =
            std::find_if(chapter.journeys.begin(), chapter.journeys.end(),
                         [&](const auto& levels) { return levels.front() == visits[at].level; });
        ASSERT_NE(journey, chapter.journeys.end()) << "the town left for " << visits[at].level;
        EXPECT_TRUE(seen.insert(journey - chapter.journeys.begin()).second)
            << "journey to " << journey->front() << " taken again";
        EXPECT_EQ(town.leftFor, std::to_string(journey->front()));
        for (size_t i = 0; i < journey->size(); ++i, ++at) {
            ASSERT_LT(at, visits.size());
            const Visit& side = visits[at];
            EXPECT_EQ(side.level, (*journey)[i]);
            EXPECT_FALSE(side.resumed);
            EXPECT_TRUE(side.won) << "level " << side.level;
            EXPECT_EQ(side.leftFor,
                      std::to_string(i + 1 < journey->size() ? (*journey)[i + 1] : chapter.town));
        }
        ASSERT_LT(at, visits.size());
        EXPECT_TRUE(visits[at].resumed) << "the town comes back as it was left";
    }
    EXPECT_EQ(seen.size(), chapter.journeys.size()) << "some of the town's side levels were never visited";
}

// The levels played by the oracle: none, every level has its fair player now. Lightning Bluff is played by
// its players, and the oracle starts its two late journeys where the town does not get there in time.
const std::set<int32_t> kByTheOracle = {};

}  // namespace

// A new game from the start menu, played level by level through the three tutorials, every chapter's town
// with each side level its story opens (the secret ones too, opened the way a player finds them), and the
// last chapters to the credits, which give the start menu back.
TEST(CampaignWalkthrough, ANewGameIsPlayedThroughEveryLevelToTheCreditsAndTheStartMenu) {
    // The world draws from the generator; the walk goes from one seed, so that a failure can be played
    // again.
    MenuPlay play;
    // The whole walk takes some eight hours of the game's time, three and a half of them in Lightning Bluff.
    runlog::PlayTheCampaign(play, 720);
    CCampaignWalk walk(kSeed);
    const Move walkOn =
        Drive([&walk](CTheGameGame& game, CPlayerHost& host) { return walk.Step(game, host); });
    std::vector<Move> moves = {Tap("btnNewGame"), Tap("btn_mapscreen_play"), walkOn};
    // The territory map between the chapters: Hope River, Lightning Bluff, Paradise Falls, the Russian's
    // valley and the bandit traitor's canyon.
    for (int32_t chapter = 0; chapter < 5; ++chapter) {
        moves.push_back(Tap("btn_mapscreen_play"));
        moves.push_back(walkOn);
    }
    bool backAtTheStart = false;
    play.Run(moves, [&](CTheGameGame& game, CPlayerHost&) {
        backAtTheStart = game.startMenu != nullptr && game.gameplay == nullptr;
    });
    SCOPED_TRACE("walk: " + Joined(walk.log) + "\noracle: " + Joined(walk.standIns));
    EXPECT_TRUE(backAtTheStart) << "the credits give the start menu back";

    const std::vector<Visit> visits = Visits(walk.log);
    ASSERT_GE(visits.size(), 3u);
    size_t at = 0;
    for (int32_t tutorial = 0; tutorial < 3; ++tutorial, ++at) {
        EXPECT_EQ(visits[at].level, tutorial);
        EXPECT_TRUE(visits[at].won);
        EXPECT_EQ(visits[at].leftFor, tutorial < 2 ? std::to_string(tutorial + 1) : "the territory map");
    }
    ExpectChapter(visits, at, {kHopeRiver, {{4}, {5}, {6}, {7, 8}, {kChickenRun}}, "the territory map"});
    ExpectChapter(visits, at, {kLightningBluff, {{11}, {12}, {13}, {14}, {15}, {16}}, "the territory map"});
    ExpectChapter(visits, at, {kParadiseFalls, {{18}, {19, 20}, {kSecretBridge}}, "the territory map"});
    // The last chapters go on level by level, through the territory map before the bandit traitor's canyon,
    // and the showdown's win rolls the credits.
    const std::vector<std::pair<int32_t, std::string>> last = {{22, "23"},
                                                               {23, "the territory map"},
                                                               {24, "25"},
                                                               {25, std::to_string(kCredits)},
                                                               {kCredits, "the start menu"}};
    for (const auto& [level, leftFor] : last) {
        ASSERT_LT(at, visits.size()) << "the walk stopped before level " << level;
        EXPECT_EQ(visits[at].level, level);
        EXPECT_FALSE(visits[at].resumed);
        EXPECT_EQ(visits[at].leftFor, leftFor) << "level " << level;
        if (level != kCredits) {
            EXPECT_TRUE(visits[at].won) << "level " << level;
        }
        ++at;
    }
    EXPECT_EQ(at, visits.size()) << "the walk went on after the credits";
    // Every level of the campaign was played, and won once.
    for (int32_t level = 0; level < kCredits; ++level)
        EXPECT_EQ(std::count(walk.log.begin(), walk.log.end(), "won " + std::to_string(level)), 1) << level;
    EXPECT_EQ(std::set<int32_t>(walk.byTheOracle.begin(), walk.byTheOracle.end()), kByTheOracle);
}
