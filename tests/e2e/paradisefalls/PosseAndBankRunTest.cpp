#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/LevelRun.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/paradisefalls/BankJobPlayer.h"
#include "tests/e2e/paradisefalls/PosseBackPlayer.h"

namespace {

using runlog::Has;
using runlog::InOrder;
using runlog::Joined;
using runlog::Playing;
using runlog::PlayTheCampaign;

using Errand = CPosseBackPlayer::Errand;
using Tactics = CBankJobPlayer::Tactics;

constexpr int32_t kParadiseFalls = 17;
constexpr int32_t kPosse = 19;
constexpr int32_t kBankJob = 20;
constexpr int32_t kSlot = 2;

// Both levels' players beside one runner: each acts only on its own level, so a run that rides from the
// trail on to Bixby is played by the same pair throughout.
struct PosseAndBankPlay {
    explicit PosseAndBankPlay(std::vector<Errand> errands = {Errand::Hotel, Errand::Woodsman,
                                                             Errand::Horseman},
                              Tactics tactics = Tactics::Fair)
        : runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay),
          posse(runner, std::move(errands)),
          bank(runner, tactics) {}
    bool Step(CTheGameGame& game, CPlayerHost& host) {
        posse.Play(game);
        bank.Play(game);
        return runner.Step(game, host);
    }
    CCampaignRunner runner;
    CPosseBackPlayer posse;
    CBankJobPlayer bank;
};

// The side level begun from the start menu as Paradise Falls' travel begins it: the campaign stands at the
// town, with the side level played beside it.
std::vector<Move> IntoLevel(int32_t level, std::function<bool(CTheGameGame&, CPlayerHost&)> drive) {
    std::vector<Move> moves = IntoSideLevelFromTheStartMenu(kParadiseFalls, level);
    moves.push_back(Drive(std::move(drive)));
    return moves;
}

// The hotel owner's errand hands over from the wait for the brothers to the hunt, and its end to the swap
// back; the other two run on their own.
const std::vector<std::string> kTrailEnd = {"started 251", "started 253",  "started 254", "started 252",
                                            "started 255", "finished 255", "won",         "next level 20"};
const std::vector<std::string> kBixbyEnd = {"started 259", "started 263", "started 264",  "started 265",
                                            "started 266", "won",         "next level 17"};

int32_t LivingChickens(const CGameMap& map) {
    int32_t count = 0;
    for (const CMapCharacter* character : map.characters)
        count += character != nullptr && character->GetOwner() == kOwnerFirstSide && !character->IsDead();
    return count;
}

}  // namespace

// The Dillard Trail by fair play, the hotel first or the horseman first: the brothers, made deputies in
// the hotel's yard, shoot six of its chickens, gather the woodsman's 50 Wood from the woodpiles and find the
// horseman's four horseshoes; the win rides on to Bixby.
TEST(PosseAndBankRun, FairPlayGathersThePosseInEitherOrderAndRidesOnToBixby) {
    struct Case {
        std::vector<Errand> errands;
        std::vector<std::string> visits;
    };
    const Case cases[] = {
        {{Errand::Hotel, Errand::Woodsman, Errand::Horseman},
         {"to hotelzone", "chicken 0", "to woodzone", "wood 4", "to horsezone", "horseshoe 4"}},
        {{Errand::Horseman, Errand::Woodsman, Errand::Hotel},
         // The way from the pasture to the woods crosses the hotel's meadow: the hunt comes on the way.
         {"to horsezone", "horseshoe 4", "to woodzone", "chicken 0", "to woodzone", "wood 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visits.front());
        MenuPlay play;
        PlayTheCampaign(play, 40);
        PosseAndBankPlay level(c.errands);
        int32_t chickensAtStart = -1, chickensAtTheEnd = -1;
        play.Run(IntoLevel(kPosse,
                           [&](CTheGameGame& game, CPlayerHost& host) {
                               if (CGameplayScreen* screen = Playing(game, kPosse)) {
                                   if (chickensAtStart < 0) chickensAtStart = LivingChickens(*screen->map);
                                   chickensAtTheEnd = LivingChickens(*screen->map);
                               }
                               return level.Step(game, host);
                           }),
                 [](CTheGameGame&, CPlayerHost&) {});
        const std::vector<std::string>& log = level.runner.log;
        EXPECT_TRUE(InOrder(log, kTrailEnd)) << Joined(log);
        for (const char* entry : {"finished 252", "finished 256", "finished 257", "started 258"})
            EXPECT_TRUE(Has(log, entry)) << entry << " in " << Joined(log);
        EXPECT_FALSE(level.runner.lost) << Joined(log);
        EXPECT_EQ(chickensAtStart, 9);
        EXPECT_LE(chickensAtTheEnd, 3) << "six of the hotel's chickens were shot";
        EXPECT_TRUE(InOrder(level.posse.done, c.visits)) << Joined(level.posse.done);
        EXPECT_GT(level.runner.hand.taps, 0);
        EXPECT_GT(level.runner.hand.keyPresses, 0);
    }
}

// Bixby by fair play: the camp's four buildings bring the six women, the partner's offer makes outlaws of the
// leaders, the ridge shows the bank, the band puts down its deputies, wrecks it and beats the backup; the win
// travels back to Paradise Falls.
TEST(PosseAndBankRun, FairPlayWrecksTheBankAndRidesBackToParadiseFalls) {
    MenuPlay play;
    PlayTheCampaign(play, 40);
    PosseAndBankPlay level;
    int32_t bankOwnerAtStart = -1;
    play.Run(IntoLevel(kBankJob,
                       [&](CTheGameGame& game, CPlayerHost& host) {
                           CGameplayScreen* screen = Playing(game, kBankJob);
                           if (screen != nullptr && bankOwnerAtStart < 0)
                               if (const CWorldObject* bank = lesson::BuildingNamed(*screen->map, "bank"))
                                   bankOwnerAtStart = bank->GetOwner();
                           return level.Step(game, host);
                       }),
             [](CTheGameGame&, CPlayerHost&) {});
    const std::vector<std::string>& log = level.runner.log;
    EXPECT_TRUE(InOrder(log, kBixbyEnd)) << Joined(log);
    for (const char* entry :
         {"finished 259", "finished 260", "finished 261", "finished 262", "finished 264", "finished 265"})
        EXPECT_TRUE(Has(log, entry)) << entry << " in " << Joined(log);
    EXPECT_FALSE(Has(log, "finished 263")) << "Bixby raises no town hall: " << Joined(log);
    EXPECT_FALSE(level.runner.lost) << Joined(log);
    EXPECT_EQ(bankOwnerAtStart, kOwnerNobody) << "the bank is handed to the villain only for the raid";
    EXPECT_TRUE(InOrder(level.bank.done, {"build well", "build lumbercamp", "build miningcamp", "build farm",
                                          "scout", "guards", "bank", "backup"}))
        << Joined(level.bank.done);
}

// The ringleader sent alone against the bank's three deputies, then the bank and the backup, the rest of the
// band kept back at the camp, is shot down, and the level is lost on its panel with her message.
TEST(PosseAndBankRun, TheRingleaderAloneAgainstTheBanksDeputiesLosesTheBankJob) {
    MenuPlay play;
    PlayTheCampaign(play, 40);
    PosseAndBankPlay level({}, Tactics::RingleaderAlone);
    std::string lostText;
    std::vector<Move> moves =
        IntoLevel(kBankJob, [&](CTheGameGame& game, CPlayerHost& host) { return level.Step(game, host); });
    moves.push_back(WaitFor([&](CTheGameGame& game) {
        CUiElement* panel = game.gameplay != nullptr ? game.gameplay->openPanel : nullptr;
        if (panel == nullptr || panel->IsFadingIn() || std::string(panel->GetName()) != "dlgLost")
            return false;
        if (auto* text = dynamic_cast<CUiText*>(panel->FindElement("txtLostText")))
            lostText = text->caption.IsEmpty() ? "" : text->caption.CStr();
        return true;
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const std::string message = "Ada has been shot, and the band scatters without her. Try again.";
    EXPECT_TRUE(InOrder(level.runner.log, {"started 265", "started 269", "lost: " + message}))
        << Joined(level.runner.log);
    EXPECT_EQ(lostText, message);
    EXPECT_FALSE(level.runner.won);
    EXPECT_TRUE(InOrder(level.bank.done, {"keep back", "alone"})) << Joined(level.bank.done);
}

// Each level, played fairly to its middle and saved into a slot from the pause menu, loads back from the
// start menu at the step it was saved at, and fair play takes it on to the same end as an unbroken run: the
// trail with the hotel owner won and the other two still to visit, Bixby with the band made outlaws and the
// bank still standing.
TEST(PosseAndBankRun, ALevelSavedMidwayFromThePauseMenuLoadsBackToTheSameEnd) {
    struct Case {
        int32_t level;
        int32_t task;
        std::function<bool(CGameplayScreen&)> midway;
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {kPosse,
         251,
         [](CGameplayScreen& screen) {
             const CTask* hotel = screen.taskManager->FindTask(255);
             return hotel != nullptr && hotel->done;
         },
         {"won", "next level 20"}},
        {kBankJob,
         263,
         [](CGameplayScreen& screen) {
             return dynamic_cast<const CWaitCasualtiesStep*>(lesson::WaitingStep(screen, 265)) != nullptr;
         },
         {"won", "next level 17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        MenuPlay play;
        PlayTheCampaign(play, 40);
        PosseAndBankPlay first;
        PosseAndBankPlay resumed;
        const MidwayMarks step =
            SaveMidwayAndPlayOn(play, c.level, IntoSideLevelFromTheStartMenu(kParadiseFalls, c.level), first,
                                resumed, c.midway, StepOf(c.task));
        ASSERT_GT(step.atSave, 0);
        EXPECT_EQ(step.atLoad, step.atSave) << "the level comes back at the step it was saved at";
        const std::vector<std::string>& log = resumed.runner.log;
        ASSERT_GE(log.size(), c.end.size()) << Joined(log);
        EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<std::ptrdiff_t>(c.end.size()), log.end()),
                  c.end)
            << Joined(log);
        EXPECT_FALSE(resumed.runner.lost) << Joined(log);
    }
}

// The trail's win rides straight on into Bixby, which the same players take up as it opens, and Bixby's win
// rides back into Paradise Falls, whose town opens.
TEST(PosseAndBankRun, TheTrailRidesOnIntoBixbyAndBixbyBackIntoParadiseFalls) {
    MenuPlay play;
    PlayTheCampaign(play, 80);
    PosseAndBankPlay trail;
    PosseAndBankPlay bixby;
    bool trailLeft = false;
    int32_t townOpened = -1;
    std::vector<Move> moves = IntoLevel(kPosse, [&](CTheGameGame& game, CPlayerHost& host) {
        if (!trailLeft) {
            trailLeft = trail.Step(game, host);
            return false;
        }
        return bixby.Step(game, host);
    });
    moves.push_back(WaitFor([&](CTheGameGame& game) {
        if (game.gameplay == nullptr || game.gameplay->IsLoading()) return false;
        townOpened = game.gameplay->levelIndex;
        return true;
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_TRUE(InOrder(trail.runner.log, kTrailEnd)) << Joined(trail.runner.log);
    EXPECT_EQ(trail.runner.nextLevel, kBankJob);
    EXPECT_TRUE(InOrder(bixby.runner.log, kBixbyEnd)) << Joined(bixby.runner.log);
    EXPECT_EQ(bixby.runner.nextLevel, kParadiseFalls);
    EXPECT_EQ(townOpened, kParadiseFalls);
}
