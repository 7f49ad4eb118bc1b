#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/ToolsManager.h"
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
#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/lightbluff/DefensePlayer.h"
#include "tests/e2e/lightbluff/HideAndSeekPlayer.h"
#include "tests/e2e/lightbluff/IrrigationPlayer.h"

namespace {

// The generator's seed the saved-and-loaded cases start from.
constexpr unsigned kSeed = 3;

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::Playing;
using runlog::PlayTheCampaign;

constexpr int32_t kLightningBluff = 10;
constexpr int32_t kDefendTheBank = 11;
constexpr int32_t kIrrigation = 14;
constexpr int32_t kHideAndSeek = 16;
// The gang that rides on the bank of Sweetwater Springs.
constexpr int32_t kGangSide = 6;

// A side level's runner with the players of the side levels beside it: each plays only on its own level.
struct SidePlay {
    explicit SidePlay(CHideAndSeekPlayer::Tactics hunt = CHideAndSeekPlayer::Tactics::Fair,
                      CDefensePlayer::Tactics bank = CDefensePlayer::Tactics::Fair)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay),
          defense(runner, bank),
          hideAndSeek(runner, hunt) {}
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        defense.Play(game);
        irrigation.Play(game);
        hideAndSeek.Play(game);
        return runner.Step(game, host);
    }
    CCampaignRunner runner;
    CDefensePlayer defense;
    CIrrigationPlayer irrigation{runner};
    CHideAndSeekPlayer hideAndSeek;
};

// The side level begun from the start menu as Lightning Bluff's travel begins it: the town is the campaign's
// level, the side level is played beside it.
std::vector<Move> IntoLevel(int32_t level, std::function<bool(CTheGameGame&, CPlayerHost&)> drive) {
    std::vector<Move> moves = IntoSideLevelFromTheStartMenu(kLightningBluff, level);
    moves.push_back(Drive(std::move(drive)));
    return moves;
}

bool Locked(const CGameplayScreen& screen, int32_t tool) {
    if (screen.levelInfo == nullptr) return false;
    for (int8_t locked : screen.levelInfo->lockedTools)
        if (locked == tool) return true;
    return false;
}

// The lost panel once it stands on the screen, and its message.
Move LostPanel(std::string& message) {
    return WaitFor([&message](CTheGameGame& game) {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel == nullptr || panel->IsFadingIn() || panel->GetName() == nullptr ||
            std::string(panel->GetName()) != "dlgLost")
            return false;
        if (auto* text = dynamic_cast<CUiText*>(panel->FindElement("txtLostText")))
            message = text->caption.IsEmpty() ? "" : text->caption.CStr();
        return true;
    });
}

// The gang's men still standing, by the names the script spawns them with.
int32_t GangStanding(const CGameMap& map) {
    int32_t standing = 0;
    for (const char* name :
         {"banditmid1", "banditmid2", "banditmid3", "banditmid4", "banditmid5", "banditmid6"}) {
        const CCharacter* man = lesson::Named(map, name);
        standing += man != nullptr && !man->IsDead() ? 1 : 0;
    }
    return standing;
}

// Raiders of any side but the gang's on the map.
bool RaidersAbout(const CGameMap& map) {
    for (const CMapCharacter* character : map.characters)
        if (character != nullptr && !character->IsDead() && character->GetOwner() >= kOwnerFirstSide &&
            character->GetOwner() != kGangSide)
            return true;
    return false;
}

}  // namespace

// The bank defended by fair play: the square handed over, guns hired at the saloon and every raid on the
// bank met, the town grown to fifteen once seven guns stand; the gang of six that comes then is fought until
// five have fallen, the bank still standing, and the level ends under its statistics and travels back to
// Lightning Bluff.
TEST(BluffSideLevels, FairPlayGrowsTheTownHoldsTheBankBeatsTheGangAndTravelsBack) {
    MenuPlay play;
    PlayTheCampaign(play, 60);
    SidePlay side;
    std::string statistics;
    int32_t peopleAtTheGang = -1, gunsAtTheGang = -1, raids = 0, gangStandingAtTheWin = -1;
    bool bankStoodAtTheWin = false, raidersWereAbout = false;
    play.Run(
        IntoLevel(kDefendTheBank,
                  [&](CTheGameGame& game, CPlayerHost& host) {
                      if (CGameplayScreen* screen = Playing(game, kDefendTheBank)) {
                          const CGameMap& map = *screen->map;
                          const bool about = RaidersAbout(map);
                          if (about && !raidersWereAbout) ++raids;
                          raidersWereAbout = about;
                          if (peopleAtTheGang < 0 && lesson::Named(map, "banditmid1") != nullptr) {
                              peopleAtTheGang = map.CountPopulation(kOwnerPlayer);
                              gunsAtTheGang = 0;
                              for (const CMapCharacter* character : map.characters)
                                  gunsAtTheGang +=
                                      character != nullptr && !character->IsDead() &&
                                              character->GetOwner() == kOwnerPlayer &&
                                              character->GetTypeIndex() == kCharacterTypeGunslinger
                                          ? 1
                                          : 0;
                          }
                          const TaskTextRequest& text = screen->taskText;
                          if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty()) {
                              statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
                              gangStandingAtTheWin = GangStanding(map);
                              const CBuilding* bank = lesson::BuildingNamed(map, "bank");
                              bankStoodAtTheWin = bank != nullptr && bank->GetState() != kBuildingDestroyed;
                          }
                      }
                      return side.Step(game, host);
                  }),
        [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 205", "won", "next level 10"})) << Joined(log);
    EXPECT_FALSE(side.runner.lost) << Joined(log);
    EXPECT_FALSE(Has(log, "started 209")) << Joined(log);
    EXPECT_NE(statistics.find("Defend the Bank"), std::string::npos) << statistics;
    EXPECT_GE(peopleAtTheGang, 15) << "the gang rides in once the town is fifteen";
    EXPECT_GE(gunsAtTheGang, 7);
    EXPECT_GT(raids, 3) << "the raids on the bank were fought off on the way";
    EXPECT_LE(gangStandingAtTheWin, 1) << "five of the six have fallen";
    EXPECT_TRUE(bankStoodAtTheWin);
    EXPECT_TRUE(InOrder(side.defense.done, {"saloon", "hire", "gold", "defend", "store", "grow"}))
        << Joined(side.defense.done);
}

// The guns taken off to the east edge and kept there: the first raid has the bank to itself, brings it
// down, and the level is lost on its panel.
TEST(BluffSideLevels, TheBankLeftToTheRaidersFallsAndTheLevelIsLost) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SidePlay side(CHideAndSeekPlayer::Tactics::Fair, CDefensePlayer::Tactics::LeaveTheBank);
    std::string lostText;
    std::vector<Move> moves = IntoLevel(
        kDefendTheBank, [&](CTheGameGame& game, CPlayerHost& host) { return side.Step(game, host); });
    moves.push_back(LostPanel(lostText));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(side.runner.lost) << Joined(log);
    EXPECT_FALSE(side.runner.won);
    EXPECT_TRUE(InOrder(
        log, {"started 205", "started 209", "lost: The bank is rubble and the banker ruined. Try again."}))
        << Joined(log);
    EXPECT_EQ(lostText, "The bank is rubble and the banker ruined. Try again.");
    EXPECT_TRUE(Has(side.defense.done, "stay away")) << Joined(side.defense.done);
}

// The irrigation lesson by fair play: the reverend walks into the fields, a well goes up by the road, the
// reverend fetches irrigation from the store once its owner sells it, ditches turn the dry fields to grass
// and a farm goes up on them; the farm owner pays the 200 Gold, and his offer ends the level under its
// statistics and travels back to Lightning Bluff.
TEST(BluffSideLevels, FairPlayIrrigatesTheDryFieldsRebuildsTheFarmAndTravelsBack) {
    MenuPlay play;
    PlayTheCampaign(play, 30);
    SidePlay side;
    std::string statistics;
    // The dry rock of every cell as the level opens, and what lies under the farm once it is put down.
    std::vector<int32_t> dryAtStart;
    int32_t farmCell = -1;
    int32_t dryUnderTheFarm = -1;
    int32_t goldBeforeTheReward = -1, goldAfterTheReward = -1;
    int32_t irrigationLockedAtStart = -1;
    play.Run(
        IntoLevel(kIrrigation,
                  [&](CTheGameGame& game, CPlayerHost& host) {
                      if (CGameplayScreen* screen = Playing(game, kIrrigation)) {
                          const CGameMap& map = *screen->map;
                          if (dryAtStart.empty())
                              for (int32_t row = 0; row < map.rows; ++row)
                                  for (int32_t column = 0; column < map.columns; ++column)
                                      dryAtStart.push_back(map.CountCornersOfTerrain(column, row, "dryrock"));
                          const CBuilding* farm = lesson::PlayersBuilding(map, kBuildingTypeFarm);
                          if (farm != nullptr && farmCell < 0) {
                              const int32_t column = map.WorldToCell(farm->CentreX());
                              const int32_t row = map.WorldToCell(farm->CentreY());
                              farmCell = row * map.columns + column;
                              dryUnderTheFarm = map.CountCornersOfTerrain(column, row, "dryrock");
                          }
                          const CTask* farmTask = screen->taskManager->FindTask(187);
                          if (farmTask != nullptr && farmTask->accepted && !farmTask->done)
                              goldBeforeTheReward = screen->economy->GetAmount(kResourceGold);
                          if (farmTask != nullptr && farmTask->done && goldAfterTheReward < 0)
                              goldAfterTheReward = screen->economy->GetAmount(kResourceGold);
                          if (irrigationLockedAtStart < 0)
                              irrigationLockedAtStart = Locked(*screen, CToolsManager::kIrrigation) ? 1 : 0;
                          const TaskTextRequest& text = screen->taskText;
                          if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty())
                              statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
                      }
                      return side.Step(game, host);
                  }),
        [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    // The lesson hands over to the farm as it ends, and the farm to the owner's offer.
    EXPECT_TRUE(InOrder(log, {"started 186", "started 187", "finished 186", "started 188", "finished 187",
                              "won", "next level 10"}))
        << Joined(log);
    EXPECT_NE(statistics.find("Irrigation"), std::string::npos) << statistics;
    EXPECT_TRUE(InOrder(side.irrigation.done, {"to farm", "well", "to genstore", "buy irrigation", "farm"}))
        << Joined(side.irrigation.done);
    EXPECT_EQ(irrigationLockedAtStart, 1) << "the tool is for sale only once the store owner has it";
    ASSERT_GE(farmCell, 0);
    EXPECT_GT(dryAtStart[static_cast<size_t>(farmCell)], 0) << "the farm stands on what was dry rock";
    EXPECT_EQ(dryUnderTheFarm, 0) << "which the ditches turned to grass";
    EXPECT_GT(side.irrigation.ditches, 0);
    EXPECT_EQ(goldAfterTheReward - goldBeforeTheReward, 200);
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// The hunt in Happy Town by fair play: the miner tells the game, dynamite is bought at the store on the
// street and laid at the outhouse until it falls; the drunk comes out, the statistics close the level under
// its title and it travels back to Lightning Bluff. The outhouse stands until the player's charges take it.
TEST(BluffSideLevels, FairPlayBlowsUpTheOuthouseFindsTheDrunkAndTravelsBack) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SidePlay side;
    bool outhouseStoodAtTheClock = false;
    int32_t chargesWhenItFell = -1;
    std::string statistics;
    play.Run(
        IntoLevel(kHideAndSeek,
                  [&](CTheGameGame& game, CPlayerHost& host) {
                      if (CGameplayScreen* screen = Playing(game, kHideAndSeek)) {
                          const CBuilding* outhouse = lesson::BuildingNamed(*screen->map, "outhouse");
                          const bool standing =
                              outhouse != nullptr && outhouse->GetState() != kBuildingDestroyed;
                          const CTask* clock = screen->taskManager->FindTask(211);
                          if (clock != nullptr && clock->accepted && !outhouseStoodAtTheClock)
                              outhouseStoodAtTheClock = standing;
                          if (!standing && chargesWhenItFell < 0)
                              chargesWhenItFell = side.hideAndSeek.charges;
                          const TaskTextRequest& text = screen->taskText;
                          if (text.shown && text.kind == TaskTextRequest::kLevelEnd && statistics.empty())
                              statistics = text.text.IsEmpty() ? "?" : text.text.CStr();
                      }
                      return side.Step(game, host);
                  }),
        [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(InOrder(log, {"started 210", "started 211", "won", "next level 10"})) << Joined(log);
    EXPECT_FALSE(side.runner.lost) << Joined(log);
    EXPECT_TRUE(outhouseStoodAtTheClock);
    EXPECT_GT(chargesWhenItFell, 0) << "the outhouse fell to the player's charges";
    EXPECT_NE(statistics.find("Hide N Boom"), std::string::npos) << statistics;
    EXPECT_TRUE(InOrder(side.hideAndSeek.done, {"buy dynamite", "blast outhouse"}))
        << Joined(side.hideAndSeek.done);
    EXPECT_EQ(side.runner.hand.failures, 0) << side.runner.hand.lastFailure;
}

// The sheds of the street blown up one after another and never the outhouse: the clock runs down its lines
// and the level is lost on its panel.
TEST(BluffSideLevels, TheHuntInTheWrongShedsRunsOutOfTimeAndIsLost) {
    MenuPlay play;
    PlayTheCampaign(play, 20);
    SidePlay side(CHideAndSeekPlayer::Tactics::WrongSheds);
    std::string lostText;
    std::vector<Move> moves =
        IntoLevel(kHideAndSeek, [&](CTheGameGame& game, CPlayerHost& host) { return side.Step(game, host); });
    moves.push_back(LostPanel(lostText));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = side.runner.log;
    EXPECT_TRUE(side.runner.lost) << Joined(log);
    EXPECT_FALSE(side.runner.won);
    EXPECT_TRUE(InOrder(
        log, {"started 210", "started 211", "lost: Barney sobered up and slipped away. You took too long."}))
        << Joined(log);
    EXPECT_EQ(lostText, "Barney sobered up and slipped away. You took too long.");
    EXPECT_GT(side.hideAndSeek.charges, 0) << "the wrong sheds were blown up";
}

// Each level played by fair play to its middle, saved into a slot from the pause menu, left for the start
// menu and loaded again: a new player picks it up from what the screen shows and takes it to the end an
// unbroken run reaches. The irrigation is saved with a ditch dug and no farm yet, the hunt with the dynamite
// in hand and the clock running.
TEST(BluffSideLevels, ALevelSavedMidwayFromThePauseMenuLoadsAndPlaysToTheSameEnd) {
    struct Case {
        int32_t level;
        int32_t task;
        bool (*middle)(CGameplayScreen&);
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {kDefendTheBank,
         205,
         [](CGameplayScreen& screen) {
             return dynamic_cast<const CWaitResourceStep*>(lesson::WaitingStep(screen, 205)) != nullptr &&
                    lesson::PlayersBuilding(*screen.map, kBuildingTypeGeneralStore) != nullptr &&
                    !RaidersAbout(*screen.map);
         },
         {"won", "next level 10"}},
        {kIrrigation,
         187,
         [](CGameplayScreen& screen) {
             return dynamic_cast<const CWaitBuildingCountStep*>(lesson::WaitingStep(screen, 187)) !=
                        nullptr &&
                    screen.tools->irrigationJobs.count == 0 &&
                    screen.tools->GetToolCount(CToolsManager::kIrrigation) == 0 &&
                    lesson::PlayersBuilding(*screen.map, kBuildingTypeFarm) == nullptr;
         },
         {"finished 187", "won", "next level 10"}},
        {kHideAndSeek,
         211,
         [](CGameplayScreen& screen) {
             return screen.tools->GetToolCount(CToolsManager::kDynamite) > 0 &&
                    screen.tools->charges.count == 0;
         },
         {"won", "next level 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The world draws from the C library's generator, which nothing reseeds when a level begins: each
        // case starts it alike, so that the play does not hang on what ran before it in this program.
        std::srand(kSeed);
        MenuPlay play;
        PlayTheCampaign(play, 60);
        SidePlay before;
        SidePlay after;
        const MidwayMarks step =
            SaveMidwayAndPlayOn(play, c.level, IntoSideLevelFromTheStartMenu(kLightningBluff, c.level),
                                before, after, c.middle, StepOf(c.task));
        ASSERT_GE(step.atSave, 0);
        EXPECT_EQ(step.atLoad, step.atSave) << "the level comes back at the step it was saved at";
        const std::vector<std::string>& log = after.runner.log;
        EXPECT_TRUE(InOrder(log, c.end)) << Joined(log);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), c.end.back()) << Joined(log);
        EXPECT_FALSE(after.runner.lost) << Joined(log);
    }
}

// Lightning Bluff begun and left for each side level as its offer leaves it, the town saved into the resume
// slot on the way; the side level won by fair play brings the campaign back into the town as it was left:
// its stores, its people and buildings, and every task where it stood.
TEST(BluffSideLevels, EachSideLevelWonTravelsBackIntoLightningBluffAsItWasLeft) {
    for (const int32_t level : {kDefendTheBank, kIrrigation, kHideAndSeek}) {
        SCOPED_TRACE("level " + std::to_string(level));
        MenuPlay play;
        PlayTheCampaign(play, 60);
        CCampaignRunner town(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
        SidePlay side;
        hoperiver::TownState left, found;
        bool openedAsSideLevel = false;
        int32_t townFrames = 0;
        play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                  Look([](CTheGameGame& game) {
                      game.scenarioSelection.SelectPrimary(kLightningBluff);
                      ASSERT_TRUE(game.StartLevel(kLightningBluff));
                  }),
                  // The town's opening answered, and the town looked at a while.
                  Drive([&](CTheGameGame& game, CPlayerHost& host) {
                      town.Step(game, host);
                      CGameplayScreen* screen = Playing(game, kLightningBluff);
                      if (screen == nullptr) return false;
                      ++townFrames;
                      return townFrames > 300 && !town.Answering(game) && !screen->IsPopupOpen();
                  }),
                  // The offer's travel, as the town's task takes it.
                  Look([&](CTheGameGame& game) {
                      left = hoperiver::TownState::Of(*game.gameplay);
                      game.gameplay->taskManager->StartSideLevel(level);
                  }),
                  Drive([&](CTheGameGame& game, CPlayerHost& host) {
                      if (Playing(game, level) != nullptr && !openedAsSideLevel)
                          openedAsSideLevel = game.scenarioSelection.IsSecondaryActive();
                      return side.Step(game, host);
                  }),
                  WaitFor([&](CTheGameGame& game) {
                      CGameplayScreen* screen = Playing(game, kLightningBluff);
                      if (screen == nullptr) return false;
                      found = hoperiver::TownState::Of(*screen);
                      return true;
                  })},
                 [](CTheGameGame&, CPlayerHost&) {});
        const std::vector<std::string>& log = side.runner.log;
        EXPECT_TRUE(openedAsSideLevel);
        EXPECT_TRUE(InOrder(log, {"won", "next level 10"})) << Joined(log);
        EXPECT_EQ(found.gold, left.gold);
        EXPECT_EQ(found.wood, left.wood);
        EXPECT_EQ(found.food, left.food);
        EXPECT_EQ(found.water, left.water);
        EXPECT_EQ(found.buildings, left.buildings);
        EXPECT_EQ(found.characters, left.characters);
        EXPECT_EQ(found.lockedTools, left.lockedTools);
        EXPECT_EQ(found.tasks, left.tasks);
        // The town had gone on from its opening, which a town begun afresh would not show.
        EXPECT_TRUE(std::any_of(left.tasks.begin(), left.tasks.end(),
                                [](const hoperiver::TownState::TaskState& task) { return task.step > 0; }));
    }
}

// A side level lost in the course of a chapter is tried again from its start, as its lost panel offers, by a
// new runner and new players: the first hunt blows up the wrong sheds and runs out of time, the second finds
// the drunk, and the level won travels back to Lightning Bluff.
TEST(BluffSideLevels, AChapterTriesALostSideLevelAgainFromItsStart) {
    MenuPlay play;
    PlayTheCampaign(play, 40);
    std::vector<std::shared_ptr<CHideAndSeekPlayer>> hunts;
    hoperiver::CChapterPlay chapter(
        [&hunts](int32_t level, CCampaignRunner& runner) -> std::vector<hoperiver::CChapterPlay::Player> {
            if (level != kHideAndSeek) return {};
            hunts.push_back(std::make_shared<CHideAndSeekPlayer>(
                runner,
                hunts.empty() ? CHideAndSeekPlayer::Tactics::WrongSheds : CHideAndSeekPlayer::Tactics::Fair));
            return {[hunt = hunts.back()](CTheGameGame& game) { hunt->Play(game); }};
        },
        kHideAndSeek);
    play.Run(IntoLevel(kHideAndSeek,
                       [&chapter](CTheGameGame& game, CPlayerHost& host) {
                           // A chapter that gives up on the level is over.
                           if (chapter.Step(game, host)) return true;
                           const std::vector<std::vector<std::string>> logs = chapter.Logs();
                           return logs.size() >= 2 && Has(logs[1], "next level 10");
                       }),
             [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::vector<std::string>> logs = chapter.Logs();
    ASSERT_GE(logs.size(), 2u);
    EXPECT_TRUE(Has(logs[0], "lost: Barney sobered up and slipped away. You took too long."))
        << Joined(logs[0]);
    EXPECT_TRUE(InOrder(logs[1], {"started 210", "won", "next level 10"})) << Joined(logs[1]);
    EXPECT_FALSE(std::any_of(logs[1].begin(), logs[1].end(), [](const std::string& entry) {
        return entry.rfind("lost", 0) == 0;
    })) << Joined(logs[1]);
    EXPECT_EQ(hunts.size(), 2u);
    const std::vector<std::string>& opened = chapter.watch.opened;
    ASSERT_GE(opened.size(), 2u);
    EXPECT_EQ(opened[0].substr(0, 3), "16 ") << Joined(opened);
    EXPECT_EQ(opened[1], opened[0]) << "the level begun again from its start";
}
