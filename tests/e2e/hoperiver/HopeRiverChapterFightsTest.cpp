#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"

using namespace hoperiver;

namespace {

using runlog::PlayTheCampaign;

constexpr int32_t kBanditRaid = 45;
constexpr int32_t kRiverRansom = 57;
constexpr int32_t kTeamOfTheFights = 2;

// Level 3's two fights against one side, the tutor's two bandits and the kidnappers, brought on in a given
// order with the level's own scripts, every other task of the level held back. The fights' waits count the
// side's dead as the world counts them; the test kills the men as the posse would, one at a time.
class TwoFights {
public:
    struct Move {
        // Start this fight and let it run up to its casualty wait ...
        int32_t fight = 0;
        // ... or kill this many men of the side: kidnappers, or the tutor's bandits.
        int32_t kills = 0;
        bool bandits = false;
    };

    explicit TwoFights(std::vector<Move> plan) : moves(std::move(plan)) {}

    // One look a frame; true once the plan has played out and nobody of the side is left standing.
    bool Step(CTheGameGame& game) {
        CGameplayScreen* screen = game.gameplay;
        if (screen == nullptr || screen->IsLoading() || screen->taskManager == nullptr) return false;
        CTaskManager& tasks = *screen->taskManager;
        if (!heldBack) {
            for (CTask* task : tasks.tasks)
                if (task != nullptr && task->id != kBanditRaid && task->id != kRiverRansom)
                    task->blocked = true;
            heldBack = true;
        }
        Answer(*screen);
        if (frame++ % 8 != 0) return false;
        if (next < moves.size()) {
            const Move& move = moves[next];
            if (move.fight != 0) {
                CTask* fight = tasks.FindTask(move.fight);
                if (fight == nullptr) return false;
                if (!fight->accepted) {
                    fight->SetAccepted(true);
                    // The ransom is paid: the town's gold is not what this test is about.
                    fight->offerDone = true;
                }
                if (!AtItsCasualtyWait(*fight)) return false;
                ++next;
                return false;
            }
            if (killed < move.kills) {
                if (KillOneOf(*screen, move.bandits ? Whom::Bandit : Whom::Kidnapper)) ++killed;
                return false;
            }
            killed = 0;
            ++next;
            return false;
        }
        // The rest of the side falls.
        return !KillOneOf(*screen, Whom::Anyone) && ++quietLooks > 4;
    }

    int32_t deaths = 0;

private:
    static bool AtItsCasualtyWait(CTask& task) {
        if (task.currentStep < 0 || task.currentStep >= task.steps.count) return false;
        CTaskStep* step = task.steps[task.currentStep];
        // Its gunslingers are hired meanwhile: the raid's fight begins only then.
        if (dynamic_cast<CWaitUnitCountStep*>(step) != nullptr) step->done = true;
        return dynamic_cast<CWaitCasualtiesStep*>(step) != nullptr;
    }

    // The texts the fights put up are read, their speakers heard.
    static void Answer(CGameplayScreen& screen) {
        if (screen.taskText.shown) screen.CloseTaskText(true);
        for (CTask* task : screen.taskManager->tasks) {
            if (task == nullptr || !task->accepted || task->done || task->currentStep >= task->steps.count)
                continue;
            auto* line = dynamic_cast<CDialogueStep*>(task->steps[task->currentStep]);
            if (line != nullptr && line->speaker != nullptr && !line->speaker->IsBubbleAnswered())
                line->speaker->AnswerSpeechBubble();
        }
    }

    enum class Whom { Kidnapper, Bandit, Anyone };

    // A living man of the side, of those asked for.
    bool KillOneOf(CGameplayScreen& screen, Whom whom) {
        for (CMapCharacter* character : screen.map->characters) {
            if (character == nullptr || character->IsDead() || character->GetOwner() != kTeamOfTheFights)
                continue;
            const std::string name = character->GetScriptName() != nullptr ? character->GetScriptName() : "";
            const bool bandit = name.rfind("tutbandit", 0) == 0;
            if ((whom == Whom::Kidnapper && bandit) || (whom == Whom::Bandit && !bandit)) continue;
            character->SetHealth(0);
            ++deaths;
            return true;
        }
        return false;
    }

    std::vector<Move> moves;
    size_t next = 0;
    int32_t killed = 0;
    int32_t frame = 0;
    int32_t quietLooks = 0;
    bool heldBack = false;
};

}  // namespace

// A met casualty wait clears every side's count, and the tutor's bandits and the kidnappers are the same
// side. Whichever fight runs when the other begins, and however many men the first has lost by then, both
// fights end once the side is beaten: each leaves the other enough men to count.
TEST(HopeRiverChapterFights, BothFightsOnOneSideEndWhicheverBeginsFirst) {
    struct Case {
        const char* order;
        std::vector<TwoFights::Move> plan;
    };
    const Case cases[] = {
        // Four kidnappers down, one short of the ransom fight's count, as the raid's begins: the raid's wait
        // is met at once by those four and clears the count the kidnappers' fight had.
        {"the raid begins four kidnappers into the ransom fight",
         {{.fight = kRiverRansom}, {.kills = 4}, {.fight = kBanditRaid}}},
        {"the raid begins with the ransom fight just begun",
         {{.fight = kRiverRansom}, {.fight = kBanditRaid}}},
        // One bandit down, the kidnappers turn on the town: the next death ends the raid and clears the
        // count.
        {"the ransom fight begins one bandit into the raid",
         {{.fight = kBanditRaid}, {.kills = 1, .bandits = true}, {.fight = kRiverRansom}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        MenuPlay play;
        PlayTheCampaign(play, 20);
        TwoFights fights(c.plan);
        play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                  Look([](CTheGameGame& game) {
                      game.scenarioSelection.SelectPrimary(kTown);
                      ASSERT_TRUE(game.StartLevel(kTown));
                  }),
                  PastTheIntro(), WaitFor([&fights](CTheGameGame& game) { return fights.Step(game); })},
                 [](CTheGameGame& game, CPlayerHost&) {
                     ASSERT_NE(game.gameplay, nullptr);
                     CTaskManager& tasks = *game.gameplay->taskManager;
                     for (int32_t id : {kBanditRaid, kRiverRansom}) {
                         const CTask* fight = tasks.FindTask(id);
                         ASSERT_NE(fight, nullptr);
                         EXPECT_TRUE(fight->done)
                             << "task " << id << " stands at step " << fight->currentStep;
                     }
                 });
        EXPECT_GE(fights.deaths, 7);
    }
}
