#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Character.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

CCharacter* Named(CGameMap& map, const char* name) {
    for (CMapCharacter* character : map.characters) {
        const char* script = character->GetScriptName();
        if (script != nullptr && std::string(script) == name) return dynamic_cast<CCharacter*>(character);
    }
    return nullptr;
}

// The cells the text box sends the sheriff to, by the zone the lesson waits for.
struct Goal {
    const char* zone;
    int32_t column;
    int32_t row;
};
constexpr Goal kGoals[] = {{"gotozone", 10, 9}, {"deputyzone", 20, 10}, {"bankzone", 32, 10}};

// The player of the first tutorial: reads the lesson's current step and does what its text box asks, with
// the screen's selection and orders as the centre button gives them (select a man, pick a spot, drag a
// lasso, pick a bandit). The runner answers the lines and taps the bubbles.
class CLessonPlayer {
public:
    void Play(CGameplayScreen& screen) {
        if (screen.IsLoading() || screen.taskManager == nullptr || screen.taskText.shown) return;
        CTask* lesson = screen.taskManager->FindTask(0);
        if (lesson == nullptr || !lesson->accepted || lesson->done) return;
        if (lesson->currentStep < 0 || lesson->currentStep >= lesson->steps.count) return;
        CTaskStep* step = lesson->steps[lesson->currentStep];
        if (step != lastStep) waited = 0;
        lastStep = step;
        // Orders are given again only once a man has stopped short, as a player watching would.
        if (++waited % 33 != 1) return;
        if (auto* zone = dynamic_cast<CWaitInZoneStep*>(step)) WalkTo(screen, *zone);
        if (dynamic_cast<CWaitSelectionCountStep*>(step) != nullptr) LassoThePosse(screen);
        if (dynamic_cast<CWaitCasualtiesStep*>(step) != nullptr) FightTheBandits(screen);
    }

    int32_t orders = 0;
    int32_t lassos = 0;
    int32_t attacks = 0;

private:
    static int32_t CellCentre(const CGameMap& map, int32_t cell) {
        return cell * map.cellSize + map.cellSize / 2;
    }

    void Order(CGameplayScreen& screen, CCharacter* man, int32_t x, int32_t y) {
        if (man == nullptr || man->IsMoving() || man->GetOwner() != 1) return;
        screen.selector.SelectOnly(man);
        screen.selector.OrderAt(false, x, y);
        ++orders;
    }

    void WalkTo(CGameplayScreen& screen, const CWaitInZoneStep& step) {
        for (const Goal& goal : kGoals) {
            if (step.zone == nullptr || step.unitName == nullptr || std::string(step.zone) != goal.zone)
                continue;
            CGameMap& map = *screen.map;
            // A man stands on each of three cells of the bank's front.
            const int32_t offset = step.unitName == std::string("deputy1")   ? -1
                                   : step.unitName == std::string("deputy2") ? 1
                                                                             : 0;
            Order(screen, Named(map, step.unitName), CellCentre(map, goal.column + offset),
                  CellCentre(map, goal.row));
        }
    }

    void LassoThePosse(CGameplayScreen& screen) {
        CGameMap& map = *screen.map;
        int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
        for (const char* name : {"sheriff", "deputy1", "deputy2"}) {
            CCharacter* man = Named(map, name);
            if (man == nullptr) return;
            left = std::min(left, man->CentreX());
            right = std::max(right, man->CentreX());
            top = std::min(top, man->CentreY());
            bottom = std::max(bottom, man->CentreY());
        }
        screen.selector.Clear();
        screen.selector.StartLasso(left - map.cellSize, top - map.cellSize);
        screen.selector.StretchLasso(right + map.cellSize, bottom + map.cellSize);
        screen.selector.FinishLasso();
        ++lassos;
    }

    // True once both bandits have fallen (or left the map).
    bool FightTheBandits(CGameplayScreen& screen) {
        CGameMap& map = *screen.map;
        CCharacter* target = nullptr;
        for (const char* name : {"bandit2", "bandit1"}) {
            CCharacter* bandit = Named(map, name);
            if (bandit != nullptr && !bandit->IsDead()) target = bandit;
        }
        if (target == nullptr) return true;
        // A player picks a bandit once and lets the posse fight; a new pick only when he has fallen.
        if (target == attacked) return false;
        attacked = target;
        for (const char* name : {"sheriff", "deputy1", "deputy2"}) {
            CCharacter* man = Named(map, name);
            if (man == nullptr || man->IsDead() || man->GetOwner() != 1) continue;
            screen.selector.SelectOnly(man);
            screen.selector.OrderAt(false, target->CentreX(), target->CentreY());
            ++attacks;
        }
        return false;
    }

    const CTaskStep* lastStep = nullptr;
    int32_t waited = 0;
    const CCharacter* attacked = nullptr;
};

// The moves of a new game of the first tutorial, played by the lesson player until `until` holds.
std::vector<Move> PlayTheLesson(CCampaignRunner& runner, CLessonPlayer& player, Move start,
                                std::function<bool(CTheGameGame&)> until) {
    std::vector<Move> moves = {Look([&runner](CTheGameGame& game) { runner.Prepare(game); })};
    if (start.tap.empty()) {
        moves.push_back(Tap("btnNewGame"));
        moves.push_back(Tap("btn_mapscreen_play"));
    } else {
        moves.push_back(start);
    }
    moves.push_back(WaitFor([&runner, &player, until](CTheGameGame& game) {
        if (until && until(game)) return true;
        if (game.gameplay != nullptr) player.Play(*game.gameplay);
        const bool over = runner.Step(game);
        return !until && over;
    }));
    return moves;
}

void LetItPlay(MenuPlay& play) {
    play.taskScripts = CampaignTaskScript;
    play.timeLimit = 30 * 60 * 1000;
    play.keptFrames = 2;
}

// The lesson's current step once the level plays; -1 before.
int32_t LessonStep(CTheGameGame& game) {
    if (game.gameplay == nullptr || game.gameplay->IsLoading() || game.gameplay->taskManager == nullptr)
        return -1;
    CTask* lesson = game.gameplay->taskManager->FindTask(0);
    return lesson != nullptr && lesson->accepted ? lesson->currentStep : -1;
}

// The lesson has given the posse to the player and waits for the lasso round it.
bool AtTheLasso(CTheGameGame& game) {
    const int32_t step = LessonStep(game);
    if (step < 0) return false;
    CTask* lesson = game.gameplay->taskManager->FindTask(0);
    return step < lesson->steps.count &&
           dynamic_cast<CWaitSelectionCountStep*>(lesson->steps[step]) != nullptr;
}

// The posse wins the fight in play: nothing of the lesson is finished for the player.
void ExpectPlayedFairly(const CLessonPlayer& player) {
    EXPECT_GT(player.orders, 0);
    EXPECT_GT(player.attacks, 0);
}

const std::vector<std::string> kWon = {"started 0", "won", "finished 0", "next level 1"};

}  // namespace

// A new player plays the first tutorial as its texts ask, to its win, and the campaign opens the second.
TEST(Tutorial1Run, TheLessonIsPlayedToItsWinAndTheSecondTutorialOpens) {
    MenuPlay play;
    LetItPlay(play);
    CCampaignRunner runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CLessonPlayer player;
    play.Run(PlayTheLesson(runner, player, {}, nullptr), [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(runner.log, kWon);
    EXPECT_TRUE(runner.won);
    EXPECT_EQ(runner.nextLevel, 1);
    EXPECT_GT(player.lassos, 0);
    ExpectPlayedFairly(player);
}

// Left while the lesson waits for the lasso, the game continues from the resume slot to the same end.
TEST(Tutorial1Run, ALessonLeftMidwayResumesToTheSameEnd) {
    MenuPlay play;
    LetItPlay(play);
    CCampaignRunner first(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CLessonPlayer before;
    int32_t leftAt = -1;
    play.Run(PlayTheLesson(first, before, {}, AtTheLasso),
             [&](CTheGameGame& game, CPlayerHost&) { leftAt = LessonStep(game); });
    EXPECT_EQ(first.log, std::vector<std::string>{"started 0"});
    EXPECT_EQ(before.lassos, 0);
    ASSERT_GT(leftAt, 0);

    CCampaignRunner resumed(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CLessonPlayer after;
    int32_t resumedAt = -1;
    play.Run(PlayTheLesson(resumed, after, Tap("btnContinueGame"),
                           [&](CTheGameGame& game) {
                               if (resumedAt < 0) resumedAt = LessonStep(game);
                               return resumed.nextLevel >= 0;
                           }),
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(resumedAt, leftAt) << "the lesson came back where it was left";
    EXPECT_EQ(resumed.log, kWon);
    ExpectPlayedFairly(after);
}

// Picking a building of the town tells what it is for, once per type, while the lesson goes on; the crate
// the lesson does not ask for stays unremarked.
TEST(Tutorial1Run, EachBuildingOfTheTownExplainsItselfOnceWhenPicked) {
    MenuPlay play;
    LetItPlay(play);
    CCampaignRunner runner(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CLessonPlayer player;
    int32_t picks = 0;
    int32_t frames = 0;
    std::vector<Move> moves = PlayTheLesson(runner, player, {}, [&](CTheGameGame& game) {
        if (runner.nextLevel >= 0) return true;
        if (LessonStep(game) < 0 || game.gameplay->taskText.shown) return false;
        CGameMap& map = *game.gameplay->map;
        // Every building twice over, one pick a second.
        if (++frames % 33 == 0 && picks < 2 * map.buildings.count) {
            // As a tap on a building with nothing else selected does.
            CMapBuilding* building = map.buildings[picks % map.buildings.count];
            game.gameplay->selector.SelectOnly(building);
            game.gameplay->SetFocusObject(building);
            ++picks;
        }
        return false;
    });
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    const auto seen = [&](const std::string& line) {
        return std::count(runner.log.begin(), runner.log.end(), line);
    };
    for (int32_t id = 1; id <= 8; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(seen("started " + std::to_string(id)), 1);
        EXPECT_EQ(seen("finished " + std::to_string(id)), 1);
    }
    EXPECT_EQ(seen("started 9"), 0);
    EXPECT_TRUE(runner.won);
}
