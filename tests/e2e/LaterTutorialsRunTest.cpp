#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/play/GameplayScreen.h"
#include "game/play/TextBox.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/FirstTutorialPlayer.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/SecondTutorialPlayer.h"
#include "tests/e2e/ThirdTutorialPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kSecondTutorial = 1;
constexpr int32_t kThirdTutorial = 2;
constexpr int32_t kCredits = 26;
constexpr int32_t kBankersOffer = 18;
constexpr int32_t kLoan = 400;

// Plays the campaign's own scripts from where it stands, level after level, each level by a runner of its
// own, until the campaign leaves the last level asked for. In fair play each level's runner has the
// tutorials' players beside it (each plays only its own level) and everything goes through the host.
class CampaignPlay {
public:
    CampaignPlay(CCampaignRunner::Mode mode, int32_t lastLevel) : playMode(mode), last(lastLevel) {}

    // The oracle's step.
    bool Step(CTheGameGame& game) {
        if (levels.empty()) levels.push_back(std::make_unique<Level>(playMode));
        PayTheMiningCampsGold(game);
        return Next(levels.back()->runner.Step(game));
    }

    // Fair play's step.
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        if (levels.empty()) levels.push_back(std::make_unique<Level>(playMode));
        Level& level = *levels.back();
        level.first.Play(game);
        level.second.Play(game);
        level.third.Play(game);
        return Next(level.runner.Step(game, host));
    }

    // The levels each runner saw, in order: "<first log entry> ... <last log entry>" per level.
    std::vector<std::vector<std::string>> Logs() const {
        std::vector<std::vector<std::string>> logs;
        for (const auto& level : levels)
            logs.push_back(level->runner.log);
        return logs;
    }

    struct Level {
        explicit Level(CCampaignRunner::Mode mode) : runner(CampaignTaskScript, mode) {}
        CCampaignRunner runner;
        CFirstTutorialPlayer first{runner};
        CSecondTutorialPlayer second{runner};
        CThirdTutorialPlayer third{runner};
    };
    std::vector<std::unique_ptr<Level>> levels;

private:
    // True once the campaign has left the last level asked for.
    bool Next(bool levelOver) {
        if (!levelOver) return false;
        const int32_t next = levels.back()->runner.nextLevel;
        if (next < 0 || next > last) return true;
        levels.push_back(std::make_unique<Level>(playMode));
        return false;
    }

    // The oracle ends the wait for the mining camp's gold without the camp having dug it: the banker's offer
    // is then paid with what the camp would have earned.
    void PayTheMiningCampsGold(CTheGameGame& game) const {
        CGameplayScreen* screen = game.gameplay;
        if (playMode != CCampaignRunner::Mode::Oracle) return;
        if (screen == nullptr || screen->IsLoading() || screen->taskManager == nullptr) return;
        if (screen->levelIndex != kThirdTutorial || screen->economy == nullptr) return;
        CTask* offer = screen->taskManager->FindTask(kBankersOffer);
        if (offer == nullptr || !offer->accepted || offer->offerDone) return;
        const int32_t gold = screen->economy->GetAmount(kResourceGold);
        if (gold < kLoan) screen->economy->Add(kResourceGold, kLoan - gold);
    }

    CCampaignRunner::Mode playMode;
    int32_t last;
};

std::vector<Move> FromANewGame(CampaignPlay& campaign) {
    return {Tap("btnNewGame"), Tap("btn_mapscreen_play"),
            WaitFor([&campaign](CTheGameGame& game) { return campaign.Step(game); })};
}

std::vector<Move> FairlyFromANewGame(CampaignPlay& campaign) {
    return {Tap("btnNewGame"), Tap("btn_mapscreen_play"),
            Drive([&campaign](CTheGameGame& game, CPlayerHost& host) { return campaign.Step(game, host); })};
}

}  // namespace

// The oracle stands in for the player's building and gathering: the first tutorial opens the second, the
// second the third, and the third ends on the banker's offer and travels on to the campaign proper.
TEST(LaterTutorialsRun, TheOraclePlaysEachTutorialToItsWinAndOpensTheNext) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    CampaignPlay campaign(CCampaignRunner::Mode::Oracle, kThirdTutorial);
    play.Run(FromANewGame(campaign), [](CTheGameGame& game, CPlayerHost&) {
        EXPECT_EQ(game.scenarioSelection.primary, 3) << "the territory map shows the campaign's first level";
    });
    const auto logs = campaign.Logs();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_TRUE(Has(logs[0], "won") && Has(logs[0], "next level 1"));
    EXPECT_EQ(logs[1], (std::vector<std::string>{"started 10", "won", "next level 2"}));
    for (const char* entry : {"started 12", "finished 12", "finished 13", "finished 16", "started 18", "won"})
        EXPECT_TRUE(Has(logs[2], entry)) << entry << " in " << Joined(logs[2]);
    // Only one of the two civilized settlers gets a remark.
    EXPECT_NE(Has(logs[2], "started 22"), Has(logs[2], "started 23"));
    EXPECT_TRUE(Has(logs[2], "territory map"))
        << "the third tutorial travels on through the territory map: " << Joined(logs[2]);
}

// Fair play from a new game: each tutorial is won by its player's taps, lassos and keys, the first opens the
// second, the second the third, and the third's win travels on to the campaign proper.
TEST(LaterTutorialsRun, FairPlayWinsTheThreeTutorialsFromANewGame) {
    MenuPlay play;
    PlayTheCampaign(play, 90);
    CampaignPlay campaign(CCampaignRunner::Mode::FairPlay, kThirdTutorial);
    play.Run(FairlyFromANewGame(campaign), [](CTheGameGame& game, CPlayerHost&) {
        EXPECT_EQ(game.scenarioSelection.primary, 3) << "the territory map shows the campaign's first level";
    });
    const auto logs = campaign.Logs();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_TRUE(InOrder(logs[0], {"started 0", "won", "finished 0", "next level 1"})) << Joined(logs[0]);
    EXPECT_EQ(logs[1], (std::vector<std::string>{"started 10", "won", "next level 2"}));
    EXPECT_TRUE(InOrder(logs[2], {"started 12", "finished 12", "started 18", "won", "territory map"}))
        << Joined(logs[2]);
    EXPECT_FALSE(campaign.levels[0]->first.done.empty());
    EXPECT_FALSE(campaign.levels[1]->second.done.empty());
    EXPECT_FALSE(campaign.levels[2]->third.done.empty());
}

// Each later tutorial, reached and played by fair play from a new game and left halfway through its lesson,
// comes back by Continue with the lesson where it was, and fair play takes it to the same end as an unbroken
// run.
TEST(LaterTutorialsRun, ATutorialSavedMidLessonResumesToTheSameEnd) {
    struct Case {
        int32_t level;
        int32_t lesson;
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {kSecondTutorial, 10, {"won", "next level 2"}},
        {kThirdTutorial, 12, {"won", "territory map"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        MenuPlay play;
        PlayTheCampaign(play, 60);
        CampaignPlay first(CCampaignRunner::Mode::FairPlay, c.level);
        auto lessonOf = [&c](CTheGameGame& game) -> CTask* {
            CGameplayScreen* screen = game.gameplay;
            if (screen == nullptr || screen->IsLoading() || screen->levelIndex != c.level ||
                screen->taskManager == nullptr)
                return nullptr;
            return screen->taskManager->FindTask(c.lesson);
        };
        std::vector<Move> moves = FairlyFromANewGame(first);
        moves.back() = Drive([&](CTheGameGame& game, CPlayerHost& host) {
            first.Step(game, host);
            CTask* lesson = lessonOf(game);
            return lesson != nullptr && lesson->currentStep >= lesson->steps.count / 2;
        });
        // The level is written into the resume slot as the program closes, as it stands then.
        int32_t stepAtSave = -1;
        play.Run(moves, [&](CTheGameGame& game, CPlayerHost&) {
            if (CTask* lesson = lessonOf(game)) stepAtSave = lesson->currentStep;
        });
        ASSERT_GT(stepAtSave, 0);

        CampaignPlay resumed(CCampaignRunner::Mode::FairPlay, c.level);
        int32_t stepAtResume = -1;
        play.Run({Tap("btnContinueGame"), Drive([&](CTheGameGame& game, CPlayerHost& host) {
                      CTask* lesson = stepAtResume < 0 ? lessonOf(game) : nullptr;
                      if (lesson != nullptr) stepAtResume = lesson->currentStep;
                      return resumed.Step(game, host);
                  })},
                 [](CTheGameGame&, CPlayerHost&) {});
        EXPECT_EQ(stepAtResume, stepAtSave) << "the lesson comes back at the step it was left at";
        ASSERT_EQ(resumed.levels.size(), 1u);
        const std::vector<std::string>& log = resumed.levels[0]->runner.log;
        ASSERT_GE(log.size(), c.end.size());
        EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<std::ptrdiff_t>(c.end.size()), log.end()),
                  c.end)
            << Joined(log);
    }
}

// The credits play by themselves: the procession walks its zones, the player taps the speakers' bubbles, the
// roll runs in the feed, and the finished scene returns the game to the start menu.
TEST(LaterTutorialsRun, TheCreditsPlayToTheirEndByFairPlay) {
    MenuPlay play;
    PlayTheCampaign(play, 10);
    CCampaignRunner runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
              Look([](CTheGameGame& game) { ASSERT_TRUE(game.StartLevel(kCredits)); }),
              Drive([&runner](CTheGameGame& game, CPlayerHost& host) { return runner.Step(game, host); })},
             [](CTheGameGame& game, CPlayerHost&) {
                 CTask* scene = game.gameplay != nullptr && game.gameplay->taskManager != nullptr
                                    ? game.gameplay->taskManager->FindTask(kCredits)
                                    : nullptr;
                 if (scene != nullptr) ADD_FAILURE() << "the scene stands at step " << scene->currentStep;
             });
    EXPECT_EQ(runner.log, (std::vector<std::string>{"started 26", "finished 26", "start menu"}));
}

// Pictures of the second tutorial as the player sees it: the mayor's speech bubble over the lesson's first
// text box, then the journal with the lesson's entry. They are written beside the test for a person to look
// at; the test holds what they must show.
TEST(LaterTutorialsRun, TheSecondTutorialShowsItsBubbleTextBoxAndJournal) {
    MenuPlay play;
    play.taskScripts = CampaignTaskScript;
    play.keptFrames = 2;
    auto mayorAsks = [](CTheGameGame& game) {
        CGameplayScreen* screen = game.gameplay;
        if (screen == nullptr || screen->IsLoading() || screen->map == nullptr || screen->textBox == nullptr)
            return false;
        for (const CMapCharacter* character : screen->map->characters) {
            const char* name = character->GetScriptName();
            if (name != nullptr && std::string(name) == "mayor" && character->HasSpeechBubble())
                return screen->textBox->GetTextCount() > 0;
        }
        // The tutor's greeting comes first: the player taps it and reads it.
        for (CMapCharacter* unit : screen->map->taskUnits) {
            if (unit != nullptr && unit->HasSpeechBubble()) unit->AnswerSpeechBubble();
        }
        if (screen->taskText.shown) screen->CloseTaskText(true);
        return false;
    };
    auto photograph = [](const char* path) {
        return Drive([path](CTheGameGame&, CPlayerHost& host) {
            EXPECT_TRUE(!host.Frames().empty() && host.WriteFramePng(host.Frames().back(), path)) << path;
            return true;
        });
    };
    play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
              Look([](CTheGameGame& game) { ASSERT_TRUE(game.StartLevel(kSecondTutorial)); }), PastTheIntro(),
              WaitFor(mayorAsks), photograph("tutorial2_bubble_textbox.png"), Tap("btn_hud_task"),
              photograph("tutorial2_journal.png")},
             [](CTheGameGame& game, CPlayerHost&) {
                 ASSERT_NE(game.gameplay, nullptr);
                 EXPECT_NE(game.gameplay->journal->FindEntry("Camp Chippewa 2"), nullptr);
             });
}

// Fair play of the second tutorial: the farmer gathers both kinds of loot, repairs the damaged bank, meets
// the prospector, finds the vein, has the mining camp built and leaves with the daughter, all by the player's
// orders and the world; the win opens the third tutorial.
TEST(LaterTutorialsRun, FairPlayWinsTheSecondTutorialAndOpensTheThird) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    CCampaignRunner runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CSecondTutorialPlayer player(runner);
    play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
              Look([](CTheGameGame& game) { ASSERT_TRUE(game.StartLevel(kSecondTutorial)); }),
              Drive([&](CTheGameGame& game, CPlayerHost& host) {
                  player.Play(game);
                  return runner.Step(game, host);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(runner.log, (std::vector<std::string>{"started 10", "won", "next level 2"}));
    const std::vector<std::string> lessons = {"gold",      "wood",        "repair",    "zone2 man",
                                              "zone1 man", "mining camp", "zone3 man", "zone3 female"};
    EXPECT_EQ(player.done, lessons);
    // The lesson is fair: the wood it brought in and the repair it asked for leave what the camp costs, and
    // no pile lies about that the lesson never pointed to.
    EXPECT_GT(player.campWood, 0);
    EXPECT_GE(player.woodWhenAskedForTheCamp, player.campWood);
    EXPECT_FALSE(player.woodLeftLying);
    EXPECT_GT(runner.hand.drags, 0);
    EXPECT_GT(runner.hand.keyPresses, 0);
}

// Fair play of the third tutorial: the player does what the text box asks through taps, lassos, the build
// list and the keypad's aimed orders; the camp, the well, the lumber camp, the farm and the mining camp
// stand, the citizens work, the gold is dug and the banker is paid with it; the win travels on to the
// campaign.
TEST(LaterTutorialsRun, FairPlayWinsTheThirdTutorialAndTravelsOn) {
    MenuPlay play;
    PlayTheCampaign(play, 60);
    CCampaignRunner runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CThirdTutorialPlayer player(runner);
    int32_t goldBeforeTheOffer = -1;
    int32_t goldAfterTheOffer = -1;
    // Each job of the daughter's as it began, with the goal the player pursued then: "goal: building type".
    std::vector<std::string> daughtersJobs;
    const CMapBuilding* daughtersJob = nullptr;
    play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
              Look([](CTheGameGame& game) { ASSERT_TRUE(game.StartLevel(kThirdTutorial)); }),
              Drive([&](CTheGameGame& game, CPlayerHost& host) {
                  player.Play(game);
                  CGameplayScreen* screen = game.gameplay;
                  if (LevelOpen(game) && screen->levelIndex == kThirdTutorial) {
                      const CMapCharacter* daughter = nullptr;
                      for (const CMapCharacter* character : screen->map->characters)
                          if (character != nullptr && character->GetScriptName() != nullptr &&
                              std::string(character->GetScriptName()) == "female")
                              daughter = character;
                      const CMapBuilding* job = daughter != nullptr ? daughter->GetJob() : nullptr;
                      if (job != nullptr && job != daughtersJob)
                          daughtersJobs.push_back((player.done.empty() ? "" : player.done.back()) + ": " +
                                                  std::to_string(job->GetTypeIndex()));
                      daughtersJob = job;
                      const CTask* offer = screen->taskManager->FindTask(kBankersOffer);
                      const int32_t gold = screen->economy->GetAmount(kResourceGold);
                      if (offer != nullptr && !offer->offerDone) goldBeforeTheOffer = gold;
                      if (offer != nullptr && offer->offerDone && goldAfterTheOffer < 0)
                          goldAfterTheOffer = gold;
                  }
                  return runner.Step(game, host);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    // The goals the player pursued, in the lesson's order; the world may spare it one (a citizen finding the
    // job himself).
    EXPECT_TRUE(InOrder(player.done, {"berries", "camp", "house", "well", "lumber camp", "employ male 12",
                                      "farm", "quit female", "employ female 17", "mine", "staff mine"}))
        << Joined(player.done);
    // Selecting her, or someone beside her, gives her no order: she works only where she was sent.
    EXPECT_FALSE(daughtersJobs.empty());
    for (const std::string& job : daughtersJobs) {
        const std::string type = job.substr(job.rfind(' ') + 1);
        EXPECT_EQ(job, "employ female " + type + ": " + type) << Joined(daughtersJobs);
    }
    for (const char* entry :
         {"finished 12", "started 13", "started 16", "started 18", "won", "territory map"})
        EXPECT_TRUE(Has(runner.log, entry)) << entry << " in " << Joined(runner.log);
    EXPECT_FALSE(Has(runner.log, "finished 13")) << "the banker's task waits for a hotel";
    EXPECT_NE(Has(runner.log, "started 22"), Has(runner.log, "started 23"));
    EXPECT_GE(goldBeforeTheOffer, kLoan);
    EXPECT_EQ(goldAfterTheOffer, goldBeforeTheOffer - kLoan) << "the loan is paid from the mine's gold";
    EXPECT_GT(runner.hand.taps, 0);
    EXPECT_GT(runner.hand.drags, 0);
    EXPECT_GT(runner.hand.keyPresses, 0);
}
