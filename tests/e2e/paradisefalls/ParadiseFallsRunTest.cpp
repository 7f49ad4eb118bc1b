#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/TownPlayer.h"
#include "tests/e2e/paradisefalls/BankJobPlayer.h"
#include "tests/e2e/paradisefalls/ParadiseFallsPlayer.h"
#include "tests/e2e/paradisefalls/PosseBackPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kParadiseFalls = 17;
constexpr int32_t kPosseLevel = 19;
constexpr int32_t kBankJob = 20;
// Times a lost ride is played again.
constexpr int32_t kRetries = 3;
constexpr int32_t kMadRussiansValley = 22;
// The old farmer's wagonload of wood for the fertilizer maker and the stairs down to the spring: declined,
// they leave the town to itself.
const std::set<int32_t> kSideOffers = {231, 250};
// The generator's seed for a run of the whole winning line: the valley's disasters come as they came when
// the run was written.
constexpr unsigned kSeed = 2;
// The game minutes a run may take: the winning line is won in some two hours of play.
constexpr int32_t kMinutes = 240;

// A runner for the town that turns the side levels it does not need down, the town's player beside it, and
// the posse's ride, played out on the Dillard Trail and in Bixby by those levels' own players.
struct ParadiseFalls {
    ParadiseFalls() { runner.declined = kSideOffers; }

    bool Step(CTheGameGame& game, CPlayerHost& host) {
        CGameplayScreen* screen = game.gameplay;
        if (retry != nullptr) {
            if (retry->Play(game, host)) return false;
            retry.reset();
            awaitReload = true;
        }
        if (awaitReload) {
            if (screen == nullptr || screen->IsLoading()) awaitReload = false;
            return false;
        }
        if (screen != nullptr && (screen->levelIndex == kPosseLevel || screen->levelIndex == kBankJob)) {
            posseTrail.Play(game);
            bixby.Play(game);
            away.Step(game, host);
            // Bixby's last fight can go either way: a lost ride is tried again from its lost panel, as a
            // player would, a few times at most.
            if (away.lost && retries < kRetries) {
                ++retries;
                away.lost = false;
                // What the hands meant to do was for the people of the ride lost.
                away.LetGo(host);
                retry = std::make_unique<CTownPlayer>();
                retry->TapButton("btnLostResart");
            }
            return false;
        }
        // The ride is over under the away hands: a direction key they held down would keep the town's view
        // from scrolling the other way.
        away.LetGo(host);
        player.Play(game);
        const bool over = runner.Step(game, host);
        return over && (runner.won || runner.lost);
    }

    Move Drive(std::function<bool(CTheGameGame&)> watch = nullptr) {
        return ::Drive([this, watch](CTheGameGame& game, CPlayerHost& host) {
            const bool seen = watch && watch(game);
            return Step(game, host) || seen;
        });
    }

    CCampaignRunner runner{CampaignTaskScript, CCampaignRunner::Mode::FairPlay};
    CParadiseFallsPlayer player{runner};
    CCampaignRunner away{CampaignTaskScript, CCampaignRunner::Mode::FairPlay};
    CPosseBackPlayer posseTrail{away};
    CBankJobPlayer bixby{away};
    std::unique_ptr<CTownPlayer> retry;
    bool awaitReload = false;
    int32_t retries = 0;
};

Move StartParadiseFalls() {
    // The campaign stands at Paradise Falls, as the territory map leaves it, so that a saved game names it.
    return Look([](CTheGameGame& game) {
        game.scenarioSelection.SelectPrimary(kParadiseFalls);
        ASSERT_TRUE(game.StartLevel(kParadiseFalls));
    });
}

// The valley's stories that fair play tells in full, in whatever order the town comes to them.
const std::vector<std::string> kStories = {"finished 212", "finished 224", "finished 227", "finished 219",
                                           "finished 222", "finished 218", "finished 217", "finished 229",
                                           "finished 233", "finished 232", "finished 249"};

// Those that follow from the prospector's job, whatever the town's wood: the store and the tools, the miner,
// the gunslingers and the document.
const std::vector<std::string> kJobStories = {"finished 224", "finished 227", "finished 219",
                                              "finished 218", "finished 217", "finished 229"};

bool AllTold(const ParadiseFalls& town, const std::vector<std::string>& stories = kStories) {
    return std::all_of(stories.begin(), stories.end(),
                       [&](const std::string& entry) { return Has(town.runner.log, entry); });
}

Move AtTheStartMenu() {
    return WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; });
}

}  // namespace

// Paradise Falls begun afresh and played by the player's taps, lassos and keys: the boss brings the brothers
// in, the prospector digs at the mining camp by the east hills and hands the store over with the tools, the
// expert miner found there digs beside him for more gold, the lumber camp brings its word on the scarce
// timber, the thirsty gunslingers get their 30 Water and join, the document's four pieces are found one after
// another, the boy in the well is hauled up for 100 Wood, the rock on the knoll is blown up with the store's
// dynamite, and the old farmer's trip to the fertilizer maker and the stairs under the rock are declined:
// the town stays in the valley.
TEST(ParadiseFallsRun, FairPlayTellsTheValleysStoriesAndTurnsDownItsSideTrips) {
    MenuPlay play;
    PlayTheCampaign(play, 240);
    ParadiseFalls town;
    const std::vector<std::string> stories = {"finished 212", "finished 224", "finished 227", "finished 219",
                                              "finished 222", "finished 218", "finished 217", "finished 229",
                                              "finished 233", "finished 232"};
    const auto allTold = [&] {
        return std::all_of(stories.begin(), stories.end(),
                           [&](const std::string& entry) { return Has(town.runner.log, entry); });
    };
    play.Run({AtTheStartMenu(), StartParadiseFalls(), town.Drive([&](CTheGameGame&) { return allTold(); })},
             [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = town.runner.log;
    for (const std::string& entry : stories)
        EXPECT_TRUE(Has(log, entry)) << entry << " in " << Joined(log);
    EXPECT_TRUE(InOrder(log, {"started 212", "finished 212", "finished 224"})) << Joined(log);
    // The prospector's job is done at the mining camp or the mine, and the miner's at one of them only.
    EXPECT_NE(Has(log, "finished 225"), Has(log, "finished 226")) << Joined(log);
    EXPECT_NE(Has(log, "finished 220"), Has(log, "finished 221")) << Joined(log);
    EXPECT_FALSE(Has(log, "finished 222") && Has(log, "finished 223")) << Joined(log);
    // The old farmer asked, and was told no; so were the stairs down to the spring under the fallen rock.
    for (const int32_t side : kSideOffers) {
        EXPECT_TRUE(Has(log, "started " + std::to_string(side))) << side << " in " << Joined(log);
        EXPECT_FALSE(Has(log, "finished " + std::to_string(side))) << side << " in " << Joined(log);
    }
    EXPECT_FALSE(Has(log, "next level 18") || Has(log, "next level 21")) << Joined(log);
    for (const char* part : {"scout east", "mining camp", "dig oldprospector", "dig miner2", "lumber camp",
                             "gunslingers", "document", "buy dynamite", "blow the rock"})
        EXPECT_TRUE(Has(town.player.done, part)) << part << " in " << Joined(town.player.done);
    EXPECT_GT(town.runner.hand.taps, 0);
    EXPECT_GT(town.runner.hand.drags, 0);
    EXPECT_GT(town.runner.hand.keyPresses, 0);
}

// The win opens the territory map on the next chapter; riding on opens its first level.
std::vector<Move> OnToTheNextChapter() {
    return {Look([](CTheGameGame& game) {
                EXPECT_NE(game.scenarioMap, nullptr);
                EXPECT_EQ(game.scenarioSelection.primary, kMadRussiansValley);
                EXPECT_FALSE(game.scenarioSelection.IsSecondaryActive());
            }),
            Tap("btn_mapscreen_play"),
            WaitFor([](CTheGameGame& game) { return lesson::OnLevel(game, kMadRussiansValley) != nullptr; })};
}

// What the town's end shows: the level-end statistics under the level's title.
struct TheEnd {
    void Watch(CTheGameGame& game) {
        CGameplayScreen* screen = runlog::Playing(game, kParadiseFalls);
        if (screen == nullptr) return;
        const TaskTextRequest& text = screen->taskText;
        if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty())
            statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
    }
    std::string statistics;
};

// The winning line's story in the town's log, whatever the order of the town's side stories.
const std::vector<std::string> kWinningLine = {"finished 243",  "finished 244", "started 246",
                                               "next level 17", "finished 246", "finished 247",
                                               "won",           "territory map"};

// The winning line played by fair play from a fresh start: the town grown by its mining camps, its mine and
// its lumber camp and mill to a bank, the bank's raiders beaten, the first brother's ride to round up the
// posse, played by fair play through the Dillard Trail and on into Bixby, whose win brings the town back from
// the slot it was left in with the travelling task past its travel; the posse home with 500 Gold, the station
// bought with the gold the town saved and mended, a sheriff and four deputies, and the station's offer wins
// the level under its statistics and goes on through the territory map to level 22, the next chapter's first.
TEST(ParadiseFallsRun, TheBanksLineWinsAfterThePosseRidesOutAndComesHome) {
    std::srand(kSeed);
    MenuPlay play;
    PlayTheCampaign(play, kMinutes);
    ParadiseFalls town;
    TheEnd end;
    bool resumedAtTheTravel = false;
    bool posseHome = false;
    int32_t goldBefore = -1, goldAfter = -1;
    std::vector<Move> moves = {
        AtTheStartMenu(), StartParadiseFalls(), town.Drive([&](CTheGameGame& game) {
            end.Watch(game);
            CGameplayScreen* screen = runlog::Playing(game, kParadiseFalls);
            const CTask* posse = screen != nullptr ? screen->taskManager->FindTask(246) : nullptr;
            if (posse == nullptr) return false;
            if (screen->resuming && Has(town.away.log, "won") && !resumedAtTheTravel)
                resumedAtTheTravel =
                    posse->currentStep > 0 && !posse->done &&
                    dynamic_cast<const CTravelStep*>(posse->steps[posse->currentStep - 1]) != nullptr;
            // The gold of the frame before the posse's task ends, when its reward is paid.
            if (!posse->done) goldBefore = screen->economy->GetAmount(kResourceGold);
            if (posse->done && goldAfter < 0) {
                goldAfter = screen->economy->GetAmount(kResourceGold);
                posseHome = lesson::Named(*screen->map, "horseman") != nullptr &&
                            lesson::Named(*screen->map, "woodsman") != nullptr &&
                            lesson::Named(*screen->map, "hotelowner") != nullptr;
            }
            return false;
        })};
    for (const Move& move : OnToTheNextChapter())
        moves.push_back(move);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) {
        EXPECT_NE(lesson::OnLevel(game, kMadRussiansValley), nullptr);
    });
    const std::vector<std::string>& log = town.runner.log;
    EXPECT_TRUE(InOrder(log, kWinningLine)) << Joined(log);
    EXPECT_TRUE(Has(log, "finished 235")) << Joined(log);
    // The ride out: the trail's win goes on to Bixby, whose last task wins it and brings the posse home.
    EXPECT_TRUE(InOrder(town.away.log, {"started 251", "won", "next level 20", "started 259", "started 266"}))
        << Joined(town.away.log);
    EXPECT_TRUE(resumedAtTheTravel) << "the town comes back with the posse's task past its travel";
    EXPECT_TRUE(posseHome) << "the horseman, the woodsman and the hotel owner ride in";
    EXPECT_GE(goldAfter - goldBefore, 500);
    EXPECT_NE(end.statistics.find("Paradise Falls"), std::string::npos) << end.statistics;
    for (const int32_t side : kSideOffers)
        EXPECT_FALSE(Has(log, "finished " + std::to_string(side))) << side << " in " << Joined(log);
    // The town was built by the hand: the bank and what it needs, and the lawmen hired.
    for (const char* part : {"mine", "lumber mill", "blacksmith", "town hall", "bank", "sheriff", "deputies"})
        EXPECT_TRUE(Has(town.player.done, part)) << part << " in " << Joined(town.player.done);
    EXPECT_GT(town.runner.hand.taps, 0);
}

// Paradise Falls played fairly to the middle of the prospector's job (he is the player's and digs for the
// store), saved into a slot from the pause menu and loaded back from the start menu of a program started
// again: the job comes back at the step it was saved at, and a new player, going by what the screen shows,
// tells the stories that follow from it as an unbroken game does.
TEST(ParadiseFallsRun, ParadiseFallsSavedFromThePauseMenuLoadsBackToTheSameStories) {
    constexpr int32_t kSlot = 2;
    constexpr int32_t kGoldJob = 224;
    MenuPlay play;
    PlayTheCampaign(play, 240);
    auto goldJob = [](CTheGameGame& game) -> CTask* {
        CGameplayScreen* screen = runlog::Playing(game, kParadiseFalls);
        return screen != nullptr ? screen->taskManager->FindTask(kGoldJob) : nullptr;
    };
    ParadiseFalls first;
    int32_t stepAtSave = -1;
    std::vector<Move> moves = {AtTheStartMenu(), StartParadiseFalls(), first.Drive([&](CTheGameGame& game) {
                                   const CTask* job = goldJob(game);
                                   return job != nullptr && job->accepted && !job->done &&
                                          dynamic_cast<const CWaitObjectsStep*>(
                                              lesson::WaitingStep(*game.gameplay, kGoldJob)) != nullptr &&
                                          !first.runner.Answering(game) && !first.runner.hand.Busy();
                               })};
    const Move seen = Look([&](CTheGameGame& game) {
        if (const CTask* job = goldJob(game)) stepAtSave = job->currentStep;
    });
    SaveFromThePauseMenu(moves, seen);
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { EXPECT_TRUE(game.HasSaveSlot(kSlot)); });
    ASSERT_GT(stepAtSave, 0) << Joined(first.runner.log);
    EXPECT_FALSE(AllTold(first, kJobStories));

    ParadiseFalls loaded;
    int32_t stepAtLoad = -1;
    play.Run({AtTheStartMenu(), Tap("btnLoadGame"), Tap("btnLoad2"), loaded.Drive([&](CTheGameGame& game) {
                  const CTask* job = stepAtLoad < 0 ? goldJob(game) : nullptr;
                  if (job != nullptr) stepAtLoad = job->currentStep;
                  return AllTold(loaded, kJobStories);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(stepAtLoad, stepAtSave) << "the prospector's job comes back at the step it was saved at";
    const std::vector<std::string>& log = loaded.runner.log;
    for (const std::string& entry : kJobStories)
        EXPECT_TRUE(Has(log, entry)) << entry << " in " << Joined(log);
    EXPECT_FALSE(Has(log, "finished 231")) << Joined(log);
}

// Paradise Falls played fairly until the town is asked for a bank, saved into a slot from the pause menu
// halfway through the town's growth and loaded back from the start menu of a program started again: a new
// player, going by what the screen shows, grows the town on from the people it was saved with to its bank,
// and the winning line ends as an unbroken game's does, the station's win leaving for the territory map.
TEST(ParadiseFallsRun, ParadiseFallsSavedHalfwayLoadsBackAndWinsAsAnUnbrokenGameDoes) {
    constexpr int32_t kBankDeposit = 243;
    std::srand(kSeed);
    MenuPlay play;
    PlayTheCampaign(play, kMinutes);
    ParadiseFalls first;
    ParadiseFalls loaded;
    TheEnd end;
    struct Watched {
        ParadiseFalls& town;
        TheEnd& end;
        CCampaignRunner& runner = town.runner;
        bool Step(CTheGameGame& game, CPlayerHost& host) {
            end.Watch(game);
            return town.Step(game, host);
        }
    } after{loaded, end};
    const MidwayMarks people = SaveMidwayAndPlayOn(
        play, kParadiseFalls, {AtTheStartMenu(), StartParadiseFalls()}, first, after,
        [](CGameplayScreen& screen) {
            const CTask* bank = screen.taskManager->FindTask(kBankDeposit);
            return bank != nullptr && bank->accepted && !bank->done;
        },
        [](CGameplayScreen& screen) { return screen.map->CountPopulation(kOwnerPlayer); });
    ASSERT_GE(people.atSave, 9) << Joined(first.runner.log);
    EXPECT_FALSE(Has(first.runner.log, "finished 244")) << Joined(first.runner.log);
    EXPECT_EQ(people.atLoad, people.atSave) << "the town comes back with the people it was saved with";
    const std::vector<std::string>& log = loaded.runner.log;
    EXPECT_TRUE(InOrder(log, kWinningLine)) << Joined(log);
    EXPECT_TRUE(Has(log, "finished 235")) << Joined(log);
    EXPECT_NE(end.statistics.find("Paradise Falls"), std::string::npos) << end.statistics;
    EXPECT_TRUE(InOrder(loaded.away.log, {"started 251", "won", "next level 20", "started 266"}))
        << Joined(loaded.away.log);
}
