#include <gtest/gtest.h>

#include <cstring>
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
#include "game/world/Building.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"

namespace {

using runlog::PlayTheCampaign;

constexpr int32_t kLightningBluff = 10;
constexpr int32_t kTreasure = 118;
constexpr int32_t kRaid = 135;
constexpr int32_t kShowdown = 136;
constexpr int32_t kWaves[] = {4, 5};
constexpr int32_t kRaiders = 6;

// Lightning Bluff's three fights, the treasure's bandits, the first raid and the boss's two waves, brought
// on in a given order with the level's own scripts and everything else of the level held back. A met
// casualty wait clears every side's count, so a fight won in the middle of another throws away the other's
// dead so far. The test kills the men as a posse would, one at a time, and burns the saloon when the
// showdown asks for it.
class TownFights {
public:
    struct Order {
        // Start this fight and let it run up to its casualty wait (the second one: the boss's second wave)
        // ...
        int32_t fight = 0;
        int32_t wait = 1;
        // ... or kill this many men of the side.
        int32_t kills = 0;
        int32_t side = 0;
    };

    explicit TownFights(std::vector<Order> plan) : moves(std::move(plan)) {}

    // One look a frame; true once the plan has played out and the showdown is over, or nobody is left.
    bool Step(CTheGameGame& game) {
        CGameplayScreen* screen = lesson::OnLevel(game, kLightningBluff);
        if (screen == nullptr || screen->taskManager == nullptr) return false;
        CTaskManager& tasks = *screen->taskManager;
        if (!heldBack) {
            for (CTask* task : tasks.tasks)
                if (task != nullptr && task->id != kTreasure && task->id != kRaid && task->id != kShowdown)
                    task->blocked = true;
            heldBack = true;
        }
        Answer(*screen);
        if (frame++ % 8 != 0) return false;
        if (next < moves.size()) {
            const Order& move = moves[next];
            if (move.fight != 0) {
                CTask* fight = tasks.FindTask(move.fight);
                if (fight == nullptr) return false;
                if (!fight->accepted) fight->SetAccepted(true);
                if (!AtCasualtyWait(*fight, move.wait)) return false;
                ++next;
                return false;
            }
            if (killed < move.kills) {
                if (KillOneOf(*screen, {move.side})) ++killed;
                return false;
            }
            killed = 0;
            ++next;
            return false;
        }
        const CTask* showdown = tasks.FindTask(kShowdown);
        if (showdown != nullptr && showdown->done) return true;
        if (showdown != nullptr && showdown->currentStep >= 0 &&
            showdown->currentStep < showdown->steps.count &&
            dynamic_cast<const CWaitDestroyedStep*>(showdown->steps[showdown->currentStep]) != nullptr) {
            if (CBuilding* saloon = lesson::BuildingNamed(*screen->map, "banditsaloon");
                saloon != nullptr && saloon->GetState() != kBuildingDestroyed)
                saloon->Destroy();
            return false;
        }
        // The rest of the bandits fall.
        if (KillOneOf(*screen, {kWaves[0], kWaves[1], kRaiders})) {
            quietLooks = 0;
            return false;
        }
        return ++quietLooks > 40;
    }

    int32_t deaths = 0;

private:
    // The task has come to its n-th casualty wait: it stands there, or a count met already sent it past.
    static bool AtCasualtyWait(const CTask& task, int32_t n) {
        if (task.done) return true;
        int32_t waits = 0;
        for (int32_t i = 0; i <= task.currentStep && i < task.steps.count; ++i)
            if (dynamic_cast<const CWaitCasualtiesStep*>(task.steps[i]) != nullptr) ++waits;
        return waits >= n;
    }

    // The texts the fights put up are read, their speakers heard.
    static void Answer(CGameplayScreen& screen) {
        if (screen.taskText.shown) screen.CloseTaskText(true);
        for (CMapCharacter* character : screen.map->characters)
            if (character != nullptr && character->HasSpeechBubble()) character->AnswerSpeechBubble();
        for (CTask* task : screen.taskManager->tasks) {
            if (task == nullptr || !task->accepted || task->done || task->currentStep < 0 ||
                task->currentStep >= task->steps.count)
                continue;
            auto* line = dynamic_cast<CDialogueStep*>(task->steps[task->currentStep]);
            if (line != nullptr && line->speaker != nullptr && !line->speaker->IsBubbleAnswered())
                line->speaker->AnswerSpeechBubble();
        }
    }

    // A living man of one of the sides.
    bool KillOneOf(CGameplayScreen& screen, std::initializer_list<int32_t> sides) {
        for (const int32_t side : sides)
            for (CMapCharacter* character : screen.map->characters) {
                if (character == nullptr || character->IsDead() || character->GetOwner() != side) continue;
                character->SetHealth(0);
                ++deaths;
                return true;
            }
        return false;
    }

    std::vector<Order> moves;
    size_t next = 0;
    int32_t killed = 0;
    int32_t frame = 0;
    int32_t quietLooks = 0;
    bool heldBack = false;
};

}  // namespace

// Whichever fight runs when another is won, and however many men it has lost by then, the boss's showdown
// still ends with his saloon burnt: the sides it counts keep men enough for a count begun again. The first
// raid's own wait may never end when the treasure's fight clears it (its survivors join the boss), but
// nothing waits for that raid.
TEST(LightningBluffFights, TheShowdownEndsWhicheverFightIsWonInTheMiddleOfAnother) {
    using Order = TownFights::Order;
    struct Case {
        const char* order;
        std::vector<Order> plan;
    };
    const Case cases[] = {
        // Five of the first wave down, one short of its count, as the treasure's three fall.
        {"the treasure's fight won five men into the boss's first wave",
         {{.fight = kShowdown}, {.kills = 5, .side = 4}, {.fight = kTreasure}, {.kills = 3, .side = 5}}},
        // The second wave and the treasure's bandits are one side: five of the wave down meet the
        // treasure's count the moment its fight begins.
        {"the treasure's fight begun five men into the boss's second wave",
         {{.fight = kShowdown},
          {.kills = 6, .side = 4},
          {.fight = kShowdown, .wait = 2},
          {.kills = 5, .side = 5},
          {.fight = kTreasure}}},
        {"the treasure's fight won two men into the first raid, the boss coming after",
         {{.fight = kRaid},
          {.kills = 2, .side = kRaiders},
          {.fight = kTreasure},
          {.kills = 3, .side = 5},
          {.fight = kShowdown}}},
        {"the raid still standing when the boss comes, the treasure's fight won in his first wave",
         {{.fight = kRaid},
          {.kills = 2, .side = kRaiders},
          {.fight = kShowdown},
          {.kills = 5, .side = 4},
          {.fight = kTreasure},
          {.kills = 3, .side = 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        MenuPlay play;
        PlayTheCampaign(play, 20);
        TownFights fights(c.plan);
        play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                  Look([](CTheGameGame& game) {
                      game.scenarioSelection.SelectPrimary(kLightningBluff);
                      ASSERT_TRUE(game.StartLevel(kLightningBluff));
                  }),
                  PastTheIntro(), WaitFor([&fights](CTheGameGame& game) { return fights.Step(game); })},
                 [](CTheGameGame& game, CPlayerHost&) {
                     ASSERT_NE(game.gameplay, nullptr);
                     const CTask* showdown = game.gameplay->taskManager->FindTask(kShowdown);
                     ASSERT_NE(showdown, nullptr);
                     EXPECT_TRUE(showdown->done) << "the showdown stands at step " << showdown->currentStep;
                 });
        EXPECT_GE(fights.deaths, 12);
    }
}
